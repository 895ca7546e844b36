#include "prefs/PreferencesUpdate.h"

#include <QList>

#include "core/Logging.h"
#include "core/QNSyncWinzardMod.h"
#include "prefs/PreferencesText.h"
#include "support/SyncTimestamp.h"

namespace {

struct SettingLine {
    QString search;
    QString line;
    QString section;
};

const QString Tuning = QStringLiteral("Tuning");

// The engine expects the folder with a closing backslash and appends file names directly, so
// one is added whatever the folder already ends with.
SettingLine SyncPathLine(const WizardSettings& settings) {
    return {QStringLiteral("SyncPath="), QStringLiteral("SyncPath=") + settings.SyncPath + u'\\',
            Tuning};
}

QList<SettingLine> NetworkLines(const WizardSettings& settings) {
    return {SyncPathLine(settings)};
}

QList<SettingLine> EMailLines(const WizardSettings& settings) {
    QList<SettingLine> lines = {
        {QStringLiteral("UseEMail="), QStringLiteral("UseEMail=1"),
         QStringLiteral("Word Processing")},
        SyncPathLine(settings),
        {QStringLiteral("TransmitByEMail="), QStringLiteral("TransmitByEMail=1"), Tuning},
        {QStringLiteral("ReceiveByEMail="), QStringLiteral("ReceiveByEMail=1"), Tuning},
        {QStringLiteral("EMailErrorsTo="), QStringLiteral("EMailErrorsTo=") + settings.ErrorsTo,
         Tuning},
    };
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

// Reads the sync user's first row, sets the lines in its text and writes text and timestamp back
// in one edit, the run's only write.
void UpdateUserPreferences(QNSyncWinzardMod& module, PreferencesText& text,
                           const QList<SettingLine>& lines) {
    Recordset& user = module.OpenQuery(UserByNameQuery(module.Settings.SyncUser));
    if (user.RecordCount() == 0) {
        qCWarning(lcPrefs) << "no user row named" << module.Settings.SyncUser
                           << "; preferences left as they are";
        return;
    }
    // A row that holds no text at all is taken as an empty one.
    text.SetSource(user.Fields(QStringLiteral("Preferences")).toString());
    text.SeparateCommands();
    for (const SettingLine& setting : lines) {
        text.UpdateSettings(setting.search, setting.line, setting.section);
    }
    text.BuildCommands();
    const double stamp = GetTimestamp(module.Now);
    user.Edit();
    user.Collect(QStringLiteral("Preferences"), text.Rebuilt());
    user.Collect(QStringLiteral("Time_Stamp"), stamp);
    user.Update();
    qCDebug(lcPrefs).noquote() << "preferences of" << module.Settings.SyncUser
                               << "written with keys" << KeyNames(lines).join(u' ');
}

}  // namespace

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
