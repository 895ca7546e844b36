#pragma once

#include <QString>
#include <QStringList>

class QAbstractButton;
class QComboBox;
class QLineEdit;

// A user's ways of working the pages' controls, by keys and clicks on the control itself.

// Replaces the text of a box as the user would: select it all, then type over it.
void retype(QLineEdit* box, const QString& text);

// Clicks a check box or option button on its box, where a click always lands.
void tick(QAbstractButton* button);

// Picks an entry of a combo box's drop-down list with the keyboard.
void pickEntry(QComboBox* combo, const QString& entry);

// The entries of a combo box's list, in order.
QStringList comboItems(const QComboBox* combo);
