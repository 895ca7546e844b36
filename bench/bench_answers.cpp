// The answers run and its dry run on a master reached by e-mail whose every remote site is
// assigned in the answers file, each beside a plain program that does the same reads and writes
// in one transaction (for the dry run: the same reads, and a list of the lines that would change).
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStringTokenizer>
#include <filesystem>

#include "BenchSupport.h"
#include "core/QNSyncWinzardMod.h"
#include "steps/AnswersRun.h"
#include "tests/support/SiteSql.h"

namespace {

const QString SyncUser = QStringLiteral("Bench User");
const QString ResetDate = QStringLiteral("3/4/2001");
const QString ResetTime = QStringLiteral("10:30am");
constexpr double ResetStamp = 36954.4375;
constexpr double BaselineStamp = 36954.43819;  // the program's own is the time of its write

// The site file, the engine, the sync folder, the desktop and the answers of one size.
class AnswersSetting {
public:
    explicit AnswersSetting(int sites)
        : site_([sites](QSqlDatabase& db) {
              bench::run(db, QStringLiteral("INSERT INTO quintra (SyncType, SiteID) VALUES "
                                            "('M', 1)"));
              bench::run(db, sitesSql({HeadOffice}));
              bench::run(db, manySitesSql(2, sites + 1, QStringLiteral("40000.5 + i")));
              bench::run(db,
                         QStringLiteral("INSERT INTO qn_users (Name, SiteID, Preferences, "
                                        "Time_Stamp) VALUES (?, 1, ?, 0)"),
                         {SyncUser, bench::longPreferences(2000)});
          }),
          folder_(QFileInfo(site_.path()).absolutePath()),
          stored_(bench::longPreferences(2000)) {
        QFile engine(folder_.filePath(QStringLiteral("QNSync.exe")));
        if (!engine.open(QIODevice::WriteOnly) || !folder_.mkpath(QStringLiteral("sync")) ||
            !folder_.mkpath(QStringLiteral("Desktop")) ||
            !folder_.mkpath(QStringLiteral("config"))) {
            throw std::runtime_error("cannot lay out the engine and the folders");
        }
        QFile dirs(folder_.filePath(QStringLiteral("config/user-dirs.dirs")));
        if (!dirs.open(QIODevice::WriteOnly)) {
            throw std::runtime_error("cannot write the desktop setting");
        }
        dirs.write("XDG_DESKTOP_DIR=\"" + QFile::encodeName(desktop()) + "\"\n");
        Answers::File file;
        file.dbType = Db::Master;
        file.syncVia = Via::EMail;
        file.exePath = folder_.filePath(QStringLiteral("QNSync.exe"));
        file.databasePath = site_.path();
        file.syncUser = SyncUser;
        file.intervalValue = QStringLiteral("1");
        file.intervalUnit = QStringLiteral("Hours");
        file.days = {1, 2, 3, 4, 5};
        file.hours = {8, 17};
        file.syncPath = folder_.filePath(QStringLiteral("sync"));
        file.errorsTo = QStringLiteral("ops@head.example");
        for (int site = 2; site <= sites + 1; ++site) {
            file.assignments.append({site, QStringLiteral("SYNC%1").arg(site),
                                     QStringLiteral("sync%1@branch.example").arg(site)});
        }
        file.reset = {Answers::Reset::Kind::Moment, ResetDate, ResetTime};
        file.shortcutName = QStringLiteral("Vantrel");
        Answers::write(answers(), file);
    }

    const QString& path() const { return site_.path(); }
    QString answers() const { return folder_.filePath(QStringLiteral("site.ini")); }
    QString desktop() const { return folder_.filePath(QStringLiteral("Desktop")); }
    QString config() const { return folder_.filePath(QStringLiteral("config")); }

    // Every run starts from the stored text without the sites' lines.
    void restore() const {
        bench::withConnection(site_.path(), [this](QSqlDatabase& db) {
            bench::run(db, QStringLiteral("UPDATE qn_users SET Preferences = ? WHERE Name = ?"),
                       {stored_, SyncUser});
        });
    }

private:
    bench::SiteFile site_;
    QDir folder_;
    QString stored_;
};

// The answers file read plainly: its text, and its "key = value" lines in one table of views
// of it.
struct PlainAnswers {
    QString text;
    QHash<QStringView, QStringView> values;

