#pragma once

class QAbstractItemView;

// Tells a screen reader that a list's current entry has the focus, as the list's own focus is
// told without its entry; nothing when the list has not the keyboard or no current entry.
void announceCurrentEntry(QAbstractItemView* list);
// Tells a screen reader that the entry in `row`, told as focused before, has lost the focus with
// its list: the toolkit tells it of the list only.
void announceEntryLeft(QAbstractItemView* list, int row);
