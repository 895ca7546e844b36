// The least a toolkit program does to show a window: a dialog with one label, the size of a
// wizard page. The start-up benchmark launches it beside the wizard.
#include <QApplication>
#include <QDialog>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Bare dialog"));
    dialog.resize(407, 316);
    auto* label = new QLabel(QStringLiteral("One label"), &dialog);
    label->move(8, 8);
    dialog.show();
    return app.exec();
}
