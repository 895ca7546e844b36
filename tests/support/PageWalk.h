#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>

#include "WizardHarness.h"

// What a user chooses on a walk through all six pages, each by clicks and keys on the page shown.
struct WalkChoices {
    bool versionFive = false;
    qint16 syncVia = Via::Network;
    QString engine = {};
    QString database = {};
    std::optional<qint16> dbType = {};  // a type clicked after the database was read
    QString user = {};
    QList<int> days = {};  // 0 (Sun) to 6 (Sat)
    bool closeWhenDone = false;
    bool wait = false;
    QList<int> hours = {};
    int minuteOption = 0;
    QList<std::pair<int, QString>> assignments = {};  // site list row, the user picked for it
    QString errorsTo = {};
    std::optional<std::pair<QString, QString>> reset = {};  // typed date and time; none: as filled
    QString shortcutName = {};                              // empty: as filled
};

// From page 1 through Finish.
void walkToFinish(WizardHarness& harness, const WalkChoices& choices);
