// Fuzzes the preferences line model: any text splits, updates and rebuilds without fault, and a
// split followed by a rebuild gives the text's normal form.
//
// Input: a text (UTF-8), then optionally a 0x01 byte and update commands, one per line, each
// "search\tnew line\tsection".
#include <QByteArray>
#include <QList>
#include <cstdint>
#include <cstdlib>

#include "prefs/PreferencesText.h"

namespace {

// The normal form, stated as plainly as possible: the text ends before the first NUL; lines are
// separated by CR LF, a final CR LF adding no empty line; trailing blanks go; the first "[End]"
// line is the last one kept; every kept line is followed by CR LF.
QString normalForm(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(0));
    const QString kept = nul < 0 ? text : text.left(nul);
    QStringList lines = kept.split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty()) {
        lines.removeLast();
    }
    QString result;
    for (QString line : lines) {
        while (line.endsWith(u' ')) {
            line.chop(1);
        }
        result += line + QStringLiteral("\r\n");
        if (line == QStringLiteral("[End]")) {
            break;
        }
    }
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = input.indexOf('\x01');
    const QString text = QString::fromUtf8(split < 0 ? input : input.left(split));

    PreferencesText model;
    model.setSource(text);
    model.SeparateCommands();
    model.BuildCommands();
    if (model.rebuilt() != normalForm(text)) {
        std::abort();
    }

    if (split < 0) {
        return 0;
    }
    for (const QByteArray& command : input.mid(split + 1).split('\n')) {
        const QList<QByteArray> parts = command.split('\t');
        if (parts.size() != 3) {
            continue;
        }
        const int before = model.CommandCount();
        model.UpdateSettings(QString::fromUtf8(parts[0]), QString::fromUtf8(parts[1]),
                             QString::fromUtf8(parts[2]));
        if (model.CommandCount() < before || model.CommandCount() > before + 1 ||
            model.Commands().size() != model.CommandCount()) {
            std::abort();
        }
    }
    model.BuildCommands();
    return 0;
}
