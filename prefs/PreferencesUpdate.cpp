#include "prefs/PreferencesUpdate.h"

#include <QCoreApplication>
#include <QList>
#include <QScopeGuard>
#include <QStringBuilder>
#include <algorithm>
#include <utility>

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
QString visible(const QString& value) {
    QString shown = value;
    shown.replace(u'\r', QStringLiteral("<CR>"));
    shown.replace(u'\n', QStringLiteral("<LF>"));
    shown.replace(QChar(u'\0'), QStringLiteral("<NUL>"));
    return shown;
}

// The engine reads the text as CR LF lines: a value holding CR, LF or NUL would split its line
// or end the text, so none is written. `refusal` makes the message for the value as shown: where
// it came from, as the user would look for it; it is asked only for a value refused.
template <typename Refusal>
void refuseLineBreaking(const QString& value, const WizardSettings& settings, Refusal refusal) {
    const auto breaksLine = [](QChar unit) {
        return unit == u'\r' || unit == u'\n' || unit == u'\0';
    };
    if (std::any_of(value.begin(), value.end(), breaksLine)) {
        throw PreferencesNotWritten(settings, refusal(visible(value)));
    }
}

void refuseLineBreakingPath(const WizardSettings& settings) {
    refuseLineBreaking(settings.SyncPath, settings, [](const QString& shown) {
        //: %1: the folder's path, its line breaks shown as symbols. "SyncPath" is the preferences
        //: key and stays as it is
        return QCoreApplication::translate(
                   "PreferencesUpdate",
                   "The folder for sync files (SyncPath) holds a line break or NUL character, "
                   "which would split its line: \"%1\". Correct it and try again.")
            .arg(shown);
    });
}

// A site table entry, empty past the table's end; read in place, without a copy of the string to
// count: a master has thousands of sites.
const QString& siteEntry(const QList<QString>& column, int row) {
    static const QString none;
    return row < column.size() ? column[row] : none;
}

void refuseLineBreakingErrorsTo(const WizardSettings& settings) {
    refuseLineBreaking(settings.ErrorsTo, settings, [](const QString& shown) {
        //: %1: the address, its line breaks shown as symbols. "EMail errors to" is the caption of
        //: the field on page 5
        return QCoreApplication::translate(
                   "PreferencesUpdate",
                   "The address for error reports (EMail errors to) holds a line break or NUL "
                   "character, which would split its line: \"%1\". Correct it and try again.")
            .arg(shown);
    });
}

void refuseLineBreakingSite(const WizardSettings& settings, int row, const QString& shortName,
                            const QString& eMail) {
    // The site's name is shown only in a refusal.
    const auto site = [&] { return visible(settings.SiteNames.value(row)); };
    refuseLineBreaking(shortName, settings, [&](const QString& shown) {
        //: %1: the site's name; %2: its short name, its line breaks shown as symbols. "ShortName"
        //: is the database column and stays as it is
        return QCoreApplication::translate(
                   "PreferencesUpdate",
                   "The short name (ShortName) of site \"%1\" holds a line break or NUL "
                   "character, which would split its line: \"%2\". Correct it and try again.")
            .arg(site(), shown);
    });
    refuseLineBreaking(eMail, settings, [&](const QString& shown) {
        //: %1: the site's name; %2: the address, its line breaks shown as symbols
        return QCoreApplication::translate(
                   "PreferencesUpdate",
                   "The e-mail address for site \"%1\" holds a line break or NUL character, "
                   "which would split its line: \"%2\". Correct it and try again.")
            .arg(site(), shown);
    });
}

// The engine expects the folder with a closing backslash and appends file names directly, so
// one is added whatever the folder already ends with.
SettingLine syncPathLine(const WizardSettings& settings) {
    return {QStringLiteral("SyncPath="), QStringLiteral("SyncPath=") + settings.SyncPath + u'\\',
            Tuning};
}

QList<SettingLine> networkLines(const WizardSettings& settings) {
    refuseLineBreakingPath(settings);
    return {syncPathLine(settings)};
}

