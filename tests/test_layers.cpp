// The layers point one way: core <- support, core <- prefs, all three <- steps, core <- wizard,
// and only the pages see them all. The lower layers (core, support, prefs, steps) and the fuzz
// targets over them are built without widgets, the core and the steps without the GUI module
// either, so they stay usable where no window can be shown.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTest>

namespace {

struct Layer {
    QString folder;
    QStringList mayInclude;   // project folders, besides its own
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
    static const QString root = QLibraryInfo::path(QLibraryInfo::HeadersPath);
    if (header.startsWith(u"Qt") && header.contains(u'/')) {
        return header.section(u'/', 0, 0);
    }
    for (const char* module : {"QtCore", "QtSql", "QtGui", "QtWidgets"}) {
        if (QFile::exists(root + u'/' + QLatin1String(module) + u'/' + header)) {
            return QLatin1String(module);
        }
    }
    return {};
}

// Every include of `source`, a file of `layer`, that points where the layer must not look.
QStringList violations(const Layer& layer, const QString& source) {
    static const QRegularExpression include(
        QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"),
        QRegularExpression::MultilineOption);
    QStringList found;
    for (const QRegularExpressionMatch& match : include.globalMatch(source)) {
        const QString header = match.captured(2);
        if (match.captured(1) == u"\"") {
            const QString folder = header.section(u'/', 0, 0);
            if (header.contains(u'/') && folder != layer.folder && layerOf(folder) &&
                !layer.mayInclude.contains(folder)) {
                found << header;
            }
        } else if (layer.forbiddenQt.contains(qtModuleOf(header))) {
            found << header;
        }
    }
    return found;
}

QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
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
        QTest::newRow("core sees the GUI") << "core"
                                           << "  #  include <QtGui/QFont>\n"
                                           << QStringList{"QtGui/QFont"};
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

    void sourcesIncludeOnlyLowerLayers_data() {
        QTest::addColumn<QString>("layer");
        QTest::addColumn<QString>("path");
        const QDir root(QStringLiteral(QNSYNC_SOURCE_DIR));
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
        QVERIFY2(commands.isArray(), qPrintable(commandsPath));
        const QString sourceRoot = QDir(QStringLiteral(QNSYNC_SOURCE_DIR)).canonicalPath();
        int checked = 0;
        for (const QJsonValue& entry : commands.array()) {
            const QString file = QDir::cleanPath(entry[u"file"].toString());
            const QString folder = QDir(sourceRoot).relativeFilePath(file).section(u'/', 0, 0);
            const Layer* layer = layerOf(folder);
            if (!layer || layer->forbiddenQt.isEmpty()) {
                continue;
            }
            const QString command = entry[u"command"].toString();
            for (const QString& module : layer->forbiddenQt) {
                QVERIFY2(!command.contains(u'/' + module),
                         qPrintable(QStringLiteral("%1 is built with %2").arg(file, module)));
            }
            ++checked;
        }
        QVERIFY(checked > 0);
    }
};

QTEST_GUILESS_MAIN(LayersTest)
#include "test_layers.moc"
