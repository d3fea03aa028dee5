// Process, the style control and Help of the main window, with real QuorvelLogs.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <limits>

#include "consolidation/grid.h"
#include "main_window_process.h"
#include "main_window_support.h"
#include "paints_within.h"
#include "platform/qt/folder_dialog.h"
#include "report_window.h"

using namespace test_support;

namespace {

constexpr int kQtyColumn = 2;
// The text export of QuorvelLog(10).
constexpr char kTextExport[] = "Item\tQty\t\nPens\t10\t\n";

app::QLConsolidatorForm& Main() {
    return app::QLConsolidatorFormInstance();
}

void ClickStyleSegment(int index) {
    Click(*Main().ctlConsolidationStyle().findChildren<QToolButton*>().at(index));
}

bool ReportWindowExists() {
    return platform::FindWindow(app::ReportForm::kFullClassName) != nullptr;
}

// A QuorvelLog of more rows than the report area shows at once.
std::string TallQuorvelLog() {
    std::string log =
        "T,QRVLOG,\"Sales\",\"Store\",1,100,0,0,SUMMARY,SUM,GRID,ZERO\r"
        "C,1,\"Qty\",5,1,0,F\r";
    for (int row = 1; row <= 100; ++row) log += "V,1," + std::to_string(row) + ",N,1\r";
    return log;
}

// A flash time short enough that a blink shows within a fraction of a second.
constexpr int kShortFlashTime = 60;
constexpr int kOneMinute = 60'000;

// The area's editing part, which Qt keeps in a child object: its caret's blink is its timer.
QObject& TextControl(QPlainTextEdit& area) {
    for (QObject* child : area.children())
        if (child->inherits("QWidgetTextControl")) return *child;
    qFatal("a text area without Qt's text control");
}

// How often, at most, the caret's timers wake the process.
int CaretTimerInterval(QPlainTextEdit& area) {
    int shortest = std::numeric_limits<int>::max();
    for (const auto& timer :
         QAbstractEventDispatcher::instance()->registeredTimers(&TextControl(area)))
        shortest = std::min(shortest, timer.interval);
    return shortest;
}

// As if each of the caret's timers went off now.
void FireCaretTimers(QPlainTextEdit& area) {
    QObject& control = TextControl(area);
    for (const auto& timer : QAbstractEventDispatcher::instance()->registeredTimers(&control)) {
        QTimerEvent fired(timer.timerId);
        QCoreApplication::sendEvent(&control, &fired);
    }
}

// Whether the area draws its caret now: drawn at no width, the caret's place looks otherwise.
bool CaretShows(QPlainTextEdit& area) {
    const QRect place = area.cursorRect().adjusted(-2, 0, 2, 0);
    const QImage shown = area.viewport()->grab(place).toImage();
    const int width = area.cursorWidth();
    area.setCursorWidth(0);
    const QImage hidden = area.viewport()->grab(place).toImage();
    area.setCursorWidth(width);
    return shown != hidden;
}

// The middle of the text from position first up to last, in the area's viewport.
QPoint MiddleOf(QPlainTextEdit& area, int first, int last) {
    QTextCursor cursor(area.document());
    cursor.setPosition(first);
    const QRect start = area.cursorRect(cursor);
    cursor.setPosition(last);
    return {(start.left() + area.cursorRect(cursor).left()) / 2, start.center().y()};
}

// As a mouse sends a double click: press, release, double click, release.
void DoubleClick(QWidget& widget, QPoint point) {
    QTest::mousePress(&widget, Qt::LeftButton, {}, point);
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, point);
    QTest::mouseDClick(&widget, Qt::LeftButton, {}, point);
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, point);
}

}  // namespace

class MainWindowProcessTest : public QObject {
    Q_OBJECT

    BoundWindowHost host_;

  private slots:
    void init() { StartAfresh(); }
    void cleanup() {
        StartAfresh();
        QGuiApplication::styleHints()->setCursorFlashTime(-1);  // the desktop's, as at start
    }

