// The translators' template that lupdate makes from the sources holds every text the pages show:
// window titles, captions, the names and descriptions a screen reader speaks, and the refusals
// a page shows. A text the template lacks could not be translated. A translation made from the
// template that puts every text between marks shows what reaches the user untranslated: the
// pages, their refusals, --help and the answers run say nothing outside the marks but data. A
// source scan finds text literals that no translation call takes. And the real program, given a
// translation compiled by lrelease, speaks it, together with the toolkit's own.
#include <QAbstractButton>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>
#include <algorithm>
#include <utility>

#include "FixtureDb.h"
#include "WizardHarness.h"
#include "core/ProgramOptions.h"
#include "steps/AnswersRun.h"
#include "support/Translations.h"

namespace {

// The source texts of the template without blanks at their ends, each as a pattern: a numbered
// argument stands for any text.
QList<QRegularExpression> templateSources() {
    QFile file(QStringLiteral(QNSYNC_TS_TEMPLATE));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QList<QRegularExpression> sources;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement &&
            reader.name() == QStringLiteral("source")) {
            QString pattern = QRegularExpression::escape(reader.readElementText().trimmed());
            // An escaped numbered argument, "\%1", stands for any text.
            pattern.replace(QRegularExpression(QStringLiteral(R"(\\%\d)")), QStringLiteral(".+"));
            sources << QRegularExpression(QStringLiteral("\\A(?:%1)\\z").arg(pattern),
                                          QRegularExpression::DotMatchesEverythingOption);
        }
    }
    return sources;
}

// One message of a translation file: its context, source, translator's comment and translation.
struct Message {
    QString context;
    QString source;
    QString comment;
    QString translation;
    bool finished = false;
};

QList<Message> messagesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QList<Message> messages;
    QString context;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (reader.name() == QStringLiteral("name")) {
            context = reader.readElementText();
        } else if (reader.name() == QStringLiteral("message")) {
            Message message;
            message.context = context;
            messages.append(message);
        } else if (reader.name() == QStringLiteral("source")) {
            messages.last().source = reader.readElementText();
        } else if (reader.name() == QStringLiteral("extracomment")) {
            messages.last().comment = reader.readElementText();
        } else if (reader.name() == QStringLiteral("translation")) {
            messages.last().finished = reader.attributes().value(QStringLiteral("type")).isEmpty();
            messages.last().translation = reader.readElementText();
        }
    }
    return messages;
}

// The numbered arguments a text holds, in order of number.
QStringList argumentsOf(const QString& text) {
    QStringList found;
    for (const QRegularExpressionMatch& match :
         QRegularExpression(QStringLiteral("%\\d")).globalMatch(text)) {
        found << match.captured();
    }
    found.sort();
    found.removeDuplicates();
    return found;
}

// The line breaks and blanks a text begins and ends with.
std::pair<QString, QString> endsOf(const QString& text) {
    static const QRegularExpression head(QStringLiteral("^\\s*"));
    static const QRegularExpression tail(QStringLiteral("\\s*$"));
    return {head.match(text).captured(), tail.match(text).captured()};
}

const QString GermanSource = QStringLiteral(QNSYNC_SOURCE_DIR "/translations/qnsyncsetup_de.ts");

// The engine's, the database's and the answers file's own words, and the forms a date or a time
// is typed in: a translation keeps each one its source holds.
const QStringList KeptWords = {QStringLiteral("Vantrel"),
                               QStringLiteral("Quintra"),
                               QStringLiteral("QNSync.exe"),
                               QStringLiteral("QN ADMIN"),
                               QStringLiteral("SyncPath"),
                               QStringLiteral("ShortName"),
                               QStringLiteral("LastSync"),
                               QStringLiteral("qn_users.Preferences"),
                               QStringLiteral("qn_site.LastSync"),
                               QStringLiteral("/wait"),
                               QStringLiteral("--answers"),
                               QStringLiteral("--dry-run"),
                               QStringLiteral("--save-answers"),
                               QStringLiteral("SyncVia = Network"),
                               QStringLiteral("\"as found\""),
                               QStringLiteral("\"none\""),
                               QStringLiteral("mm/dd/yyyy"),
                               QStringLiteral("hh:mmam/pm"),
                               QStringLiteral("03/04/2001"),
                               QStringLiteral("10:31am"),
                               QStringLiteral("10:30am"),
                               QStringLiteral("10:31 PM"),
                               QStringLiteral("22:31"),
                               QStringLiteral("QT_LOGGING_RULES"),
                               QStringLiteral("AddNew"),
                               QStringLiteral("CancelUpdate"),
                               QStringLiteral("Edit"),
                               QStringLiteral(".dsn"),
                               QStringLiteral("ODBC"),
                               QStringLiteral("UTF-8")};

