#pragma once

#include <QPixmap>
#include <QString>

// The PNG at `path` (a file or a resource) as a pixmap; a null one where it cannot be read. Read
// as PNG without telling its format first: a reader left to tell it asks every image-format
// plugin, and so loads them all, before it reads the image.
QPixmap pngPixmap(const QString& path);
