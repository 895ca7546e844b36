/*
 * Decodes PNG images straight into pixmaps.
 */
#include "wizard/PngImage.h"

#include <QImageReader>

QPixmap pngPixmap(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    // A failed read's null image becomes a null pixmap.
    return QPixmap::fromImage(reader.read());
}
