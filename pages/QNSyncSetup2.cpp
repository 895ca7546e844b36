#include "pages/QNSyncSetup2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "core/QNSyncWinzardMod.h"
#include "steps/IntervalSetupSteps.h"

namespace {

const QString Frame1 = QStringLiteral("Frame1");

// The number in a Check1 name is the day number that reaches the settings step, so captions and
// indexes must stay paired. The day boxes run down columns of two: Wed has index 3, which puts it
// in the second column (left 1200) and the lower row (top 720), and Sat with index 6 stands alone
// in the fourth column. Combo1 has no label of its own, so it gets an accessible name for screen
// readers.
const ControlSpec Controls[] = {
    {.name = QStringLiteral("Label1(0)"),
     .kind = ControlKind::Label,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP(
         "QNSyncSetup2",
         "Synchronization Interval (The frequency Vantrel will wake up to see if it is "
         "time to run sync: one hour is recomended).")),
     .left = 120,
     .top = 120,
     .width = 5775,
     .height = 495},
    {.name = QStringLiteral("Text1"),
     .kind = ControlKind::TextBox,
     .left = 120,
     .top = 600,
     .width = 615,
     .height = 285},
    {.name = QStringLiteral("Combo1"),
     .kind = ControlKind::EditableCombo,
     .left = 960,
     .top = 600,
     .width = 2175,
     .height = 315,
     .accessibleName =
         QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup2", "Synchronization Interval unit"))},
    {.name = QStringLiteral("Check2"),
     .kind = ControlKind::CheckBox,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP(
         "QNSyncSetup2",
         "Close Vantrel when synchronization complete (unchecked will leave Vantrel "
         "open to run at the next command line specified interval)")),
     .left = 120,
     .top = 1080,
     .width = 5655,
     .height = 615},
    // The layout leaves the wait box without a caption; this one says what ticking it does.
    {.name = QStringLiteral("Check3"),
     .kind = ControlKind::CheckBox,
     .caption = QStringLiteral(
         QT_TRANSLATE_NOOP("QNSyncSetup2", "Add \"/wait\" to the Vantrel command line")),
     .left = 120,
     .top = 1920,
     .width = 5655,
     .height = 855},
    {.name = Frame1,
     .kind = ControlKind::Frame,
     .caption =
         QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup2", "Days of the week to run Vantrel")),
     .left = 120,
     .top = 2880,
     .width = 5895,
     .height = 1215},
    {.name = QStringLiteral("Check1(0)"),
     .kind = ControlKind::CheckBox,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup2", "Sun")),
     .left = 240,
     .top = 360,
     .width = 855,
     .height = 255,
     .frame = Frame1},
    {.name = QStringLiteral("Check1(1)"),
     .kind = ControlKind::CheckBox,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup2", "Mon")),
     .left = 240,
     .top = 720,
     .width = 855,
     .height = 255,
     .frame = Frame1},
    {.name = QStringLiteral("Check1(2)"),
     .kind = ControlKind::CheckBox,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup2", "Tue")),
     .left = 1200,
     .top = 360,
     .width = 735,
     .height = 255,
     .frame = Frame1},
    {.name = QStringLiteral("Check1(3)"),
     .kind = ControlKind::CheckBox,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup2", "Wed")),
     .left = 1200,
     .top = 720,
     .width = 855,
     .height = 255,
     .frame = Frame1},
    {.name = QStringLiteral("Check1(4)"),
     .kind = ControlKind::CheckBox,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup2", "Thu")),
     .left = 2160,
     .top = 360,
     .width = 735,
     .height = 255,
     .frame = Frame1},
    {.name = QStringLiteral("Check1(5)"),
     .kind = ControlKind::CheckBox,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup2", "Fri")),
     .left = 2160,
     .top = 720,
     .width = 735,
     .height = 255,
     .frame = Frame1},
    {.name = QStringLiteral("Check1(6)"),
     .kind = ControlKind::CheckBox,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup2", "Sat")),
     .left = 3120,
     .top = 360,
     .width = 735,
     .height = 255,
     .frame = Frame1},
};

const NavButtonSpec Navigation[] = {
    {NavRole::Previous, QStringLiteral("Command3"), QStringLiteral("<< Previous")},
    {NavRole::Next, QStringLiteral("Command2"), QStringLiteral("Next >>")},
    {NavRole::Exit, QStringLiteral("Command1"), QStringLiteral("Exit")},
};

}  // namespace

PageSpec QNSyncSetup2::spec() {
    return {QStringLiteral("QNSyncSetup2"),
            QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup2", "Vantrel Interval Setup")),
            QSize(6195, 4740), Controls, Navigation};
}

QNSyncSetup2::QNSyncSetup2(const WizardContext& context)
    : WizardPage(context, 2, spec()),
      Text1(find<QLineEdit>(QStringLiteral("Text1"))),
      Combo1(find<QComboBox>(QStringLiteral("Combo1"))),
      Check2(find<QCheckBox>(QStringLiteral("Check2"))),
      Check3(find<QCheckBox>(QStringLiteral("Check3"))),
      Check1(findArray<QCheckBox, DayCount>(QStringLiteral("Check1"))) {}

void QNSyncSetup2::activate() {
    IntervalSetup::arrive(settings());
    Text1->setText(settings().IntervalValue);
    Combo1->setEditText(settings().IntervalUnit);
}

bool QNSyncSetup2::beforeNext() {
    IntervalSetup::store(settings(), {.interval = Text1->text(),
                                      .unit = Combo1->currentText(),
                                      .days = tickedDays(),
                                      .closeWhenDone = Check2->isChecked(),
                                      .wait = Check3->isChecked()});
    return true;
}

// Returns the ticked days in ascending order. With Mon and Fri ticked the result is 1, 5; with
// nothing ticked it is an empty list, and this page leaves it to the step to decide what that
// means.
QList<int> QNSyncSetup2::tickedDays() const {
    QList<int> days;
    for (int day = 0; day < DayCount; ++day) {
        if (Check1[day]->isChecked()) {
            days << day;
        }
    }
    return days;
}
