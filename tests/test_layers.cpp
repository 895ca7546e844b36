// The layers point one way: core <- support, core <- prefs, all three <- steps, core <- wizard,
// and only the pages see them all; no unit (a header and its source) includes itself round a
// circle, and the README's layout table names every unit. The lower layers (core, support, prefs,
// steps) and the fuzz targets over them are built without widgets, the core and the steps without
// the GUI module either, so they stay usable where no window can be shown.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <functional>

namespace {

const QDir SourceRoot(QStringLiteral(QNSYNC_SOURCE_DIR));

// One row of the layering rules, read by both the source scan and the build check. The scan holds
// quoted includes against `mayInclude` and angle-bracket includes against `forbiddenQt`; the build
// check uses `forbiddenQt` alone. The brace lists in Layers() fill the fields by position, and the
// last two have the same type, so swapping them would still compile while reversing the rules.
struct Layer {
    QString folder;
    // Not transitive: steps names core as well as support, although support may itself include
    // core.
    QStringList mayInclude;   // project folders, besides its own
    // An empty list, as wizard and pages have, also takes the folder out of the build check.
    QStringList forbiddenQt;  // Qt modules whose headers it must not use
};

const QList<Layer>& layers() {
    static const QList<Layer> layers = {
        {"core", {}, {"QtGui", "QtWidgets"}},
        {"support", {"core"}, {"QtWidgets"}},
        {"prefs", {"core"}, {"QtWidgets"}},
        {"steps", {"core", "support", "prefs"}, {"QtGui", "QtWidgets"}},
        {"wizard", {"core"}, {}},
        {"pages", {"core", "support", "prefs", "steps", "wizard"}, {}},
        {"fuzz", {"core", "support", "prefs"}, {"QtGui", "QtWidgets"}},
    };
    return layers;
}

const Layer* layerOf(const QString& folder) {
    for (const Layer& layer : layers()) {
        if (layer.folder == folder) {
            return &layer;
        }
    }
    return nullptr;
}

// The Qt module a header such as <QWidget> or <QtWidgets/QWidget> comes from, or empty text
// when it is no Qt header.
QString qtModuleOf(const QString& header) {
    // Bare names are resolved against the installed Qt headers. Without those, <QWidget> would
    // come from no module and the checker's own widget rows would fail.
    static const QString root = QLibraryInfo::path(QLibraryInfo::HeadersPath);
    // A name that carries its module needs no lookup: QtGui/QFont gives QtGui. Both conditions are
    // needed, since sys/types.h has a slash too but is no Qt header.
    if (header.startsWith(u"Qt") && header.contains(u'/')) {
        return header.section(u'/', 0, 0);
    }
    // A module missing from this list yields empty text for its bare headers, so a new entry in
    // `forbiddenQt` has to be added here as well.
    for (const char* module : {"QtCore", "QtSql", "QtGui", "QtWidgets"}) {
        if (QFile::exists(root + u'/' + QLatin1String(module) + u'/' + header)) {
            return QLatin1String(module);
        }
    }
    return {};
}

// Every include of `source`, a file of `layer`, that points where the layer must not look.
QStringList violations(const Layer& layer, const QString& source) {
    // The multiline option lets ^ match at every line start, so one pass covers the whole file.
    // For "  #  include <QtGui/QFont>" the first capture is "<" and the second QtGui/QFont.
    static const QRegularExpression include(
        QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"),
        QRegularExpression::MultilineOption);
    // Kept in file order and with repeats, as the checker test compares whole lists.
    QStringList found;
    for (const QRegularExpressionMatch& match : include.globalMatch(source)) {
        const QString header = match.captured(2);
        if (match.captured(1) == u"\"") {
            const QString folder = header.section(u'/', 0, 0);
            // All four conditions must hold. In core, "pages/QNSyncSetup1.h" has a folder part,
            // which is not core, is a known layer and is not in core's empty list, so it is
            // flagged. A header without a folder, or from a folder outside the table, passes.
            if (header.contains(u'/') && folder != layer.folder && layerOf(folder) &&
                !layer.mayInclude.contains(folder)) {
                found << header;
            }
        } else if (layer.forbiddenQt.contains(qtModuleOf(header))) {
            // A standard header such as <vector> resolves to empty text, which is in no layer's
            // list, so it never gets here.
            found << header;
        }
    }
    return found;
}

// A file that cannot be opened looks like an empty one. Both callers turn that into a failure: the
// scan requires text, and empty text does not parse to a JSON array.
QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The project's headers that `source` includes, as units: "wizard/WizardPage.h" is
// "wizard/WizardPage".
QStringList includedUnits(const QString& source) {
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\\.h\""),
                                            QRegularExpression::MultilineOption);
    QStringList units;
    for (const QRegularExpressionMatch& match : include.globalMatch(source)) {
        units << match.captured(1);
    }
    return units;
}

