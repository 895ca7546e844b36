#include "pages/QNSyncSetup3.h"

#include <QCheckBox>
#include <QRadioButton>
#include <vector>

#include "core/CommandLine.h"
#include "core/QNSyncWinzardMod.h"
#include "wizard/WizardFlow.h"

namespace {

constexpr int HourCount = 24;
constexpr int MinuteOptionCount = 4;

const QString Frame2 = QStringLiteral("Frame2");
const QString Frame1 = QStringLiteral("Frame1");

QString HourBox(int hour) {
    return QStringLiteral("Check2(%1)").arg(hour);
}

QString MinuteOption(int option) {
    return QStringLiteral("Option1(%1)").arg(option);
}

// "12:00 am", "1:00 am" ... "11:00 pm".
QString HourCaption(int hour) {
    const int onClock = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:00 %2")
        .arg(onClock)
        .arg(hour < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

// The hour boxes stand in four columns of six, in index order down each column.
ControlSpec HourBoxSpec(int hour) {
    constexpr int ColumnLefts[] = {120, 1560, 3000, 4560};
    constexpr int RowsPerColumn = 6;
    const int top = 360 + 360 * (hour % RowsPerColumn);
    return {HourBox(hour),
            ControlKind::CheckBox,
            HourCaption(hour),
            ColumnLefts[hour / RowsPerColumn],
            top,
            1215,
            255,
            Frame2};
}

std::vector<ControlSpec> PageControls() {
    std::vector<ControlSpec> controls;
    controls.push_back({Frame2, ControlKind::Frame,
                        QStringLiteral("Hours of the day to run Vantrel"), 120, 120, 5895, 2655});
    for (int hour = 0; hour < HourCount; ++hour) {
        controls.push_back(HourBoxSpec(hour));
    }
    controls.push_back({Frame1, ControlKind::Frame,
                        QStringLiteral("Minutes past the hour to execute Vantrel"), 120, 2880, 5895,
                        1095});
    controls.push_back({MinuteOption(0), ControlKind::OptionButton, QStringLiteral(":00"), 120, 360,
                        855, 255, Frame1});
    controls.push_back({MinuteOption(1), ControlKind::OptionButton, QStringLiteral(":15"), 120, 720,
                        855, 255, Frame1});
    controls.push_back({MinuteOption(2), ControlKind::OptionButton, QStringLiteral(":30"), 1560,
                        360, 855, 255, Frame1});
    controls.push_back({MinuteOption(3), ControlKind::OptionButton, QStringLiteral(":45"), 1560,
                        720, 855, 255, Frame1});
    controls.push_back(NavButton::At(NavButton::PreviousLeft, QStringLiteral("Command3"),
                                     QStringLiteral("<< Previous")));
    controls.push_back(
        NavButton::At(NavButton::NextLeft, QStringLiteral("Command2"), QStringLiteral("Next >>")));
    controls.push_back(
        NavButton::At(NavButton::ExitLeft, QStringLiteral("Command1"), QStringLiteral("Exit")));
    return controls;
}

const std::vector<ControlSpec> Controls = PageControls();

}  // namespace

QNSyncSetup3::QNSyncSetup3(const WizardContext& context)
    : WizardPage(context, 3,
                 {QStringLiteral("QNSyncSetup3"), QStringLiteral("Vantrel Time Setup"),
                  QSize(6195, 4740), Controls}) {
    OnClicked(QStringLiteral("Command3"), [this] { Flow().Previous(Number()); });
    OnClicked(QStringLiteral("Command2"), [this] { NextClicked(); });
    OnClicked(QStringLiteral("Command1"), [this] { Flow().End(); });
}

void QNSyncSetup3::Activate() {
    if (Settings().MinutesSwitch.isEmpty()) {
        Control<QRadioButton>(MinuteOption(0))->setChecked(true);
    }
}

void QNSyncSetup3::NextClicked() {
    Settings().HoursSwitch = CommandLine::HoursSwitch(TickedHours());
    Settings().MinutesSwitch = CommandLine::MinutesSwitch(SelectedMinuteOption());
    Flow().Next(Number());
}

QList<int> QNSyncSetup3::TickedHours() const {
    QList<int> hours;
    for (int hour = 0; hour < HourCount; ++hour) {
        if (Control<QCheckBox>(HourBox(hour))->isChecked()) {
            hours << hour;
        }
    }
    return hours;
}

std::optional<int> QNSyncSetup3::SelectedMinuteOption() const {
    for (int option = 0; option < MinuteOptionCount; ++option) {
        if (Control<QRadioButton>(MinuteOption(option))->isChecked()) {
            return option;
        }
    }
    return std::nullopt;
}
