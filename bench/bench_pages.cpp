// Pages where a user waits on a list or a text that grows with the site: page 1's browse for the
// database with many users of the site, and page 6's set-up note at 100 KiB and 1 MiB; each run
// interleaved with a baseline that does the same work plainly (BenchSupport.h).
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QSqlRecord>
#include <stdexcept>

#include "BenchSupport.h"
#include "core/QNSyncWinzardMod.h"
#include "pages/QNSyncSetup6.h"
#include "pages/WizardPages.h"
#include "tests/support/SiteSql.h"
#include "wizard/WizardFlow.h"

namespace {

// Answers the open dialog with one file, as a user who picks it each time.
class ChoosingPrompt : public bench::SilentPrompt {
public:
    explicit ChoosingPrompt(QString path) : path_(std::move(path)) {}
    std::optional<QString> openFile(QWidget*, const OpenFileRequest&) override { return path_; }

private:
    QString path_;
};

// A master's file whose site has `users` users, each with a preferences text of some sixty lines
// as a salesman's has, beside the columns the wizard never reads.
bench::SiteFile siteWithUsers(int users) {
    return bench::SiteFile([users](QSqlDatabase& db) {
        bench::run(db, packageSql(QStringLiteral("M"), 1));
        bench::run(db, sitesSql({HeadOffice}));
        bench::run(
            db,
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                           "i < %1) INSERT INTO qn_users (Name, SiteID, EmailAddress, Preferences, "
                           "Time_Stamp, FullName, Territory) SELECT 'User ' || i, 1, 'user' || i "
                           "|| '@head.example', ?, 36954.5, 'Full Name ' || i, 'North' FROM n")
                .arg(users),
            {bench::longPreferences(60)});
    });
}

// What page 1's browse reads at the least: the package row's type and site by the page's own
// query texts, then the names of that site's users, read raw by column number, put into a plain
// drop-down list in one go with none of them picked.
void rawBrowse(const QString& path, QComboBox& plain) {
    QStringList names;
    bench::withConnection(path, [&names](QSqlDatabase& db) {
        QSqlQuery package = bench::run(db, QStringLiteral("Select * From quintra"));
        qint32 siteId = 0;
        if (package.next()) {
            benchmark::DoNotOptimize(package.value(QStringLiteral("SyncType")).toString());
            siteId = package.value(QStringLiteral("SiteID")).toInt();
        }
        package.finish();
        QSqlQuery users = bench::run(
            db, QStringLiteral("Select * From qn_users Where SiteID = ") + QString::number(siteId));
        const int nameColumn = users.record().indexOf(QStringLiteral("Name"));
        while (users.next()) {
            names << users.value(nameColumn).toString();
        }
    });
    plain.addItems(names);
    plain.setCurrentIndex(-1);
    QApplication::processEvents();
}

