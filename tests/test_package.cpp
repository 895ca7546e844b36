// The Debian package as a user's machine gets it: unpacked into a scratch root, it holds the
// program, its note, desktop entry, icon, metainfo and manual page, names the libraries it needs,
// passes lintian, and the installed program starts to page 1 with its note found.
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString AppId = QStringLiteral("com.quintra.qnsyncsetup");
const QString ManualPage = QStringLiteral("usr/share/man/man1/qnsyncsetup.1.gz");

// Runs a tool to its end; its exit code, or -1 when it could not run or did not finish.
int run(const QString& program, const QStringList& arguments, QString* output = nullptr,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        return -1;
    }
    const QString text = QString::fromLocal8Bit(process.readAll());
    if (output) {
        *output = text;
    }
    if (process.exitCode() != 0) {
        qWarning().noquote() << program << arguments.join(u' ') << "said:" << text;
    }
    return process.exitCode();
}

}  // namespace

class PackageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void holdsTheInstalledFiles_data();
    void holdsTheInstalledFiles();
    void namesTheLibrariesItNeeds();
    void desktopFilesPassTheirValidators();
    void lintianFindsNoErrorOrWarning();
    void manualPageListsEveryOptionOfTheProgram();
    void installedProgramStartsToPageOneWithItsNote();

private:
    QString deb_;
    QTemporaryDir root_;
};

void PackageTest::initTestCase() {
    const QDir packages(QStringLiteral(QNSYNC_PACKAGE_DIR));
    const QStringList debs =
        packages.entryList({QStringLiteral("qnsyncsetup_" QNSYNC_PACKAGE_VERSION "_*.deb")});
    QCOMPARE(debs.size(), 1);
    deb_ = packages.filePath(debs.constFirst());
    QVERIFY(root_.isValid());
    QCOMPARE(run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb_, root_.path()}), 0);
}

void PackageTest::holdsTheInstalledFiles_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("executable");

    QTest::newRow("program") << QStringLiteral("usr/bin/qnsyncsetup") << true;
    QTest::newRow("note") << QStringLiteral("usr/share/qnsyncsetup/Notice.txt") << false;
    QTest::newRow("German translation")
        << QStringLiteral("usr/share/qnsyncsetup/translations/qnsyncsetup_de.qm") << false;
    QTest::newRow("desktop entry") << "usr/share/applications/" + AppId + ".desktop" << false;
    QTest::newRow("icon") << "usr/share/icons/hicolor/scalable/apps/" + AppId + ".svg" << false;
    QTest::newRow("metainfo") << "usr/share/metainfo/" + AppId + ".metainfo.xml" << false;
    QTest::newRow("manual page") << ManualPage << false;
    QTest::newRow("copyright") << QStringLiteral("usr/share/doc/qnsyncsetup/copyright") << false;
    QTest::newRow("changelog") << QStringLiteral("usr/share/doc/qnsyncsetup/changelog.Debian.gz")
                               << false;
    QTest::newRow("lintian overrides")
        << QStringLiteral("usr/share/lintian/overrides/qnsyncsetup") << false;
}

void PackageTest::holdsTheInstalledFiles() {
    QFETCH(QString, path);
    QFETCH(bool, executable);
    const QFileInfo file(QDir(root_.path()).filePath(path));
    QVERIFY2(file.isFile(), qPrintable(path));
    QCOMPARE(file.isExecutable(), executable);
}

void PackageTest::namesTheLibrariesItNeeds() {
    QString depends;
    QCOMPARE(run(QStringLiteral("dpkg-deb"),
                 {QStringLiteral("--field"), deb_, QStringLiteral("Depends")}, &depends),
             0);
    // Found by scanning the program's libraries, and the plugins and font it loads at run time.
    for (const char* package : {"libc6", "libqt6core6", "libqt6widgets6", "libqt6sql6 ",
                                "libqt6sql6-sqlite", "qt6-qpa-plugins", "fonts-liberation2"}) {
        QVERIFY2(depends.contains(QLatin1String(package)), qPrintable(depends));
    }
    // Recommended: the Wayland platform plugin, and the toolkit's own texts in the user's language.
    QString recommends;
    QCOMPARE(run(QStringLiteral("dpkg-deb"),
                 {QStringLiteral("--field"), deb_, QStringLiteral("Recommends")}, &recommends),
             0);
    QCOMPARE(recommends.trimmed(), QStringLiteral("qt6-wayland, qt6-translations-l10n"));
}

