// Both windows: properties, the control tables, handler wiring, focus order, the style control,
// the single-instance accessors, closing, and the engine's view of the windows.
#include <QAction>
#include <QFontInfo>
#include <QMenuBar>
#include <QSignalSpy>
#include <QToolButton>

#include "main_window.h"
#include "main_window_support.h"
#include "report_window.h"
#include "test_main.h"
#include "window_engine_host.h"

using namespace platform;

namespace {

// Notes every handler call as "handler(control)", and what the accessor gives during Open.
template <class Base>
class Recording : public Base {
  public:
    // Holds each handler call in the order it happened, as "handler(control name)". The click
    // tests compare the whole list, so one click must add exactly one entry.
    std::vector<std::string> calls;
    // Set by the overridden Open and Activate to what the single-instance accessor returned at
    // that moment. It stays null if the event never ran.
    Window* foundDuringOpen = nullptr;
    Window* foundDuringActivate = nullptr;

    // The control's Qt object name goes in the parentheses, so a handler wired to the wrong
    // control shows up as a mismatched name.
    void Note(const char* handler, const QWidget& control) {
        calls.push_back(std::string(handler) + "(" + control.objectName().toStdString() + ")");
    }
};

// Replaces every main-window handler with a recorder, so clicks in these tests never run the real
// actions.
class RecordingMainWindow : public Recording<app::QLConsolidatorForm> {
  public:
    void cmdProcess_Action(PushButton& b) override { Note("cmdProcess_Action", b); }
    void cmdExit_Action(PushButton& b) override { Note("cmdExit_Action", b); }
    void cmdBrowse_Action(PushButton& b) override { Note("cmdBrowse_Action", b); }
    void cmdAdd_Action(PushButton& b) override { Note("cmdAdd_Action", b); }
    void cmdRemoveAll_Action(PushButton& b) override { Note("cmdRemoveAll_Action", b); }
    void cmdRemove_Action(PushButton& b) override { Note("cmdRemove_Action", b); }
    void cmdHelp_Action(PushButton& b) override { Note("cmdHelp_Action", b); }
    void cmdSelectAll_Action(PushButton& b) override { Note("cmdSelectAll_Action", b); }
    // The selected segment index is folded into the recorded name, giving entries such as
    // "ctlConsolidationStyle_Action 2(ctlConsolidationStyle)".
    void ctlConsolidationStyle_Action(SegmentedControl& c, std::int32_t index) override {
        Note(("ctlConsolidationStyle_Action " + std::to_string(index)).c_str(), c);
    }
    // Runs the base Open first, so the window is fully set up before the accessor is asked. The
    // accessor must then hand back this same object.
    void Event_Open() override {
        QLConsolidatorForm::Event_Open();
        foundDuringOpen = &app::QLConsolidatorFormInstance();
    }
};

// Records the report window's handlers the same way. Its Activate does not call the base and only
// notes what the accessor returns.
class RecordingReportWindow : public Recording<app::ReportForm> {
  public:
    void cmdExit_Action(PushButton& b) override { Note("cmdExit_Action", b); }
    void cmdHelp_Action(PushButton& b) override { Note("cmdHelp_Action", b); }
    void cmdDone_Action(PushButton& b) override { Note("cmdDone_Action", b); }
    void cmdCSVExport_Action(PushButton& b) override { Note("cmdCSVExport_Action", b); }
    void cmdClipboardCopy_Action(PushButton& b) override { Note("cmdClipboardCopy_Action", b); }
    void cmdShowValues_Action(PushButton& b) override { Note("cmdShowValues_Action", b); }
    void cmdShowFormulas_Action(PushButton& b) override { Note("cmdShowFormulas_Action", b); }
    void cmdTextExport_Action(PushButton& b) override { Note("cmdTextExport_Action", b); }
    void cmdLargerFont_Action(PushButton& b) override { Note("cmdLargerFont_Action", b); }
    void ctlSmallerFont_Action(PushButton& b) override { Note("ctlSmallerFont_Action", b); }
    void Event_Open() override {
        ReportForm::Event_Open();
        foundDuringOpen = &app::ReportFormInstance();
    }
    void Event_Activate() override { foundDuringActivate = &app::ReportFormInstance(); }
};

// Asks WindowInstance for the window registered under the base form's full class name, typed as
// the recording subclass.
RecordingMainWindow& MainWindow() {
    return WindowInstance<RecordingMainWindow>(app::QLConsolidatorForm::kFullClassName);
}
RecordingReportWindow& ReportWindow() {
    return WindowInstance<RecordingReportWindow>(app::ReportForm::kFullClassName);
}
// Any name other than "main" gives the report window, so the data rows use only "main" and
// "report".
Window& WindowNamed(const QString& which) {
    if (which == "main") return MainWindow();
    return ReportWindow();
}
std::vector<std::string>& CallsOf(const QString& which) {
    return which == "main" ? MainWindow().calls : ReportWindow().calls;
}

// One expected control of a window. Each field is compared with the live widget by the helper of
// the matching name below.
struct ControlRow {
    const char* name;
    const char* kind;
    const char* caption;
    QRect geometry;
    int textSize;      // 0: the platform's default size
    const char* look;  // words: bold centred multiline transparent required, or a font family
};

const char kNotice[] = "Copyright (c) Quorvel. All rights reserved.";
const char kHover[] = "hover over upper edge and tap on green button to adjust screen size";
const char kResize[] =
    "Resize at right edge of screen to make minimize and -->> maximize buttons appear";

// clang-format off
const ControlRow kMainControls[] = {
    {"cmdProcess", "PushButton", "Process", {444, 404, 100, 40}, 12, ""},
    {"cmdExit", "PushButton", "Exit", {444, 494, 100, 40}, 12, ""},
    {"Version", "Label", "Version 2.01", {444, 42, 106, 15}, 12, "bold centred"},
    {"CopyrightVersion", "Label", kNotice, {358, 544, 299, 15}, 10, ""},
    {"QuorvelConsolidatorTitle", "Label", "QuorvelConsolidator", {366, 4, 263, 30}, 20,
     "bold centred"},
    {"StaticText3", "Label", "Enter Folder/Directory Path Where QuorvelLog Files are Stored:",
     {39, 108, 388, 25}, 12, ""},
    {"lblAvailableQuorvelLogs", "Label", "Available QuorvelLogs:", {37, 230, 135, 15}, 12, ""},
    {"lstAvailableQuorvelLogs", "Listbox", "", {35, 257, 380, 277}, 12, "required"},
    {"StaticText1", "Label", "Locate QuorvelLog Files using Browse Button -->", {39, 69, 274, 19},
     12, "multiline"},
    {"edtQuorvelLogPath", "TextField", "", {37, 135, 904, 30}, 14, ""},
    {"cmdBrowse", "PushButton", "Browse ...", {310, 58, 83, 39}, 12, ""},
    {"txtNewFileName", "TextField", "QuorvelConsolidation", {166, 184, 312, 22}, 12, ""},
    {"lblSelectedQuorvelLogs", "Label", "Selected QuorvelLogs:", {576, 230, 134, 15}, 12, ""},
    {"StaticText2", "Label", "or", {129, 93, 22, 13}, 12, ""},
    {"cmdAdd", "PushButton", "Add ->", {444, 260, 100, 40}, 12, ""},
    {"cmdRemoveAll", "PushButton", "Remove All ->", {444, 352, 100, 40}, 12, ""},
    {"cmdRemove", "PushButton", "Remove ->", {444, 306, 100, 40}, 12, ""},
    {"cmdHelp", "PushButton", "Help", {444, 449, 100, 40}, 12, ""},
    {"cmdSelectAll", "PushButton", "Select All", {228, 225, 100, 29}, 12, ""},
    {"ctlConsolidationStyle", "SegmentedControl", "Spreadsheet|Consolidation|Tabular",
     {603, 78, 266, 24}, 0, ""},
    {"lblConsolidationStyle", "Label", "Consolidation Style:", {603, 51, 272, 15}, 12, "centred"},
    {"Version1", "Label", "Output Specs", {681, 31, 106, 15}, 12, "bold centred"},
    {"chkClearAllCells", "CheckBox", "Clear All Cells", {764, 110, 110, 20}, 0, ""},
    {"Label1", "Label", "Insert at Cell:", {636, 112, 50, 19}, 12, "multiline"},
    {"txtInsertAtCell", "TextField", "A1", {700, 108, 31, 22}, 0, ""},
    {"lstSelectedQuorvelLogs", "Listbox", "", {574, 257, 380, 277}, 12, ""},
    {"lblHoverOverEdge", "Label", kHover, {25, -4, 151, 52}, 0, "multiline transparent"},
    {"StaticText4", "Label", "Consolidation Name:", {39, 188, 116, 18}, 12, "multiline"},
    {"lblResizeForMaxMinButtons", "Label", kResize, {803, 3, 223, 43}, 0,
     "multiline transparent Courier New"},
};

// The rows of both tables are in creation order, which controlsInCreationOrder checks against
// ControlNames. The geometry is relative to the window's content widget.
const ControlRow kReportControls[] = {
    {"cmdExit", "PushButton", "Exit", {719, 506, 61, 40}, 12, ""},
    {"QuorvelConsolidatorTitle", "Label", "Consolidation Preview", {229, 9, 366, 30}, 20,
     "bold centred"},
    {"cmdHelp", "PushButton", "Help", {787, 506, 61, 40}, 12, ""},
    {"lstResults", "TextArea", "", {10, 51, 1474, 411}, 0, ""},
    {"cmdDone", "PushButton", "Done", {10, 506, 141, 40}, 12, ""},
    {"cmdCSVExport", "PushButton", "CSV Export", {366, 506, 141, 40}, 12, ""},
    {"cmdClipboardCopy", "PushButton", "Copy to Clipboard", {545, 506, 141, 40}, 12, ""},
    {"cmdShowValues", "PushButton", "Show Values", {100, 464, 141, 40}, 12, ""},
    {"cmdShowFormulas", "PushButton", "Show Formulas", {239, 464, 141, 40}, 12, ""},
    {"lblHoverOverEdge", "Label", kHover, {5, 0, 150, 48}, 0, "multiline transparent"},
    {"cmdTextExport", "PushButton", "Text File Export", {189, 506, 141, 40}, 12, ""},
    {"cmdLargerFont", "PushButton", "Larger Font", {605, 484, 141, 40}, 12, ""},
    {"ctlSmallerFont", "PushButton", "Smaller Font", {466, 464, 141, 40}, 12, ""},
    {"lblResizeForMaxMinButtons", "Label", kResize, {816, 3, 158, 48}, 0,
     "multiline transparent"},
    {"CopyrightVersion", "Label", kNotice, {265, 546, 306, 15}, 10, ""},
};
// clang-format on

template <std::size_t N>
QStringList NamesOf(const ControlRow (&rows)[N]) {
    // Collects the names in array order. The array is taken by reference, so N comes from the
    // table itself.
    QStringList names;
    for (const ControlRow& row : rows) names << row.name;
    return names;
}

// Converts the control names to a QStringList, so QCOMPARE can print both lists when they differ.
QStringList ToList(const std::vector<std::string>& names) {
    QStringList list;
    for (const std::string& name : names) list << QString::fromStdString(name);
    return list;
}

// The first platform type the widget casts to wins. A widget of none of these types gives
// "unknown", which no table row expects.
QString KindOf(QWidget* w) {
    if (dynamic_cast<PushButton*>(w)) return "PushButton";
    if (dynamic_cast<Label*>(w)) return "Label";
    if (dynamic_cast<TextField*>(w)) return "TextField";
    if (dynamic_cast<TextArea*>(w)) return "TextArea";
    if (dynamic_cast<Listbox*>(w)) return "Listbox";
    if (dynamic_cast<CheckBox*>(w)) return "CheckBox";
    if (dynamic_cast<SegmentedControl*>(w)) return "SegmentedControl";
    return "unknown";
}

// Reads the caption through the Qt base class of each control. A list gives "rows" when it has any
// row, which the empty list captions in the tables rule out. Any other widget is read as a
// segmented control: its tool-button titles joined with "|", as in
// "Spreadsheet|Consolidation|Tabular".
QString CaptionOf(QWidget* w) {
    if (auto* c = dynamic_cast<QAbstractButton*>(w)) return c->text();
    if (auto* c = dynamic_cast<QLabel*>(w)) return c->text();
    if (auto* c = dynamic_cast<QLineEdit*>(w)) return c->text();
    if (auto* c = dynamic_cast<QPlainTextEdit*>(w)) return c->toPlainText();
    if (auto* c = dynamic_cast<QListWidget*>(w)) return c->count() ? "rows" : "";
    QStringList titles;
    for (auto* segment : w->findChildren<QToolButton*>()) titles << segment->text();
    return titles.join('|');
}

// The design size of the control's font: 0 when it keeps the platform's default size.
int TextSizeOf(QWidget* w) {
    // A font set in pixels returns its pixel size; this is how the rows' 10, 12, 14 and 20 are
    // read back. A font without a pixel size counts as default (0) only when its point size equals
    // the application font's. Anything else gives -1, which no row expects.
    if (w->font().pixelSize() > 0) return w->font().pixelSize();
    return w->font().pointSizeF() == QApplication::font().pointSizeF() ? 0 : -1;
}

// Builds the words in a fixed order, so each row must list them in this order: bold, centred,
// multiline, transparent, required, then the family. A label that does not auto-fill its
// background counts as transparent. The family is added only when it differs from DesignFont's
// default, so just one row names a family.
QString LookOf(QWidget* w) {
    QStringList words;
    if (w->font().bold()) words << "bold";
    if (auto* label = dynamic_cast<QLabel*>(w)) {
        if (label->alignment() & Qt::AlignHCenter) words << "centred";
        if (label->wordWrap()) words << "multiline";
        if (!label->autoFillBackground()) words << "transparent";
    }
    if (auto* list = dynamic_cast<Listbox*>(w); list && list->RequiresSelection())
        words << "required";
    if (w->font().family() != DesignFont("System", 12).family()) words << w->font().family();
    return words.join(' ');
}

// Searches only direct children of the content widget. A control nested deeper is not found, and
// its row fails on the null check.
QWidget* ControlOfWindow(const QString& which, const QString& name) {
    return WindowNamed(which).Content().findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

// Every data function adds this column first, so each row's first value is the window name.
void AddWindowColumn() {
    QTest::addColumn<QString>("window");
}

}  // namespace

// Each slot reaches the windows only through the accessors. The cleanup of the previous slot has
// already shut the runtime down.
class WindowsTest : public QObject {
    Q_OBJECT

