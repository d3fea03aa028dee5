// The report window's behaviour over a real run of one QuorvelLog: activation, the two views,
// the font limits, the three exports and their failures, Done with a second Process, Exit.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>

#include "../support/file_size_limit.h"
#include "consolidation/engine_host.h"
#include "consolidation/module_state.h"
#include "consolidation/run.h"
#include "main_window.h"
#include "main_window_support.h"
#include "platform/core/clipboard.h"
#include "report_window.h"
#include "test_main.h"
#include "window_engine_host.h"

using namespace platform;
using consolidation::State;
using test_support::Click;
using test_support::ReadFile;

namespace {

// run_sales_north.qlg: a text column, two numeric columns and the formula column C2*C3.
const char kValues[] =
    "  Item    Qty   Price   Total  \n"
    "  Pens     10   1.50    15.00  \n"
    "Paper, A4  3    4.25    12.75  \n";
const char kFormulas[] =
    "  Item    Qty   Price   Total  \n"
    "  Pens     10   1.50   =B2*C2  \n"
    "Paper, A4  3    4.25   =B3*C3  \n";
// run_sales_north.qlg and run_sales_south.qlg consolidated.
const char kBothValues[] =
    "  Item    Qty   Price   Total  \n"
    "  Pens     14   1.50    21.00  \n"
    "Paper, A4  4    4.25    17.00  \n";
const char kTextFile[] =
    "Item\tQty\tPrice\tTotal\t\n"
    "Pens\t10\t1.50\t15.00\t\n"
    "Paper, A4\t3\t4.25\t12.75\t\n";
const char kCsvFile[] =
    "Item,Qty,Price,Total,\n"
    "Pens,10,1.50,15.00,\n"
    "\"Paper, A4\",3,4.25,12.75,\n";

// Joins the two lines of a failure message with a line feed; the export failures put the path on
// the second line.
std::string Lf(const std::string& first, const std::string& second) {
    return first + "\n" + second;
}

// Notes what the export file holds at the moment each message is shown.
class FileAtMessageSink : public RecordingMessageSink {
  public:
    explicit FileAtMessageSink(std::string path) : path_(std::move(path)) {}
    // Reads the export file before passing the message on, so a test can check that the file was
    // already complete when the user was told it was written.
    void ShowMessage(const std::string& text) override {
        fileAtMessage = ReadFile(path_);
        RecordingMessageSink::ShowMessage(text);
    }
    // Holds what the file contained when the most recent message was shown.
    std::string fileAtMessage;

  private:
    std::string path_;
};

// Counts the report's renderings: each one hands the whole text to the report area.
class CountingHost : public app::WindowEngineHost {
  public:
    // Counts the call and then hands it to the base host, so the report still appears while it is
    // being counted.
    void ShowReport(std::string_view text, std::string_view font, int size) override {
        ++renderings;
        WindowEngineHost::ShowReport(text, font, size);
    }
    int renderings = 0;
};

// Returns the report form instance; a later test checks that a second Process reuses this same
// object.
app::ReportForm& Report() {
    return app::ReportFormInstance();
}
app::QLConsolidatorForm& Main() {
    return app::QLConsolidatorFormInstance();
}

// Looks the button up by its name, so data rows can name the button to press as a string.
void ClickReportButton(const QString& name) {
    Click(Report().ControlByName<PushButton>(name.toStdString()));
}

}  // namespace

