// Page 4's folder list opening a folder of 500, 5,000 and 50,000 subfolders, interleaved with
// the same listing put into a plain list, each entry with the closed-folder icon the folder list
// shows beside it (BenchSupport.h). Both lists are shown and lay themselves out.
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QStyle>
#include <QTemporaryDir>
#include <stdexcept>

#include "BenchSupport.h"
#include "wizard/FolderList.h"

namespace {

void makeSubfolders(const QTemporaryDir& dir, int count) {
    QDir parent(dir.path());
    for (int n = 0; n < count; ++n) {
        if (!parent.mkdir(QStringLiteral("folder %1").arg(n, 6, 10, QLatin1Char('0')))) {
            throw std::runtime_error("cannot lay out the subfolders");
        }
    }
}

void plainListing(const QString& folder, QListWidget& list) {
    const QIcon icon = list.style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (const QString& name :
         QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                QDir::Name | QDir::IgnoreCase | QDir::LocaleAware)) {
        list.addItem(new QListWidgetItem(icon, name));
    }
    QApplication::processEvents();
}

void BM_FolderList(benchmark::State& state) {
    try {
        QTemporaryDir dir;
        makeSubfolders(dir, int(state.range(0)));
        QWidget window;
        window.resize(413, 316);
        // Where and how large page 4 shows its folder list.
        auto* folders = new FolderList(&window);
        folders->setGeometry(8, 80, 393, 186);
        auto* plain = new QListWidget(&window);
        plain->setGeometry(folders->geometry());
        plain->setUniformItemSizes(true);  // as the folder list, else the plain one grows faster
        window.show();
        QApplication::processEvents();
        // Each list is checked right after it was filled: the reset empties both before a run.
        bool complete = true;
        bench::runPair(state, {"folder list", 1.5},
                       {[&] {
                            plainListing(dir.path(), *plain);
                            complete = complete && plain->count() == state.range(0);
                        },
                        [&] {
                            folders->setPath(dir.path());
                            QApplication::processEvents();
                            complete = complete && folders->count() > state.range(0);
                        },
                        [&] {
                            folders->clear();
                            plain->clear();
                            QApplication::processEvents();
                        }});
        if (!complete) {
            state.SkipWithError("a list did not hold every subfolder");
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

}  // namespace

BENCHMARK(BM_FolderList)->Arg(500)->Arg(5000)->Arg(50000)->Apply(bench::medians);