  private slots:
    // The main window opens on the first line of the settings file: empty, so that the path
    // field keeps the text it was created with.
    void initTestCase() { test_support::WriteFile(test_support::SettingsFilePath(), "\n"); }
    // Runs after every slot, including slots that closed a window or quit. The runtime and the
    // shared message records are reset before the next slot opens its windows again.
    void cleanup() {
        ShutDownRuntime();
        test_support::Messages().Clear();
    }

    void windowProperties_data() {
        AddWindowColumn();
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QSize>("maximum");
        QTest::newRow("main") << "main" << QSize(1050, 600) << QSize(1000, 600) << QSize(1400, 800);
        QTest::newRow("report") << "report" << QSize(1050, 560) << QSize(800, 560)
                                << QSize(2000, 3000);
    }
    // The two rows differ in every limit, so a minimum or maximum applied to the wrong window
    // fails one of them.
    void windowProperties() {
        QFETCH(QString, window);
        QFETCH(QSize, size);
        QFETCH(QSize, minimum);
        QFETCH(QSize, maximum);
        Window& w = WindowNamed(window);
        QCOMPARE(w.Title(), std::string("Consolidate QuorvelLogs"));
        QCOMPARE(QSize(w.Width(), w.Height()), size);
        QCOMPARE(w.MinimumSize(), minimum);
        QCOMPARE(w.MaximumSize(), maximum);
        QVERIFY(w.Visible());
        QVERIFY(!w.FullScreen() && !w.isFullScreen());  // asked for, then left by Open
        QVERIFY(w.menuBar()->findChild<QAction*>("FileQuit"));
        QVERIFY(w.menuBar()->findChild<QAction*>("AboutMenu"));

        // Sizes far beyond both limits must be clamped to the maximum and the minimum.
        // QTRY_COMPARE waits because the window system may apply the resize after the call
        // returns.
        w.resize(5000, 5000);
        QTRY_COMPARE(w.Content().size(), maximum);
        w.resize(10, 10);
        QTRY_COMPARE(w.Content().size(), minimum);
    }