// Each test runs with a fresh module state and temporary data folder, the counting host and the
// recording clipboard bound; cleanup puts back whatever was bound before.
class ReportWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> data_;
    // Bound as the engine host in init, so every rendering during a test goes through its counter.
    CountingHost host_;
    // Installed as the clipboard sink in init; the clipboard export's text and number of sets are
    // checked here, while the NUL test pastes through the system clipboard.
    RecordingClipboard clipboard_;
    // Whatever was bound before init, kept so cleanup can restore it.
    consolidation::EngineHost* previousHost_ = nullptr;
    ClipboardSink* previousClipboard_ = nullptr;

    QString DataPath(const QString& name) const { return data_->filePath(name); }
    std::string DataFile(const QString& name) const { return DataPath(name).toStdString(); }
    // Ends with a slash because callers append file names straight to it, as in base +
    // "QuorvelConsolidation".
    std::string Folder() const { return (data_->path() + "/").toStdString(); }
    std::vector<std::string> Messages() const { return test_support::Messages().Messages(); }

    // Puts a known marker line in place of an export, so a test can tell whether the export
    // replaced the file or left it alone.
    void WriteEarlierExport(const QString& name) {
        QFile earlier(DataPath(name));
        QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier\n") > 0);
    }

    void CopyFixture(const QString& name) {
        // Fixtures are copied from the folder in QC_FIXTURES into the temporary folder, so a run
        // can never change the originals.
        QVERIFY(QFile::copy(qEnvironmentVariable("QC_FIXTURES") + "/" + name, DataPath(name)));
    }

    // Sets the log folder and the one selected file straight into the state, not through the main
    // window's lists, and then consolidates.
    void ConsolidateFixture() {
        CopyFixture("run_sales_north.qlg");
        Main().edtQuorvelLogPath().SetText(Folder());
        State().SelectedFiles[0] = "run_sales_north.qlg";
        State().SelectedCount = 1;
        QVERIFY(consolidation::PerformConsolidation());
    }

    // The state after a successful Process of the fixture: the main window hidden, the report
    // shown and active.
    void RunFixture() {
        // Leaves the report showing and active with the values view, and clears the messages so
        // each test sees only its own.
        ConsolidateFixture();
        Main().Hide();
        Report().Show();
        QVERIFY(QTest::qWaitForWindowActive(&Report()));
        QTRY_COMPARE(Report().lstResults().Text(), std::string(kValues));
        test_support::Messages().Clear();
    }

    // The report window becomes active again after the main window was.
    void Reactivate() {
        // The main window has to become active first, so that activating the report again is a
        // real change of activation.
        Main().Show();
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
        Report().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Report()));
        // The report's activation hides the main window, so this waits until that handler has run.
        QTRY_VERIFY(!Main().Visible());  // the activation has run
    }

    // Done then Process through the main window, with its selected list reset to the one fixture.
    void ProcessAgain() {
        Click(Report().cmdDone());
        Listbox& selected = Main().lstSelectedQuorvelLogs();
        selected.DeleteAllRows();
        selected.AddRow("run_sales_north.qlg");
        Click(Main().cmdProcess());
        // Waits because the report stays empty until the new run has been rendered.
        QTRY_COMPARE(Report().lstResults().Text(), std::string(kValues));  // emptied until then
    }

    // Two action names are special, "activation" and "Process"; any other is taken as the name of
    // a report button.
    void Act(const QString& action) {
        if (action == "activation")
            Reactivate();
        else if (action == "Process")
            ProcessAgain();
        else
            ClickReportButton(action);
    }

  private slots:
    // The module state is created before the host is bound; clipboard_ is reset in place after
    // installing, so the installed pointer stays valid while its counts start at zero.
    void init() {
        data_ = std::make_unique<QTemporaryDir>();
        QVERIFY(data_->isValid());
        consolidation::CreateModuleState();
        previousHost_ = consolidation::BindEngineHost(&host_);
        previousClipboard_ = InstallClipboardSink(&clipboard_);
        clipboard_ = RecordingClipboard();
    }

    // Shuts the runtime down first, then undoes init in reverse order before the module state is
    // released.
    void cleanup() {
        ShutDownRuntime();
        InstallClipboardSink(previousClipboard_);
        consolidation::BindEngineHost(previousHost_);
        consolidation::ReleaseModuleState();
        test_support::Messages().Clear();
    }

    void activationRebuildsTheReportAndHidesTheMainWindow() {
        ConsolidateFixture();
        // Set after consolidating, as a view choice left from an earlier run; the activation must
        // render the formulas view.
        State().DisplayType = consolidation::kDisplayFormulas;  // kept from an earlier run

        app::ReportForm& report = Report();
        QVERIFY(QTest::qWaitForWindowActive(&report));
        TextArea& results = report.lstResults();
        QTRY_COMPARE(results.Text(), std::string(kFormulas));
        QVERIFY(!Main().Visible());
        QCOMPARE(results.TextFont(), std::string("Courier"));
        QCOMPARE(results.TextSize(), 14);
        QVERIFY(report.cmdShowValues().Visible() && report.cmdShowFormulas().Visible());

        // The user edits the text and moves the window, then comes back to it.
        results.SetText("edited");
        report.move(300, report.y());
        Main().Show();
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
        report.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&report));
        QTRY_COMPARE(results.Text(), std::string(kFormulas));
        QCOMPARE(report.Left(), 0);
        QVERIFY(!Main().Visible());
        QCOMPARE(State().DisplayType, consolidation::kDisplayFormulas);
    }

    // Exports and pressing the view already shown render nothing, while a change of view, font
    // size or run renders once; typing into the area makes the next activation, CSV export or
    // clipboard copy render once to put the report text back.
    void reportIsRenderedAgainOnlyWhenWhatItShowsChanged_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("typedInto");
        QTest::addColumn<int>("renderings");
        QTest::addColumn<QString>("screen");
        QTest::newRow("activation") << "activation" << false << 0 << kValues;
        QTest::newRow("text export") << "cmdTextExport" << false << 0 << kValues;
        QTest::newRow("CSV export") << "cmdCSVExport" << false << 0 << kValues;
        QTest::newRow("clipboard") << "cmdClipboardCopy" << false << 0 << kValues;
        QTest::newRow("the view already shown") << "cmdShowValues" << false << 0 << kValues;
        QTest::newRow("the other view") << "cmdShowFormulas" << false << 1 << kFormulas;
        QTest::newRow("larger font") << "cmdLargerFont" << false << 1 << kValues;
        QTest::newRow("smaller font") << "ctlSmallerFont" << false << 1 << kValues;
        QTest::newRow("a new run") << "Process" << false << 1 << kValues;
        QTest::newRow("activation after typing") << "activation" << true << 1 << kValues;
        QTest::newRow("CSV export after typing") << "cmdCSVExport" << true << 1 << kValues;
        QTest::newRow("clipboard after typing") << "cmdClipboardCopy" << true << 1 << kValues;
    }
    void reportIsRenderedAgainOnlyWhenWhatItShowsChanged() {
        QFETCH(QString, action);
        QFETCH(bool, typedInto);
        QFETCH(int, renderings);
        QFETCH(QString, screen);
        RunFixture();
        TextArea& results = Report().lstResults();
        // The cursor is moved to the end first, so the last check shows that every action, whether
        // it rendered or not, leaves the cursor at the start.
        results.moveCursor(QTextCursor::End);
        if (typedInto) {
            QTest::keyClicks(&results, "x");
            QCOMPARE(results.Text(), kValues + std::string("x"));
        }
        // Reset after RunFixture and the typing, so only the renderings caused by the action are
        // counted.
        host_.renderings = 0;

        Act(action);
        QCOMPARE(host_.renderings, renderings);
        QCOMPARE(results.Text(), screen.toStdString());
        QCOMPARE(results.textCursor().position(), 0);  // shown from its start, as when set
    }

    // Both view buttons stay visible in either view, and the state's DisplayType follows the last
    // button pressed.
    void viewButtonsSwitchTheFormulaColumn() {
        RunFixture();
        app::ReportForm& report = Report();
        Click(report.cmdShowFormulas());
        QCOMPARE(report.lstResults().Text(), std::string(kFormulas));
        QCOMPARE(State().DisplayType, consolidation::kDisplayFormulas);
        QVERIFY(report.cmdShowValues().Visible() && report.cmdShowFormulas().Visible());

        Click(report.cmdShowValues());
        QCOMPARE(report.lstResults().Text(), std::string(kValues));
        QCOMPARE(State().DisplayType, consolidation::kDisplayValues);
        QVERIFY(report.cmdShowValues().Visible() && report.cmdShowFormulas().Visible());
        QVERIFY(Messages().empty());
    }

    // Both limits are reached from the starting size 14: 14 + 59 = 73 and 14 − 8 = 6.
    void fontButtonsStopAtTheirLimits_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("limit");
        QTest::newRow("larger reaches 73") << "cmdLargerFont" << 59 << 73;
        QTest::newRow("smaller reaches 6") << "ctlSmallerFont" << 8 << 6;
    }
    void fontButtonsStopAtTheirLimits() {
        QFETCH(QString, button);
        QFETCH(int, presses);
        QFETCH(int, limit);
        RunFixture();
        app::ReportForm& report = Report();
        TextArea& results = report.lstResults();
        // A limit above the starting 14 means the button grows the font by one per press,
        // otherwise it shrinks it.
        const int step = limit > 14 ? 1 : -1;
        // Goes one press past the limit; for the smaller button, press 8 gives 14 − 8 = 6, and
        // press 9 stays at 6 and gives the first beep.
        for (int press = 1; press <= presses + 1; ++press) {
            // The text is edited before every press, so each check shows that every press rebuilds
            // the report, even the one that only beeps.
            results.SetText("edited");
            ClickReportButton(button);
            const int expected = press <= presses ? 14 + press * step : limit;
            QCOMPARE(State().ReportFontSize, expected);
            QCOMPARE(results.TextSize(), expected);
            QCOMPARE(results.Text(), std::string(kValues));  // rebuilt, beep or not
            QCOMPARE(test_support::Messages().Beeps(), press <= presses ? 0 : 1);
        }
        QVERIFY(Messages().empty());
    }

    // The name typed is "Results.TXT", yet the files are written with lower-case extensions; the
    // text message puts a line break before the name and the CSV message does not.
    void exportsWriteTheirFileAndSaySo_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("text") << "cmdTextExport"
                              << "Results.txt" << QString(kTextFile)
                              << "Text file written to \nResults.TXT";
        QTest::newRow("csv") << "cmdCSVExport"
                             << "Results.csv" << QString(kCsvFile)
                             << "CSV file written to Results.TXT";
    }
    void exportsWriteTheirFileAndSaySo() {
        QFETCH(QString, button);
        QFETCH(QString, file);
        QFETCH(QString, content);
        QFETCH(QString, message);
        RunFixture();
        // The main window's new file name field gives the name that the export uses.
        Main().txtNewFileName().SetText("Results.TXT");
        WriteEarlierExport(file);  // which the export replaces

        // The sink is installed only around the click, so only the export's own message is
        // recorded.
        FileAtMessageSink sink(DataFile(file));
        ScopedMessageSink installed(&sink);
        ClickReportButton(button);
        QCOMPARE(sink.Messages(), std::vector<std::string>{message.toStdString()});
        QCOMPARE(sink.fileAtMessage, content.toStdString());  // complete before said written
        QCOMPARE(ReadFile(DataFile(file)), content.toStdString());
        QCOMPARE(Report().lstResults().Text(), std::string(kValues));
        // The folder holds just the export and the log: no temporary or extra file is left behind.
        QCOMPARE(QDir(data_->path()).entryList(QDir::Files),
                 (QStringList{file, "run_sales_north.qlg"}));
    }

    void clipboardExportSetsTheClipboardAndBeeps() {
        RunFixture();
        Report().lstResults().SetText("edited");
        // The area was edited first, so the last check shows that the copy rebuilds the report.
        Click(Report().cmdClipboardCopy());
        QCOMPARE(clipboard_.sets, 1);
        // The clipboard gets the same tab-separated text as the text export; the copy says nothing
        // and only beeps.
        QCOMPARE(clipboard_.text, std::string(kTextFile));
        QCOMPARE(test_support::Messages().Beeps(), 1);
        QVERIFY(Messages().empty());
        QCOMPARE(Report().lstResults().Text(), std::string(kValues));
    }

    // A missing folder gives one message; a folder standing in the export file's place gives an
    // opening failure first and then the same writing message.
    void exportsWithoutAFile_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("ioError");
        QTest::newRow("text, folder missing") << "cmdTextExport"
                                              << "/no/such/folder/"
                                              << "text" << false;
        QTest::newRow("csv, folder missing") << "cmdCSVExport"
                                             << "/no/such/folder/"
                                             << "CSV" << false;
        QTest::newRow("text, a folder in the file's place") << "cmdTextExport"
                                                            << ""
                                                            << "text" << true;
        QTest::newRow("csv, a folder in the file's place") << "cmdCSVExport"
                                                           << ""
                                                           << "CSV" << true;
    }
    void exportsWithoutAFile() {
        QFETCH(QString, button);
        QFETCH(QString, folder);
        QFETCH(QString, kind);
        QFETCH(bool, ioError);
        RunFixture();
        // An empty folder column stands for the test's own temporary folder.
        const std::string base = folder.isEmpty() ? Folder() : folder.toStdString();
        // The expected path is the base folder plus QuorvelConsolidation and the kind's extension.
        const std::string path = base + "QuorvelConsolidation" + (kind == "text" ? ".txt" : ".csv");
        // Makes the export path a folder, so opening it as a file fails.
        if (ioError) QVERIFY(QDir().mkdir(QString::fromStdString(path)));
        // The log path field gives the folder that the export is written to.
        Main().edtQuorvelLogPath().SetText(base);

        ClickReportButton(button);
        std::vector<std::string> expected;
        if (ioError)
            expected.push_back(Lf("Failed opening Quorvel Consolidation output file ", path));
        expected.push_back(
            Lf("There is a problem writing " + kind.toStdString() + " file to:", path));
        QCOMPARE(Messages(), expected);
        QCOMPARE(Report().lstResults().Text(), std::string(kValues));  // rebuilt at once
    }

    void exportThatFailsWhileWritingKeepsTheEarlierFile_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        QTest::newRow("text") << "cmdTextExport"
                              << "QuorvelConsolidation.txt"
                              << "text";
        QTest::newRow("csv") << "cmdCSVExport"
                             << "QuorvelConsolidation.csv"
                             << "CSV";
    }
    void exportThatFailsWhileWritingKeepsTheEarlierFile() {
        QFETCH(QString, button);
        QFETCH(QString, file);
        QFETCH(QString, kind);
        RunFixture();
        WriteEarlierExport(file);
        {
            // The limit of 16 bytes makes the write fail part-way; it is scoped to the click, so
            // the checks after it run without it.
            qc_test::ScopedFileSizeLimit limit(16);
            ClickReportButton(button);
        }
        QCOMPARE(Messages(), std::vector<std::string>{Lf(
                                 "There is a problem writing " + kind.toStdString() + " file to:",
                                 DataFile(file))});
        // The earlier file is kept whole, and the listing below shows that no partial file was
        // left next to it.
        QCOMPARE(ReadFile(DataFile(file)), std::string("earlier\n"));
        QCOMPARE(QDir(data_->path()).entryList(QDir::Files),
                 (QStringList{file, "run_sales_north.qlg"}));
    }

    // The system would cut the path at the NUL and write over the input log.
    void aPastedNameWithANulByteWritesNothing_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("extension");
        QTest::newRow("text") << "cmdTextExport"
                              << "text"
                              << ".txt";
        QTest::newRow("csv") << "cmdCSVExport"
                             << "CSV"
                             << ".csv";
    }
    void aPastedNameWithANulByteWritesNothing() {
        QFETCH(QString, button);
        QFETCH(QString, kind);
        QFETCH(QString, extension);
        RunFixture();
        const std::string log = ReadFile(DataFile("run_sales_north.qlg"));
        // A name with a NUL byte in the middle, followed by "x".
        const QString pasted = QString("run_sales_north.qlg") + QChar(0) + "x";
        QGuiApplication::clipboard()->setText(pasted);
        TextField& name = Main().txtNewFileName();
        name.SetText("");
        name.setFocus();
        // Pasted with Ctrl+V, so the NUL reaches the field the way a user's paste would; the next
        // check confirms that the field holds it.
        QTest::keyClick(&name, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(name.Text(), pasted.toStdString());

        ClickReportButton(button);
        // The path named in the message keeps the whole pasted name, NUL included, followed by the
        // extension.
        const std::string path = DataFile(pasted + extension);
        QCOMPARE(Messages(),
                 std::vector<std::string>{
                     Lf("There is a problem writing " + kind.toStdString() + " file to:", path)});
        QCOMPARE(ReadFile(DataFile("run_sales_north.qlg")), log);
        // Hidden files are listed too, so not even a hidden temporary file was made; the log
        // itself is unchanged.
        QCOMPARE(QDir(data_->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"run_sales_north.qlg"});
    }

    void doneLeadsBackAndASecondProcessShowsTheNewRun() {
        RunFixture();
        app::ReportForm& report = Report();
        Click(report.cmdDone());
        QVERIFY(!report.Visible());
        QVERIFY(Main().Visible());

        CopyFixture("run_sales_south.qlg");
        Listbox& selected = Main().lstSelectedQuorvelLogs();
        selected.DeleteAllRows();
        selected.AddRow("run_sales_north.qlg");
        selected.AddRow("run_sales_south.qlg");
        Click(Main().cmdProcess());
        // The second Process reuses the same report object, and the waits cover the report being
        // shown again and rendered.
        QCOMPARE(&Report(), &report);
        QTRY_VERIFY(report.Visible());
        // The sum of both logs: Qty 10 + 4 = 14 and 3 + 1 = 4, with Totals 21.00 and 17.00.
        QTRY_COMPARE(report.lstResults().Text(), std::string(kBothValues));
        QVERIFY(!Main().Visible());
        QVERIFY(Messages().empty());
    }

    void exitSavesTheDataFolderClosingDoesNot_data() {
        QTest::addColumn<bool>("exit");
        QTest::newRow("Exit") << true;
        QTest::newRow("close box") << false;
    }
    void exitSavesTheDataFolderClosingDoesNot() {
        QFETCH(bool, exit);
        RunFixture();
        const std::string settings = test_support::SettingsFilePath();
        // The settings file is removed first, so what is read afterwards shows whether anything
        // was written.
        QFile::remove(QString::fromStdString(settings));
        // Set straight into the state, so the saved line can only have come from the Exit.
        State().CurDir = "/data/logs/";
        if (exit)
            Click(Report().cmdExit());
        else
            QVERIFY(Report().close());
        QVERIFY(Quitting());
        // Exit writes the folder with a line feed; after closing, the expected "(none)" means that
        // nothing was written.
        QCOMPARE(ReadFile(settings), std::string(exit ? "/data/logs/\n" : "(none)"));
        QVERIFY(Messages().empty());
    }

    void helpShowsItsText() {
        RunFixture();
        Click(Report().cmdHelp());
        // The help is shown as one message with blank lines between its paragraphs.
        QCOMPARE(Messages(),
                 std::vector<std::string>{"Choose Consolidation Output Type\n"
                                          "\n"
                                          "Select Text File Export to create editable text file\n"
                                          "\n"
                                          "Select CSV Export to create comma delimited file\n"
                                          "to open in spreadsheet\n"
                                          "\n"
                                          "Select Copy to Clipboard to put text on clipboard\n"
                                          "to paste into spreadsheet\n"
                                          "\n"
                                          "Click on Done when finished"});
    }
};

QC_TEST_MAIN(ReportWindowTest)
#include "report_window_test.moc"
