// Start-up, the menu items, the About box and shut-down, through the whole program run.
#include <QAction>
#include <QMenuBar>
#include <QTimer>

#include <stdexcept>

#include "consolidation/engine_host.h"
#include "consolidation/module_state.h"
#include "main_window.h"
#include "platform/core/file_type.h"
#include "report_window.h"
#include "startup.h"
#include "test_main.h"

namespace {

// Chooses a menu item of the main window as the user would.
void ChooseMenuItem(const char* itemName) {
    // Finds the action by object name anywhere under the main window's menu bar and triggers it,
    // which runs the same handler a click would. A missing name throws, so the step cannot pass by
    // silently doing nothing.
    QAction* item = app::QLConsolidatorFormInstance().menuBar()->findChild<QAction*>(itemName);
    if (!item) throw std::logic_error(std::string("no menu item ") + itemName);
    item->trigger();
}

// Ends a program run that would otherwise never end, with an exit status no test expects.
class Watchdog {
  public:
    // The timer is single-shot and stops with its owner, so it guards one run only. After 10000 ms
    // it quits with status 99, which turns a hung run into a failed status check.
    Watchdog() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [] { platform::Quit(99); });
        timer_.start(10000);
    }

  private:
    QTimer timer_;
};

// Runs the program; the steps run one after another once its event loop has started.
int RunProgramWith(std::vector<std::function<void()>> steps) {
    Watchdog watchdog;
    // A zero-delay shot runs only once RunProgram's event loop is going, so the steps see a
    // started program. Each step goes through RunHandler, the path real handlers take, so an
    // exception is reported the way the program reports it.
    QTimer::singleShot(0, qApp, [steps = std::move(steps)] {
        for (const auto& step : steps) platform::RunHandler(step);
    });
    // The tests expect 0 after a normal quit and 1 after a handler threw.
    return app::RunProgram();
}

// The snapshot is taken during the run, because shut-down releases most of this before RunProgram
// returns. reportWindowExists starts true, so a snapshot that never ran fails its check.
struct StartedState {
    bool moduleState = false;
    consolidation::ModuleState values;
    std::vector<std::string> fileTypes;
    std::string typeFields;
    bool quitInstalled = false;
    bool aboutInstalled = false;
    bool mainWindowVisible = false;
    bool reportWindowExists = true;
    std::string hostTargetCell;
};

StartedState Observe() {
    StartedState s;
    s.moduleState = consolidation::ModuleStateExists();
    s.values = consolidation::State();
    s.fileTypes = platform::RegisteredFileTypes();
    // The fields are joined with "|" so the registration compares as one string. An empty field
    // leaves two bars side by side.
    if (const platform::FileType* t = app::QuorvelLogFileType())
        s.typeFields = t->Name() + "|" + t->Extensions() + "|" + t->MacType() + "|" +
                       t->MacCreator() + "|" + t->MimeType() + "|" +
                       (t->Imported() ? "imported" : "") + "|" + t->ConformsTo();
    s.quitInstalled = app::GetAppObject().HasMenuHandler("FileQuit");
    s.aboutInstalled = app::GetAppObject().HasMenuHandler("AboutMenu");
    platform::Window* main = platform::FindWindow(app::QLConsolidatorForm::kFullClassName);
    s.mainWindowVisible = main && main->Visible();
    s.reportWindowExists = platform::FindWindow(app::ReportForm::kFullClassName) != nullptr;
    s.hostTargetCell = consolidation::Host().TargetCellText();
    return s;
}

