#include "pages/QNSyncSetup6.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "core/QNSyncWinzardMod.h"
#include "prefs/PreferencesUpdate.h"
#include "support/NoteFile.h"
#include "support/ShellHelpers.h"
#include "support/SyncTimestamp.h"
#include "wizard/Prompt.h"
#include "wizard/WizardFlow.h"

namespace {

const QString DefaultShortcutName = QStringLiteral("Vantrel");

const ControlSpec Controls[] = {
    {QStringLiteral("Label1(1)"), ControlKind::Label, QStringLiteral("Reset last extract date"),
     120, 120, 2055, 255},
    {QStringLiteral("Text4(0)"), ControlKind::TextBox, {}, 2640, 120, 2055, 285},
    {QStringLiteral("Label1(2)"), ControlKind::Label, QStringLiteral("Reset last extract Time"),
     120, 480, 2055, 255},
    {QStringLiteral("Text4(1)"), ControlKind::TextBox, {}, 2640, 480, 2055, 285},
    {QStringLiteral("Label1(3)"), ControlKind::Label, QStringLiteral("Vantrel shortcut name"), 120,
     960, 2055, 255},
    {QStringLiteral("Text5"), ControlKind::TextBox, DefaultShortcutName, 2640, 960, 3135, 285},
    {QStringLiteral("Label1(0)"), ControlKind::Label, QStringLiteral("Set Up Note"), 120, 1560,
     5895, 255},
    {QStringLiteral("Text3"), ControlKind::NoteBox, {}, 120, 1800, 5895, 2175},
    NavButton::At(NavButton::PreviousLeft, QStringLiteral("Command3"),
                  QStringLiteral("<< Previous")),
    NavButton::At(NavButton::NextLeft, QStringLiteral("Command1"), QStringLiteral("Finish")),
    NavButton::At(NavButton::ExitLeft, QStringLiteral("Command2"), QStringLiteral("Exit")),
};

}  // namespace

QNSyncSetup6::QNSyncSetup6(const WizardContext& context, QString noteFile)
    : WizardPage(context, 6,
                 {QStringLiteral("QNSyncSetup6"), QStringLiteral("Vantrel Complete Setup"),
                  QSize(6165, 4710), Controls}),
      noteFile_(std::move(noteFile)) {
    OnClicked(QStringLiteral("Command3"), [this] { Flow().Previous(Number()); });
    OnClicked(QStringLiteral("Command1"), [this] { Finish(); });
    OnClicked(QStringLiteral("Command2"), [this] { Flow().End(); });
}

QString QNSyncSetup6::DefaultNoteFile() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Notice.txt"));
}

QLineEdit* QNSyncSetup6::ResetDate() const {
    return Control<QLineEdit>(QStringLiteral("Text4(0)"));
}

QLineEdit* QNSyncSetup6::ResetTime() const {
    return Control<QLineEdit>(QStringLiteral("Text4(1)"));
}

QLineEdit* QNSyncSetup6::ShortcutName() const {
    return Control<QLineEdit>(QStringLiteral("Text5"));
}

// Nothing an earlier arrival filled stays: when a database step below fails, the reset fields
// stay empty rather than holding another database's values, and an untouched Finish resets
// nothing.
void QNSyncSetup6::Activate() {
    Control<QPlainTextEdit>(QStringLiteral("Text3"))->setPlainText(ReadNoteFile(noteFile_));
    ResetDate()->clear();
    ResetTime()->clear();
    ShortcutName()->setText(DefaultShortcutName);
    preferencesWritten_ = false;
    WritePreferences();
    PrefillResetFields();
}

void QNSyncSetup6::WritePreferences() {
    UpdatePreferences(Module(), preferences_);
    preferencesWritten_ = true;
}

// The reset fields start from the partner sites' last synchronisation. A partner whose LastSync
// holds no value leaves both empty, so that an untouched Finish keeps it without a value instead
// of writing day 0 into it.
void QNSyncSetup6::PrefillResetFields() {
    Recordset& partners = Module().OpenQuery(
        Settings().DbType == Db::Remote ? CorporateSiteQuery() : RemoteSitesByLastSyncQuery());
    QVariant lastSync;
    if (partners.RecordCount() != 0) {
        lastSync = partners.Fields(QStringLiteral("LastSync"));
        if (lastSync.isNull()) {
            ResetDate()->clear();
            ResetTime()->clear();
            return;
        }
    }
    const SyncMoment moment = FromSyncTimestamp(lastSync);
    ResetDate()->setText(moment.dateText);
    ResetTime()->setText(moment.timeText);
}

// An empty reset field means "no reset"; anything else must read as a date or a time before a
// single row is touched.
bool QNSyncSetup6::ResetTextsReadable() {
    const QString date = ResetDate()->text();
    if (!date.isEmpty() && !ReadSyncDate(date)) {
        RequiredField(QStringLiteral("Reset last extract date: \"%1\" is not a date. Enter it as "
                                     "mm/dd/yyyy, e.g. 03/04/2001, or leave the field empty for "
                                     "no reset.")
                          .arg(date));
        ResetDate()->setFocus();
        return false;
    }
    const QString time = ResetTime()->text();
    if (!time.isEmpty() && !ReadSyncTime(time)) {
        RequiredField(QStringLiteral("Reset last extract Time: \"%1\" is not a time. Enter it as "
                                     "hh:mmam/pm, e.g. 10:31am, or leave the field empty for no "
                                     "reset.")
                          .arg(time));
        ResetTime()->setFocus();
        return false;
    }
    return true;
}

// A reset or a shortcut that fails is reported and the page stays, so the user can mend the
// field or the name and finish again, or leave with Exit. The site is set up only once its
// preferences are written: a write that failed on arrival is tried again first, and while it
// fails, nothing else is written.
void QNSyncSetup6::Finish() {
    if (!ResetTextsReadable()) {
        return;
    }
    if (!preferencesWritten_) {
        WritePreferences();
    }
    try {
        ResetLastSync(Module(), ResetDate()->text(), ResetTime()->text());
    } catch (const SyncTimestampError& error) {
        RequiredField(error.text());
        return;
    }
    const ShortcutResult shortcut = CreateDesktopShortcut(Settings(), ShortcutName()->text());
    if (!shortcut.made) {
        Prompts().Message(
            this, QStringLiteral("The desktop shortcut could not be made: %1").arg(shortcut.reason),
            windowTitle());
        return;
    }
    Flow().End();
}