    void openShowsOneHintAndHidesTheOther_data() {
        AddWindowColumn();
        QTest::newRow("main") << "main";
        QTest::newRow("report") << "report";
    }
    // isVisible needs every ancestor to be shown, while isHidden reads only the label's own flag.
    // So only the first check depends on the window being shown.
    void openShowsOneHintAndHidesTheOther() {
        QFETCH(QString, window);
        QWidget* hover = ControlOfWindow(window, "lblHoverOverEdge");
        QWidget* resize = ControlOfWindow(window, "lblResizeForMaxMinButtons");
        QVERIFY(hover->isVisible());
        QVERIFY(resize->isHidden());
    }

    void controlsInCreationOrder() {
        // ControlNames must give the controls in exactly the order the tables list them.
        QCOMPARE(ToList(MainWindow().ControlNames()), NamesOf(kMainControls));
        QCOMPARE(ToList(ReportWindow().ControlNames()), NamesOf(kReportControls));
    }

    void controlTable_data() {
        AddWindowColumn();
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("textSize");
        QTest::addColumn<QString>("look");
        // Each row is named like "main cmdProcess", so a failure names the exact control. Controls
        // that share a name in both windows stay apart.
        auto add = [](const char* window, const ControlRow& row) {
            QTest::addRow("%s %s", window, row.name)
                << window << row.name << row.kind << row.caption << row.geometry << row.textSize
                << row.look;
        };
        for (const ControlRow& row : kMainControls) add("main", row);
        for (const ControlRow& row : kReportControls) add("report", row);
    }
    void controlTable() {
        QFETCH(QString, window);
        QFETCH(QString, name);
        // A missing control fails here, before any field is read. Each QTEST compares a helper's
        // result with the column of that name, and every control must be enabled.
        QWidget* control = ControlOfWindow(window, name);
        QVERIFY(control);
        QTEST(KindOf(control), "kind");
        QTEST(CaptionOf(control), "caption");
        QTEST(control->geometry(), "geometry");
        QTEST(TextSizeOf(control), "textSize");
        QTEST(LookOf(control), "look");
        QVERIFY(control->isEnabled());
    }