// Fails the About box in place of showing it.
class FailingAboutBox : public platform::RecordingMessageSink {
  public:
    // Only the exact About text throws. Other messages, including the report of this failure, are
    // still recorded.
    void ShowMessage(const std::string& text) override {
        if (text == app::AboutText()) throw std::runtime_error("the About box failed");
        RecordingMessageSink::ShowMessage(text);
    }
};

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

  private slots:
    // The sink is one static object shared by every test, so it is cleared after each test.
    void cleanup() { test_support::Messages().Clear(); }

    // Shares one `started` snapshot between the two queued steps.
    void startUpOpensTheMainWindowAndShutDownReleasesEverything() {
        StartedState started;
        const int status =
            RunProgramWith({[&] { started = Observe(); }, [] { ChooseMenuItem("FileQuit"); }});
        QCOMPARE(status, 0);

        QVERIFY(started.moduleState);
        QCOMPARE(started.values.ReportFontSize, 14);
        QCOMPARE(started.values.DisplayType, 0);
        QCOMPARE(started.values.table.ColumnCnt, 0);
        QCOMPARE(started.values.SelectedCount, 0);
        QCOMPARE(started.fileTypes, std::vector<std::string>{"QuorvelLog"});
        QCOMPARE(started.typeFields, std::string("QuorvelLog|.qdx|TEXT|Qrvl||imported|"));
        QVERIFY(started.quitInstalled && started.aboutInstalled);
        QVERIFY(started.mainWindowVisible);
        QVERIFY(!started.reportWindowExists);
        QCOMPARE(started.hostTargetCell, std::string("A1"));  // read from the main window

        // These checks run after RunProgram has returned, so they test shut-down.
        QVERIFY(platform::RegisteredFileTypes().empty());
        QVERIFY(!consolidation::ModuleStateExists());
        QVERIFY(!app::QuorvelLogFileType());
        QCOMPARE(platform::FindWindow(app::QLConsolidatorForm::kFullClassName), nullptr);
    }

    void aboutBoxHasSixLinesWithCrLfAfterTheFirstFive() {
        QCOMPARE(app::AboutText(),
                 std::string("QuorvelConsolidator\r\n"
                             "     Version 2.00\r\n"
                             "Copyright (c) Quorvel\r\n"
                             "All rights reserved\r\n"
                             "Consolidates the QuorvelLogs saved by the recorder\r\n"
                             "into one table for text files, CSV files and spreadsheets"));
    }

    void menuHandlersShowAboutAndQuitReturningFalse() {
        bool aboutResult = true;
        bool quitResult = true;
        bool quittingAfterQuit = false;
        // About runs once from the menu and once directly, so its text is recorded twice. Both
        // handlers return false, and calling Quit directly sets the quitting flag at once.
        const int status = RunProgramWith({
            [] { ChooseMenuItem("AboutMenu"); },
            [&] { aboutResult = app::GetAppObject()._AboutMenu_Action(); },
            [&] {
                quitResult = app::GetAppObject()._FileQuit_Action();
                quittingAfterQuit = platform::Quitting();
            },
        });
        QCOMPARE(status, 0);
        QVERIFY(!aboutResult && !quitResult && quittingAfterQuit);
        const auto messages = test_support::Messages().Messages();
        QCOMPARE(std::count(messages.begin(), messages.end(), app::AboutText()), 2);
    }

    void closingTheMainWindowEndsTheProgram() {
        // If the close did not end the program, the watchdog would end it with 99.
        QCOMPARE(RunProgramWith({[] { app::QLConsolidatorFormInstance().close(); }}), 0);
    }

    void exceptionInAHandlerIsReportedAndShutDownStillRuns() {
        FailingAboutBox messages;
        platform::ScopedMessageSink scoped(&messages);
        bool laterHandlerRan = false;
        // Status 1 and the unset flag show that the exception ends the run before the next step.
        // Shut-down still releases the file type and the module state.
        const int status =
            RunProgramWith({[] { ChooseMenuItem("AboutMenu"); }, [&] { laterHandlerRan = true; }});
        QCOMPARE(status, 1);
        QVERIFY(!laterHandlerRan);
        QCOMPARE(messages.Messages().back(), std::string("the About box failed"));
        QVERIFY(platform::RegisteredFileTypes().empty());
        QVERIFY(!consolidation::ModuleStateExists());
    }
};

QC_TEST_MAIN(StartupTest)
#include "startup_test.moc"
