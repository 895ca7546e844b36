/*
 * Sends accessibility events on the list itself, with the entry's row as child.
 */
#include "wizard/EntryAnnouncement.h"

#include <QAbstractItemView>
#include <QAccessible>

void announceCurrentEntry(QAbstractItemView* list) {
    if (!list->hasFocus() || !list->currentIndex().isValid() || !QAccessible::isActive()) {
        return;
    }
    QAccessibleEvent focus(list, QAccessible::Focus);
    focus.setChild(list->currentIndex().row());
    QAccessible::updateAccessibility(&focus);
}

void announceEntryLeft(QAbstractItemView* list, int row) {
    if (row < 0 || !QAccessible::isActive()) {
        return;
    }
    QAccessible::State focused;
    // The event names the state that changed, not its new value, so FolderList clears its current
    // entry before calling this.
    focused.focused = true;
    QAccessibleStateChangeEvent left(list, focused);
    left.setChild(row);
    QAccessible::updateAccessibility(&left);
}
