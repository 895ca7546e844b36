/*
 * Turns an answers file into a File and back again. read() checks the file and decodes it,
 * Reader::scan() takes the text apart against the table of known sections and keys, and Reader's
 * typed getters then look values up by name; what they refuse goes through Reader::fail(), which
 * throws a FileError naming the place. The getters depend on scan() having run, and the decoded
 * text must outlive the reader, which keeps views into it. In the other direction text() feeds a
 * Writer, using the same name lists as read() so that both agree on the spelling, and write() puts
 * the result in place through a scratch file.
 */
#include "steps/AnswersFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QStringTokenizer>
#include <algorithm>

#include "core/CommandLine.h"
#include "core/WizardSettings.h"
#include "steps/CompletionSteps.h"
#include "steps/PageSequence.h"
#include "steps/TimeSetupSteps.h"
#include "support/ScratchFile.h"

namespace Answers {

namespace {

// These words are part of the file format: they are compared exactly, case included, and are not
// translated. "as found" serves both DbType and Reset.
const QString AsFound = QStringLiteral("as found");
const QString NoReset = QStringLiteral("none");
const QString Yes = QStringLiteral("yes");
const QString No = QStringLiteral("no");
// The position of a name in these lists is the number kept in File, so "Remote" is read as 1 and 1
// is written as "Remote". Reordering a list changes the meaning of existing files.
const QStringList DbTypeNames = {QStringLiteral("Master"), QStringLiteral("Remote")};
const QStringList OsNames = {QStringLiteral("Windows 9x/Me"), QStringLiteral("Windows NT/W2K/XP")};
const QStringList ViaNames = {QStringLiteral("Network"), QStringLiteral("EMail")};
// Here the position is not the number kept: read() turns index 0 into 4 and index 1 into 5, while
// text() writes the number itself.
const QStringList VersionNames = {QStringLiteral("4"), QStringLiteral("5")};
const QStringList MinuteNames = {QStringLiteral("0"), QStringLiteral("15"), QStringLiteral("30"),
                                 QStringLiteral("45")};
// Far more than the keys of the largest site table take.
constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

// The keys of each section, in the order the file is written.
const QList<std::pair<QString, QStringList>>& knownKeys() {
    // User and address keys are missing from EMailSetup here because they carry a SiteID;
    // takeEntry() recognises them through assignedSite(). A new fixed key needs an entry here as
    // well as a line in read() and in text(), or scan() refuses it.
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

// The pointer leads into the static table and so stays valid after the call; a null pointer means
// that there is no such section.
const QStringList* keysOf(const QString& section) {
    for (const auto& [name, keys] : knownKeys()) {
        if (name == section) {
            return &keys;
        }
    }
    return nullptr;
}

// The SiteID of an assignment key, when `key` is one: its prefix and up to nine digits.
std::optional<qint32> assignedSite(QStringView key) {
    // -1 marks a key with neither prefix, which then leaves `digits` empty and is turned away by
    // the same test as a bare prefix.
    const qsizetype prefix =
        key.startsWith(EMailSetup::UserKeyPrefix)      ? EMailSetup::UserKeyPrefix.size()
        : key.startsWith(EMailSetup::AddressKeyPrefix) ? EMailSetup::AddressKeyPrefix.size()
                                                       : -1;
    const QStringView digits = prefix < 0 ? QStringView() : key.sliced(prefix);
    // Nine digits give at most 999999999, which fits a qint32, so toInt() below cannot overflow.
    // The range test takes ASCII digits alone, where QChar::isDigit() would also let digits of
    // other scripts through.
    if (digits.isEmpty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(),
                     [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        return std::nullopt;
    }
    return digits.toInt();
}

struct Entry {
    QString value;
    // Line of the key, counted from 1, for messages about its value.
    int line = 0;
};

struct Section {
    int line = 0;
    // Holds the fixed keys; the assignments of the e-mail section are kept in Reader::assigned_
    // instead.
    QHash<QString, Entry> entries;
};

// A site's assignment as the file gives it, with the keys of its two values where they stand.
struct SiteAssignment {
    Assignment assignment;
    // The key views point into the text given to scan(). A line of 0 means that the key has not
    // been seen yet.
    QStringView userKey;
    int userLine = 0;
    QStringView addressKey;
    int addressLine = 0;
};

// A value in double quotes keeps its blanks; \\, \", \n, \r and \t stand for themselves.
std::optional<QString> unquoted(QStringView quoted) {
    // The length test matters for a lone double quote, which would otherwise count as its own
    // closing quote.
    if (quoted.size() < 2 || !quoted.endsWith(u'"')) {
        return std::nullopt;
    }
    QString value;
    for (qsizetype i = 1; i < quoted.size() - 1; ++i) {
        QChar c = quoted.at(i);
        // A bare quote before the end is refused, not taken as the end with text left over after
        // it.
        if (c == u'"') {
            return std::nullopt;
        }
        if (c == u'\\') {
            // The backslash stands right before the last quote and so escapes it, leaving the
            // value unclosed. In "ab\" the backslash is at index 3 and the step to 4 reaches size
            // - 1.
            if (++i == quoted.size() - 1) {
                return std::nullopt;
            }
            const QChar escaped = quoted.at(i);
            // The two literals run in parallel: the letter found at an index here is replaced by
            // the character at that index below. For \n the index is 2, which gives the line feed.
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

// Finds the values that would not survive being read back as they are: the reader trims blanks at
// the ends, takes a leading quote as the start of a quoted value, and ends the line at a line
// feed. A backslash alone needs no quotes, since escapes count inside quotes only, so C:\sync is
// written unchanged.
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
        // The reverse of the table in unquoted(), index for index. A value of a blank followed by
        // a"b becomes " a\"b".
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

    // `text` must stay while the reader is used.
    void scan(QStringView text) {
        // Empty means that no section is open yet. openSection() cannot return an empty name,
        // because the table has no such section.
        QString current;
        int number = 0;
        // Empty lines are kept by the tokenizer, so `number` matches the line an editor shows. The
        // pieces are views into `text`, not copies.
        for (QStringView line : QStringTokenizer(text, u'\n')) {
            ++number;
            if (line.endsWith(u'\r')) {
                line.chop(1);
            }
            const QStringView trimmed = line.trimmed();
            // Comments are recognised at the start of a line alone; a ; or # further on belongs to
            // the value.
            if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#')) {
                continue;
            }
            if (trimmed.startsWith(u'[')) {
                current = openSection(trimmed.toString(), number);
                continue;
            }
            const qsizetype equals = trimmed.indexOf(u'=');
            // Covers both a line without an equals sign (-1) and one with nothing before it (0).
            if (equals <= 0) {
                fail(number, {}, {},
                     //: %1: the line of the answers file as written, without its blanks at the ends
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
            // The split is at the first equals sign, so later ones stay in the value: "a = b=c"
            // gives the value "b=c".
            takeEntry(current, trimmed.first(equals).trimmed(),
                      trimmed.sliced(equals + 1).trimmed(), number);
        }
    }

    // True for a section that was opened, even when no key follows it.
    bool has(const QString& section) const { return sections_.contains(section); }
    int lineOf(const QString& section) const { return sections_.value(section).line; }

    // The value of a key that must be there.
    Entry required(const QString& section, const QString& key) const {
        // A key with nothing after its equals sign counts as present and yields an empty value. A
        // missing key has no line to point to, hence the 0 given to fail().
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
        // The match is exact, case included. With DbTypeNames, "Remote" gives 1.
        const Entry entry = required(section, key);
        const qsizetype index = names.indexOf(entry.value);
        if (index < 0) {
            fail(entry.line, section, key,
                 //: %1: the value given in the answers file; %2: the values it may take, each
                 //: quoted, separated by commas
                 QCoreApplication::translate("Answers", "\"%1\" is none of \"%2\".")
                     .arg(entry.value, names.join("\", \"")));
        }
        return qint16(index);
    }

    // Comma-separated entries of `names`, each once; an empty value names none.
    QList<int> picks(const QString& section, const QString& key, const QStringList& names) const {
        const Entry entry = required(section, key);
        QList<int> picked;
        // Stray commas are skipped, but a part made of blanks is not: it trims to an empty string,
        // which is refused as long as `names` holds no empty name.
        for (const QString& part : entry.value.split(u',', Qt::SkipEmptyParts)) {
            const qsizetype index = names.indexOf(part.trimmed());
            if (index < 0 || picked.contains(int(index))) {
                fail(entry.line, section, key,
                     //: %1: one of the values given in the answers file; %2: the values it may
                     //: take, separated by commas
                     QCoreApplication::translate("Answers",
                                                 "\"%1\" is not one of %2, or is given twice.")
                         .arg(part.trimmed(), names.join(u',')));
            }
            picked << int(index);
        }
        // File promises ascending picks whatever the order in the file: the hours "5, 3" become 3,
        // 5.
        std::sort(picked.begin(), picked.end());
        return picked;
    }

    Reset resetOf(const QString& section, const QString& key) const {
        const Entry entry = required(section, key);
        // A default Reset already has the kind AsFound.
        if (entry.value == AsFound) {
            return {};
        }
        if (entry.value == NoReset) {
            return {Reset::Kind::None, {}, {}};
        }
        // The first blank parts the date from the time, so "03/04/2001 10:30am" gives "03/04/2001"
        // and "10:30am". A single word leaves the time empty and is refused below.
        const QString date = entry.value.section(u' ', 0, 0, QString::SectionSkipEmpty);
        const QString time = entry.value.section(u' ', 1, -1, QString::SectionSkipEmpty);
        if (date.isEmpty() || time.isEmpty()) {
            fail(entry.line, section, key,
                 //: %1: the value given in the answers file; %2 and %3: the words "as found" and
                 //: "none" of the answers file, which stay as they are
                 QCoreApplication::translate(
                     "Answers",
                     "\"%1\" is neither \"%2\", \"%3\" nor a date and a time, e.g. "
                     "03/04/2001 10:30am.")
                     .arg(entry.value, AsFound, NoReset));
        }
        // The check is run for its refusal, which is passed on with the line and key added; the
        // strings themselves are kept as written.
        try {
            Completion::checkReset(date, time);
        } catch (const Refusal& refusal) {
            fail(entry.line, section, key, refusal.text());
        }
        return {Reset::Kind::Moment, date, time};
    }

    // The assignments, in the order their first key stands in the file.
    QList<Assignment> assignments() const {
        // A site given just one of its two keys is still listed, with the other value empty.
        QList<Assignment> assignments;
        assignments.reserve(assigned_.size());
        for (const SiteAssignment& site : assigned_) {
            assignments << site.assignment;
        }
        return assignments;
    }

    // Pass 0 as the line, or empty strings, for what is not known; those parts are left out of the
    // message. As it does not return, the callers carry on after a failed check without an else.
    [[noreturn]] void fail(int line, const QString& section, const QString& key,
                           const QString& reason) const {
        QStringList where;
        if (line > 0) {
            //: %1: a line number of the answers file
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
                //: %1: the line of the answers file as written
                QCoreApplication::translate("Answers", "\"%1\" is no [section] line.").arg(header));
        }
        // Blanks inside the brackets are dropped, so "[ TimeSetup ]" opens TimeSetup, while "[]"
        // gives an empty name and is refused as unknown.
        const QString name = header.mid(1, header.size() - 2).trimmed();
        if (!keysOf(name)) {
            fail(number, name, {}, QCoreApplication::translate("Answers", "no such section."));
        }
        // This test must come before the first sections_[name], since that operator creates the
        // entry. The entry is made even for a section without keys, which is what has() and the
        // check for repeats rely on.
        if (sections_.contains(name)) {
            fail(number, name, {},
                 //: %1: the line number where the same key was given first
                 QCoreApplication::translate("Answers", "given twice, first on line %1.")
                     .arg(sections_[name].line));
        }
        sections_[name].line = number;
        return name;
    }

    void takeEntry(const QString& name, QStringView key, QStringView raw, int number) {
        // Assignment keys count in the e-mail section alone; elsewhere the same key ends in "no
        // such key". keysOf() cannot be null below, as openSection() let the name through.
        const std::optional<qint32> site =
            name == EMailSection ? assignedSite(key) : std::optional<qint32>();
        if (!site && !keysOf(name)->contains(key)) {
            fail(number, name, key.toString(),
                 QCoreApplication::translate("Answers", "no such key."));
        }
        if (site) {
            // The right side is evaluated first, so a value that does not read is reported ahead
            // of a repeated key. The reference from assignmentValue() is used at once, before
            // another site can be appended.
            assignmentValue(*site, key, number) = value(name, key, raw, number);
            return;
        }
        Section& section = sections_[name];
        const QString keyText = key.toString();
        if (const auto first = section.entries.constFind(keyText);
            first != section.entries.cend()) {
            fail(number, name, keyText,
                 //: %1: the line number where the same key was given first
                 QCoreApplication::translate("Answers", "given twice, first on line %1.")
                     .arg(first->line));
        }
        section.entries.insert(keyText, {value(name, key, raw, number), number});
    }

    // Expects `raw` already trimmed. Without a leading quote the text is taken literally, so
    // C:\new stays as it is; inside quotes the same \n would become a line feed, and the backslash
    // has to be doubled.
    QString value(const QString& name, QStringView key, QStringView raw, int number) const {
        QString value = raw.toString();
        if (raw.startsWith(u'"')) {
            const std::optional<QString> plain = unquoted(raw);
            if (!plain) {
                fail(number, name, key.toString(),
                     QCoreApplication::translate(
                         "Answers",
                         "a quoted value must end with its closing quote, and a "
                         "backslash in it be one of \\\\, \\\", \\n, \\r or \\t."));
            }
            value = *plain;
        }
        if (value.contains(QChar(u'\0'))) {
            fail(number, name, key.toString(),
                 QCoreApplication::translate("Answers", "a value cannot hold a NUL character."));
        }
        return value;
    }

    // Where the value of the assignment key `key` of `site` goes. A key given twice is refused,
    // and so is a second key for the same value of one site ("User.01" beside "User.1").
    QString& assignmentValue(qint32 site, QStringView key, int number) {
        // Positions are stored, not pointers, because appending to assigned_ may move its
        // elements. The size taken before the append is the new element's index.
        auto index = siteIndex_.constFind(site);
        if (index == siteIndex_.cend()) {
            index = siteIndex_.insert(site, assigned_.size());
            assigned_.append({{site, {}, {}}, {}, 0, {}, 0});
        }
        SiteAssignment& assignment = assigned_[*index];
        const bool user = key.startsWith(EMailSetup::UserKeyPrefix);
        QStringView& firstKey = user ? assignment.userKey : assignment.addressKey;
        int& firstLine = user ? assignment.userLine : assignment.addressLine;
        if (firstLine > 0) {
            fail(number, EMailSection, key.toString(),
                 firstKey == key
                     ? QCoreApplication::translate("Answers", "given twice, first on line %1.")
                           .arg(firstLine)
                     : QCoreApplication::translate("Answers",
                                                   "names the same site as %1 on line %2.")
                           .arg(firstKey)
                           .arg(firstLine));
        }
        firstKey = key;
        firstLine = number;
        return user ? assignment.assignment.user : assignment.assignment.address;
    }

    QString path_;
    QHash<QString, Section> sections_;
    QList<SiteAssignment> assigned_;  // in the order their first key stands in the file
    // SiteID to position in assigned_.
    QHash<qint32, qsizetype> siteIndex_;
};

// The place of a name in the list is the day number kept in File::days, so the loop must run from
// 0 upwards. Callers split the result at the commas again.
QString dayNames() {
    QStringList names;
    for (int day = 0; day < 7; ++day) {
        names << CommandLine::dayName(day);
    }
    return names.join(u',');
}

// Names have no leading zero, so picks() takes "5" as an hour and refuses "05".
QStringList hourNames() {
    QStringList names;
    for (int hour = 0; hour < TimeSetup::HourCount; ++hour) {
        names << QString::number(hour);
    }
    return names;
}

// Each pick must be a valid index into `names`. No picks give an empty string, which
// Reader::picks() reads back as none.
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
    // One blank joins the two, and resetOf() splits at the first blank, so the date itself must
    // not contain one.
    return reset.date + u' ' + reset.time;
}

// Collects the text in the order of the calls. A section must be started before its keys, because
// scan() refuses a key ahead of the first header; names are not checked against knownKeys() here.
class Writer {
public:
    void section(const QString& name) {
        text_ += QStringLiteral("\n[") + name + QStringLiteral("]\n");
    }
    void key(const QString& key, const QString& value) {
        text_ += key + QStringLiteral(" = ") + quoted(value) + u'\n';
    }
    // The comment is not escaped and has to be a single line: text after a line break would be
    // read as an entry.
    void comment(const QString& comment) { text_ += QStringLiteral("; ") + comment + u'\n'; }
    QByteArray bytes() const { return text_.toUtf8(); }

private:
    QString text_;
};

}  // namespace

namespace {

// "<file>: <reason>", or "<file>, <where>: <reason>".
QString fileErrorText(const QString& path, const QString& where, const QString& reason) {
    // Errors about the file as a whole have no place to name.
    if (where.isEmpty()) {
        //: %1: the path of the answers file; %2: what is wrong with it
        return QCoreApplication::translate("Answers", "%1: %2")
            .arg(QDir::toNativeSeparators(path), reason);
    }
    //: %1: the path of the answers file; %2: where in it, e.g. "line 3, [TimeSetup] Hours"; %3:
    //: what is wrong there
    return QCoreApplication::translate("Answers", "%1, %2: %3")
        .arg(QDir::toNativeSeparators(path), where, reason);
}

}  // namespace

FileError::FileError(const QString& path, const QString& where, const QString& reason)
    : UserError(fileErrorText(path, where, reason)) {}

File read(const QString& path) {
    Reader reader(path);
    QFile input(path);
    // A device or a pipe would be read until it ends, if ever; a folder not at all.
    const QFileInfo info(path);
    // A path that does not exist passes this test on purpose of the next one: open() then fails
    // and supplies the system's reason.
    if (info.exists() && !info.isFile()) {
        reader.fail(0, {}, {}, QCoreApplication::translate("Answers", "is not a regular file."));
    }
    if (!input.open(QIODevice::ReadOnly)) {
        reader.fail(
            0, {}, {},
            //: %1: the system's reason, e.g. "No such file or directory"
            QCoreApplication::translate("Answers", "cannot be read: %1").arg(input.errorString()));
    }
    // Asks the opened file itself, whereas the test above looked at the path before it was opened.
    if (input.isSequential()) {
        reader.fail(0, {}, {}, QCoreApplication::translate("Answers", "is not a regular file."));
    }
    // One byte more than allowed is requested to tell a file of exactly the limit from a larger
    // one: 67108864 bytes pass, 67108865 do not.
    const QByteArray bytes = input.read(MaxFileSize + 1);
    if (bytes.size() > MaxFileSize) {
        reader.fail(0, {}, {},
                    QCoreApplication::translate("Answers", "is larger than %1 MiB.")
                        .arg(MaxFileSize / (1024 * 1024)));
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    // Decoding takes place when the result is converted to a QString, so hasError() has to come
    // after this line. The text needs a name because the reader keeps views into it.
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        reader.fail(0, {}, {}, QCoreApplication::translate("Answers", "is not UTF-8 text."));
    }
    // Faults of form anywhere in the file are therefore reported before missing keys or bad
    // values, which turn up in the order of the lookups below.
    reader.scan(text);

    File file;
    const QString& db = DatabaseSection;
    // "as found" leaves dbType unset. It is added to the names so that the refusal lists it;
    // choice() cannot return its index, as that value does not get here.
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
    // The order No, Yes makes index 1 the true case.
    file.exit = reader.choice(interval, "Exit", {No, Yes}) == 1;
    file.wait = reader.choice(interval, "Wait", {No, Yes}) == 1;

    file.hours = reader.picks(TimeSection, "Hours", hourNames());
    file.minuteOption = reader.choice(TimeSection, "Minutes", MinuteNames);

    // Required for the e-mail transport too, though the value may be empty; text() writes this
    // section for both transports.
    file.syncPath = reader.text(NetworkSection, "SyncPath");

    // The section has to agree with SyncVia: for e-mail its ErrorsTo must be there, and otherwise
    // its mere presence is refused, not ignored.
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

// The indexes in `file` must lie within their name lists, since at() does not tolerate others, and
// appVersion must be 4 or 5 for read() to accept the result.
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
        // Both keys are written for a site even when a value is empty. read() orders sites by
        // their first key, so the order of the list survives a round trip.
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
    // An older file keeps its permissions; a new one is read by all and written by its owner.
    const QFileInfo older(path);
    const QFileDevice::Permissions permissions =
        older.isFile()
            ? older.permissions()
            : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                  QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // The move is tried only after the scratch file was written in full; a failure of either step
    // ends in the same error.
    ScratchFile output(path, text(file), permissions);
    if (!output.written() || !output.moveIntoPlace()) {
        throw UserError(
            //: %1: the system's reason, e.g. "Permission denied"
            QCoreApplication::translate("Answers", "The answers file was not written: %1")
                .arg(output.errorString()),
            path);
    }
}

}  // namespace Answers