    void refusedPressChangesNothingButTheSelection_data() {
        QTest::addColumn<bool>("selectFirst");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("message");
        const QString noSets = "Note: No sets selected\n\nMust select one or more sets";
        QTest::newRow("nothing selected or highlighted") << false << 1 << noSets;
        QTest::newRow("nothing selected, and the wrong style") << false << 2 << noSets;
        QTest::newRow("names selected, but the wrong style")
            << true << 2
            << "Must change Consolidation Style to Consolidate\n"
               " (Spreadsheet and Tabular not yet available)";
    }
    void refusedPressChangesNothingButTheSelection() {
        QFETCH(bool, selectFirst);
        QFETCH(int, style);
        QFETCH(QString, message);
        DataFolder data;
        data.Write("north.qlg");
        OpenMainWindowOn(data.Text());
        if (selectFirst) {
            Click(Main().cmdSelectAll());
            Click(Main().cmdAdd());
        }
        if (style != app::STYLECONSOLIDATION) ClickStyleSegment(style);
        consolidation::State().SelectedCount = 7;
        Messages().Clear();

        Click(Main().cmdProcess());
        QCOMPARE(Messages().Messages(), std::vector<std::string>{message.toStdString()});
        QCOMPARE(consolidation::State().SelectedCount, 7);
        QVERIFY(!ReportWindowExists());
        QVERIFY(Main().Visible());
    }

    void highlightedNamesRunWhenNothingIsSelected() {
        DataFolder data;
        data.Write("north.qlg", QuorvelLog(10));
        data.Write("south.qlg", QuorvelLog(5));
        data.Write("west.qlg", QuorvelLog(100));
        OpenMainWindowOn(data.Text());
        Highlight(Main().lstAvailableQuorvelLogs(), {0, 1});

        Click(Main().cmdProcess());
        QCOMPARE(Messages().Messages(), std::vector<std::string>{});
        QCOMPARE(Rows(Main().lstSelectedQuorvelLogs()),
                 (std::vector<std::string>{"north.qlg", "south.qlg"}));
        QCOMPARE(HighlightedRows(Main().lstAvailableQuorvelLogs()), std::vector<int>{});
        const consolidation::ModuleState& state = consolidation::State();
        QCOMPARE(state.SelectedCount, 2);
        QCOMPARE(state.SelectedFiles[1], std::string("south.qlg"));
        QCOMPARE(consolidation::GetCellValue(1, kQtyColumn), 15.0);

        app::ReportForm& report = app::ReportFormInstance();
        QVERIFY(!Main().Visible());
        QVERIFY(report.Visible());
        QCOMPARE(report.Left(), 0);
    }

    // A failed run shows no report: its empty table exported would replace a good file.
    void failedRunIsReportedAndShowsNoReport_data() {
        QTest::addColumn<bool>("goodRunFirst");
        QTest::newRow("first press") << false;
        QTest::newRow("after a good run and Done") << true;
    }
    void failedRunIsReportedAndShowsNoReport() {
        QFETCH(bool, goodRunFirst);
        DataFolder data;
        data.Write("gone.qlg");
        data.Write("north.qlg", QuorvelLog(10));
        OpenMainWindowOn(data.Text());
        if (goodRunFirst) {
            Highlight(Main().lstAvailableQuorvelLogs(), {1});
            Click(Main().cmdProcess());
            Click(app::ReportFormInstance().cmdTextExport());
            QCOMPARE(ReadFile(data.Text() + "QuorvelConsolidation.txt"), std::string(kTextExport));
            Click(app::ReportFormInstance().cmdDone());
            QVERIFY(Main().Visible());
            Main().lstSelectedQuorvelLogs().DeleteAllRows();
        }
        const std::string exported = ReadFile(data.Text() + "QuorvelConsolidation.txt");
        Highlight(Main().lstAvailableQuorvelLogs(), {0});
        Click(Main().cmdAdd());
        Main().lstSelectedQuorvelLogs().SetSelected(0, true);
        QVERIFY(QFile::remove(QString::fromStdString(data.Text() + "gone.qlg")));
        Messages().Clear();

        Click(Main().cmdProcess());
        QCOMPARE(Messages().Messages(),
                 (std::vector<std::string>{"Error: Unable to open:\n" + data.Text() + "gone.qlg",
                                           "Note: Unable to process QuorvelLog\nSkipping gone.qlg",
                                           "PerformConsolidation failed"}));
        QVERIFY(Main().Visible());
        QCOMPARE(Rows(Main().lstSelectedQuorvelLogs()), std::vector<std::string>{"gone.qlg"});
        QCOMPARE(HighlightedRows(Main().lstSelectedQuorvelLogs()), std::vector<int>{0});
        QCOMPARE(ReportWindowExists(), goodRunFirst);
        if (!goodRunFirst) return;
        app::ReportForm& report = app::ReportFormInstance();
        QVERIFY(!report.Visible());

        // Were its buttons reached all the same, the earlier export stays.
        Messages().Clear();
        report.cmdTextExport().click();
        QCOMPARE(Messages().Messages(),
                 std::vector<std::string>{
                     "Nothing to export: the last Process consolidated no QuorvelLog"});
        QCOMPARE(ReadFile(data.Text() + "QuorvelConsolidation.txt"), exported);
    }

