/*
 * Tests a folder, refusing empty text because QDir takes it as the current directory.
 */
#include "core/ReadableFolder.h"

#include <QDir>

bool isReadableFolder(const QString& folder) {
    const QDir dir(folder);
    return !folder.isEmpty() && dir.exists() && dir.isReadable();
}
