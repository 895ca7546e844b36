#include "pages/QNSyncSetup6.h"

#include <QCoreApplication>
#include <QLineEdit>

#include "core/QNSyncWinzardMod.h"
#include "support/NoteFile.h"
#include "support/NoteLocation.h"
#include "wizard/NoteView.h"

namespace {

using Completion::DefaultShortcutName;

const ControlSpec Controls[] = {
    {.name = QStringLiteral("Label1(1)"),
     .kind = ControlKind::Label,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup6", "Reset last extract date")),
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
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup6", "Reset last extract Time")),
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
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup6", "Vantrel shortcut name")),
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
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup6", "Set Up Note")),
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

PageSpec QNSyncSetup6::spec() {
    return {QStringLiteral("QNSyncSetup6"),
            QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup6", "Vantrel Complete Setup")),
            QSize(6165, 4710), Controls, Navigation};
}

QNSyncSetup6::QNSyncSetup6(const WizardContext& context, QString noteFile)
    : WizardPage(context, 6, spec()),
      resetDate_(find<QLineEdit>(QStringLiteral("Text4(0)"))),
      resetTime_(find<QLineEdit>(QStringLiteral("Text4(1)"))),
      shortcutName_(find<QLineEdit>(QStringLiteral("Text5"))),
      Text3_(find<NoteView>(QStringLiteral("Text3"))),
      noteFile_(std::move(noteFile)) {}

QString QNSyncSetup6::defaultNoteFile() {
    return findNoteFile(QCoreApplication::applicationDirPath());
}

// Nothing an earlier arrival filled stays: when a database step below fails, the reset fields
// stay empty rather than holding another database's values, and an untouched Finish resets
// nothing.
void QNSyncSetup6::activate() {
    Text3_->setPlainText(readNoteFile(noteFile_));
    resetDate_->clear();
    resetTime_->clear();
    shortcutName_->setText(DefaultShortcutName);
    Completion::arrive(work_);
    Completion::writePreferences(module(), work_);
    work_.prefilled = Completion::prefill(module());
    resetDate_->setText(work_.prefilled.dateText);
    resetTime_->setText(work_.prefilled.timeText);
}

// A reset or a shortcut that fails is reported and the page stays, so the user can mend the
// field or the name and finish again, or leave with Exit. A reset field that does not read is
// refused with the cursor put into it.
bool QNSyncSetup6::beforeFinish() {
    const Completion::Choices choices{work_.prefilled, resetDate_->text(), resetTime_->text(),
                                      shortcutName_->text()};
    try {
        if (const Completion::SaveChoices& save = saveChoices()) {
            // Kept only once the reset fields read, so that they hold what Finish takes.
            Completion::checkReset(choices.resetDate, choices.resetTime);
            save(module(), choices);
        }
        Completion::finish(module(), work_, choices);
    } catch (const Refusal& refusal) {
        (refusal.part() == Completion::ResetTimePart ? resetTime_ : resetDate_)->setFocus();
        throw;
    }
    return true;
}