// The values are checked in the order of the lines they go into, each site's as its line is made:
// a master has a line for each of its sites, and the site table is gone through once.
QList<SettingLine> eMailLines(const WizardSettings& settings) {
    refuseLineBreakingPath(settings);
    refuseLineBreakingErrorsTo(settings);
    QList<SettingLine> lines = {
        {QStringLiteral("UseEMail="), QStringLiteral("UseEMail=1"),
         QStringLiteral("Word Processing")},
        syncPathLine(settings),
        {QStringLiteral("TransmitByEMail="), QStringLiteral("TransmitByEMail=1"), Tuning},
        {QStringLiteral("ReceiveByEMail="), QStringLiteral("ReceiveByEMail=1"), Tuning},
        {QStringLiteral("EMailErrorsTo="), QStringLiteral("EMailErrorsTo=") + settings.ErrorsTo,
         Tuning},
    };
    lines.reserve(lines.size() + settings.SiteCount);
    for (int row = 0; row < settings.SiteCount; ++row) {
        const QString& shortName = siteEntry(settings.SiteShortNames, row);
        const QString& eMail = siteEntry(settings.SiteEmails, row);
        refuseLineBreakingSite(settings, row, shortName, eMail);
        // Each line is made in one piece, and its search text views its beginning: a master has
        // a line for each of its sites, and a second text each would double what the update's
        // tables walk through (page 6 on an e-mail master grew 11.9 and 16.3 times from 20,000
        // to 200,000 sites with one, against the plain work's 10.0 and 13.7). The view stays
        // valid while any copy of the line lives, and every copy lives as long as the list.
        QString line = shortName % u"EMail=" % eMail;
        const QString key = QString::fromRawData(line.constData(), shortName.size() + 6);
        lines.append({key, std::move(line), Tuning});
    }
    return lines;
}

// Only the names go to the log: the values hold the site's paths and addresses.
QStringList keyNames(const QList<SettingLine>& lines) {
    QStringList names;
    for (const SettingLine& setting : lines) {
        names << setting.search.chopped(1) + u'(' + setting.section + u')';
    }
    return names;
}

// A lone CR or LF inside a line is part of it, as the engine reads the text; a line that the
// update replaces would lose what stands after it, which the user may have meant as a line of its
// own, so the text is left as stored.
void refuseReplacingBrokenLines(const PreferencesText& text, const QList<SettingLine>& lines,
                                const WizardSettings& settings) {
    QStringList searches;
    for (const SettingLine& setting : lines) {
        searches << setting.search;
    }
    const LineBeginnings beginnings(searches);
    for (const QString& command : text.Commands()) {
        if ((command.contains(u'\r') || command.contains(u'\n')) && beginnings.beginsAny(command)) {
            throw PreferencesNotWritten(
                settings,
                //: %1: the stored line, its line breaks shown as symbols
                QCoreApplication::translate("PreferencesUpdate",
                                            "The stored line \"%1\" holds a CR or LF alone, and "
                                            "replacing the line would lose what follows it. The "
                                            "text was left exactly as stored.")
                    .arg(visible(command)));
        }
    }
}

// Why a rewrite of the stored text would lose some of it, as the message says it; empty text
// when it would not. Only a text that may hold a lone line end or a NUL is looked at line by line.
QString whyNotRewritable(const StoredValue& stored, const QString& source,
                         bool mayHoldLoneLineEnds) {
    if (stored.encoding != TextEncoding::Utf8 && !source.isValidUtf16()) {
        // Text reaches a UTF-16 file as UTF-8, where half a character has no form.
        return QCoreApplication::translate(
            "PreferencesUpdate",
            "The stored preferences text holds a UTF-16 unit that is half of a character, which a "
            "rewrite would lose. The text was left exactly as stored.");
    }
    return mayHoldLoneLineEnds ? PreferencesText::whyNotRewritable(source) : QString();
}

// Sets the lines into the stored text of the user row `user` stands on; returns the stored value
// the text was split from. The text is not rebuilt here: a write encodes its pieces at once.
StoredValue setUserText(const WizardSettings& settings, const Recordset& user,
                        PreferencesText& text, const QList<SettingLine>& lines) {
    // A row that holds no text at all is taken as an empty one, and written back as text.
    const StoredValue stored = user.stored(PreferencesField);
    text.setSource(fromStoredBytes(stored.bytes, stored.encoding));
    text.SeparateCommands();
    const bool mayHoldLoneLineEnds = text.mayHoldLoneLineEnds();
    if (const QString why = whyNotRewritable(stored, text.source(), mayHoldLoneLineEnds);
        !why.isEmpty()) {
        throw PreferencesNotWritten(settings, why);
    }
    if (mayHoldLoneLineEnds) {
        refuseReplacingBrokenLines(text, lines, settings);
    }
    text.updateSettingsInOrder(lines);
    return stored;
}