    void courierNewResolvesToFixedPitch() {
        // QFontInfo reports the font actually resolved. This passes only if the family named for
        // that label maps to a fixed-pitch font on the machine running the test.
        QVERIFY(QFontInfo(MainWindow().lblResizeForMaxMinButtons().font()).fixedPitch());
    }

    void buttonsRunTheirOwnHandler_data() {
        AddWindowColumn();
        QTest::addColumn<QString>("button");
        // Each name is both the button's object name and the prefix of its handler, so a row
        // expects the single call name_Action(name).
        for (const char* b : {"cmdProcess", "cmdExit", "cmdBrowse", "cmdAdd", "cmdRemoveAll",
                              "cmdRemove", "cmdHelp", "cmdSelectAll"})
            QTest::addRow("main %s", b) << "main" << b;
        for (const char* b :
             {"cmdExit", "cmdHelp", "cmdDone", "cmdCSVExport", "cmdClipboardCopy", "cmdShowValues",
              "cmdShowFormulas", "cmdTextExport", "cmdLargerFont", "ctlSmallerFont"})
            QTest::addRow("report %s", b) << "report" << b;
    }
    void buttonsRunTheirOwnHandler() {
        QFETCH(QString, window);
        QFETCH(QString, button);
        // A handler wired to another button, or wired twice, changes the recorded list and fails
        // the comparison.
        QTest::mouseClick(ControlOfWindow(window, button), Qt::LeftButton);
        QCOMPARE(CallsOf(window),
                 std::vector<std::string>{(button + "_Action(" + button + ")").toStdString()});
    }