    QString value(const QString& key) const { return values.value(key).toString(); }
};

PlainAnswers plainAnswers(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read the answers");
    }
    PlainAnswers answers{QString::fromUtf8(file.readAll()), {}};
    for (const QStringView line : QStringTokenizer(answers.text, u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0 && !line.startsWith(u';')) {
            answers.values.insert(line.first(equals).trimmed(), line.sliced(equals + 1).trimmed());
        }
    }
    return answers;
}

// What the pages read, plainly: the package row, the site's users, and the remote sites, each
// given its address from the answers.
WizardSettings plainReads(QSqlDatabase& db, const PlainAnswers& answers) {
    QSqlQuery package = bench::run(db, QStringLiteral("SELECT SyncType, SiteID FROM quintra"));
    package.next();
    QSqlQuery users = bench::run(db, QStringLiteral("SELECT Name FROM qn_users WHERE SiteID = ?"),
                                 {package.value(1)});
    while (users.next()) {
        benchmark::DoNotOptimize(users.value(0).toString());
    }
    WizardSettings settings;
    QSqlQuery sites = bench::run(
        db, QStringLiteral("SELECT SiteID, Name, ShortName FROM qn_site WHERE StartingID <> 1"));
    for (int row = 0; sites.next(); ++row) {
        settings.ensureSiteRow(row);
        const QString id = sites.value(0).toString();
        settings.SiteIds[row] = sites.value(0).toInt();
        settings.SiteNames[row] = sites.value(1).toString();
        settings.SiteShortNames[row] = sites.value(2).toString();
        settings.SiteEmails[row] = answers.value(QStringLiteral("Address.") + id);
        settings.SiteUsers[row] = answers.value(QStringLiteral("User.") + id);
        settings.SiteCount = row + 1;
    }
    return settings;
}

// The sync user's text read as bytes, and its row.
std::pair<QVariant, QString> plainUser(QSqlDatabase& db) {
    QSqlQuery user = bench::run(
        db, QStringLiteral("SELECT UserID, CAST(Preferences AS BLOB) FROM qn_users WHERE Name = ?"),
        {SyncUser});
    if (!user.next()) {
        throw std::runtime_error("the user row is missing");
    }
    return {user.value(0), QString::fromUtf8(user.value(1).toByteArray())};
}

// A launcher written in full, as the program writes one before moving it into place.
void writeLauncher(const QString& path, const QString& engine) {
    QFile launcher(path);
    if (!launcher.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("cannot write the launcher");
    }
    launcher.write("[Desktop Entry]\nType=Application\nName=Vantrel\nExec=\"" +
                   QFile::encodeName(engine) + "\"\n");
}

// The run, plainly: the reads, the launcher written under a scratch name, then one transaction
// for the user's text and the reset, and the launcher moved into place.
void plainRun(const AnswersSetting& setting) {
    const PlainAnswers answers = plainAnswers(setting.answers());
    bench::withConnection(setting.path(), [&](QSqlDatabase& db) {
        WizardSettings settings = plainReads(db, answers);
        const QString scratch = setting.desktop() + QStringLiteral("/.plain-scratch");
        writeLauncher(scratch, answers.value(QStringLiteral("ExePath")));
        bench::run(db, QStringLiteral("BEGIN IMMEDIATE"));
        const auto [userId, text] = plainUser(db);
        bench::run(db,
                   QStringLiteral("UPDATE qn_users SET Preferences = CAST(? AS TEXT), "
                                  "Time_Stamp = ? WHERE UserID = ?"),
                   {bench::withSiteKeyLines(text, settings).toUtf8(), BaselineStamp, userId});
        bench::run(db,
                   QStringLiteral("UPDATE qn_site SET LastSync = ?, Time_Stamp = ? "
                                  "WHERE StartingID <> 1"),
                   {ResetStamp, BaselineStamp});
        bench::run(db, QStringLiteral("COMMIT"));
        std::filesystem::rename(
            QFile::encodeName(scratch).toStdString(),
            QFile::encodeName(setting.desktop() + "/Plain.desktop").toStdString());
    });
}