void PackageTest::desktopFilesPassTheirValidators() {
    const QDir share(QDir(root_.path()).filePath(QStringLiteral("usr/share")));
    QCOMPARE(run(QStringLiteral("desktop-file-validate"),
                 {share.filePath("applications/" + AppId + ".desktop")}),
             0);
    QCOMPARE(run(QStringLiteral("appstreamcli"),
                 {QStringLiteral("validate"), QStringLiteral("--no-net"),
                  share.filePath("metainfo/" + AppId + ".metainfo.xml")}),
             0);
}

// Information tags are shown, so that a failure's output tells the whole story, but only errors
// and warnings fail.
void PackageTest::lintianFindsNoErrorOrWarning() {
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("lintian")).isEmpty(),
             "lintian is not installed; tools/install-deps.sh test installs it.");
    QString report;
    const int exitCode = run(
        QStringLiteral("lintian"),
        {QStringLiteral("--fail-on"), QStringLiteral("error,warning"), QStringLiteral("--pedantic"),
         QStringLiteral("--display-info"), QStringLiteral("--allow-root"), deb_},
        &report);
    QVERIFY2(exitCode == 0, qPrintable(report));
}

// The page is made from the program's own --help, so it cannot fall behind the options.
void PackageTest::manualPageListsEveryOptionOfTheProgram() {
    QString help;
    QCOMPARE(run(QDir(root_.path()).filePath(QStringLiteral("usr/bin/qnsyncsetup")),
                 {QStringLiteral("--help")}, &help),
             0);
    static const QRegularExpression optionLine(QStringLiteral("^  (-\\S.*?)  "),
                                               QRegularExpression::MultilineOption);
    QStringList options;
    for (const QRegularExpressionMatch& match : optionLine.globalMatch(help)) {
        options << match.captured(1);
    }
    QVERIFY2(options.size() >= 2, qPrintable(help));

    // Rendered as plain ASCII on one long line per paragraph: no hyphenation to undo.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("500"));
    QString page;
    QCOMPARE(run(QStringLiteral("man"),
                 {QStringLiteral("--nh"), QStringLiteral("--nj"), QStringLiteral("-l"),
                  QDir(root_.path()).filePath(ManualPage)},
                 &page, environment),
             0);
    for (const QString& option : options) {
        QVERIFY2(page.contains(option), qPrintable(option + u'\n' + page));
    }
    // The hand-written part: what the program writes, its logging, its exit statuses.
    for (const char* section : {"\nFILES\n", "\nENVIRONMENT\n", "\nEXIT STATUS\n"}) {
        QVERIFY2(page.contains(QLatin1String(section)), qPrintable(page));
    }
}

// The page is shown offscreen; its log says when page 1 is up and which note the program found.
void PackageTest::installedProgramStartsToPageOneWithItsNote() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qnsync.*=true"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QDir(root_.path()).filePath(QStringLiteral("usr/bin/qnsyncsetup")), {});
    QVERIFY(program.waitForStarted());

    const QString pageOne = QStringLiteral("qnsync.flow: page 1 shown and active");
    QString log;
    const QDeadlineTimer deadline(120000);
    while (!log.contains(pageOne) && program.state() == QProcess::Running &&
           !deadline.hasExpired()) {
        program.waitForReadyRead(int(deadline.remainingTime()));
        log += QString::fromLocal8Bit(program.readAll());
    }
    const bool running = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished();
    QVERIFY2(running, qPrintable(log));
    QVERIFY2(log.contains(pageOne), qPrintable(log));
    const QString note =
        QDir(root_.path()).filePath(QStringLiteral("usr/share/qnsyncsetup/Notice.txt"));
    QVERIFY2(log.contains(QStringLiteral("qnsync.shell: set-up note found at \"%1\"").arg(note)),
             qPrintable(log));
}

QTEST_GUILESS_MAIN(PackageTest)
#include "test_package.moc"
