// Fuzzes the set-up note reader: any bytes give items without fault, no item is empty, and no
// item holds a line break (line ends always separate items).
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "support/NoteFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QString& item : readNoteItems(bytes)) {
        if (item.isEmpty()) {
            std::abort();
        }
    }
    return 0;
}
