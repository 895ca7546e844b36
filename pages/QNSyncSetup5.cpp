#include "pages/QNSyncSetup5.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>

#include "core/QNSyncWinzardMod.h"
#include "steps/EMailSetupSteps.h"

namespace {

const ControlSpec Controls[] = {
    {.name = QStringLiteral("Label1"),
     .kind = ControlKind::Label,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup5", "EMail errors to")),
     .left = 120,
     .top = 120,
     .width = 1455,
     .height = 255},
    {.name = QStringLiteral("Text2"),
     .kind = ControlKind::TextBox,
     .left = 1680,
     .top = 120,
     .width = 4335,
     .height = 285},
    {.name = QStringLiteral("Label2(3)"),
     .kind = ControlKind::Label,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup5", "Select sync site")),
     .left = 120,
     .top = 600,
     .width = 4815,
     .height = 255},
    {.name = QStringLiteral("List1"),
     .kind = ControlKind::ListBox,
     .left = 120,
     .top = 840,
     .width = 5895,
     .height = 1230},
    {.name = QStringLiteral("Label2(0)"),
     .kind = ControlKind::Label,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP(
         "QNSyncSetup5", "Sync user for this site (Must have user's site set to this site)") " "),
     .left = 120,
     .top = 2160,
     .width = 5895,
     .height = 255},
    {.name = QStringLiteral("Combo2"),
     .kind = ControlKind::EditableCombo,
     .left = 120,
     .top = 2400,
     .width = 5895,
     .height = 315},
    {.name = QStringLiteral("Label2(2)"),
     .kind = ControlKind::Label,
     .caption =
         QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup5", "Send sync files to EMail address")),
     .left = 120,
     .top = 2880,
     .width = 3375,
     .height = 255},
    {.name = QStringLiteral("Text1"),
     .kind = ControlKind::TextBox,
     .left = 120,
     .top = 3120,
     .width = 5895,
     .height = 285},
    {.name = QStringLiteral("Command4"),
     .kind = ControlKind::Button,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup5", "Add")),
     .left = 1320,
     .top = 3600,
     .width = 1335,
     .height = 375,
     .visible = false},
    {.name = QStringLiteral("Command5"),
     .kind = ControlKind::Button,
     .caption = QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup5", "Cancel")),
     .left = 3600,
     .top = 3600,
     .width = 1335,
     .height = 375,
     .visible = false},
};

const NavButtonSpec Navigation[] = {
    {NavRole::Previous, QStringLiteral("Command3"), QStringLiteral("<< Previous")},
    {NavRole::Next, QStringLiteral("Command2"), QStringLiteral("Next >>")},
    {NavRole::Exit, QStringLiteral("Command1"), QStringLiteral("Exit")},
};

}  // namespace

PageSpec QNSyncSetup5::spec() {
    return {QStringLiteral("QNSyncSetup5"),
            QStringLiteral(QT_TRANSLATE_NOOP("QNSyncSetup5", "Vantrel Setup for EMail")),
            QSize(6195, 4740), Controls, Navigation};
}

QNSyncSetup5::QNSyncSetup5(const WizardContext& context)
    : WizardPage(context, 5, spec()),
      Text2(find<QLineEdit>(QStringLiteral("Text2"))),
      siteListLabel(find<QLabel>(QStringLiteral("Label2(3)"))),
      List1(find<QListWidget>(QStringLiteral("List1"))),
      Combo2(find<QComboBox>(QStringLiteral("Combo2"))),
      Text1(find<QLineEdit>(QStringLiteral("Text1"))),
      Command4(find<QPushButton>(QStringLiteral("Command4"))),
      Command5(find<QPushButton>(QStringLiteral("Command5"))) {
    // Every entry is one line of the same font, which lets the list lay out thousands of sites
    // without measuring each one.
    List1->setUniformItemSizes(true);
    List1->viewport()->installEventFilter(this);

    connect(List1, &QListWidget::itemSelectionChanged, this,
            [this] { runStep([this] { chooseSite(); }); });
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        runStep([this, row = List1->row(item)] { reopenChosenSite(row); });
    });
    // Enter on the chosen entry chooses it again, as a click on it does: after Cancel it is the
    // keyboard's only way back to the site a one-entry list holds.
    connect(List1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        runStep([this, row = List1->row(item)] {
            if (row == selectedSite() && Command4->isHidden()) {
                chooseSite();
            }
        });
    });
    connect(Combo2, &QComboBox::textActivated, this,
            [this](const QString& userName) { runStep([this, userName] { pickUser(userName); }); });
    // A name typed into the box stays exactly as typed: no completion turns it into a listed
    // name, and Enter picks nothing. The address is filled only when a name is picked from the
    // list.
    Combo2->setCompleter(nullptr);
    Combo2->lineEdit()->installEventFilter(this);
    onClicked(Command4, [this] { addAssignment(); });
    onClicked(Command5, [this] { closeAssignment(); });
}