// The dry run, plainly: the same reads within the write lock, the lines that would change listed,
// each partner row's LastSync before and after, and the launcher tried and removed.
QString plainDryRun(const AnswersSetting& setting) {
    const PlainAnswers answers = plainAnswers(setting.answers());
    QString report;
    bench::withConnection(setting.path(), [&](QSqlDatabase& db) {
        WizardSettings settings = plainReads(db, answers);
        const QString scratch = setting.desktop() + QStringLiteral("/.plain-scratch");
        writeLauncher(scratch, answers.value(QStringLiteral("ExePath")));
        QFile::remove(scratch);
        bench::run(db, QStringLiteral("BEGIN IMMEDIATE"));
        const QString text = plainUser(db).second;
        const QString after = bench::withSiteKeyLines(text, settings);
        QStringTokenizer was(text, u"\r\n");
        auto line = was.begin();
        for (const QStringView written : QStringTokenizer(after, u"\r\n")) {
            if (line != was.end() && *line == written) {
                ++line;
            } else {
                report += u'+';
                report += written;
                report += u'\n';
            }
        }
        QSqlQuery sites = bench::run(
            db, QStringLiteral("SELECT SiteID, Name, LastSync FROM qn_site WHERE StartingID <> 1 "
                               "ORDER BY LastSync DESC"));
        while (sites.next()) {
            report += QStringLiteral("site %1 \"%2\": %3 -> %4\n")
                          .arg(sites.value(0).toString(), sites.value(1).toString(),
                               sites.value(2).toString(), QString::number(ResetStamp));
        }
        bench::run(db, QStringLiteral("ROLLBACK"));
    });
    return report;
}

// How many lines of the sync user's stored text set a site's e-mail address.
int siteLinesIn(const QString& path) {
    int count = 0;
    bench::withConnection(path, [&count](QSqlDatabase& db) {
        const QString text = plainUser(db).second;
        for (const QStringView line : QStringTokenizer(text, u"\r\n")) {
            count += line.startsWith(u'S') && line.contains(u"EMail=sync") ? 1 : 0;
        }
    });
    return count;
}

void answersCase(benchmark::State& state, bool dryRun) {
    try {
        const int sites = int(state.range(0));
        const AnswersSetting setting(sites);
        setting.restore();
        // The desktop is looked up where the user's folder settings say, for these cases alone.
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(setting.config()));
        const auto restoreConfig = qScopeGuard([&config] {
            config.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", config);
        });
        const bench::Goal goal{
            .name = dryRun ? "answers dry run, e-mail master" : "answers run, e-mail master",
            .timeLimit = 1.5,
            .heldFrom = 20000};
        bench::runPair(
            state, goal,
            {dryRun ? std::function<void()>(
                          [&] { benchmark::DoNotOptimize(plainDryRun(setting).size()); })
                    : [&] { plainRun(setting); },
             [&] {
                 QNSyncWinzardMod module;
                 const Answers::File file = Answers::read(setting.answers());
                 Answers::RunRecord record;
                 record.reported = false;  // as the program runs without --report
                 if (dryRun) {
                     benchmark::DoNotOptimize(Answers::dryRun(module, file, record).report.size());
                 } else {
                     Answers::run(module, file, record);
                 }
                 module.releaseHandles();
             },
             dryRun ? std::function<void()>() : [&] { setting.restore(); }});
        if (!dryRun && siteLinesIn(setting.path()) != sites) {
            state.SkipWithError("the preferences do not hold one line for each site");
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

void BM_AnswersRun(benchmark::State& state) {
    answersCase(state, false);
}

void BM_AnswersDryRun(benchmark::State& state) {
    answersCase(state, true);
}

}  // namespace

BENCHMARK(BM_AnswersDryRun)->Arg(2000)->Arg(20000)->Arg(200000)->Apply(bench::medians);
BENCHMARK(BM_AnswersRun)->Arg(2000)->Arg(20000)->Arg(200000)->Apply(bench::medians);