    void styleStartsOnConsolidationAndClicksRaiseAction() {
        // The control must start with three segments of width 88, and only segment 1 selected.
        SegmentedControl& style = MainWindow().ctlConsolidationStyle();
        QCOMPARE(style.ItemCount(), 3);
        QVERIFY(!style.Item(0).Selected() && style.Item(1).Selected() && !style.Item(2).Selected());
        for (int i = 0; i < 3; ++i) QCOMPARE(style.Item(i).Width(), 88);

        // segments[2] and segments[0] are taken to be the third and first segments. Clicking 2
        // must move the selection off 1. The two clicks must be recorded in order, each with its
        // index.
        const auto segments = style.findChildren<QToolButton*>();
        QTest::mouseClick(segments[2], Qt::LeftButton);
        QVERIFY(!style.Item(1).Selected() && style.Item(2).Selected());
        QTest::mouseClick(segments[0], Qt::LeftButton);
        QCOMPARE(MainWindow().calls, (std::vector<std::string>{
                                         "ctlConsolidationStyle_Action 2(ctlConsolidationStyle)",
                                         "ctlConsolidationStyle_Action 0(ctlConsolidationStyle)"}));
    }

    void tabFollowsTheFocusOrder_data() {
        AddWindowColumn();
        QTest::addColumn<QStringList>("order");
        QTest::newRow("main") << "main"
                              << QStringList{"cmdProcess",
                                             "cmdExit",
                                             "lstAvailableQuorvelLogs",
                                             "edtQuorvelLogPath",
                                             "cmdBrowse",
                                             "txtNewFileName",
                                             "cmdAdd",
                                             "cmdRemoveAll",
                                             "cmdRemove",
                                             "cmdHelp",
                                             "cmdSelectAll",
                                             "chkClearAllCells",
                                             "txtInsertAtCell",
                                             "lstSelectedQuorvelLogs"};
        QTest::newRow("report") << "report" << QStringList{"cmdExit",       "cmdHelp",
                                                           "lstResults",    "cmdDone",
                                                           "cmdCSVExport",  "cmdClipboardCopy",
                                                           "cmdShowValues", "cmdShowFormulas",
                                                           "cmdTextExport", "cmdLargerFont",
                                                           "ctlSmallerFont"};
    }
    // Waits for the window to be active, because key focus moves only inside the active window.
    // From each listed control, Tab must reach the next one, and the modulo wraps the last to the
    // first. With the main window's 14 names, i = 13 expects order[0].
    void tabFollowsTheFocusOrder() {
        QFETCH(QString, window);
        QFETCH(QStringList, order);
        QVERIFY(QTest::qWaitForWindowActive(&WindowNamed(window)));
        for (qsizetype i = 0; i < order.size(); ++i) {
            QWidget* from = ControlOfWindow(window, order[i]);
            from->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(from, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), order[(i + 1) % order.size()]);
        }
    }

