#pragma once

#include <QIcon>

// The wizard's own icon, the one its desktop entry shows, carried inside the program at the sizes
// windows ask for, so that every page window shows it wherever the program runs from.
QIcon programIcon();
