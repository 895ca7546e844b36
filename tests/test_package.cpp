// The Debian package as a user's machine gets it: unpacked into a scratch root, it holds the
// program, its note, desktop entry, icon and metainfo, names the libraries it needs, and the
// installed program starts to page 1 with its note found.
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString AppId = QStringLiteral("com.quintra.qnsyncsetup");

// Runs a tool to its end; its exit code, or -1 when it could not run or did not finish.
int Run(const QString& program, const QStringList& arguments, QString* output = nullptr) {
    QProcess process;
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
    void installedProgramStartsToPageOneWithItsNote();

private:
    QString deb_;
    QTemporaryDir root_;
};

void PackageTest::initTestCase() {
    const QDir packages(QStringLiteral(QNSYNC_PACKAGE_DIR));
    const QStringList debs =
        packages.entryList({QStringLiteral("qnsyncsetup_" QNSYNC_VERSION "_*.deb")});
    QCOMPARE(debs.size(), 1);
    deb_ = packages.filePath(debs.constFirst());
    QVERIFY(root_.isValid());
    QCOMPARE(Run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb_, root_.path()}), 0);
}

void PackageTest::holdsTheInstalledFiles_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("executable");

    QTest::newRow("program") << QStringLiteral("usr/bin/qnsyncsetup") << true;
    QTest::newRow("note") << QStringLiteral("usr/share/qnsyncsetup/Notice.txt") << false;
    QTest::newRow("desktop entry") << "usr/share/applications/" + AppId + ".desktop" << false;
    QTest::newRow("icon") << "usr/share/icons/hicolor/scalable/apps/" + AppId + ".svg" << false;
    QTest::newRow("metainfo") << "usr/share/metainfo/" + AppId + ".metainfo.xml" << false;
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
    QCOMPARE(Run(QStringLiteral("dpkg-deb"),
                 {QStringLiteral("--field"), deb_, QStringLiteral("Depends")}, &depends),
             0);
    // Found by scanning the program's libraries, and the plugins it loads at run time.
    for (const char* package : {"libc6", "libqt6core6", "libqt6widgets6", "libqt6sql6 ",
                                "libqt6sql6-sqlite", "libqt6svg6"}) {
        QVERIFY2(depends.contains(QLatin1String(package)), qPrintable(depends));
    }
}

void PackageTest::desktopFilesPassTheirValidators() {
    const QDir share(QDir(root_.path()).filePath(QStringLiteral("usr/share")));
    QCOMPARE(Run(QStringLiteral("desktop-file-validate"),
                 {share.filePath("applications/" + AppId + ".desktop")}),
             0);
    QCOMPARE(Run(QStringLiteral("appstreamcli"),
                 {QStringLiteral("validate"), QStringLiteral("--no-net"),
                  share.filePath("metainfo/" + AppId + ".metainfo.xml")}),
             0);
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