    void returnAndEscapePressNoButton_data() {
        AddWindowColumn();
        QTest::newRow("main") << "main";
        QTest::newRow("report") << "report";
    }
    void returnAndEscapePressNoButton() {
        QFETCH(QString, window);
        Window& w = WindowNamed(window);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Return, Enter and Escape go to every direct control that takes Tab focus. None of them
        // may record a handler call or hide the window.
        for (auto* control : w.Content().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!(control->focusPolicy() & Qt::TabFocus)) continue;
            control->setFocus(Qt::OtherFocusReason);
            for (auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
                QTest::keyClick(control, key);
        }
        QVERIFY(CallsOf(window).empty());
        QVERIFY(w.Visible());
    }

    void accessorsGiveOneWindowDuringOpenActivateAndWhileHidden() {
        // The accessor must give the same object during Open as after it, and still give it once
        // the window is hidden.
        RecordingMainWindow& main = MainWindow();
        QCOMPARE(main.foundDuringOpen, &main);
        main.Hide();
        QCOMPARE(&app::QLConsolidatorFormInstance(), &main);

        RecordingReportWindow& report = ReportWindow();
        QCOMPARE(report.foundDuringOpen, &report);
        // Activate arrives only once the window is active, so the test waits for that and then for
        // the recorded pointer.
        QVERIFY(QTest::qWaitForWindowActive(&report));
        QTRY_COMPARE(report.foundDuringActivate, &report);
        report.Hide();
        QCOMPARE(&app::ReportFormInstance(), &report);
    }

