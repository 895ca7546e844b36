// The page flow: where Next and Previous lead for each transport, lazy creation, one visible
// page, one activation per arrival, refused moves, and the end of the program.
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include "WizardHarness.h"

using Failure = std::function<void()>;
// Lets addColumn<Failure> and QFETCH carry a callable through a data table. The macro specialises
// a Qt template, so it has to stay at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(Failure)

namespace {

// A page with only the navigation row, whose Next can be told to refuse like a page whose
// checks fail, or to run a step of the test's own first.
class ProbePage : public WizardPage {
public:
    // Static, so the array already exists when the constructor hands it to the base class; an
    // ordinary member would not be constructed yet at that point. The tests click by the Command
    // names given here.
    static inline const NavButtonSpec Navigation[] = {
        {NavRole::Previous, "Command3", "<< Previous"},
        {NavRole::Next, "Command2", "Next >>"},
        {NavRole::Exit, "Command1", "Exit"},
    };

    // The name carries the number (page 1 is "Probe1", which the mistyped-control test expects in
    // the child's message), while the second text is "Probe" on every page and is the title the
    // failure test expects.
    ProbePage(const WizardContext& context, int number)
        : WizardPage(context, number,
                     {QStringLiteral("Probe%1").arg(number),
                      QStringLiteral("Probe"),
                      QSize(6105, 4740),
                      {},
                      Navigation}) {}

    bool refuseNext = false;
    // Empty means no extra step. Whatever it throws leaves beforeNext() uncaught, which is how the
    // tests put a failure inside a move.
    std::function<void()> stepBeforeNext;
    int activations = 0;

protected:
    void activate() override { ++activations; }
    // A refusal is decided first, so stepBeforeNext does not run on a refusing page. Returning
    // false stops the move, and requiredField() accounts for the one "Required Field" message the
    // refusal test counts.
    bool beforeNext() override {
        if (refuseNext) {
            requiredField("refused");
            return false;
        }
        if (stepBeforeNext) {
            stepBeforeNext();
        }
        return true;
    }
};

// Probe pages that lead where the real pages lead.
WizardFlow::PageMakers probeMakers() {
    // Starts from the real table and replaces only the make function of each entry, so anything
    // else the entries hold still comes from the real pages.
    WizardFlow::PageMakers makers = wizardPages();
    for (int n = 1; n <= WizardFlow::PageCount; ++n) {
        // The number is captured by value because the maker runs later, when the flow first needs
        // the page and the loop variable is gone. Pages count from 1 and entries from 0: page 6 is
        // makers[5].
        makers[n - 1].make = [n](const WizardContext& context) {
            return new ProbePage(context, n);
        };
    }
    return makers;
}

using Steps = QList<QPair<QString, int>>;  // button pressed, page expected afterwards

// A page whose code asks for a control its declaration does not give it: one that is not there
// at all, or one of another type.
class MistypedPage : public ProbePage {
public:
    // The lookup runs after the base class is constructed with its navigation row. A failed lookup
    // ends the process here, so no object with a null `wanted` is expected to come out.
    MistypedPage(const WizardContext& context, const QString& name)
        : ProbePage(context, 1), wanted(find<QLineEdit>(name)) {}

    QLineEdit* const wanted;
};

// Set in the environment of a child run of this test, which then only builds a MistypedPage
// looking for the control the variable names.
const char* const MistypedControl = "QNSYNC_TEST_MISTYPED_CONTROL";

// Page 1's maker is the one replaced because start() arrives there and so builds it at once. The 0
// is returned only if the lookup did not stop the process, and the parent test takes that as a
// failure.
int buildMistypedPage(int argc, char** argv) {
    QApplication app(argc, argv);
    WizardFlow::PageMakers makers = probeMakers();
    makers[0].make = [](const WizardContext& context) {
        return new MistypedPage(context, qEnvironmentVariable(MistypedControl));
    };
    WizardHarness harness(makers);
    harness.flow.start();
    return 0;
}

}  // namespace

