// A sales database that is damaged, cannot be written, or lacks what the wizard reads: each
// step that meets it shows one clear message, changes nothing in the file, and leaves the wizard
// usable; steps that do not meet the damage go on as usual.
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "AnswersFixture.h"
#include "FixtureDb.h"
#include "TestDesktop.h"
#include "WizardHarness.h"

namespace {

// What happens to the file after its content was made.
enum class Damage { None, Truncated, NotADatabase, ReadOnly };

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Read-only even for root, who may write any file the permissions forbid.
bool setReadOnly(const QString& path, bool readOnly) {
    if (::geteuid() == 0) {
        return QProcess::execute(QStringLiteral("chattr"),
                                 {readOnly ? QStringLiteral("+i") : QStringLiteral("-i"), path}) ==
               0;
    }
    const QFile::Permissions read = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    return QFile::setPermissions(path, readOnly ? read : read | QFile::WriteOwner);
}

}  // namespace

Q_DECLARE_METATYPE(Damage)

class DamagedDatabaseTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString desktop_;
    QString path_;

    // False when this system cannot do the damage asked for.
    bool damage(Damage kind) {
        switch (kind) {
            case Damage::Truncated:  // the first page still reads as a database; the rest is gone
                writeBytes(path_, fileBytes(path_).left(4096));
                return true;
            case Damage::NotADatabase:
                writeNoDatabaseFile(path_);
                return true;
            case Damage::ReadOnly:
                return setReadOnly(path_, true);
            case Damage::None:
                return true;
        }
        return false;
    }

    // Runs one step and checks what a failing step must leave: one message, the file as it was.
    template <class Step>
    void step(WizardHarness& harness, bool fails, const QString& title, const QString& says,
              Step&& run) {
        harness.prompt.clear();
        const QByteArray before = fileBytes(path_);
        run();
        QCOMPARE(harness.prompt.messageTexts().size(), fails ? 1 : 0);
        if (fails) {
            QCOMPARE(harness.prompt.messages[0].title, title);
            const QString text = harness.prompt.messages[0].text;
            QVERIFY2(text.contains(says) && text.contains(path_), qPrintable(text));
            QCOMPARE(fileBytes(path_), before);
        }
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        desktop_ = useTestDesktop(dir_.path(), dir_.filePath(QStringLiteral("Desktop")));
        path_ = dir_.filePath(QStringLiteral("site.qnd"));
    }

    void cleanup() {
        setReadOnly(path_, false);
        QDir(desktop_).removeRecursively();
    }

    void stepsMeetingTheDamageFailCleanly_data() {
        QTest::addColumn<QString>("extra");  // run on the demo master before the damage
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<bool>("page5Fails");
        QTest::addColumn<bool>("page6Fails");
        QTest::addColumn<bool>("finishFails");
        QTest::addColumn<QString>("says");  // what the message names
        const QString none;
        QTest::newRow("truncated file")
            << none << Damage::Truncated << true << true << true << "malformed";
        QTest::newRow("not a database")
            << none << Damage::NotADatabase << true << true << true << "not a database";
        QTest::newRow("read-only file")
            << none << Damage::ReadOnly << false << true << true << "readonly";
        QTest::newRow("no Preferences column")
            << "ALTER TABLE qn_users DROP COLUMN Preferences;" << Damage::None << false << true
            << true << "Preferences";
        QTest::newRow("remote site without a name")
            << "UPDATE qn_site SET Name = NULL WHERE SiteID = 3;" << Damage::None << true << false
            << false << "Name";
        QTest::newRow("remote site without a number")
            << "CREATE TABLE site_copy AS SELECT * FROM qn_site; DROP TABLE qn_site;"
               "ALTER TABLE site_copy RENAME TO qn_site;"
               "UPDATE qn_site SET SiteID = NULL WHERE Name = 'Western Branch';"
            << Damage::None << true << false << false << "SiteID";
    }
    void stepsMeetingTheDamageFailCleanly() {
        QFETCH(QString, extra);
        QFETCH(Damage, damage);
        QFETCH(bool, page5Fails);
        QFETCH(bool, page6Fails);
        QFETCH(bool, finishFails);
        QFETCH(QString, says);
        FixtureDb(path_, demoSiteSql(QStringLiteral("master")) + extra);
        if (!this->damage(damage)) {
            QSKIP("this file system cannot make a file read-only for this user");
        }

        WizardHarness harness;
        WizardSettings& settings = harness.settings();
        settings.DatabasePath = path_;
        settings.SyncVia = Via::EMail;
        settings.SyncUser = QStringLiteral("SYNCHQ");
        settings.SyncPath = dir_.path();
        settings.ExePath = QStringLiteral(QNSYNC_BINARY_DIR "/demo/QNSync.exe");
        harness.flow.start();
        step(harness, page5Fails, "Vantrel Setup for EMail", says, [&] { harness.flow.next(4); });
        step(harness, page6Fails, "Vantrel Complete Setup", says, [&] { harness.flow.next(5); });
        harness.control<QLineEdit>(6, "Text4(0)")->setText("3/4/2001");
        harness.control<QLineEdit>(6, "Text4(1)")->setText("10:30am");
        step(harness, finishFails, "Vantrel Complete Setup", says,
             [&] { harness.click(6, "Command1"); });

        QCOMPARE(harness.ends, finishFails ? 0 : 1);
        QCOMPARE(QFile::exists(QDir(desktop_).filePath("Vantrel.desktop")), !finishFails);
        if (finishFails) {  // still usable: the user can go back, or leave
            harness.click(6, "Command3");
            QCOMPARE(harness.flow.current()->number(), 5);
            harness.click(5, "Command1");
            QCOMPARE(harness.ends, 1);
        }
    }
};

QTEST_MAIN(DamagedDatabaseTest)
#include "test_damaged_database.moc"
