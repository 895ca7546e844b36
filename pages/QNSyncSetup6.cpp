#include "pages/QNSyncSetup6.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>

#include "core/QNSyncWinzardMod.h"
#include "prefs/PreferencesUpdate.h"
#include "support/NoteFile.h"
#include "support/NoteLocation.h"
#include "support/ShellHelpers.h"
#include "support/ShellLink.h"
#include "support/SyncTimestamp.h"
#include "wizard/Prompt.h"

namespace {

const QString DefaultShortcutName = QStringLiteral("Vantrel");

const ControlSpec Controls[] = {
    {.name = QStringLiteral("Label1(1)"),
     .kind = ControlKind::Label,
     .caption = QStringLiteral("Reset last extract date"),
     .left = 120,
     .top = 120,
     .width = 2055,
     .height = 255},
    {.name = QStringLiteral("Text4(0)"),
     .kind = ControlKind::TextBox,
     .left = 2640,
     .top = 120,
     .width = 2055,
     .height = 285},
    {.name = QStringLiteral("Label1(2)"),
     .kind = ControlKind::Label,
     .caption = QStringLiteral("Reset last extract Time"),
     .left = 120,
     .top = 480,
     .width = 2055,
     .height = 255},
    {.name = QStringLiteral("Text4(1)"),
     .kind = ControlKind::TextBox,
     .left = 2640,
     .top = 480,
     .width = 2055,
     .height = 285},
    {.name = QStringLiteral("Label1(3)"),
     .kind = ControlKind::Label,
     .caption = QStringLiteral("Vantrel shortcut name"),
     .left = 120,
     .top = 960,
     .width = 2055,
     .height = 255},
    {.name = QStringLiteral("Text5"),
     .kind = ControlKind::TextBox,
     .caption = DefaultShortcutName,
     .left = 2640,
     .top = 960,
     .width = 3135,
     .height = 285},
    {.name = QStringLiteral("Label1(0)"),
     .kind = ControlKind::Label,
     .caption = QStringLiteral("Set Up Note"),
     .left = 120,
     .top = 1560,
     .width = 5895,
     .height = 255},
    {.name = QStringLiteral("Text3"),
     .kind = ControlKind::NoteBox,
     .left = 120,
     .top = 1800,
     .width = 5895,
     .height = 2175},
};

const NavButtonSpec Navigation[] = {
    {NavRole::Previous, QStringLiteral("Command3"), QStringLiteral("<< Previous")},
    {NavRole::Finish, QStringLiteral("Command1"), QStringLiteral("Finish")},
    {NavRole::Exit, QStringLiteral("Command2"), QStringLiteral("Exit")},
};

}  // namespace

QNSyncSetup6::QNSyncSetup6(const WizardContext& context, QString noteFile)
    : WizardPage(context, 6,
                 {QStringLiteral("QNSyncSetup6"), QStringLiteral("Vantrel Complete Setup"),
                  QSize(6165, 4710), Controls, Navigation}),
      resetDate(Find<QLineEdit>(QStringLiteral("Text4(0)"))),
      resetTime(Find<QLineEdit>(QStringLiteral("Text4(1)"))),
      shortcutName(Find<QLineEdit>(QStringLiteral("Text5"))),
      Text3(Find<QPlainTextEdit>(QStringLiteral("Text3"))),
      noteFile_(std::move(noteFile)) {}

QString QNSyncSetup6::DefaultNoteFile() {
    return FindNoteFile(QCoreApplication::applicationDirPath());
}

// Nothing an earlier arrival filled stays: when a database step below fails, the reset fields
// stay empty rather than holding another database's values, and an untouched Finish resets
// nothing.
void QNSyncSetup6::Activate() {
    Text3->setPlainText(ReadNoteFile(noteFile_));
    resetDate->clear();
    resetTime->clear();
    shortcutName->setText(DefaultShortcutName);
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
    // Only the first partner row is read; the rest of the query would keep the file's read lock
    // while the user sits on this page, so the handles go as soon as the row is read.
    const auto release = qScopeGuard([this] { Module().ReleaseHandles(); });
    Recordset& partners = Module().OpenQuery(
        Settings().DbType == Db::Remote ? CorporateSiteQuery() : RemoteSitesByLastSyncQuery());
    QVariant lastSync;
    if (partners.RecordCount() != 0) {
        lastSync = partners.Fields(QStringLiteral("LastSync"));
        if (lastSync.isNull()) {
            resetDate->clear();
            resetTime->clear();
            return;
        }
    }
    const SyncMoment moment = FromSyncTimestamp(lastSync);
    resetDate->setText(moment.dateText);
    resetTime->setText(moment.timeText);
}

// An empty reset field means "no reset"; anything else must read as a date or a time before a
// single row is touched.
bool QNSyncSetup6::ResetTextsReadable() {
    const QString date = resetDate->text();
    if (!date.isEmpty() && !ReadSyncDate(date)) {
        RequiredField(QStringLiteral("Reset last extract date: \"%1\" is not a date. Enter it as "
                                     "mm/dd/yyyy, e.g. 03/04/2001, or leave the field empty for "
                                     "no reset.")
                          .arg(date));
        resetDate->setFocus();
        return false;
    }
    const QString time = resetTime->text();
    if (!time.isEmpty() && !ReadSyncTime(time)) {
        RequiredField(QStringLiteral("Reset last extract Time: \"%1\" is not a time. Enter it as "
                                     "hh:mmam/pm, e.g. 10:31am, or leave the field empty for no "
                                     "reset.")
                          .arg(time));
        resetTime->setFocus();
        return false;
    }
    return true;
}

// A reset or a shortcut that fails is reported and the page stays, so the user can mend the
// field or the name and finish again, or leave with Exit. The site is set up only once its
// preferences are written: a write that failed on arrival is tried again first, and while it
// fails, nothing else is written. The shortcut is written in full beside its place before the
// reset, so that one that cannot be made stops Finish before the reset is written; only its
// move into place comes after.
bool QNSyncSetup6::BeforeFinish() {
    if (!ResetTextsReadable()) {
        return false;
    }
    if (!preferencesWritten_) {
        WritePreferences();
    }
    PreparedShellLink shortcut = PrepareDesktopShortcut(Settings(), shortcutName->text());
    if (!shortcut.Prepared().made) {
        Prompts().Message(this,
                          QStringLiteral("The desktop shortcut could not be made: %1\n\nNothing "
                                         "was reset.")
                              .arg(shortcut.Prepared().reason),
                          windowTitle());
        return false;
    }
    const bool reset = ResetLastSync(Module(), resetDate->text(), resetTime->text());
    const ShortcutResult placed = shortcut.Commit();
    if (!placed.made) {
        const QString text =
            reset ? QStringLiteral(
                        "The last extract date and time of the partner sites were "
                        "reset, but the desktop shortcut was not made: %1\n\nTo make "
                        "the shortcut, clear both reset fields, so that the reset is "
                        "not written again, and press Finish.")
                  : QStringLiteral("The desktop shortcut could not be made: %1");
        Prompts().Message(this, text.arg(placed.reason), windowTitle());
        return false;
    }
    return true;
}