// Each test that drives the flow builds its own WizardHarness, so settings, pages, messages and
// the count of ends do not carry over from one test or data row to the next.
class FlowTest : public QObject {
    Q_OBJECT

private:
    // The cast is unchecked: it holds only for a harness built from probeMakers(). A page not made
    // yet comes back null, so reach it by clicks before using the result.
    static ProbePage* probe(const WizardHarness& harness, int number) {
        return static_cast<ProbePage*>(harness.page(number));
    }

private slots:
    void walksThePagesByTransport_data() {
        QTest::addColumn<int>("syncVia");
        QTest::addColumn<Steps>("steps");
        const QString next = "Command2", previous = "Command3";
        // Over the network, page 5 is passed over both ways: Next on 4 leads to 6, and Previous on
        // 6 leads back to 4. By e-mail, page 5 lies between them in both directions.
        QTest::newRow("network") << int(Via::Network)
                                 << Steps{{next, 2},     {next, 3},     {next, 4},
                                          {next, 6},     {previous, 4}, {previous, 3},
                                          {previous, 2}, {previous, 1}};
        QTest::newRow("e-mail") << int(Via::EMail)
                                << Steps{{next, 2},     {next, 3},     {next, 4},     {next, 5},
                                         {next, 6},     {previous, 5}, {previous, 4}, {previous, 3},
                                         {previous, 2}, {previous, 1}};
    }
    void walksThePagesByTransport() {
        QFETCH(int, syncVia);
        QFETCH(Steps, steps);
        WizardHarness harness(probeMakers());
        harness.settings().SyncVia = qint16(syncVia);
        // The spy must be in place before start(), whose arrival on page 1 is the first entry
        // expected. The network row's eight steps thus give nine arrivals: 1, 2, 3, 4, 6, 4, 3, 2,
        // 1.
        QSignalSpy activated(&harness.flow, &WizardFlow::pageActivated);
        harness.flow.start();
        QList<int> expectedArrivals{1};
        for (const auto& [button, expected] : steps) {
            harness.click(harness.flow.current()->number(), button);
            QCOMPARE(harness.flow.current()->number(), expected);
            QCOMPARE(harness.visiblePageCount(), 1);
            QVERIFY(harness.page(expected)->isVisible());
            expectedArrivals << expected;
        }
        QList<int> arrivals;
        for (const QList<QVariant>& signal : activated) {
            arrivals << signal.at(0).toInt();
        }
        QCOMPARE(arrivals, expectedArrivals);
        if (syncVia == Via::Network) {
            QVERIFY(!harness.page(5));  // never led to, never made
        }
    }

    // Page 4 is reached under e-mail, yet Next goes to 6 once the setting says network. Previous
    // then leads to 5, a page not visited before, so the way back follows the current setting and
    // not the path taken.
    void transportIsReadWhenTheButtonIsPressed() {
        WizardHarness harness(probeMakers());
        harness.settings().SyncVia = Via::EMail;
        harness.flow.start();
        for (int n = 1; n <= 3; ++n) {
            harness.click(n, "Command2");
        }
        harness.settings().SyncVia = Via::Network;  // as page 1 would set it on a return
        harness.click(4, "Command2");
        QCOMPARE(harness.flow.current()->number(), 6);
        harness.settings().SyncVia = Via::EMail;
        harness.click(6, "Command3");
        QCOMPARE(harness.flow.current()->number(), 5);
    }

    void pagesAreMadeOnceAndActivatedOnEveryArrival() {
        WizardHarness harness(probeMakers());
        harness.flow.start();
        ProbePage* first = probe(harness, 1);
        QVERIFY(!harness.page(2));
        harness.click(1, "Command2");
        ProbePage* second = probe(harness, 2);
        harness.click(2, "Command3");
        harness.click(1, "Command2");
        QCOMPARE(probe(harness, 1), first);
        QCOMPARE(probe(harness, 2), second);
        // Page 1 is activated by start() and by Previous, page 2 by the two Next clicks. The equal
        // pointers above show that the second arrivals reused the same objects.
        QCOMPARE(first->activations, 2);
        QCOMPARE(second->activations, 2);
    }

