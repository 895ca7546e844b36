#pragma once

#include <QIcon>

// The wizard's own icon, the one its desktop entry shows, carried inside the program at the sizes
// windows ask for, so that every page window shows it wherever the program runs from.
QIcon programIcon();

class QWidget;

// Gives every window the program's icon once `window` has been painted for the first time: read
// and sent to the window manager before, the icon held that first paint back.
void setProgramIconAfterFirstPaint(QWidget* window);
