// Starts the built program on a real X server and finds its first page there, so that a broken
// start-up (a missing platform plugin, a crash before the first window) cannot hide behind the
// offscreen tests. Exit on that page then ends the program cleanly, with the status of an Exit.
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Start-up under the sanitizers is slow; a healthy program is far quicker than this.
constexpr int TimeoutMs = 30000;
constexpr int ClickWaitMs = 1000;

const QString PageOneCaption = QStringLiteral("Vantrel Database Setup");

// A child process that is ended when the test ends, however it ends.
class Child : public QProcess {
public:
    ~Child() override {
        if (state() != QProcess::NotRunning) {
            terminate();
            if (!waitForFinished(TimeoutMs)) {
                kill();
                waitForFinished(TimeoutMs);
            }
        }
    }
};

// Runs a tool to its end on `display`; its standard output, or nothing when it failed or did
// not end in time.
std::optional<QString> runTool(const QString& program, const QStringList& arguments,
                               const QString& display) {
    Child tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    if (!tool.waitForFinished(TimeoutMs) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

}  // namespace

class SmokeX11Test : public QObject {
    Q_OBJECT

private slots:
    void showsPageOneOnARealDisplayAndEndsOnExit();
};

void SmokeX11Test::showsPageOneOnARealDisplayAndEndsOnExit() {
    const QString xvfbProgram = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (xvfbProgram.isEmpty() || xdotool.isEmpty() || xprop.isEmpty()) {
        QSKIP("needs Xvfb, xdotool and xprop (tools/install-deps.sh installs them)");
    }

    // Xvfb picks a free display itself and writes its number once it takes connections.
    Child xvfb;
    xvfb.start(xvfbProgram,
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp")});
    QVERIFY2(xvfb.waitForStarted(TimeoutMs), qPrintable(xvfb.errorString()));
    while (!xvfb.canReadLine() && xvfb.waitForReadyRead(TimeoutMs)) {
    }
    const QString number = QString::fromLatin1(xvfb.readLine()).trimmed();
    QVERIFY2(!number.isEmpty(), qPrintable(QString::fromLocal8Bit(xvfb.readAllStandardError())));
    const QString display = QStringLiteral(":") + number;

    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const char* scaling : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
                                "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING"}) {
        environment.remove(QString::fromLatin1(scaling));
    }
    Child wizard;
    wizard.setProcessEnvironment(environment);
    wizard.setWorkingDirectory(home.path());
    wizard.start(QStringLiteral(QNSYNC_BINARY_DIR "/qnsyncsetup"), {});
    QVERIFY2(wizard.waitForStarted(TimeoutMs), qPrintable(wizard.errorString()));

    const std::optional<QString> found = runTool(
        xdotool,
        {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
         QStringLiteral("--name"), QStringLiteral("^%1$").arg(PageOneCaption)},
        display);
    QVERIFY2(found && !found->isEmpty(),
             qPrintable(
                 QStringLiteral("no window \"%1\"; the program wrote: %2")
                     .arg(PageOneCaption, QString::fromLocal8Bit(wizard.readAllStandardError()))));
    const QString window = found->section(u'\n', 0, 0);

    const std::optional<QString> geometry =
        runTool(xdotool, {QStringLiteral("getwindowgeometry"), window}, display);
    QVERIFY(geometry);
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Geometry: (\\d+x\\d+)")).match(*geometry);
    QVERIFY2(size.hasMatch(), qPrintable(*geometry));
    QCOMPARE(size.captured(1), QStringLiteral("407x316"));  // 6105 x 4740 twips at 96 DPI

    // The window manager is given the program's icon, soon after the page is drawn, at the
    // sizes window managers draw (xprop draws each size it finds).
    const auto iconSizes = [&] {
        const QString told =
            runTool(xprop, {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_ICON")}, display)
                .value_or(QString());
        QStringList sizes;
        for (const QRegularExpressionMatch& match :
             QRegularExpression(QStringLiteral("Icon \\((\\d+) x \\d+\\)")).globalMatch(told)) {
            sizes << match.captured(1);
        }
        return sizes.join(u' ');
    };
    QTRY_COMPARE_WITH_TIMEOUT(iconSizes(), QStringLiteral("16 24 32 48 64"), TimeoutMs);

    // Exit sits at 312,280 (89 x 33) on the page. A page takes no click within a double-click
    // interval of its arrival, so a click that comes too soon is clicked again, as a person
    // whose click went unheeded would.
    const auto clickExit = [&] {
        return runTool(
            xdotool,
            {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("356"),
             QStringLiteral("296"), QStringLiteral("click"), QStringLiteral("1")},
            display);
    };
    QVERIFY(clickExit());
    bool ended = wizard.waitForFinished(ClickWaitMs);
    for (int attempt = 0; !ended && attempt < TimeoutMs / ClickWaitMs; ++attempt) {
        // A click that finds no window came after the last one was heeded: the program is
        // ending, slowly on a busy machine.
        const bool clicked = clickExit().has_value();
        ended = wizard.waitForFinished(clicked ? ClickWaitMs : TimeoutMs);
        QVERIFY2(clicked || ended, "the window went away but the program did not end");
    }
    QVERIFY2(ended, "the program did not end on Exit");
    QCOMPARE(wizard.exitStatus(), QProcess::NormalExit);
    // Exit before Finish says so in its status.
    QCOMPARE(wizard.exitCode(), 5);
}

QTEST_GUILESS_MAIN(SmokeX11Test)
#include "test_smoke_x11.moc"