// Page 1's browse for the database: the file chosen, read, and its users listed, beside the
// plain read of the same users into a plain drop-down list where page 1 has its own.
void BM_Page1Browse(benchmark::State& state) {
    try {
        const int users = int(state.range(0));
        const bench::SiteFile site = siteWithUsers(users);
        QNSyncWinzardMod module;
        ChoosingPrompt prompt(site.path());
        WizardFlow flow(module, prompt, wizardPages(), [] {});
        flow.start();
        WizardPage* page = flow.current();
        auto* browse = page->findChild<QAbstractButton*>(QStringLiteral("Command4"));
        auto* combo = page->findChild<QComboBox*>(QStringLiteral("Combo1"));
        QComboBox plain(page);
        plain.setGeometry(combo->geometry());
        plain.setFont(combo->font());
        plain.show();
        QApplication::processEvents();
        bool complete = true;
        const bench::Goal goal{.name = "page 1 browse", .timeLimit = 1.5, .reportedFrom = 50000};
        bench::runPair(state, goal,
                       {[&] {
                            rawBrowse(site.path(), plain);
                            complete = complete && plain.count() == users;
                        },
                        [&] {
                            browse->click();
                            module.releaseHandles();
                            QApplication::processEvents();
                            complete =
                                complete && combo->count() == users && combo->currentIndex() == -1;
                        },
                        [&] {
                            combo->clear();
                            plain.clear();
                            QApplication::processEvents();
                        }});
        if (!complete) {
            state.SkipWithError("a list did not hold every user of the site, or one was picked");
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

// A set-up note of at most `bytes` bytes as a note is written: sentences of a few items each,
// split by commas and line ends, one in a while quoted.
QByteArray noteOf(qsizetype bytes) {
    const QByteArray lines[] = {
        "Run the engine once by hand,then check its log for the partner sites.\r\n",
        "\"Sites reached by e-mail need the mail client running.\"\r\n",
        "The shortcut starts the engine with the schedule set on these pages.\r\n",
    };
    QByteArray note;
    note.reserve(bytes);
    for (qsizetype line = 0; note.size() + lines[line % 3].size() <= bytes; ++line) {
        note += lines[line % 3];
    }
    return note;
}

// The note's text set plainly: the file read whole, decoded, its separators and quotation
// marks dropped, and set in a plain read-only box.
void plainNote(const QString& path, QPlainTextEdit& plain) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read the note");
    }
    QString text = QString::fromLatin1(file.readAll());
    text.remove(u',').remove(u'\r').remove(u'\n').remove(u'"');
    plain.setPlainText(text);
    QApplication::processEvents();
}

// Page 6's arrival with a note of the size given, beside the same arrival with an empty note
// followed by the note's text set plainly in a plain read-only box where page 6 has its own.
// The rest of the arrival (a short preferences update and the prefill) is the same in both.
void BM_Page6Note(benchmark::State& state) {
    try {
        const bench::SiteFile site = bench::SiteFile([](QSqlDatabase& db) {
            bench::run(db, sitesSql({HeadOffice}));
            bench::run(db,
                       QStringLiteral("INSERT INTO qn_users (Name, SiteID, Preferences, "
                                      "Time_Stamp) VALUES ('Bench User', 1, ?, 0)"),
                       {QStringLiteral("[Sync]\r\nUseEMail=0\r\n[End]\r\n")});
        });
        QTemporaryDir notes;
        const QString notePath = notes.filePath(QStringLiteral("Notice.txt"));
        const QString emptyPath = notes.filePath(QStringLiteral("Empty.txt"));
        QFile note(notePath);
        QFile empty(emptyPath);
        if (!note.open(QIODevice::WriteOnly) || note.write(noteOf(state.range(0))) < 0 ||
            !empty.open(QIODevice::WriteOnly)) {
            throw std::runtime_error("cannot write the note");
        }
        note.close();
        empty.close();
        QNSyncWinzardMod module;
        WizardSettings& settings = module.settings;
        settings.DatabasePath = site.path();
        settings.DbType = Db::Remote;
        settings.SyncVia = Via::Network;
        settings.SyncUser = QStringLiteral("Bench User");
        settings.SyncPath = QStringLiteral("D:\\SYNC");
        bench::SilentPrompt prompt;
        // Two flows on one module: page 6 with the note, and page 6 with an empty one.
        const auto pagesWithNote = [](const QString& path) {
            WizardFlow::PageMakers makers = wizardPages();
            makers[5].make = [path](const WizardContext& context) -> WizardPage* {
                return new QNSyncSetup6(context, path);
            };
            return makers;
        };
        WizardFlow flow(module, prompt, pagesWithNote(notePath), [] {});
        WizardFlow emptyFlow(module, prompt, pagesWithNote(emptyPath), [] {});
        flow.start();
        flow.next(4);  // makes page 6 and shows it once
        emptyFlow.start();
        emptyFlow.next(4);
        WizardPage* page = flow.current();
        WizardPage* emptyPage = emptyFlow.current();
        const QWidget* box = page->findChild<QWidget*>(QStringLiteral("Text3"));
        QPlainTextEdit plain(emptyPage);
        plain.setReadOnly(true);
        plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // as the note box has it
        plain.setGeometry(box->geometry());
        plain.setFont(box->font());
        plain.show();
        QApplication::processEvents();
        const bench::Goal goal{.name = "page 6 note", .timeLimit = 1.5, .memoryLimit = 1.5};
        bench::runPair(state, goal,
                       {[&] {
                            emptyPage->runActivation();
                            module.releaseHandles();
                            plainNote(notePath, plain);
                        },
                        [&] {
                            page->runActivation();
                            module.releaseHandles();
                            QApplication::processEvents();
                        },
                        {}});
        // A box that showed less would look fast: both must hold the same text.
        if (box->property("plainText").toString() != plain.toPlainText()) {
            state.SkipWithError("the note box does not show the note's text");
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

}  // namespace

BENCHMARK(BM_Page1Browse)->Arg(500)->Arg(5000)->Arg(50000)->Apply(bench::medians);
BENCHMARK(BM_Page6Note)->Arg(100 * 1024)->Arg(1024 * 1024)->Apply(bench::medians);
