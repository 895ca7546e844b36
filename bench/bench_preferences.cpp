// The whole preferences update (read the user's row, split, set the e-mail keys, rebuild, save)
// on stored texts of 2,000, 20,000 and 200,000 lines, interleaved with a plain read and write of
// the same row; and page 6's whole activation on 2,000 and 20,000 lines beside the same
// baseline (BenchSupport.h).
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <stdexcept>

#include "core/QNSyncWinzardMod.h"
#include "pages/WizardPages.h"
#include "prefs/PreferencesText.h"
#include "prefs/PreferencesUpdate.h"
#include "wizard/WizardFlow.h"

namespace {

const QString UserName = QStringLiteral("Bench User");
constexpr double AnyStamp = 36954.43819;

// Key lines of about 50 characters, so that 200,000 lines make about 10 MB; the two sections
// the update writes into sit in the middle and near the end.
QString StoredText(int lineCount) {
    const int keyCount = lineCount - 6;
    QString text;
    text.reserve(qsizetype(lineCount) * 52);
    for (int n = 1; n <= keyCount; ++n) {
        if (n == keyCount / 2) {
            text += QStringLiteral("\r\n[Tuning]\r\n");
        }
        text += QStringLiteral("Key%1=a setting of the sales package, some forty chars\r\n")
                    .arg(n, 6, 10, QLatin1Char('0'));
    }
    text += QStringLiteral("\r\n[Word Processing]\r\nW=1\r\n[End]\r\n");
    return text;
}

// A sales database file holding one user with a long preferences text.
bench::SiteFile SiteWithLongPreferences(int lineCount) {
    return bench::SiteFile([lineCount](QSqlDatabase& db) {
        bench::Run(db,
                   QStringLiteral("INSERT INTO qn_users (Name, SiteID, Preferences, Time_Stamp) "
                                  "VALUES (?, 1, ?, 0)"),
                   {UserName, StoredText(lineCount)});
    });
}

// What any update of the row costs at the least: open the file, read the row, write it back.
void RawReadWrite(const QString& path) {
    bench::WithConnection(path, [](QSqlDatabase& db) {
        QSqlQuery read =
            bench::Run(db, QStringLiteral("Select * From qn_users Where Name = ?"), {UserName});
        if (!read.next()) {
            throw std::runtime_error("the user row is missing");
        }
        const QString stored = read.value(QStringLiteral("Preferences")).toString();
        const QVariant userId = read.value(QStringLiteral("UserID"));
        read.finish();
        bench::Run(
            db,
            QStringLiteral("UPDATE qn_users SET Preferences = ?, Time_Stamp = ? WHERE UserID = ?"),
            {stored, AnyStamp, userId});
    });
}

void UpdateOnce(QNSyncWinzardMod& module, PreferencesText& text) {
    UpdateRemote(module, text);
    module.ReleaseHandles();  // closes the file, as the raw case does
}

QNSyncWinzardMod Module(const QString& path) {
    QNSyncWinzardMod module;
    WizardSettings& settings = module.Settings;
    settings.DatabasePath = path;
    settings.SyncUser = UserName;
    settings.SyncPath = QStringLiteral("D:\\SYNC");
    settings.ErrorsTo = QStringLiteral("ops");
    settings.SiteCount = 2;
    settings.EnsureSiteRow(1);
    settings.SiteShortNames[0] = QStringLiteral("East");
    settings.SiteEmails[0] = QStringLiteral("a1");
    settings.SiteShortNames[1] = QStringLiteral("West");
    settings.SiteEmails[1] = QStringLiteral("a2");
    return module;
}

void BM_UpdateRemote(benchmark::State& state) {
    try {
        const bench::SiteFile site = SiteWithLongPreferences(int(state.range(0)));
        QNSyncWinzardMod module = Module(site.Path());
        PreferencesText text;
        bench::RunPair(state, {"preferences update", 2.0},
                       {[&] { RawReadWrite(site.Path()); }, [&] { UpdateOnce(module, text); }, {}});
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

// Page 6's whole activation on arrival: the note, the update of the sync user's row, the prefill
// of the reset fields.
void BM_Page6Activation(benchmark::State& state) {
    try {
        const bench::SiteFile site = SiteWithLongPreferences(int(state.range(0)));
        QNSyncWinzardMod module = Module(site.Path());
        module.Settings.DbType = Db::Remote;
        module.Settings.SyncVia = Via::EMail;
        bench::SilentPrompt prompt;
        WizardFlow flow(module, prompt, WizardPages(), [] {});
        flow.Start();
        flow.Next(5);  // makes page 6 and shows it once
        WizardPage* page = flow.Current();
        bench::RunPair(state, {"page 6 activation, long preferences", 2.0},
                       {[&] { RawReadWrite(site.Path()); },
                        [&] {
                            page->RunActivation();
                            module.ReleaseHandles();
                        },
                        {}});
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

}  // namespace

BENCHMARK(BM_UpdateRemote)->Arg(2000)->Arg(20000)->Arg(200000)->Apply(bench::Medians);
BENCHMARK(BM_Page6Activation)->Arg(2000)->Arg(20000)->Apply(bench::Medians);
