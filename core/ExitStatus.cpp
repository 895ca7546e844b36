/*
 * Builds the text that explains each exit code to the user. Code and English meaning stand paired
 * in one array, whose order is the order printed; each meaning is translated, wrapped under a
 * hanging indent and ended with a line break as the text grows.
 */
#include "core/ExitStatus.h"

#include <QCoreApplication>

namespace ExitStatus {

namespace {

// Lines of the width the options' help has, each after the first indented under the first.
QString wrapped(const QString& text) {
    // Counts the text alone: with the five columns of number or indent before it, a line reaches
    // at most 79, unless a single word is longer.
    constexpr qsizetype Width = 74;
    QString lines;
    qsizetype lineLength = 0;
    for (const QString& word : text.split(u' ')) {
        // The 1 is the blank that would join the word: after 70 characters a word of 3 still fits
        // (74), one of 4 starts a new line. An overlong first word gets no break before it.
        if (lineLength > 0 && lineLength + 1 + word.size() > Width) {
            lines += QStringLiteral("\n     ");
            lineLength = 0;
        } else if (lineLength > 0) {
            lines += u' ';
            ++lineLength;
        }
        lines += word;
        lineLength += word.size();
    }
    return lines;
}

}  // namespace

QString table() {
    const std::pair<Code, const char*> meanings[] = {
        {Written, QT_TRANSLATE_NOOP("ExitStatus",
                                    "everything was written (a dry run: everything could be)")},
        {NotWritten,
         QT_TRANSLATE_NOOP("ExitStatus",
                           "refused, nothing written: a step refused, the answers file is "
                           "damaged, or there is no display for the pages")},
        {Usage, QT_TRANSLATE_NOOP("ExitStatus", "a usage error")},
        {SiteFileHeld,
         QT_TRANSLATE_NOOP("ExitStatus",
                           "the site file was held by another program beyond the wait, nothing "
                           "written (try again later)")},
        {WrittenInPart, QT_TRANSLATE_NOOP("ExitStatus", "written in part, as the message says")},
        {EndedByExit,
         QT_TRANSLATE_NOOP("ExitStatus",
                           "the pages were ended by Exit before Finish (what page 6 wrote, if "
                           "it was shown, stays written)")},
    };
    QString table;
    for (const auto& [code, meaning] : meanings) {
        table += QStringLiteral("  %1  ").arg(int(code)) +
                 wrapped(QCoreApplication::translate("ExitStatus", meaning)) + u'\n';
    }
    return table;
}

}  // namespace ExitStatus