    // The path field's text is the folder even when typed without its final "/".
    void typedFolderIsAFolder() {
        DataFolder data;
        data.Write("north.qlg", QuorvelLog(10));
        const std::string typed = data.Text().substr(0, data.Text().size() - 1);
        OpenMainWindowOn("/");
        platform::TextField& path = Main().edtQuorvelLogPath();
        path.clear();
        QTest::keyClicks(&path, QString::fromStdString(typed));
        QCOMPARE(path.Text(), typed);
        Main().lstSelectedQuorvelLogs().AddRow("north.qlg");
        Messages().Clear();

        Click(Main().cmdProcess());
        QCOMPARE(Messages().Messages(), std::vector<std::string>{});
        QCOMPARE(consolidation::GetCellValue(1, kQtyColumn), 10.0);
        Click(app::ReportFormInstance().cmdTextExport());
        QCOMPARE(Messages().Messages(),
                 std::vector<std::string>{"Text file written to \nQuorvelConsolidation"});
        QCOMPARE(ReadFile(data.Text() + "QuorvelConsolidation.txt"), std::string(kTextExport));
        QCOMPARE(ReadFile(typed + "QuorvelConsolidation.txt"), std::string("(none)"));

        Click(app::ReportFormInstance().cmdDone());
        platform::ScriptedFolderChooser chooser;  // cancels
        platform::ScopedFolderChooser scoped(&chooser);
        Click(Main().cmdBrowse());
        QCOMPARE(chooser.shown.size(), std::size_t{1});
        QVERIFY(chooser.shown.front().InitialDirectory);
        QCOMPARE(chooser.shown.front().InitialDirectory->AbsolutePath(), data.Text());
        QCOMPARE(path.Text(), typed);
        QCOMPARE(consolidation::State().CurDir, std::string("/"));
    }