// The units of every layer (a header and its source are one unit, e.g. "core/Clock"), each with
// the units it includes.
QMap<QString, QStringList> unitIncludes() {
    QMap<QString, QStringList> includes;
    for (const Layer& layer : layers()) {
        QDirIterator files(SourceRoot.filePath(layer.folder), {"*.h", "*.cpp"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString unit = SourceRoot.relativeFilePath(path).section(u'.', 0, 0);
            includes[unit] += includedUnits(readAll(path));
        }
    }
    return includes;
}

// A circle of includes among `includes`, as the units along it with the first one again at the
// end; empty when there is none. A unit's include of itself (its source of its header) is none.
QStringList includeCircle(const QMap<QString, QStringList>& includes) {
    QStringList path;
    QSet<QString> done;
    std::function<bool(const QString&)> walk = [&](const QString& unit) {
        if (const qsizetype at = path.indexOf(unit); at >= 0) {
            path = path.mid(at) << unit;
            return true;
        }
        if (done.contains(unit)) {
            return false;
        }
        path << unit;
        for (const QString& next : includes.value(unit)) {
            if (next != unit && walk(next)) {
                return true;
            }
        }
        path.removeLast();
        done.insert(unit);
        return false;
    };
    for (const QString& unit : includes.keys()) {
        if (walk(unit)) {
            return path;
        }
    }
    return {};
}

}  // namespace

class LayersTest : public QObject {
    Q_OBJECT

private slots:
    // The checker itself: what it must flag and what it must let through.
    void checkerFlagsWrongIncludes_data() {
        QTest::addColumn<QString>("layer");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("flagged");
        QTest::newRow("core sees pages") << "core"
                                         << "#include \"pages/QNSyncSetup1.h\"\n"
                                         << QStringList{"pages/QNSyncSetup1.h"};
        QTest::newRow("core sees a widget") << "core"
                                            << "#include <QWidget>\n"
                                            << QStringList{"QWidget"};
        // Covers two things at once: blanks around the hash sign, and a header that names its
        // module itself.
        QTest::newRow("core sees the GUI") << "core"
                                           << "  #  include <QtGui/QFont>\n"
                                           << QStringList{"QtGui/QFont"};
        // QDate comes from QtCore, which support may use, so just the first of the two includes is
        // flagged.
        QTest::newRow("support sees the wizard")
            << "support"
            << "#include \"wizard/Prompt.h\"\n#include <QDate>\n"
            << QStringList{"wizard/Prompt.h"};
        QTest::newRow("prefs sees support") << "prefs"
                                            << "#include \"support/ShellHelpers.h\"\n"
                                            << QStringList{"support/ShellHelpers.h"};
        QTest::newRow("prefs sees a widget") << "prefs"
                                             << "#include <QLineEdit>\n"
                                             << QStringList{"QLineEdit"};
        QTest::newRow("steps see a widget") << "steps"
                                            << "#include <QLineEdit>\n"
                                            << QStringList{"QLineEdit"};
        QTest::newRow("steps see the wizard") << "steps"
                                              << "#include \"wizard/Prompt.h\"\n"
                                              << QStringList{"wizard/Prompt.h"};
        QTest::newRow("wizard sees steps") << "wizard"
                                           << "#include \"steps/TimeSetupSteps.h\"\n"
                                           << QStringList{"steps/TimeSetupSteps.h"};
        QTest::newRow("wizard sees support") << "wizard"
                                             << "#include \"support/NoteFile.h\"\n"
                                             << QStringList{"support/NoteFile.h"};
        // Three ways to pass: the layer's own folder, a Qt module that is not forbidden, and a
        // header that is not Qt's.
        QTest::newRow("core within bounds")
            << "core"
            << "#include \"core/Clock.h\"\n#include <QSqlQuery>\n#include <vector>\n"
            << QStringList{};
        QTest::newRow("pages see all") << "pages"
                                       << "#include \"prefs/PreferencesText.h\"\n"
                                          "#include \"wizard/WizardPage.h\"\n#include <QLineEdit>\n"
                                       << QStringList{};
    }
    void checkerFlagsWrongIncludes() {
        QFETCH(QString, layer);
        QFETCH(QString, source);
        QFETCH(QStringList, flagged);
        QCOMPARE(violations(*layerOf(layer), source), flagged);
    }

