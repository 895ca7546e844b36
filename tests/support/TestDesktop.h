#pragma once

#include <QString>

// Gives the process a home and a desktop folder of its own under `root`, found the way a real
// desktop finds them (the user's folder settings). Call it before the first desktop look-up; a
// later call moves the desktop to another folder. Returns the desktop folder.
QString useTestDesktop(const QString& root, const QString& desktopFolder);