    // A key pressed again right after Process lands in the report, not on its Exit button.
    void reportGetsTheKeyboardFocus_data() {
        QTest::addColumn<bool>("afterDone");
        QTest::newRow("first Process") << false;
        QTest::newRow("Process after Done from the keyboard") << true;
    }
    void reportGetsTheKeyboardFocus() {
        QFETCH(bool, afterDone);
        DataFolder data;
        data.Write("north.qlg", QuorvelLog(10));
        OpenMainWindowOn(data.Text());
        Main().lstSelectedQuorvelLogs().AddRow("north.qlg");
        app::ReportForm* report = nullptr;
        if (afterDone) {
            Click(Main().cmdProcess());
            report = &app::ReportFormInstance();
            QVERIFY(QTest::qWaitForWindowActive(report));
            report->cmdDone().setFocus();
            QTest::keyClick(&report->cmdDone(), Qt::Key_Space);
            QVERIFY(QTest::qWaitForWindowActive(&Main()));
        }
        Main().cmdProcess().setFocus();
        QTest::keyClick(&Main().cmdProcess(), Qt::Key_Space);
        report = &app::ReportFormInstance();
        QVERIFY(QTest::qWaitForWindowActive(report));
        QTRY_COMPARE(QApplication::focusWidget(), &report->lstResults());

        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_PageDown, Qt::Key_Down})
            QTest::keyClick(QApplication::focusWidget(), key);
        QVERIFY(!platform::Quitting());
        QVERIFY(report->Visible());
        QCOMPARE(QApplication::focusWidget(), &report->lstResults());
        QCOMPARE(Messages().Messages(), std::vector<std::string>{});
    }

    // Each blink repainted the report's lines, a megabyte long at most: the open window kept
    // the process busy. The caret stays still, the area keeps the focus, scrolls and edits, and
    // the application's flash time is left to the desktop for every other field.
    void reportCaretStaysStill_data() {
        QTest::addColumn<QString>("then");
        QTest::newRow("right after Process") << "";
        QTest::newRow("report window activated again") << "activate";
        QTest::newRow("keys scroll and edit") << "keys";
    }
    void reportCaretStaysStill() {
        QFETCH(QString, then);
        QStyleHints& hints = *QGuiApplication::styleHints();
        hints.setCursorFlashTime(-1);  // asks the desktop each time
        DataFolder data;
        data.Write("tall.qlg", TallQuorvelLog());
        OpenMainWindowOn(data.Text());
        Main().lstSelectedQuorvelLogs().AddRow("tall.qlg");
        Click(Main().cmdProcess());
        app::ReportForm& report = app::ReportFormInstance();
        platform::TextArea& area = report.lstResults();
        QVERIFY(QTest::qWaitForWindowActive(&report));
        QTRY_COMPARE(QApplication::focusWidget(), &area);

        if (then == "activate") {
            QWidget other;
            other.show();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            report.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&report));
        } else if (then == "keys") {
            const std::string shown = area.Text();
            QTest::keyClick(&area, Qt::Key_PageDown);
            QTest::keyClick(&area, Qt::Key_Down);
            QVERIFY(area.verticalScrollBar()->value() > 0);
            QTest::keyClick(&area, Qt::Key_X);
            QCOMPARE(area.Text().size(), shown.size() + 1);
        }
        QCOMPARE(QApplication::focusWidget(), &area);
        QVERIFY(CaretTimerInterval(area) >= kOneMinute);

        // Still the desktop's: setting it again changes nothing.
        QSignalSpy flashTimeChanges(&hints, &QStyleHints::cursorFlashTimeChanged);
        hints.setCursorFlashTime(-1);
        QCOMPARE(flashTimeChanges.count(), 0);

        // Qt's text control restarts its blink whenever the flash time changes. Through 0, the
        // blink's id can go to another timer meanwhile, and the blink comes back under another.
        hints.setCursorFlashTime(kShortFlashTime);
        QCOMPARE(PaintsWithin(*area.viewport(), 5 * kShortFlashTime), 0);
        hints.setCursorFlashTime(0);
        QTimer other;
        other.start(kOneMinute);
        hints.setCursorFlashTime(kShortFlashTime);
        QCOMPARE(PaintsWithin(*area.viewport(), 5 * kShortFlashTime), 0);
        QVERIFY(CaretTimerInterval(area) >= kOneMinute);
        FireCaretTimers(area);  // as the blink, kept from waking the process, still does at last
        QVERIFY(CaretShows(area));

        // Only the report's caret: the main window's fields blink at the flash time.
        Click(report.cmdDone());
        QVERIFY(QTest::qWaitForWindowActive(&Main()));
        Main().edtQuorvelLogPath().setFocus();
        QVERIFY(PaintsWithin(Main().edtQuorvelLogPath(), 5 * kShortFlashTime) > 0);
        QCOMPARE(Messages().Messages(), std::vector<std::string>{});
    }

    // The blink is stilled, not the control's other timer: a double click selects a word and a
    // click right after it the line, but a click once the double-click time is over only moves
    // the caret. The other timer may take the id the blink leaves, when the flash time is turned
    // off, the window loses the focus or the control stops the blink while the area keeps the
    // focus (as it does when the area turns read-only), and runs beside the blink's restarts.
    void reportAreaSelectsAWordThenItsLine_data() {
        QTest::addColumn<QString>("then");
        QTest::newRow("as the desktop blinks") << "";
        QTest::newRow("flash time turned off") << "off";
        QTest::newRow("flash time changed twice after the double click") << "changed";
        QTest::newRow("another window active") << "other window";
        QTest::newRow("area turned read-only") << "read-only";
        QTest::newRow("area turned read-only, flash time changed after the double click")
            << "read-only changed";
    }
    void reportAreaSelectsAWordThenItsLine() {
        QFETCH(QString, then);
        QStyleHints& hints = *QGuiApplication::styleHints();
        const int doubleClickTime = QApplication::doubleClickInterval();
        DataFolder data;
        data.Write("north.qlg", QuorvelLog(10));
        OpenMainWindowOn(data.Text());
        Main().lstSelectedQuorvelLogs().AddRow("north.qlg");
        Click(Main().cmdProcess());
        platform::TextArea& area = app::ReportFormInstance().lstResults();
        QTRY_COMPARE(QApplication::focusWidget(), &area);
        QWidget other;
        if (then == "off") {
            hints.setCursorFlashTime(0);
        } else if (then == "other window") {
            other.show();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        } else if (then.startsWith("read-only")) {
            area.setReadOnly(true);
        }
        area.SetText("Pens and pencils\nrulers");
        QWidget& viewport = *area.viewport();
        const QPoint onAnd = MiddleOf(area, 5, 8);

        DoubleClick(viewport, onAnd);
        QCOMPARE(area.textCursor().selectedText(), QString("and"));
        QTest::mouseClick(&viewport, Qt::LeftButton, {}, onAnd);
        QCOMPARE(area.textCursor().selectedText(),
                 QString("Pens and pencils") + QChar::ParagraphSeparator);

        DoubleClick(viewport, onAnd);
        if (then.endsWith("changed")) {
            hints.setCursorFlashTime(kShortFlashTime);
            hints.setCursorFlashTime(4 * doubleClickTime);
        }
        QTest::qWait(2 * doubleClickTime);
        QTest::mouseClick(&viewport, Qt::LeftButton, {}, onAnd);
        QCOMPARE(area.textCursor().selectedText(), QString());
        QCOMPARE(area.textCursor().position(), area.cursorForPosition(onAnd).position());
        QCOMPARE(area.window()->focusWidget(), &area);
    }

    void atMostOneHundredNamesRun_data() {
        QTest::addColumn<int>("names");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("exactly 100") << 100 << QStringList();
        QTest::newRow("101") << 101
                             << QStringList{
                                    "Too many QuorvelLogs Selected101\n\n"
                                    "The maximum is 100\n(will process the first 100)"};
    }
    void atMostOneHundredNamesRun() {
        QFETCH(int, names);
        QFETCH(QStringList, messages);
        DataFolder data;
        for (int i = 0; i < names; ++i) data.Write(QString::asprintf("n%03d.qlg", i).toStdString());
        OpenMainWindowOn(data.Text());
        Click(Main().cmdSelectAll());
        Click(Main().cmdAdd());

        Click(Main().cmdProcess());
        QCOMPARE(Messages().Messages(), ToStrings(messages));
        const consolidation::ModuleState& state = consolidation::State();
        QCOMPARE(state.SelectedCount, 100);
        QCOMPARE(state.SelectedFiles[99], std::string("n099.qlg"));
        QCOMPARE(consolidation::GetCellValue(1, kQtyColumn), 100.0);
        QCOMPARE(Main().lstSelectedQuorvelLogs().RowCount(), names);
    }

    // A name is bytes: names that are not UTF-8 are shown with a replacement character, still
    // open, and Exit remembers the folder byte for byte.
    void namesThatAreNotUtf8OpenAndAreRemembered() {
        DataFolder root;
        const std::string folder = root.Text() + "dat\xE9/";
        WriteFile(folder + "lat\xE9n.qlg", QuorvelLog(7));
        WriteFile(folder + "north.qlg", QuorvelLog(10));
        OpenMainWindowOn(folder);
        QCOMPARE(Main().edtQuorvelLogPath().Text(), folder);
        platform::Listbox& available = Main().lstAvailableQuorvelLogs();
        QCOMPARE(Rows(available), (std::vector<std::string>{"lat\xE9n.qlg", "north.qlg"}));
        QCOMPARE(available.item(0)->text(), QString::fromUtf8("lat\uFFFDn.qlg"));

        Click(Main().cmdSelectAll());
        Click(Main().cmdAdd());
        Click(Main().cmdProcess());
        QCOMPARE(Messages().Messages(), std::vector<std::string>{});
        QCOMPARE(consolidation::State().SelectedFiles[0], std::string("lat\xE9n.qlg"));
        QCOMPARE(consolidation::GetCellValue(1, kQtyColumn), 17.0);

        Main().cmdExit().click();  // the main window is hidden behind the report now
        QCOMPARE(ReadFile(SettingsFilePath()), folder + "\n");
    }

    void onlyTheConsolidationStyleIsQuiet_data() {
        QTest::addColumn<int>("segment");
        QTest::addColumn<QStringList>("messages");
        const QStringList refused{
            "Consolidation Style\n\nOnly Consolidate Style is available at this time."};
        QTest::newRow("Spreadsheet") << 0 << refused;
        QTest::newRow("Consolidation") << 1 << QStringList();
        QTest::newRow("Tabular") << 2 << refused;
    }
    void onlyTheConsolidationStyleIsQuiet() {
        QFETCH(int, segment);
        QFETCH(QStringList, messages);
        Main();
        Messages().Clear();
        ClickStyleSegment(segment);
        QCOMPARE(Messages().Messages(), ToStrings(messages));
        QCOMPARE(app::ConsolidationStyle(), segment);  // the clicked segment stays selected
    }

    void helpTellsTheWayThrough() {
        Main();
        Messages().Clear();
        Click(Main().cmdHelp());
        QCOMPARE(Messages().Messages(),
                 std::vector<std::string>{"Use Browse to navigate to folder of QuorvelLogs.\n"
                                          "Then select from list of Available QuorvelLogs\n"
                                          "and click on Add button.\n\n"
                                          "Click on Process button to export results."});
    }
};

QC_TEST_MAIN(MainWindowProcessTest)
#include "main_window_process_test.moc"