    void refusedMoveMakesAndShowsNothing() {
        WizardHarness harness(probeMakers());
        harness.flow.start();
        probe(harness, 1)->refuseNext = true;
        // Created after start(), so page 1's own arrival is not recorded and the expected count is
        // 0. The page's activation counter did see that arrival and must stay at 1.
        QSignalSpy activated(&harness.flow, &WizardFlow::pageActivated);
        harness.click(1, "Command2");
        QVERIFY(!harness.page(2));
        QCOMPARE(harness.flow.current()->number(), 1);
        QCOMPARE(activated.count(), 0);
        QCOMPARE(probe(harness, 1)->activations, 1);
        QCOMPARE(harness.prompt.messages.size(), 1);
        QCOMPARE(harness.prompt.messages[0].title, QString("Required Field"));
    }

    // Whatever a step throws stops the move, reaches the user as one message titled like the
    // page, and leaves the program running.
    void failureInAStepIsShownOnce_data() {
        // `says` lists fragments that must each occur in the single message, so the wording around
        // them can change without breaking a row.
        QTest::addColumn<Failure>("fail");
        QTest::addColumn<QStringList>("says");
        QTest::addColumn<QString>("title");
        QTest::newRow("user error") << Failure([] {
            throw UserError("No room left", "/sites/east.qnd", "Writing the preferences");
        }) << QStringList{"Writing the preferences", "No room left", "east.qnd"}
                                    << "Probe";
        // The exception names no file; the expected "chosen.qnd" comes from the DatabasePath that
        // the test sets before starting the flow.
        QTest::newRow("database error")
            << Failure([] { throw DatabaseError("Table qn_site is locked"); })
            << QStringList{"Table qn_site is locked", "chosen.qnd"} << "Probe";
        // A Refusal gets the title "Required Field", as a page's own requiredField() does, instead
        // of the page's title.
        QTest::newRow("refusal") << Failure([] { throw Refusal("You must say more", "what"); })
                                 << QStringList{"You must say more"} << "Required Field";
        QTest::newRow("any other exception")
            << Failure([] { throw std::out_of_range("index 7 of 2"); })
            << QStringList{"unexpected", "index 7 of 2"} << "Probe";
        // A thrown int has no text of its own, so only the general wording can be checked.
        QTest::newRow("not an exception")
            << Failure([] { throw 42; }) << QStringList{"unexpected"} << "Probe";
    }
    void failureInAStepIsShownOnce() {
        QFETCH(Failure, fail);
        QFETCH(QStringList, says);
        QFETCH(QString, title);
        WizardHarness harness(probeMakers());
        harness.settings().DatabasePath = "/sites/chosen.qnd";
        harness.flow.start();
        probe(harness, 1)->stepBeforeNext = fail;
        harness.click(1, "Command2");
        QVERIFY(!harness.page(2));
        QCOMPARE(harness.ends, 0);
        QCOMPARE(harness.prompt.messages.size(), 1);
        QCOMPARE(harness.prompt.messages[0].title, title);
        for (const QString& part : says) {
            QVERIFY2(harness.prompt.messages[0].text.contains(part),
                     qPrintable(harness.prompt.messages[0].text));
        }
    }

    void exitEndsTheProgramFromEveryPage_data() {
        QTest::addColumn<int>("page");
        for (int page = 1; page <= WizardFlow::PageCount; ++page) {
            QTest::addRow("page %d", page) << page;
        }
    }
    void exitEndsTheProgramFromEveryPage() {
        QFETCH(int, page);
        WizardHarness harness(probeMakers());
        // E-mail puts page 5 on the way. Over the network, Next on 4 would lead to 6, and the row
        // for page 5 would have no such page to click.
        harness.settings().SyncVia = Via::EMail;
        harness.flow.start();
        for (int n = 1; n < page; ++n) {
            harness.click(n, "Command2");
        }
        harness.click(page, "Command1");
        QCOMPARE(harness.ends, 1);
        QVERIFY(harness.flow.ended());
        QCOMPARE(harness.visiblePageCount(), 0);
        QVERIFY(harness.prompt.messages.isEmpty());
    }

