#pragma once

#include <QGuiApplication>

// While alive, the pointer takes this shape over every window of the program; shapes nest.
class PointerShape {
public:
    explicit PointerShape(Qt::CursorShape shape) { QGuiApplication::setOverrideCursor(shape); }
    ~PointerShape() { QGuiApplication::restoreOverrideCursor(); }
    PointerShape(const PointerShape&) = delete;
    PointerShape& operator=(const PointerShape&) = delete;
};