bool QNSyncSetup5::beforePrevious() {
    EMailSetup::keepSiteList(settings());
    return true;
}

bool QNSyncSetup5::beforeNext() {
    EMailSetup::storeErrorsTo(settings(), Text2->text());
    return true;
}

void QNSyncSetup5::activate() {
    Combo2->clearEditText();
    Text1->clear();
    List1->setCurrentRow(-1);
    if (EMailSetup::reloadsSites(settings(), loaded_)) {
        loadSites();
    }
    showAssignButtons(false);
}

void QNSyncSetup5::loadSites() {
    List1->clear();
    // The names go into the list in one go, also when a record fails halfway: one insertion
    // instead of one per site keeps a list of thousands quick to load.
    EMailSetup::SiteList sites;
    const auto show = qScopeGuard([this, &sites] {
        if (!sites.caption.isEmpty()) {
            setLabelCaption(siteListLabel, sites.caption);
        }
        List1->addItems(EMailSetup::loadedNames(settings(), sites));
        unshownRows_ = EMailSetup::assignedRows(settings());
    });
    EMailSetup::loadSites(module(), loaded_, sites);
}

int QNSyncSetup5::selectedSite() const {
    const QList<QListWidgetItem*> selected = List1->selectedItems();
    return selected.isEmpty() ? -1 : List1->row(selected.first());
}

void QNSyncSetup5::chooseSite() {
    const int k = selectedSite();
    if (k < 0 || k >= settings().SiteListCount) {
        return;
    }
    Combo2->clear();
    Text1->clear();
    const WizardSettings& record = settings();
    Combo2->addItems(EMailSetup::usersOfSite(module(), k));
    // Filling an empty combo box makes its first entry current; no user is picked yet.
    Combo2->setCurrentIndex(-1);
    if (!record.SiteUsers[k].isEmpty()) {
        Text1->setText(record.SiteEmails[k]);
        Combo2->setEditText(record.SiteUsers[k]);
    }
    showAssignButtons(true);
}

bool QNSyncSetup5::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List1->viewport() && event->type() == QEvent::MouseButtonPress) {
        selectedBeforePress_ = selectedSite();
    }
    if (watched == Combo2->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            return true;
        }
    }
    return WizardPage::eventFilter(watched, event);
}

// A click on the entry that was already selected changes no selection, so it chooses nothing by
// itself; after Cancel it is the only way to choose that site again. While a choice is open the
// click leaves the entry fields alone.
void QNSyncSetup5::reopenChosenSite(int row) {
    if (row == selectedBeforePress_ && row == selectedSite() && Command4->isHidden()) {
        chooseSite();
    }
}

void QNSyncSetup5::pickUser(const QString& userName) {
    if (const std::optional<QString> address = EMailSetup::addressOf(module(), userName)) {
        Text1->setText(*address);
    }
}

void QNSyncSetup5::addAssignment() {
    const int k = selectedSite();
    if (k < 0 || k >= settings().SiteListCount) {
        return;
    }
    unshownRows_ << EMailSetup::assign(
        settings(), {settings().SiteIds[k], Combo2->currentText(), Text1->text()});
    RefreshList();
    List1->clearSelection();
    // Add hides itself: the focus goes to the entry just changed, current and not chosen, before
    // it would fall on the next button in the row, where a second Enter would leave the page.
    List1->setCurrentRow(k, QItemSelectionModel::NoUpdate);
    List1->setFocus(Qt::OtherFocusReason);
    closeAssignment();
}

// Cancel, and the end of Add: the entry fields empty, the user choices gone, Add and Cancel hidden.
void QNSyncSetup5::closeAssignment() {
    Text1->clear();
    Combo2->clear();
    showAssignButtons(false);
}

// Only the entries that may differ from the site table are looked at, and only those that do are
// changed: every other entry shows its row already, and an Add in a list of thousands stays as
// quick as changing one entry.
void QNSyncSetup5::RefreshList() {
    for (const int k : std::as_const(unshownRows_)) {
        QListWidgetItem* entry = List1->item(k);
        const QString text = EMailSetup::siteListEntry(settings(), k);
        if (entry && entry->text() != text) {
            entry->setText(text);
        }
    }
    unshownRows_.clear();
}

void QNSyncSetup5::showAssignButtons(bool shown) {
    Command4->setVisible(shown);
    Command5->setVisible(shown);
}