    void closingEitherWindowQuits_data() {
        AddWindowColumn();
        QTest::addColumn<QString>("fullClassName");
        QTest::newRow("main") << "main" << app::QLConsolidatorForm::kFullClassName;
        QTest::newRow("report") << "report" << app::ReportForm::kFullClassName;
    }
    void closingEitherWindowQuits() {
        QFETCH(QString, window);
        QFETCH(QString, fullClassName);
        // For either window, close must be accepted, set the quitting flag and remove the window
        // from the registry.
        QVERIFY(WindowNamed(window).close());
        QVERIFY(Quitting());
        QCOMPARE(FindWindow(fullClassName.toStdString()), nullptr);
    }

    void engineHostReadsTheMainWindowAndWritesTheReport() {
        app::QLConsolidatorForm& main = app::QLConsolidatorFormInstance();
        // The path is typed as key events and the cell is set directly; the check box is clicked
        // at a fixed point. The engine host must read all three back, along with the consolidation
        // name still at its created text.
        QTest::keyClicks(&main.edtQuorvelLogPath(), "/data/logs/");
        main.txtInsertAtCell().SetText("C5");
        QTest::mouseClick(&main.chkClearAllCells(), Qt::LeftButton, {}, QPoint(5, 10));
        app::WindowEngineHost host;
        QCOMPARE(host.DataFolderText(), std::string("/data/logs/"));
        QCOMPARE(host.TargetCellText(), std::string("C5"));
        QVERIFY(host.ClearAllCellsChecked());
        QCOMPARE(host.ConsolidationName(), std::string("QuorvelConsolidation"));

        // ShowReport must replace the text in exactly one change, so the spy sees one textChanged
        // signal. It must also set the family and the size, and the size must be applied as a
        // pixel size. ClearReport must then empty the text.
        TextArea& results = app::ReportFormInstance().lstResults();
        QSignalSpy changes(&results, &QPlainTextEdit::textChanged);
        host.ShowReport("  A    B\n  1    2\n", "Courier", 20);
        QCOMPARE(results.Text(), std::string("  A    B\n  1    2\n"));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(results.TextFont(), std::string("Courier"));
        QCOMPARE(results.TextSize(), 20);
        QCOMPARE(results.font().pixelSize(), 20);
        QVERIFY(QFontInfo(results.font()).fixedPitch());

        app::ClearReport();
        QCOMPARE(results.Text(), std::string());
    }
};

QC_TEST_MAIN(WindowsTest)
#include "windows_test.moc"