    void closeRequestActsAsExit() {
        WizardHarness harness(probeMakers());
        harness.flow.start();
        QVERIFY(!harness.page(1)->close());  // the page itself stays; the program ends
        QCOMPARE(harness.ends, 1);
        QCOMPARE(harness.visiblePageCount(), 0);
    }

    // The wait pointer stands from a step's first database step to its end; a step that opens
    // no database, as page 1's arrival at start, leaves the pointer alone.
    void waitPointerFromTheFirstDatabaseStepOn() {
        WizardHarness harness(probeMakers());
        harness.flow.start();
        harness.settings().DatabasePath = QStringLiteral(QNSYNC_BINARY_DIR "/demo/remote.qnd");
        // No Qt cursor shape has the value -1, while the arrow is 0, so "no override pointer"
        // cannot be mistaken for an arrow.
        const int none = -1;
        const auto pointer = [none] {
            const QCursor* shape = QGuiApplication::overrideCursor();
            return shape ? int(shape->shape()) : none;
        };
        QCOMPARE(pointer(), none);
        // Both start with values other than those expected below, so the comparisons fail if the
        // step never runs.
        int before = Qt::ArrowCursor;
        int after = none;
        probe(harness, 1)->stepBeforeNext = [&] {
            before = pointer();
            harness.module.openQuery(PackageInfoQuery());
            after = pointer();
        };

        harness.click(1, "Command2");

        QCOMPARE(before, none);
        QCOMPARE(after, int(Qt::WaitCursor));
        QCOMPARE(pointer(), none);
    }

    void endReleasesTheDatabaseHandles() {
        WizardHarness harness(probeMakers());
        harness.flow.start();
        harness.settings().DatabasePath = QStringLiteral(QNSYNC_BINARY_DIR "/demo/remote.qnd");
        // The query is opened directly on the module, outside any page step, so database work has
        // been done before Exit ends the program.
        harness.module.openQuery(PackageInfoQuery());
        harness.click(1, "Command1");
        QVERIFY(!harness.settings().CurrentDb);
        QVERIFY(!harness.settings().CurrentRs);
    }

    // The program stops as the page is built, in every build type, naming the page and control.
    void mistypedControlStopsThePageBeingBuilt_data() {
        QTest::addColumn<QString>("name");
        // "Text9" is nowhere in the navigation row; "Command2" is there, but as the Next button,
        // not a QLineEdit. Both must give the same message.
        QTest::newRow("not declared") << "Text9";
        QTest::newRow("another type") << "Command2";
    }
    // The lookup failure ends the whole process, so it is provoked in a child run of this same
    // executable and judged by exit state and error output.
    void mistypedControlStopsThePageBeingBuilt() {
        QFETCH(QString, name);
        QProcess child;
        // The child gets the full environment plus the one variable, so it keeps the settings this
        // run needs to start, such as the choice of Qt platform.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(MistypedControl, name);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(60000));
        QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
        const QString said = QString::fromLocal8Bit(child.readAllStandardError());
        QVERIFY2(said.contains(
                     QStringLiteral("Page Probe1 has no control %1 of type QLineEdit").arg(name)),
                 qPrintable(said));
    }

    // After the end no page is visible to click, so next() is called directly. It must neither
    // make page 2 nor count a second end.
    void nothingMovesAfterTheEnd() {
        WizardHarness harness(probeMakers());
        harness.flow.start();
        harness.flow.end();
        harness.flow.next(1);
        QVERIFY(!harness.page(2));
        QCOMPARE(harness.ends, 1);
    }
};

int main(int argc, char** argv) {
    // Checked before the QApplication below is made, because buildMistypedPage() makes its own and
    // a process may hold only one. It also keeps the child from running the tests and starting
    // children in turn.
    if (qEnvironmentVariableIsSet(MistypedControl)) {
        return buildMistypedPage(argc, argv);
    }
    QApplication app(argc, argv);
    FlowTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_flow.moc"
