#pragma once

#include <QString>
#include <functional>

#include "core/SyncTimestamp.h"

class QNSyncWinzardMod;

// What the user gives page 6 at Finish, and who may keep it. It lies below the page framework so
// that the flow can hand the keeper to the page with the rest of what a page is built with.
namespace Completion {

// What the user gave page 6 when pressing Finish, beside what the page had put there.
struct Choices {
    SyncMoment prefilled;
    QString resetDate;
    QString resetTime;
    QString shortcutName;
};

// Keeps the choices made in the pages, e.g. as an answers file, once Finish is pressed with reset
// fields that read. Throws UserError when they cannot be kept.
using SaveChoices = std::function<void(QNSyncWinzardMod& module, const Choices& choices)>;

}  // namespace Completion
