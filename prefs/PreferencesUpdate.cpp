#include "prefs/PreferencesUpdate.h"

#include <QCoreApplication>
#include <QList>
#include <QScopeGuard>

#include "core/Logging.h"
#include "core/QNSyncWinzardMod.h"
#include "core/SyncTimestamp.h"
#include "prefs/LineBeginnings.h"
#include "prefs/PreferencesText.h"
#include "prefs/StoredText.h"

namespace {

using SettingLine = PreferencesText::Setting;

const QString Tuning = QStringLiteral("Tuning");
const QString PreferencesField = QStringLiteral("Preferences");
const QString TimeStampField = QStringLiteral("Time_Stamp");

// A value with its line-breaking characters spelled out, so a message box shows it on one line.
QString Visible(const QString& value) {
    QString shown = value;
    shown.replace(u'\r', QStringLiteral("<CR>"));
    shown.replace(u'\n', QStringLiteral("<LF>"));
    shown.replace(QChar(u'\0'), QStringLiteral("<NUL>"));
    return shown;
}

// The engine reads the text as CR LF lines: a value holding CR, LF or NUL would split its line
// or end the text, so none is written. `source` tells where the value came from, as the user
// would look for it; it is asked only for a value refused.
template <typename Source>
void RefuseLineBreaking(const QString& value, const WizardSettings& settings, Source source) {
    if (value.contains(u'\r') || value.contains(u'\n') || value.contains(QChar(u'\0'))) {
        throw PreferencesNotWritten(
            settings,
            QCoreApplication::translate("PreferencesUpdate",
                                        "%1 holds a line break or NUL character, which would "
                                        "split its line: \"%2\". Correct it and try again.")
                .arg(source(), Visible(value)));
    }
}

void RefuseLineBreakingPath(const WizardSettings& settings) {
    RefuseLineBreaking(settings.SyncPath, settings, [] {
        return QCoreApplication::translate("PreferencesUpdate",
                                           "The folder for sync files (SyncPath)");
    });
}

// The values in the order of the lines they go into.
void RefuseLineBreakingEMailValues(const WizardSettings& settings) {
    RefuseLineBreakingPath(settings);
    RefuseLineBreaking(settings.ErrorsTo, settings, [] {
        return QCoreApplication::translate("PreferencesUpdate",
                                           "The address for error reports (EMail errors to)");
    });
    for (int row = 0; row < settings.SiteCount; ++row) {
        RefuseLineBreaking(settings.SiteShortNames.value(row), settings, [&] {
            return QCoreApplication::translate("PreferencesUpdate",
                                               "The short name (ShortName) of site \"%1\"")
                .arg(Visible(settings.SiteNames.value(row)));
        });
        RefuseLineBreaking(settings.SiteEmails.value(row), settings, [&] {
            return QCoreApplication::translate("PreferencesUpdate",
                                               "The e-mail address for site \"%1\"")
                .arg(Visible(settings.SiteNames.value(row)));
        });
    }
}

// The engine expects the folder with a closing backslash and appends file names directly, so
// one is added whatever the folder already ends with.
SettingLine SyncPathLine(const WizardSettings& settings) {
    return {QStringLiteral("SyncPath="), QStringLiteral("SyncPath=") + settings.SyncPath + u'\\',
            Tuning};
}

QList<SettingLine> NetworkLines(const WizardSettings& settings) {
    RefuseLineBreakingPath(settings);
    return {SyncPathLine(settings)};
}

QList<SettingLine> EMailLines(const WizardSettings& settings) {
    RefuseLineBreakingEMailValues(settings);
    QList<SettingLine> lines = {
        {QStringLiteral("UseEMail="), QStringLiteral("UseEMail=1"),
         QStringLiteral("Word Processing")},
        SyncPathLine(settings),
        {QStringLiteral("TransmitByEMail="), QStringLiteral("TransmitByEMail=1"), Tuning},
        {QStringLiteral("ReceiveByEMail="), QStringLiteral("ReceiveByEMail=1"), Tuning},
        {QStringLiteral("EMailErrorsTo="), QStringLiteral("EMailErrorsTo=") + settings.ErrorsTo,
         Tuning},
    };
    lines.reserve(lines.size() + settings.SiteCount);
    for (int row = 0; row < settings.SiteCount; ++row) {
        const QString key = settings.SiteShortNames.value(row) + QStringLiteral("EMail=");
        lines.append({key, key + settings.SiteEmails.value(row), Tuning});
    }
    return lines;
}

// Only the names go to the log: the values hold the site's paths and addresses.
QStringList KeyNames(const QList<SettingLine>& lines) {
    QStringList names;
    for (const SettingLine& setting : lines) {
        names << setting.search.chopped(1) + u'(' + setting.section + u')';
    }
    return names;
}

// A lone CR or LF inside a line is part of it, as the engine reads the text; a line that the
// update replaces would lose what stands after it, which the user may have meant as a line of its
// own, so the text is left as stored.
void RefuseReplacingBrokenLines(const PreferencesText& text, const QList<SettingLine>& lines,
                                const WizardSettings& settings) {
    QStringList searches;
    for (const SettingLine& setting : lines) {
        searches << setting.search;
    }
    const LineBeginnings beginnings(searches);
    for (const QString& command : text.Commands()) {
        if ((command.contains(u'\r') || command.contains(u'\n')) && beginnings.BeginsAny(command)) {
            throw PreferencesNotWritten(
                settings,
                QCoreApplication::translate("PreferencesUpdate",
                                            "The stored line \"%1\" holds a CR or LF alone, and "
                                            "replacing the line would lose what follows it. The "
                                            "text was left exactly as stored.")
                    .arg(Visible(command)));
        }
    }
}

// Why a rewrite of the stored text would lose some of it; empty text when it would not.
QString WhyNotRewritable(const StoredValue& stored, const QString& source) {
    if (stored.encoding != TextEncoding::Utf8 && !source.isValidUtf16()) {
        // Text reaches a UTF-16 file as UTF-8, where half a character has no form.
        return QStringLiteral(
            "holds a UTF-16 unit that is half of a character, which a rewrite "
            "would lose");
    }
    return PreferencesText::WhyNotRewritable(source);
}

// Sets the lines into the stored text of the user row `user` stands on, as the rewrite would
// store it; returns the stored value it was built from.
StoredValue RebuildUserText(const WizardSettings& settings, const Recordset& user,
                            PreferencesText& text, const QList<SettingLine>& lines) {
    // A row that holds no text at all is taken as an empty one, and written back as text.
    const StoredValue stored = user.Stored(PreferencesField);
    const QString source = FromStoredBytes(stored.bytes, stored.encoding);
    if (const QString why = WhyNotRewritable(stored, source); !why.isEmpty()) {
        throw PreferencesNotWritten(
            settings, QCoreApplication::translate(
                          "PreferencesUpdate",
                          "The stored preferences text %1. The text was left exactly as stored.")
                          .arg(why));
    }
    text.SetSource(source);
    text.SeparateCommands();
    if (PreferencesText::MayHoldLoneLineEnds(source)) {
        RefuseReplacingBrokenLines(text, lines, settings);
    }
    text.UpdateSettingsInOrder(lines);
    text.BuildCommands();
    return stored;
}

// Reads the sync user's first row, sets the lines in its text and writes text and timestamp back
// in one edit, the run's only write, within the transaction that the read began.
void WriteUserPreferences(QNSyncWinzardMod& module, PreferencesText& text,
                          const QList<SettingLine>& lines) {
    const QString& userName = module.Settings.SyncUser;
    // The text is read as stored, apart from the query: read as text too, a long one would cost
    // twice.
    Recordset& user =
        module.OpenQueryToWrite(ReadingOnly(UserByNameQuery(userName), {TimeStampField}));
    const std::shared_ptr<SalesDatabase> database = module.Settings.CurrentDb;
    auto rollback = qScopeGuard([&database] { database->Rollback(); });
    if (user.RecordCount() == 0) {
        qCWarning(lcPrefs) << "no user row named" << module.Settings.SyncUser
                           << "; preferences left as they are";
        return;
    }
    const StoredValue stored = RebuildUserText(module.Settings, user, text, lines);
    const double stamp = GetTimestamp(module.Now);
    const StoredValue::Kind kind = stored.kind == StoredValue::Kind::Bytes
                                       ? StoredValue::Kind::Bytes
                                       : StoredValue::Kind::Text;
    user.Edit();
    user.CollectStored(PreferencesField,
                       {kind, ToStoredBytes(text.Rebuilt(), stored.encoding), stored.encoding});
    user.Collect(TimeStampField, stamp);
    user.Update();
    database->CommitTrans();
    rollback.dismiss();
    qCDebug(lcPrefs).noquote() << "preferences of" << module.Settings.SyncUser
                               << "written with keys" << KeyNames(lines).join(u' ');
}

// The same read and rebuild, without a write transaction and without writing.
PreferencesPreview PreviewUserPreferences(QNSyncWinzardMod& module, PreferencesText& text,
                                          const QList<SettingLine>& lines) {
    const auto release = qScopeGuard([&module] { module.ReleaseHandles(); });
    const Recordset& user =
        module.OpenQuery(ReadingOnly(UserByNameQuery(module.Settings.SyncUser), {TimeStampField}));
    if (user.RecordCount() == 0) {
        return {};
    }
    RebuildUserText(module.Settings, user, text, lines);
    return {true, text.Source(), text.Rebuilt()};
}

// Every failure of `work` as PreferencesNotWritten. Values that would split their line were
// refused as the lines were made, before the database is opened.
template <class Work>
auto GuardedUpdate(const WizardSettings& settings, Work work) {
    try {
        return work();
    } catch (const PreferencesNotWritten&) {
        throw;
    } catch (const DatabaseError& error) {
        throw PreferencesNotWritten(settings, error.text());
    }
}

void UpdateUserPreferences(QNSyncWinzardMod& module, PreferencesText& text,
                           const QList<SettingLine>& lines) {
    GuardedUpdate(module.Settings, [&] { WriteUserPreferences(module, text, lines); });
}

}  // namespace

