#include "pages/QNSyncSetup2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "core/CommandLine.h"
#include "core/QNSyncWinzardMod.h"
#include "wizard/WizardFlow.h"

namespace {

const QString Frame1 = QStringLiteral("Frame1");

const ControlSpec Controls[] = {
    {QStringLiteral("Label1(0)"), ControlKind::Label,
     QStringLiteral("Synchronization Interval (The frequency Vantrel will wake up to see if it is "
                    "time to run sync: one hour is recomended)."),
     120, 120, 5775, 495},
    {QStringLiteral("Text1"), ControlKind::TextBox, {}, 120, 600, 615, 285},
    {QStringLiteral("Combo1"), ControlKind::EditableCombo, {}, 960, 600, 2175, 315},
    {QStringLiteral("Check2"), ControlKind::CheckBox,
     QStringLiteral("Close Vantrel when synchronization complete (unchecked will leave Vantrel "
                    "open to run at the next command line specified interval)"),
     120, 1080, 5655, 615},
    {QStringLiteral("Check3"), ControlKind::CheckBox, {}, 120, 1920, 5655, 855},
    {Frame1, ControlKind::Frame, QStringLiteral("Days of the week to run Vantrel"), 120, 2880, 5895,
     1215},
    {QStringLiteral("Check1(0)"), ControlKind::CheckBox, QStringLiteral("Sun"), 240, 360, 855, 255,
     Frame1},
    {QStringLiteral("Check1(1)"), ControlKind::CheckBox, QStringLiteral("Mon"), 240, 720, 855, 255,
     Frame1},
    {QStringLiteral("Check1(2)"), ControlKind::CheckBox, QStringLiteral("Tue"), 1200, 360, 735, 255,
     Frame1},
    {QStringLiteral("Check1(3)"), ControlKind::CheckBox, QStringLiteral("Wed"), 1200, 720, 855, 255,
     Frame1},
    {QStringLiteral("Check1(4)"), ControlKind::CheckBox, QStringLiteral("Thu"), 2160, 360, 735, 255,
     Frame1},
    {QStringLiteral("Check1(5)"), ControlKind::CheckBox, QStringLiteral("Fri"), 2160, 720, 735, 255,
     Frame1},
    {QStringLiteral("Check1(6)"), ControlKind::CheckBox, QStringLiteral("Sat"), 3120, 360, 735, 255,
     Frame1},
    NavButton::At(NavButton::PreviousLeft, QStringLiteral("Command3"),
                  QStringLiteral("<< Previous")),
    NavButton::At(NavButton::NextLeft, QStringLiteral("Command2"), QStringLiteral("Next >>")),
    NavButton::At(NavButton::ExitLeft, QStringLiteral("Command1"), QStringLiteral("Exit")),
};

constexpr int DayCount = 7;

const QString DefaultInterval = QStringLiteral("1");
const QString IntervalRequired = QStringLiteral("Sync Interval is required");
const QString UnitRequired = QStringLiteral("Sync Interval unit must be %1, %2 or %3")
                                 .arg(CommandLine::Minutes, CommandLine::Hours, CommandLine::Days);

// The layout leaves the wait box without a caption; this one says what ticking it does.
const QString WaitExplained =
    QStringLiteral("Add \"%1\" to the Vantrel command line").arg(CommandLine::WaitFlag);

}  // namespace

QNSyncSetup2::QNSyncSetup2(const WizardContext& context)
    : WizardPage(context, 2,
                 {QStringLiteral("QNSyncSetup2"), QStringLiteral("Vantrel Interval Setup"),
                  QSize(6195, 4740), Controls}) {
    Control<QCheckBox>(QStringLiteral("Check3"))->setText(WaitExplained);
    OnClicked(QStringLiteral("Command3"), [this] { Flow().Previous(Number()); });
    OnClicked(QStringLiteral("Command2"), [this] { NextClicked(); });
    OnClicked(QStringLiteral("Command1"), [this] { Flow().End(); });
}

void QNSyncSetup2::Activate() {
    WizardSettings& settings = Settings();
    if (settings.IntervalValue.isEmpty()) {
        settings.IntervalValue = DefaultInterval;
    }
    if (settings.IntervalUnit.isEmpty()) {
        settings.IntervalUnit = CommandLine::Hours;
    }
    Control<QLineEdit>(QStringLiteral("Text1"))->setText(settings.IntervalValue);
    Control<QComboBox>(QStringLiteral("Combo1"))->setEditText(settings.IntervalUnit);
}

void QNSyncSetup2::NextClicked() {
    WizardSettings& settings = Settings();
    const QString interval = Control<QLineEdit>(QStringLiteral("Text1"))->text();
    if (interval.isEmpty()) {
        RequiredField(IntervalRequired);
        return;
    }
    settings.IntervalValue = interval;
    const QString unit = Control<QComboBox>(QStringLiteral("Combo1"))->currentText();
    if (unit.isEmpty()) {
        RequiredField(IntervalRequired);
        return;
    }
    settings.IntervalUnit = unit;
    // An unknown unit is refused rather than let an interval switch from an earlier Next stand.
    const std::optional<QString> intervalSwitch =
        CommandLine::IntervalSwitch(settings.IntervalValue, settings.IntervalUnit);
    if (!intervalSwitch) {
        RequiredField(UnitRequired);
        return;
    }
    settings.IntervalSwitch = *intervalSwitch;
    settings.DaysSwitch = CommandLine::DaysSwitch(TickedDays());
    settings.ExitSwitch = Ticked(QStringLiteral("Check2")) ? CommandLine::ExitFlag : QString();
    settings.WaitSwitch = Ticked(QStringLiteral("Check3")) ? CommandLine::WaitFlag : QString();
    Flow().Next(Number());
}

QList<int> QNSyncSetup2::TickedDays() const {
    QList<int> days;
    for (int day = 0; day < DayCount; ++day) {
        if (Ticked(QStringLiteral("Check1(%1)").arg(day))) {
            days << day;
        }
    }
    return days;
}

bool QNSyncSetup2::Ticked(const QString& name) const {
    return Control<QCheckBox>(name)->isChecked();
}
