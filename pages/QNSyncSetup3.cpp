#include "pages/QNSyncSetup3.h"

#include <QCheckBox>
#include <QRadioButton>
#include <vector>

#include "core/QNSyncWinzardMod.h"
#include "steps/TimeSetupSteps.h"

namespace {

// Both names must be defined above Controls. pageControls() runs while this file's globals are
// being initialised, from top to bottom, and already uses them.
const QString Frame2 = QStringLiteral("Frame2");
const QString Frame1 = QStringLiteral("Frame1");

// Builds the indexed name under which the constructor finds the button: option 2 gives Option1(2).
QString minuteOption(int option) {
    return QStringLiteral("Option1(%1)").arg(option);
}

// "12:00 am", "1:00 am" ... "11:00 pm".
QString hourCaption(int hour) {
    const int onClock = hour % 12 == 0 ? 12 : hour % 12;
    if (hour < 12) {
        //: %1: the hour on a 12-hour clock, 12 and 1 to 11; a time before noon
        return QNSyncSetup3::tr("%1:00 am").arg(onClock);
    }
    //: %1: the hour on a 12-hour clock, 12 and 1 to 11; a time after noon
    return QNSyncSetup3::tr("%1:00 pm").arg(onClock);
}

// The hour boxes stand in four columns of six, in index order down each column.
ControlSpec hourBoxSpec(int hour) {
    // Division gives the column and the remainder gives the row. Hour 14 falls in column 2 and row
    // 2, so its box has left 3000 and top 360 + 720 = 1080. Four columns of six hold exactly the
    // hours 0 to 23; a larger hour would read past the end of ColumnLefts.
    constexpr int ColumnLefts[] = {120, 1560, 3000, 4560};
    constexpr int RowsPerColumn = 6;
    return {.name = QStringLiteral("Check2(%1)").arg(hour),
            .kind = ControlKind::CheckBox,
            .caption = hourCaption(hour),
            .left = ColumnLefts[hour / RowsPerColumn],
            .top = 360 + 360 * (hour % RowsPerColumn),
            .width = 1215,
            .height = 255,
            .frame = Frame2};
}

// Lists each frame ahead of the boxes that stand in it, as the tables of the other pages do.
std::vector<ControlSpec> pageControls() {
    std::vector<ControlSpec> controls;
    controls.push_back({.name = Frame2,
                        .kind = ControlKind::Frame,
                        .caption = QStringLiteral(
                            QT_TRANSLATE_NOOP("QNSyncSetup3", "Hours of the day to run Vantrel")),
                        .left = 120,
                        .top = 120,
                        .width = 5895,
                        .height = 2655});
    // HourCount also sets how many boxes the constructor looks up, so the boxes made and the boxes
    // sought stay equal in number.
    for (int hour = 0; hour < QNSyncSetup3::HourCount; ++hour) {
        controls.push_back(hourBoxSpec(hour));
    }
    // The options are in steps of a quarter of an hour, so the index times 15 gives the minutes:
    // option 3 is :45.
    const ControlSpec minutes[] = {
        {.name = Frame1,
         .kind = ControlKind::Frame,
         .caption = QStringLiteral(
             QT_TRANSLATE_NOOP("QNSyncSetup3", "Minutes past the hour to execute Vantrel")),
         .left = 120,
         .top = 2880,
         .width = 5895,
         .height = 1095},
        {.name = minuteOption(0),
         .kind = ControlKind::OptionButton,
         .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup3", ":00")),
         .left = 120,
         .top = 360,
         .width = 855,
         .height = 255,
         .frame = Frame1},
        {.name = minuteOption(1),
         .kind = ControlKind::OptionButton,
         .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup3", ":15")),
         .left = 120,
         .top = 720,
         .width = 855,
         .height = 255,
         .frame = Frame1},
        {.name = minuteOption(2),
         .kind = ControlKind::OptionButton,
         .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup3", ":30")),
         .left = 1560,
         .top = 360,
         .width = 855,
         .height = 255,
         .frame = Frame1},
        {.name = minuteOption(3),
         .kind = ControlKind::OptionButton,
         .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup3", ":45")),
         .left = 1560,
         .top = 720,
         .width = 855,
         .height = 255,
         .frame = Frame1},
    };
    controls.insert(controls.end(), std::begin(minutes), std::end(minutes));
    return controls;
}

const NavButtonSpec Navigation[] = {
    {NavRole::Previous, QStringLiteral("Command3"), QStringLiteral("<< Previous")},
    {NavRole::Next, QStringLiteral("Command2"), QStringLiteral("Next >>")},
    {NavRole::Exit, QStringLiteral("Command1"), QStringLiteral("Exit")},
};

}  // namespace

PageSpec QNSyncSetup3::spec() {
    // Made afresh on each call, as its hour captions are translated when made; the controls the
    // layout returned points to live until the next call.
    static std::vector<ControlSpec> controls;
    controls = pageControls();
    return {QStringLiteral("QNSyncSetup3"),
            QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup3", "Vantrel Time Setup")),
            QSize(6195, 4740), controls, Navigation};
}

QNSyncSetup3::QNSyncSetup3(const WizardContext& context)
    : WizardPage(context, 3, spec()),
      Check2_(findArray<QCheckBox, HourCount>(QStringLiteral("Check2"))),
      Option1_(findArray<QRadioButton, MinuteOptionCount>(QStringLiteral("Option1"))) {}

void QNSyncSetup3::activate() {
    if (TimeSetup::selectsFirstMinute(settings())) {
        Option1_[0]->setChecked(true);
    }
}

bool QNSyncSetup3::beforeNext() {
    TimeSetup::store(settings(), {tickedHours(), selectedMinuteOption()});
    return true;
}

QList<int> QNSyncSetup3::tickedHours() const {
    QList<int> hours;
    for (int hour = 0; hour < HourCount; ++hour) {
        if (Check2_[hour]->isChecked()) {
            hours << hour;
        }
    }
    return hours;
}

std::optional<int> QNSyncSetup3::selectedMinuteOption() const {
    for (int option = 0; option < MinuteOptionCount; ++option) {
        if (Option1_[option]->isChecked()) {
            return option;
        }
    }
    return std::nullopt;
}