    void circleFinder_data() {
        QTest::addColumn<QStringList>("edges");  // "a>b": unit a includes unit b
        QTest::addColumn<QStringList>("circle");
        QTest::newRow("a chain") << QStringList{"a>b", "b>c", "a>c"} << QStringList{};
        QTest::newRow("a source and its header") << QStringList{"a>a"} << QStringList{};
        QTest::newRow("two units") << QStringList{"a>b", "b>a"} << QStringList{"a", "b", "a"};
        QTest::newRow("three units, entered from outside")
            << QStringList{"a>b", "b>c", "c>d", "d>b"} << QStringList{"b", "c", "d", "b"};
    }
    void circleFinder() {
        QFETCH(QStringList, edges);
        QFETCH(QStringList, circle);
        QMap<QString, QStringList> includes;
        for (const QString& edge : edges) {
            includes[edge.section(u'>', 0, 0)] << edge.section(u'>', 1);
        }
        QCOMPARE(includeCircle(includes), circle);
    }

    void unitsIncludeNoCircle() {
        const QStringList circle = includeCircle(unitIncludes());
        QVERIFY2(circle.isEmpty(), qPrintable(circle.join(QStringLiteral(" -> "))));
    }

    // Each unit is named in backquotes in the row of its layer's folder.
    void readmeTableNamesEveryUnit_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("row");
        const QStringList readme = readAll(SourceRoot.filePath("README.md")).split(u'\n');
        for (const QString& unit : unitIncludes().keys()) {
            const QString folder = unit.section(u'/', 0, 0);
            if (folder == QLatin1String("fuzz")) {
                continue;  // the fuzz targets are told of with ./fuzz.sh, outside the table
            }
            const QString start = QStringLiteral("| `%1/` |").arg(folder);
            const auto row =
                std::find_if(readme.cbegin(), readme.cend(),
                             [&start](const QString& line) { return line.startsWith(start); });
            QTest::newRow(qPrintable(unit)) << unit << (row == readme.cend() ? QString() : *row);
        }
    }
    void readmeTableNamesEveryUnit() {
        QFETCH(QString, unit);
        QFETCH(QString, row);
        QVERIFY2(!row.isEmpty(), "the README's layout table has no row for its folder");
        QVERIFY2(row.contains(u'`' + unit.section(u'/', -1) + u'`'),
                 "the README's layout table does not name it");
    }

    void sourcesIncludeOnlyLowerLayers_data() {
        QTest::addColumn<QString>("layer");
        QTest::addColumn<QString>("path");
        const QDir& root = SourceRoot;
        for (const Layer& layer : layers()) {
            QDirIterator files(root.filePath(layer.folder), {"*.h", "*.cpp"}, QDir::Files,
                               QDirIterator::Subdirectories);
            int count = 0;
            while (files.hasNext()) {
                const QString path = files.next();
                QTest::newRow(qPrintable(root.relativeFilePath(path))) << layer.folder << path;
                ++count;
            }
            QVERIFY2(count > 0, qPrintable(layer.folder));
        }
    }
    void sourcesIncludeOnlyLowerLayers() {
        QFETCH(QString, layer);
        QFETCH(QString, path);
        const QString source = readAll(path);
        QVERIFY(!source.isEmpty());
        const QStringList wrong = violations(*layerOf(layer), source);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u", ")));
    }

    // The build agrees: no compile command of a lower layer has a widget or GUI header folder.
    void lowerLayersBuildWithoutWidgets() {
        const QString commandsPath =
            QDir(QStringLiteral(QNSYNC_BINARY_DIR)).filePath("compile_commands.json");
        const QJsonDocument commands = QJsonDocument::fromJson(readAll(commandsPath).toUtf8());
        // A build folder without the compile database fails here instead of passing with nothing
        // checked.
        QVERIFY2(commands.isArray(), qPrintable(commandsPath));
        const QString sourceRoot = QDir(QStringLiteral(QNSYNC_SOURCE_DIR)).canonicalPath();
        int checked = 0;
        for (const QJsonValue& entry : commands.array()) {
            const QString file = QDir::cleanPath(entry[u"file"].toString());
            // The first part of the path below the source root is the layer: core/a.cpp gives
            // core. A file outside the root gives "..", which is no layer.
            const QString folder = QDir(sourceRoot).relativeFilePath(file).section(u'/', 0, 0);
            const Layer* layer = layerOf(folder);
            if (!layer || layer->forbiddenQt.isEmpty()) {
                continue;
            }
            const QString command = entry[u"command"].toString();
            for (const QString& module : layer->forbiddenQt) {
                // The slash ties the match to a header folder such as include/QtWidgets, so a
                // define like QT_WIDGETS_LIB does not count.
                QVERIFY2(!command.contains(u'/' + module),
                         qPrintable(QStringLiteral("%1 is built with %2").arg(file, module)));
            }
            ++checked;
        }
        // If no entry were recognised as a lower layer, for example because the paths did not line
        // up, the loop would have proved nothing.
        QVERIFY(checked > 0);
    }
};

// A core application is enough here, so the test itself runs where no window can be shown.
QTEST_GUILESS_MAIN(LayersTest)
#include "test_layers.moc"