PreferencesNotWritten::PreferencesNotWritten(const WizardSettings& settings, const QString& reason)
    : UserError(reason, settings.DatabasePath,
                QCoreApplication::translate(
                    "PreferencesUpdate",
                    "The synchronisation settings of this site were not written into "
                    "the preferences of user \"%1\"")
                    .arg(Visible(settings.SyncUser))) {}

void UpdateEMailPreferences(QNSyncWinzardMod& module, PreferencesText& text) {
    UpdateUserPreferences(module, text, EMailLines(module.Settings));
}

void UpdateNetworkPreferences(QNSyncWinzardMod& module, PreferencesText& text) {
    UpdateUserPreferences(module, text, NetworkLines(module.Settings));
}

void UpdatePreferences(QNSyncWinzardMod& module, PreferencesText& text) {
    const WizardSettings& settings = module.Settings;
    if (settings.DbType == Db::Remote && settings.SyncVia == Via::EMail) {
        UpdateRemote(module, text);
    }
    if (settings.DbType == Db::Master && settings.SyncVia == Via::EMail) {
        UpdateCorporate(module, text);
    }
    if (settings.DbType == Db::Remote && settings.SyncVia == Via::Network) {
        UpdateRemoteNet(module, text);
    }
    if (settings.DbType == Db::Master && settings.SyncVia == Via::Network) {
        UpdateCorporateNet(module, text);
    }
}

PreferencesPreview PreviewPreferences(QNSyncWinzardMod& module, PreferencesText& text) {
    const WizardSettings& settings = module.Settings;
    const QList<SettingLine> lines =
        settings.SyncVia == Via::EMail ? EMailLines(settings) : NetworkLines(settings);
    return GuardedUpdate(settings, [&] { return PreviewUserPreferences(module, text, lines); });
}
