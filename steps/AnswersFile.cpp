#include "steps/AnswersFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>

#include "core/CommandLine.h"
#include "core/WizardSettings.h"
#include "steps/CompletionSteps.h"
#include "steps/PageSequence.h"
#include "steps/TimeSetupSteps.h"

namespace Answers {

namespace {

const QString AsFound = QStringLiteral("as found");
const QString NoReset = QStringLiteral("none");
const QString Yes = QStringLiteral("yes");
const QString No = QStringLiteral("no");
const QStringList DbTypeNames = {QStringLiteral("Master"), QStringLiteral("Remote")};
const QStringList OsNames = {QStringLiteral("Windows 9x/Me"), QStringLiteral("Windows NT/W2K/XP")};
const QStringList ViaNames = {QStringLiteral("Network"), QStringLiteral("EMail")};
const QStringList VersionNames = {QStringLiteral("4"), QStringLiteral("5")};
const QStringList MinuteNames = {QStringLiteral("0"), QStringLiteral("15"), QStringLiteral("30"),
                                 QStringLiteral("45")};

// The keys of each section, in the order the file is written.
const QList<std::pair<QString, QStringList>>& knownKeys() {
    static const QList<std::pair<QString, QStringList>> keys = {
        {DatabaseSection,
         {"DbType", "OsChoice", "SyncVia", "AppVersion", "ExePath", "DatabasePath", "SyncUser"}},
        {IntervalSection, {"IntervalValue", "IntervalUnit", "Days", "Exit", "Wait"}},
        {TimeSection, {"Hours", "Minutes"}},
        {NetworkSection, {"SyncPath"}},
        {EMailSection, {"ErrorsTo"}},
        {CompletionSection, {"Reset", "ShortcutName"}},
    };
    return keys;
}

const QStringList* keysOf(const QString& section) {
    for (const auto& [name, keys] : knownKeys()) {
        if (name == section) {
            return &keys;
        }
    }
    return nullptr;
}

// The SiteID of an assignment key, when `key` is one.
std::optional<qint32> assignedSite(const QString& key) {
    static const QRegularExpression assignment(QStringLiteral("^(User|Address)\\.(\\d{1,9})$"));
    const QRegularExpressionMatch match = assignment.match(key);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(2).toInt();
}

struct Entry {
    QString value;
    int line = 0;
};

struct Section {
    int line = 0;
    QMap<QString, Entry> entries;
};

// A value in double quotes keeps its blanks; \\, \", \n, \r and \t stand for themselves.
std::optional<QString> unquoted(const QString& quoted) {
    if (quoted.size() < 2 || !quoted.endsWith(u'"')) {
        return std::nullopt;
    }
    QString value;
    for (qsizetype i = 1; i < quoted.size() - 1; ++i) {
        QChar c = quoted.at(i);
        if (c == u'"') {
            return std::nullopt;
        }
        if (c == u'\\') {
            if (++i == quoted.size() - 1) {
                return std::nullopt;
            }
            const QChar escaped = quoted.at(i);
            const int known = QStringLiteral("\\\"nrt").indexOf(escaped);
            if (known < 0) {
                return std::nullopt;
            }
            c = QStringLiteral("\\\"\n\r\t").at(known);
        }
        value += c;
    }
    return value;
}

bool needsQuotes(const QString& value) {
    return value != value.trimmed() || value.startsWith(u'"') ||
           std::any_of(value.begin(), value.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

QString quoted(const QString& value) {
    if (!needsQuotes(value)) {
        return value;
    }
    QString quoted = QStringLiteral("\"");
    for (const QChar c : value) {
        const int special = QStringLiteral("\\\"\n\r\t").indexOf(c);
        quoted +=
            special < 0 ? QString(c) : QStringLiteral("\\") + QStringLiteral("\\\"nrt").at(special);
    }
    return quoted + u'"';
}

// The file's lines, taken apart and checked against the known sections and keys.
class Reader {
public:
    explicit Reader(QString path) : path_(std::move(path)) {}

    void scan(const QString& text) {
        const QStringList lines = text.split(u'\n');
        QString current;
        for (int number = 1; number <= lines.size(); ++number) {
            QString line = lines[number - 1];
            if (line.endsWith(u'\r')) {
                line.chop(1);
            }
            const QString trimmed = line.trimmed();
            if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#')) {
                continue;
            }
            if (trimmed.startsWith(u'[')) {
                current = openSection(trimmed, number);
                continue;
            }
            const qsizetype equals = trimmed.indexOf(u'=');
            if (equals <= 0) {
                fail(number, {}, {},
                     QCoreApplication::translate(
                         "Answers",
                         "\"%1\" is neither a [section], a key = value line nor a "
                         "comment.")
                         .arg(trimmed));
            }
            if (current.isEmpty()) {
                fail(number, {}, {},
                     QCoreApplication::translate("Answers", "a key before the first [section]."));
            }
            takeEntry(current, trimmed.left(equals).trimmed(), trimmed.mid(equals + 1).trimmed(),
                      number);
        }
    }

    bool has(const QString& section) const { return sections_.contains(section); }
    int lineOf(const QString& section) const { return sections_.value(section).line; }

    // The value of a key that must be there.
    Entry required(const QString& section, const QString& key) const {
        const auto found = sections_.constFind(section);
        if (found == sections_.constEnd() || !found->entries.contains(key)) {
            fail(0, section, key, QCoreApplication::translate("Answers", "missing."));
        }
        return found->entries.value(key);
    }

    QString text(const QString& section, const QString& key) const {
        return required(section, key).value;
    }

    // The index of the value among `names`.
    qint16 choice(const QString& section, const QString& key, const QStringList& names) const {
        const Entry entry = required(section, key);
        const qsizetype index = names.indexOf(entry.value);
        if (index < 0) {
            fail(entry.line, section, key,
                 QCoreApplication::translate("Answers", "\"%1\" is none of \"%2\".")
                     .arg(entry.value, names.join("\", \"")));
        }
        return qint16(index);
    }

    // Comma-separated entries of `names`, each once; an empty value names none.
    QList<int> picks(const QString& section, const QString& key, const QStringList& names) const {
        const Entry entry = required(section, key);
        QList<int> picked;
        for (const QString& part : entry.value.split(u',', Qt::SkipEmptyParts)) {
            const qsizetype index = names.indexOf(part.trimmed());
            if (index < 0 || picked.contains(int(index))) {
                fail(entry.line, section, key,
                     QCoreApplication::translate("Answers",
                                                 "\"%1\" is not one of %2, or is given twice.")
                         .arg(part.trimmed(), names.join(u',')));
            }
            picked << int(index);
        }
        std::sort(picked.begin(), picked.end());
        return picked;
    }

    Reset resetOf(const QString& section, const QString& key) const {
        const Entry entry = required(section, key);
        if (entry.value == AsFound) {
            return {};
        }
        if (entry.value == NoReset) {
            return {Reset::Kind::None, {}, {}};
        }
        const QString date = entry.value.section(u' ', 0, 0, QString::SectionSkipEmpty);
        const QString time = entry.value.section(u' ', 1, -1, QString::SectionSkipEmpty);
        if (date.isEmpty() || time.isEmpty()) {
            fail(entry.line, section, key,
                 QCoreApplication::translate(
                     "Answers",
                     "\"%1\" is neither \"%2\", \"%3\" nor a date and a time, e.g. "
                     "03/04/2001 10:30am.")
                     .arg(entry.value, AsFound, NoReset));
        }
        try {
            Completion::checkReset(date, time);
        } catch (const Refusal& refusal) {
            fail(entry.line, section, key, refusal.text());
        }
        return {Reset::Kind::Moment, date, time};
    }

    // The assignments, in the order their first key stands in the file.
    QList<Assignment> assignments() const {
        QList<std::pair<int, Assignment>> found;
        const Section section = sections_.value(EMailSection);
        for (auto entry = section.entries.cbegin(); entry != section.entries.cend(); ++entry) {
            const std::optional<qint32> site = assignedSite(entry.key());
            if (!site) {
                continue;
            }
            auto same = std::find_if(found.begin(), found.end(), [&](const auto& taken) {
                return taken.second.siteId == *site;
            });
            if (same == found.end()) {
                found.append({entry->line, {*site, {}, {}}});
                same = found.end() - 1;
            }
            same->first = std::min(same->first, entry->line);
            (entry.key().startsWith(EMailSetup::UserKeyPrefix) ? same->second.user
                                                               : same->second.address) =
                entry->value;
        }
        std::sort(found.begin(), found.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        QList<Assignment> assignments;
        for (const auto& [line, assignment] : found) {
            assignments << assignment;
        }
        return assignments;
    }

    [[noreturn]] void fail(int line, const QString& section, const QString& key,
                           const QString& reason) const {
        QStringList where;
        if (line > 0) {
            where << QCoreApplication::translate("Answers", "line %1").arg(line);
        }
        if (!section.isEmpty()) {
            where << u'[' + section + u']' + (key.isEmpty() ? QString() : u' ' + key);
        }
        throw FileError(path_, where.join(QStringLiteral(", ")), reason);
    }

private:
    // Opens the section of a "[name]" line; returns its name.
    QString openSection(const QString& header, int number) {
        if (!header.endsWith(u']')) {
            fail(
                number, {}, {},
                QCoreApplication::translate("Answers", "\"%1\" is no [section] line.").arg(header));
        }
        const QString name = header.mid(1, header.size() - 2).trimmed();
        if (!keysOf(name)) {
            fail(number, name, {}, QCoreApplication::translate("Answers", "no such section."));
        }
        if (sections_.contains(name)) {
            fail(number, name, {},
                 QCoreApplication::translate("Answers", "given twice, first on line %1.")
                     .arg(sections_[name].line));
        }
        sections_[name].line = number;
        return name;
    }

    void takeEntry(const QString& name, const QString& key, const QString& raw, int number) {
        Section& section = sections_[name];
        const bool assignment = name == EMailSection && assignedSite(key);
        if (!keysOf(name)->contains(key) && !assignment) {
            fail(number, name, key, QCoreApplication::translate("Answers", "no such key."));
        }
        if (section.entries.contains(key)) {
            fail(number, name, key,
                 QCoreApplication::translate("Answers", "given twice, first on line %1.")
                     .arg(section.entries[key].line));
        }
        QString value = raw;
        if (raw.startsWith(u'"')) {
            const std::optional<QString> plain = unquoted(raw);
            if (!plain) {
                fail(number, name, key,
                     QCoreApplication::translate(
                         "Answers",
                         "a quoted value must end with its closing quote, and a "
                         "backslash in it be one of \\\\, \\\", \\n, \\r or \\t."));
            }
            value = *plain;
        }
        section.entries.insert(key, {value, number});
    }

    QString path_;
    QHash<QString, Section> sections_;
};

QString dayNames() {
    QStringList names;
    for (int day = 0; day < 7; ++day) {
        names << CommandLine::dayName(day);
    }
    return names.join(u',');
}

QStringList hourNames() {
    QStringList names;
    for (int hour = 0; hour < TimeSetup::HourCount; ++hour) {
        names << QString::number(hour);
    }
    return names;
}

QString joined(const QList<int>& picks, const QStringList& names) {
    QStringList joined;
    for (int pick : picks) {
        joined << names.at(pick);
    }
    return joined.join(u',');
}

QString resetText(const Reset& reset) {
    switch (reset.kind) {
        case Reset::Kind::AsFound:
            return AsFound;
        case Reset::Kind::None:
            return NoReset;
        case Reset::Kind::Moment:
            break;
    }
    return reset.date + u' ' + reset.time;
}

class Writer {
public:
    void section(const QString& name) {
        text_ += QStringLiteral("\n[") + name + QStringLiteral("]\n");
    }
    void key(const QString& key, const QString& value) {
        text_ += key + QStringLiteral(" = ") + quoted(value) + u'\n';
    }
    void comment(const QString& comment) { text_ += QStringLiteral("; ") + comment + u'\n'; }
    QByteArray bytes() const { return text_.toUtf8(); }

private:
    QString text_;
};

}  // namespace

FileError::FileError(const QString& path, const QString& where, const QString& reason)
    : UserError(where.isEmpty() ? QCoreApplication::translate("Answers", "%1: %2")
                                      .arg(QDir::toNativeSeparators(path), reason)
                                : QCoreApplication::translate("Answers", "%1, %2: %3")
                                      .arg(QDir::toNativeSeparators(path), where, reason)) {}

File read(const QString& path) {
    Reader reader(path);
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        reader.fail(
            0, {}, {},
            QCoreApplication::translate("Answers", "cannot be read: %1").arg(input.errorString()));
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(input.readAll());
    if (decoder.hasError()) {
        reader.fail(0, {}, {}, QCoreApplication::translate("Answers", "is not UTF-8 text."));
    }
    reader.scan(text);

    File file;
    const QString& db = DatabaseSection;
    if (reader.text(db, "DbType") != AsFound) {
        file.dbType = reader.choice(db, "DbType", DbTypeNames + QStringList{AsFound});
    }
    file.osChoice = reader.choice(db, "OsChoice", OsNames);
    file.syncVia = reader.choice(db, "SyncVia", ViaNames);
    file.appVersion = reader.choice(db, "AppVersion", VersionNames) == 0 ? 4 : 5;
    file.exePath = reader.text(db, "ExePath");
    file.databasePath = reader.text(db, "DatabasePath");
    file.syncUser = reader.text(db, "SyncUser");

    const QString& interval = IntervalSection;
    file.intervalValue = reader.text(interval, "IntervalValue");
    file.intervalUnit = reader.text(interval, "IntervalUnit");
    file.days = reader.picks(interval, "Days", dayNames().split(u','));
    file.exit = reader.choice(interval, "Exit", {No, Yes}) == 1;
    file.wait = reader.choice(interval, "Wait", {No, Yes}) == 1;

    file.hours = reader.picks(TimeSection, "Hours", hourNames());
    file.minuteOption = reader.choice(TimeSection, "Minutes", MinuteNames);

    file.syncPath = reader.text(NetworkSection, "SyncPath");

    if (PageSequence::showsEMailPage(file.syncVia)) {
        file.errorsTo = reader.text(EMailSection, "ErrorsTo");
        file.assignments = reader.assignments();
    } else if (reader.has(EMailSection)) {
        reader.fail(reader.lineOf(EMailSection), EMailSection, {},
                    QCoreApplication::translate(
                        "Answers", "the e-mail page is not shown for SyncVia = Network."));
    }

    file.reset = reader.resetOf(CompletionSection, "Reset");
    file.shortcutName = reader.text(CompletionSection, "ShortcutName");
    return file;
}

QByteArray text(const File& file) {
    Writer out;
    out.comment(QCoreApplication::translate(
        "Answers", "qnsyncsetup answers: the choices of the six pages for one site."));
    out.comment(QCoreApplication::translate(
        "Answers",
        "Run with: qnsyncsetup --answers FILE (add --dry-run to see what "
        "would be written)."));
    out.section(DatabaseSection);
    out.key("DbType", file.dbType ? DbTypeNames.at(*file.dbType) : AsFound);
    out.key("OsChoice", OsNames.at(file.osChoice));
    out.key("SyncVia", ViaNames.at(file.syncVia));
    out.key("AppVersion", QString::number(file.appVersion));
    out.key("ExePath", file.exePath);
    out.key("DatabasePath", file.databasePath);
    out.key("SyncUser", file.syncUser);

    out.section(IntervalSection);
    out.key("IntervalValue", file.intervalValue);
    out.key("IntervalUnit", file.intervalUnit);
    out.key("Days", joined(file.days, dayNames().split(u',')));
    out.key("Exit", file.exit ? Yes : No);
    out.key("Wait", file.wait ? Yes : No);

    out.section(TimeSection);
    out.key("Hours", joined(file.hours, hourNames()));
    out.key("Minutes", MinuteNames.at(file.minuteOption));

    out.section(NetworkSection);
    out.key("SyncPath", file.syncPath);

    if (PageSequence::showsEMailPage(file.syncVia)) {
        out.section(EMailSection);
        out.key("ErrorsTo", file.errorsTo);
        for (const Assignment& assignment : file.assignments) {
            out.key(EMailSetup::userKey(assignment.siteId), assignment.user);
            out.key(EMailSetup::addressKey(assignment.siteId), assignment.address);
        }
    }

    out.section(CompletionSection);
    out.comment(
        QCoreApplication::translate("Answers",
                                    "Reset: \"as found\" (what page 6 shows the site at hand), "
                                    "\"none\", or a date and a time, e.g. 03/04/2001 10:30am."));
    out.key("Reset", resetText(file.reset));
    out.key("ShortcutName", file.shortcutName);
    return out.bytes();
}

void write(const QString& path, const File& file) {
    QSaveFile output(path);
    const QByteArray content = text(file);
    if (!output.open(QIODevice::WriteOnly) || output.write(content) != content.size() ||
        !output.commit()) {
        throw UserError(
            QCoreApplication::translate("Answers", "The answers file was not written: %1")
                .arg(output.errorString()),
            path);
    }
}

}  // namespace Answers
