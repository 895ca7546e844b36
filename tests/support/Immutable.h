#pragma once

#include <QString>

// Makes a file or folder immutable (chattr +i), or lets it be changed again: one that not even
// root may change, rename or remove. Only root can do it, on a file system that knows the flag;
// false when it could not be done here.
bool setImmutable(const QString& path, bool immutable);