// Reads the sync user's first row, sets the lines in its text and writes text and timestamp back
// in one edit, the run's only write, within the transaction that the read began.
void writeUserPreferences(QNSyncWinzardMod& module, PreferencesText& text,
                          const QList<SettingLine>& lines) {
    const QString& userName = module.Settings.SyncUser;
    // The text is read as stored, apart from the query: read as text too, a long one would cost
    // twice.
    Recordset& user =
        module.openQueryToWrite(readingOnly(UserByNameQuery(userName), {TimeStampField}));
    const std::shared_ptr<SalesDatabase> database = module.Settings.CurrentDb;
    auto rollback = qScopeGuard([&database] { database->rollback(); });
    if (user.RecordCount() == 0) {
        qCWarning(lcPrefs) << "no user row named" << module.Settings.SyncUser
                           << "; preferences left as they are";
        return;
    }
    const StoredValue stored = setUserText(module.Settings, user, text, lines);
    const double stamp = GetTimestamp(module.now);
    const StoredValue::Kind kind = stored.kind == StoredValue::Kind::Bytes
                                       ? StoredValue::Kind::Bytes
                                       : StoredValue::Kind::Text;
    user.Edit();
    user.collectStored(
        PreferencesField,
        {kind, toStoredBytes(text.rebuiltPieces(), stored.encoding), stored.encoding});
    user.Collect(TimeStampField, stamp);
    user.Update();
    database->commitTrans();
    rollback.dismiss();
    qCDebug(lcPrefs).noquote() << "preferences of" << module.Settings.SyncUser
                               << "written with keys" << keyNames(lines).join(u' ');
}

// The same read and rebuild, without a write transaction and without writing.
PreferencesPreview previewUserPreferences(QNSyncWinzardMod& module, PreferencesText& text,
                                          const QList<SettingLine>& lines) {
    const auto release = qScopeGuard([&module] { module.releaseHandles(); });
    const Recordset& user =
        module.openQuery(readingOnly(UserByNameQuery(module.Settings.SyncUser), {TimeStampField}));
    if (user.RecordCount() == 0) {
        return {};
    }
    setUserText(module.Settings, user, text, lines);
    text.BuildCommands();
    return {true, text.source(), text.rebuilt(), text.keptLineNumbers()};
}

// Every failure of `work` as PreferencesNotWritten. Values that would split their line were
// refused as the lines were made, before the database is opened.
template <class Work>
auto guardedUpdate(const WizardSettings& settings, Work work) {
    try {
        return work();
    } catch (const PreferencesNotWritten&) {
        throw;
    } catch (const DatabaseError& error) {
        throw PreferencesNotWritten(settings, error.text());
    }
}

void updateUserPreferences(QNSyncWinzardMod& module, PreferencesText& text,
                           const QList<SettingLine>& lines) {
    guardedUpdate(module.Settings, [&] { writeUserPreferences(module, text, lines); });
}

}  // namespace

PreferencesNotWritten::PreferencesNotWritten(const WizardSettings& settings, const QString& reason)
    : UserError(reason, settings.DatabasePath,
                //: %1: the sync user's name
                QCoreApplication::translate(
                    "PreferencesUpdate",
                    "The synchronisation settings of this site were not written into "
                    "the preferences of user \"%1\"")
                    .arg(visible(settings.SyncUser))) {}

void updateEMailPreferences(QNSyncWinzardMod& module, PreferencesText& text) {
    updateUserPreferences(module, text, eMailLines(module.Settings));
}

void updateNetworkPreferences(QNSyncWinzardMod& module, PreferencesText& text) {
    updateUserPreferences(module, text, networkLines(module.Settings));
}

void updatePreferences(QNSyncWinzardMod& module, PreferencesText& text) {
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

PreferencesPreview previewPreferences(QNSyncWinzardMod& module, PreferencesText& text) {
    const WizardSettings& settings = module.Settings;
    const QList<SettingLine> lines =
        settings.SyncVia == Via::EMail ? eMailLines(settings) : networkLines(settings);
    return guardedUpdate(settings, [&] { return previewUserPreferences(module, text, lines); });
}