// The texts the user reads or hears on a page, trimmed, by where they are.
QMap<QString, QString> shownTexts(const WizardPage* page) {
    QMap<QString, QString> texts;
    texts.insert(page->objectName(), page->windowTitle());
    for (const QWidget* control : page->findChildren<QWidget*>()) {
        if (control->objectName().isEmpty() || control->objectName().startsWith("qt_")) {
            continue;
        }
        const QString where = page->objectName() + "." + control->objectName();
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            texts.insert(where, label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            texts.insert(where, button->text());
        } else if (const auto* frame = qobject_cast<const QGroupBox*>(control)) {
            texts.insert(where, frame->title());
        }
        texts.insert(where + " (name)", control->accessibleName());
        texts.insert(where + " (description)", control->accessibleDescription());
    }
    return texts;
}

bool writeText(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// Compiles the translation `ts` to `qm` with lrelease; false when it could not.
bool compile(const QString& ts, const QString& qm) {
    QProcess lrelease;
    lrelease.start(QStringLiteral(QNSYNC_LRELEASE),
                   {QStringLiteral("-silent"), ts, QStringLiteral("-qm"), qm});
    return lrelease.waitForFinished(60000) && lrelease.exitStatus() == QProcess::NormalExit &&
           lrelease.exitCode() == 0 && QFile::exists(qm);
}

const QString Open = QStringLiteral("\u2039");
const QString Close = QStringLiteral("\u203a");

// The template with every text translated into itself between the marks.
QString markedTranslation(QString text) {
    static const QRegularExpression message(
        QStringLiteral("<source>(.*?)</source>(\\s*(?:<(\\w*comment)>.*?</\\3>\\s*)*)"
                       "<translation type=\"unfinished\"></translation>"),
        QRegularExpression::DotMatchesEverythingOption);
    return text.replace(message, QStringLiteral("<source>\\1</source>\\2<translation>") + Open +
                                     QStringLiteral("\\1") + Close +
                                     QStringLiteral("</translation>"));
}

// What is left of `text` once every marked part, and every marked part around those, is taken
// out: what the user would read untranslated.
QString unmarked(QString text) {
    static const QRegularExpression innermost(Open + QStringLiteral("[^") + Open + Close +
                                              QStringLiteral("]*") + Close);
    for (qsizetype size = -1; size != text.size();) {
        size = text.size();
        text.remove(innermost);
    }
    return text;
}

// A translator installed for the life of the object.
class Installed {
public:
    explicit Installed(const QString& qm) {
        loaded_ = translator_.load(qm) && QCoreApplication::installTranslator(&translator_);
    }
    ~Installed() { QCoreApplication::removeTranslator(&translator_); }
    bool loaded() const { return loaded_; }

private:
    QTranslator translator_;
    bool loaded_ = false;
};

// Text literals of the sources that no translation call takes and that read as words, one line
// each as "file:line: text". Literals the user never reads as words of the program are passed
// over: those of logging and assertions, SQL and the names below.
QStringList unmarkedLiterals() {
    // Data, not words of the program: file signatures and formats, the Access driver's name, the
    // design's default paths, the engine's preference section, the answers file's own syntax,
    // the operating system names that are the design's captions and the answers file's values,
    // and font names.
    static const QStringList data = {
        QStringLiteral("SQLite format 3\\0"), QStringLiteral("Standard Jet DB"),
        QStringLiteral("Standard ACE DB"),    QStringLiteral("Driver Manager"),
        QStringLiteral("Word Processing"),    QStringLiteral("as found"),
        QStringLiteral("Windows NT/W2K/XP"),  QStringLiteral("MS Sans Serif"),
        QStringLiteral("Liberation Sans"),    QStringLiteral("Nimbus Sans")};
    static const QRegularExpression comment(QStringLiteral("//[^\\n]*"));
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
    static const QRegularExpression taken(
        QStringLiteral("(?:translate\\(\\s*\"[^\"]*\",|QT_TRANSLATE_NOOP\\(\\s*\"[^\"]*\",|QT_TR_"
                       "NOOP\\(|\\btr\\()\\s*$"));
    static const QRegularExpression words(QStringLiteral("[A-Za-z]+[,;:]? [A-Za-z]{2,}"));
    static const QRegularExpression notWords(
        QStringLiteral("qC(?:Debug|Info|Warning|Critical)|q(?:Debug|Warning|Fatal)|Q_ASSERT"));
    static const QRegularExpression sql(
        QStringLiteral("^(?:SELECT|Select|PRAGMA|BEGIN|CAST)\\b|^Driver=|^\\[Desktop Entry\\]|"
                       "^Target=|^C:\\\\\\\\"));
    QStringList found;
    const QString root = QStringLiteral(QNSYNC_SOURCE_DIR);
    QStringList files{root + QStringLiteral("/main.cpp")};
    for (const char* layer : {"core", "support", "prefs", "steps", "wizard", "pages"}) {
        QDirIterator it(root + u'/' + QLatin1String(layer),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
        while (it.hasNext()) {
            files << it.next();
        }
    }
    for (const QString& path : std::as_const(files)) {
        QString text = fileText(path);
        text.replace(comment, QString());
        QList<QRegularExpressionMatch> parts;
        for (const QRegularExpressionMatch& part : literal.globalMatch(text)) {
            parts << part;
        }
        for (qsizetype i = 0; i < parts.size();) {
            const qsizetype start = parts[i].capturedStart();
            QString value = parts[i].captured(1);
            qsizetype end = parts[i].capturedEnd();
            // Literals side by side are one text.
            for (++i;
                 i < parts.size() &&
                 QStringView(text).mid(end, parts[i].capturedStart() - end).trimmed().isEmpty();
                 ++i) {
                value += parts[i].captured(1);
                end = parts[i].capturedEnd();
            }
            const QString before = text.mid(0, start);
            const QString statement = before.mid(before.lastIndexOf(u';') + 1);
            if (!words.match(value).hasMatch() || taken.match(before.right(200)).hasMatch() ||
                notWords.match(statement).hasMatch() || sql.match(value).hasMatch() ||
                data.contains(value)) {
                continue;
            }
            found << QStringLiteral("%1:%2: %3")
                         .arg(QDir(root).relativeFilePath(path))
                         .arg(before.count(u'\n') + 1)
                         .arg(value);
        }
    }
    return found;
}

}  // namespace

class TranslationsTest : public QObject {
    Q_OBJECT

private:
    QList<QRegularExpression> sources_;
    QTemporaryDir dir_;
    QString markedQm_;

    // The shown texts of all six pages, on the e-mail route, which shows them all.
    static QMap<QString, QString> allPageTexts() {
        WizardHarness harness;
        harness.settings().SyncVia = Via::EMail;
        harness.flow.start();
        for (int page = 1; page < WizardFlow::PageCount; ++page) {
            harness.flow.next(page);
        }
        QMap<QString, QString> texts;
        for (int page = 1; page <= WizardFlow::PageCount; ++page) {
            texts.insert(shownTexts(harness.page(page)));
        }
        return texts;
    }

    // What the text says outside the marks, its blanks at the ends aside.
    static QString untranslated(const QString& text) { return unmarked(text).trimmed(); }

    bool found(const QString& text) const {
        // A caption's blanks at its ends are layout, not text: a box's name drops them.
        const QString trimmed = text.trimmed();
        return std::any_of(sources_.begin(), sources_.end(), [&](const QRegularExpression& source) {
            return source.match(trimmed).hasMatch();
        });
    }

private slots:
    void initTestCase() {
        sources_ = templateSources();
        QVERIFY2(!sources_.isEmpty(), QNSYNC_TS_TEMPLATE);
        const QString marked = dir_.filePath(QStringLiteral("marked.ts"));
        QVERIFY(writeText(marked, markedTranslation(fileText(QStringLiteral(QNSYNC_TS_TEMPLATE)))));
        markedQm_ = dir_.filePath(QStringLiteral("marked.qm"));
        QVERIFY2(compile(marked, markedQm_), QNSYNC_LRELEASE);
    }

    void everyPageTextIsInTheTemplate() {
        for (const auto& [where, text] : allPageTexts().asKeyValueRange()) {
            if (!text.trimmed().isEmpty()) {
                QVERIFY2(found(text), qPrintable(where + ": " + text));
            }
        }
    }

    // The refusals of the pages, and their box's title.
    void refusalsAreInTheTemplate() {
        WizardHarness harness;
        harness.flow.start();
        harness.click(1, QStringLiteral("Command2"));
        harness.flow.next(1);
        harness.control<QWidget>(2, QStringLiteral("Text1"))->setProperty("text", QString());
        harness.click(2, QStringLiteral("Command2"));
        QCOMPARE(harness.prompt.messages.size(), 2);
        for (const ScriptedPrompt::ShownMessage& message : harness.prompt.messages) {
            QVERIFY2(found(message.title), qPrintable(message.title));
            QVERIFY2(found(message.text), qPrintable(message.text));
        }
    }

    // Every window title, caption and spoken text of the six pages, and the pages' refusals, come
    // whole from the translation.
    void thePagesSayNothingUntranslated() {
        const Installed marked(markedQm_);
        QVERIFY(marked.loaded());
        for (const auto& [where, text] : allPageTexts().asKeyValueRange()) {
            QVERIFY2(untranslated(text).isEmpty(), qPrintable(where + ": " + text));
        }
        WizardHarness refused;
        refused.flow.start();
        refused.click(1, QStringLiteral("Command2"));
        QCOMPARE(refused.prompt.messages.size(), 1);
        QVERIFY2(untranslated(refused.prompt.messages[0].text).isEmpty(),
                 qPrintable(refused.prompt.messages[0].text));
        QVERIFY2(untranslated(refused.prompt.messages[0].title).isEmpty(),
                 qPrintable(refused.prompt.messages[0].title));
    }

    // --help and a refused command line: outside the marks only the options' own names and the
    // toolkit's heading, which its own translation has.
    void theHelpSaysNothingUntranslated_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("help") << QStringList{QStringLiteral("--help")};
        QTest::newRow("an argument") << QStringList{QStringLiteral("site.ini")};
        QTest::newRow("dry run alone") << QStringList{QStringLiteral("--dry-run")};
        QTest::newRow("answers and saved answers")
            << QStringList{QStringLiteral("--answers=a"), QStringLiteral("--save-answers=b")};
    }

    void theHelpSaysNothingUntranslated() {
        QFETCH(QStringList, arguments);
        const Installed marked(markedQm_);
        const ProgramOptions options =
            parseProgramOptions(QStringList{QStringLiteral("qnsyncsetup")} + arguments, "1.0");
        QString rest = unmarked(options.output);
        rest.remove(QRegularExpression(QStringLiteral("^qnsyncsetup: |^Options:$|"
                                                      "(?:-\\w, )?--[\\w-]+(?: <>)?"),
                                       QRegularExpression::MultilineOption));
        QVERIFY2(rest.trimmed().isEmpty(), qPrintable(options.output));
        QVERIFY2(options.output.count(Open) >= 3, qPrintable(options.output));
    }

    // The answers run's report and refusals: outside the marks only the program's name and the
    // data of the file.
    void theAnswersRunSaysNothingUntranslated_data() {
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QString>("data");  // what the run says of the file itself
        QTest::newRow("unreadable") << QString() << QString();
        QTest::newRow("unknown section") << QStringLiteral("[Options]\n") << QString();
        QTest::newRow("missing key") << QStringLiteral("[TimeSetup]\nHours = 8\n")
                                     << QStringLiteral(" [DatabaseSetup] DbType");
        QTest::newRow("bad value") << QStringLiteral("[DatabaseSetup]\nDbType = Slave\n")
                                   << QStringLiteral(" [DatabaseSetup] DbType");
    }

    void theAnswersRunSaysNothingUntranslated() {
        QFETCH(QString, answers);
        QFETCH(QString, data);
        const QString path = dir_.filePath(QStringLiteral("site.ini"));
        QFile::remove(path);
        if (!answers.isEmpty()) {
            QVERIFY(writeText(path, answers));
        }
        const Installed marked(markedQm_);
        QNSyncWinzardMod module;
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        QCOMPARE(Answers::runFile(module, path, false, outStream, errStream),
                 ExitStatus::NotWritten);
        errStream.flush();
        QCOMPARE(unmarked(err), QStringLiteral("qnsyncsetup: \n"));
        // Inside the marks, nothing but the texts and the file's own words.
        QString inside = err;
        inside.remove(QRegularExpression(Open + u'|' + Close));
        QVERIFY2(inside.contains(path + u',') || inside.contains(path + u':'), qPrintable(err));
        QVERIFY2(data.isEmpty() || inside.contains(data), qPrintable(err));
    }

    // A translator is told what each numbered argument stands for.
    void everyMessageWithArgumentsSaysWhatTheyAre() {
        const QList<Message> messages = messagesOf(QStringLiteral(QNSYNC_TS_TEMPLATE));
        QVERIFY(!messages.isEmpty());
        for (const Message& message : messages) {
            if (!argumentsOf(message.source).isEmpty()) {
                QVERIFY2(!message.comment.trimmed().isEmpty(),
                         qPrintable(message.context + u' ' + message.source));
            }
        }
    }

    // The blanks a caption begins or ends with are layout and stand outside its translation, so
    // no translation can lose them: no source text and no translation begins or ends in one.
    void noTextBeginsOrEndsWithABlank() {
        for (const QString& path : {QStringLiteral(QNSYNC_TS_TEMPLATE), GermanSource}) {
            for (const Message& message : messagesOf(path)) {
                for (const QString& text : {message.source, message.translation}) {
                    QVERIFY2(!text.startsWith(u' ') && !text.endsWith(u' '),
                             qPrintable(path + QStringLiteral(": \"") + text + u'"'));
                }
            }
        }
    }

    // The German translation has every text of the template, finished, with the same numbered
    // arguments and the same line breaks at its ends, and keeps the words that are not the
    // program's to translate.
    void theGermanTranslationIsComplete() {
        QMap<std::pair<QString, QString>, Message> german;
        for (const Message& message : messagesOf(GermanSource)) {
            german.insert({message.context, message.source}, message);
        }
        const QList<Message> messages = messagesOf(QStringLiteral(QNSYNC_TS_TEMPLATE));
        QVERIFY(!messages.isEmpty());
        for (const Message& message : messages) {
            const QString where = message.context + u' ' + message.source;
            const auto found = german.constFind({message.context, message.source});
            QVERIFY2(found != german.constEnd(), qPrintable(where));
            QVERIFY2(found->finished && !found->translation.isEmpty(), qPrintable(where));
            QCOMPARE(argumentsOf(found->translation), argumentsOf(message.source));
            QCOMPARE(endsOf(found->translation), endsOf(message.source));
            for (const QString& word : KeptWords) {
                QVERIFY2(!message.source.contains(word) || found->translation.contains(word),
                         qPrintable(word + QStringLiteral(": ") + found->translation));
            }
        }
        QCOMPARE(german.size(), messages.size());
    }

    // A refused command line in the language of the program's translation only: German with the
    // shipped translation, the toolkit's headings too; English where the program has no
    // translation, even though the toolkit has one of its own for that language.
    void aRefusedCommandLineSpeaksOneLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QStringList>("notSaid");
        QTest::newRow("German") << QStringLiteral("de_DE")
                                << QStringList{QStringLiteral("nimmt keine Argumente: site.ini"),
                                               QStringLiteral("Aufruf: qnsyncsetup [Optionen]"),
                                               QStringLiteral("\nOptionen:\n"),
                                               QStringLiteral("Zeigt diese Hilfe und endet.")}
                                << QStringList{QStringLiteral("Usage"), QStringLiteral("Options"),
                                               QStringLiteral("Displays")};
        QTest::newRow("French") << QStringLiteral("fr_FR")
                                << QStringList{QStringLiteral("takes no arguments: site.ini"),
                                               QStringLiteral("Usage: qnsyncsetup [options]"),
                                               QStringLiteral("\nOptions:\n"),
                                               QStringLiteral("Displays this help and ends.")}
                                << QStringList{};
    }

    void aRefusedCommandLineSpeaksOneLanguage() {
        QFETCH(QString, language);
        QFETCH(QStringList, said);
        QFETCH(QStringList, notSaid);
        QTemporaryDir installed;
        const QString program = installed.filePath(QStringLiteral("qnsyncsetup"));
        QVERIFY(QFile::copy(QStringLiteral(QNSYNC_BINARY_DIR "/qnsyncsetup"), program));
        QVERIFY(QDir().mkpath(installed.filePath(QStringLiteral("translations"))));
        QVERIFY(QFile::copy(QStringLiteral(QNSYNC_BINARY_DIR "/translations/qnsyncsetup_de.qm"),
                            installed.filePath(QStringLiteral("translations/qnsyncsetup_de.qm"))));
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LC_MESSAGES"));
        environment.insert(QStringLiteral("LANG"), language + QStringLiteral(".UTF-8"));
        environment.insert(QStringLiteral("LANGUAGE"), language.left(2));
        run.setProcessEnvironment(environment);
        run.start(program, {QStringLiteral("site.ini")});
        QVERIFY(run.waitForFinished(60000));
        QCOMPARE(run.exitCode(), int(ExitStatus::Usage));
        const QString refusal = QString::fromUtf8(run.readAllStandardError());
        for (const QString& text : said) {
            QVERIFY2(refusal.contains(text), qPrintable(text + u'\n' + refusal));
        }
        for (const QString& text : notSaid) {
            QVERIFY2(!refusal.contains(text), qPrintable(text + u'\n' + refusal));
        }
    }

    // The sources hold no text literal that reads as words and that no translation call takes.
    void everyTextOfTheSourcesIsMarked() {
        const QStringList found = unmarkedLiterals();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    // A translation to a test language, compiled by lrelease: the pages take it and so do the
    // toolkit's own buttons, through the program's own loading; the real program's --help too.
    void aTranslationIsSpokenWithTheToolkitsOwn() {
        const QString ts = dir_.filePath(QStringLiteral("qnsyncsetup_de.ts"));
        QVERIFY(writeText(
            ts,
            QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                "<TS version=\"2.1\" language=\"de\" sourcelanguage=\"en\">\n"
                "<context><name>QNSyncSetup1</name><message><source>Vantrel Database Setup</source>"
                "<translation>Vantrel-Datenbank einrichten</translation></message></context>\n"
                "<context><name>ProgramOptions</name><message><source>Displays the version and "
                "ends.</source><translation>Zeigt die Version und endet.</translation></message>"
                "</context>\n</TS>\n")));
        const QString folder =
            QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
        QVERIFY(QDir().mkpath(folder));
        const auto removed = qScopeGuard([&] {
            QDir(folder).removeRecursively();
            QLocale::setDefault(QLocale::c());
        });
        QVERIFY(compile(ts, folder + QStringLiteral("/qnsyncsetup_de.qm")));

        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        loadTranslations(*qApp);
        const auto uninstalled = qScopeGuard([] {
            for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
                QCoreApplication::removeTranslator(translator);
                delete translator;
            }
        });
        WizardHarness harness;
        harness.flow.start();
        QCOMPARE(harness.page(1)->windowTitle(), QStringLiteral("Vantrel-Datenbank einrichten"));
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Cancel)->text().remove(u'&'), QStringLiteral("Abbrechen"));

        QTemporaryDir installed;
        const QString program = installed.filePath(QStringLiteral("qnsyncsetup"));
        QVERIFY(QFile::copy(QStringLiteral(QNSYNC_BINARY_DIR "/qnsyncsetup"), program));
        QVERIFY(QDir().mkpath(installed.filePath(QStringLiteral("translations"))));
        QVERIFY(QFile::copy(folder + QStringLiteral("/qnsyncsetup_de.qm"),
                            installed.filePath(QStringLiteral("translations/qnsyncsetup_de.qm"))));
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LC_MESSAGES"));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
        environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
        run.setProcessEnvironment(environment);
        run.start(program, {QStringLiteral("--help")});
        QVERIFY(run.waitForFinished(60000));
        const QString help = QString::fromUtf8(run.readAllStandardOutput());
        QCOMPARE(run.exitCode(), 0);
        QVERIFY2(help.contains(QStringLiteral("Zeigt die Version und endet.")), qPrintable(help));
        QVERIFY2(help.contains(QStringLiteral("\nOptionen:\n")), qPrintable(help));
    }
};

QTEST_MAIN(TranslationsTest)
#include "test_translations.moc"
