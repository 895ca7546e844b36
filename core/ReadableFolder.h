#pragma once

#include <QString>

// Whether `folder` names a folder that exists and whose entries can be read: the only kind
// page 4's folder list opens, and so the only kind SyncPath may name.
bool isReadableFolder(const QString& folder);
