// The Qt side of the platform: message box, clipboard, special folders, the event loop with
// Quit and handler exceptions, the window registry, lists, segmented controls, folder dialog.
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <stdexcept>

#include "paints_within.h"
#include "platform/qt/controls.h"
#include "platform/qt/folder_dialog.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/segmented_control.h"
#include "platform/qt/windows.h"
#include "temp_dir.h"
#include "test_main.h"

using namespace platform;

namespace {

// The class name the probe registers under; FindWindow, WindowInstance and Probe all look it up by
// this string, so they reach the same window.
constexpr char kProbeClass[] = "Probe.Probe";

// A window that notes what its events see.
class ProbeWindow : public Window {
  public:
    ProbeWindow() : Window(kProbeClass) {}

    // Set inside Event_Open; windowIsFoundDuringOpenWhileHiddenAndUntilClosed expects the probe
    // itself here, so the registry must list the window before its Open event runs.
    Window* foundDuringOpen = nullptr;
    // WindowInstance called during Open must give back the window being opened, not start a second
    // one; the test checks this pointer equals the probe.
    Window* madeDuringOpen = nullptr;
    // Counts Event_Activate calls; the stale-activation test compares it before and after a
    // WindowActivate sent by hand.
    int activations = 0;
    // The answer Event_CancelClose gives: true makes close() refuse, and the window stays
    // registered.
    bool keepOpen = false;
    // One per close attempt, refused or not; the registry test makes two and expects 2.
    int cancelCloses = 0;

  protected:
    // The first two values are the width and height that the registry test reads back as 300 and
    // 200.
    void Layout() override { ApplyProperties({300, 200, 200, 100, 400, 300, "Probe"}); }
    // The names come back from ControlNames in this order; only lstRequired carries
    // kRequiresSelection, which the click test shows keeps its last highlighted row.
    void CreateControls() override {
        AddControl({"lstPlain", ControlKind::Listbox, "", {10, 10, 100, 100}});
        AddControl(
            {"lstRequired", ControlKind::Listbox, "", {120, 10, 100, 100}, 12, kRequiresSelection});
        AddControl({"ctlStyle", ControlKind::SegmentedControl, "", {10, 120, 200, 24}});
    }
    // Records both lookups, not just one, so the test can tell finding an open window apart from
    // getting it made on demand.
    void Event_Open() override {
        foundDuringOpen = FindWindow(kProbeClass);
        madeDuringOpen = &WindowInstance<ProbeWindow>(kProbeClass);
    }
    void Event_Activate() override { ++activations; }
    // Ignores its argument; the count and the answer are all the tests need.
    bool Event_CancelClose(bool) override {
        ++cancelCloses;
        return keepOpen;
    }
};

// Opens a new probe when none is registered, so after an accepted close the next call gives a
// different window.
ProbeWindow& Probe() {
    return WindowInstance<ProbeWindow>(kProbeClass);
}

// A text area that looks for Qt's text control under the given class name, as the area would
// under a Qt that names that control otherwise.
class AreaSeekingTextControl : public TextArea {
  public:
    // Hands the chosen class name on to TextArea, letting the caret test run with Qt's real
    // control name and with one no Qt uses.
    AreaSeekingTextControl(QWidget& parent, const char* textControlClass)
        : TextArea(parent, textControlClass) {}
};

// Runs the function once the event loop has started.
template <class F>
void WhenLoopRuns(F f) {
    // A zero-delay timer runs only once an event loop processes it, which may be a modal box's own
    // loop; this lets a test inspect and close a dialog while the call that opened it is still
    // blocked.
    QTimer::singleShot(0, qApp, f);
}

}  // namespace

// Each private slot is one test, and a slot ending in _data supplies the rows its namesake runs
// once per row.
class PlatformQtTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs after every test, so a quit flag, open window or recorded message from one test does
    // not reach the next; the quit test shows ShutDownRuntime clears Quitting.
    void cleanup() {
        ShutDownRuntime();
        test_support::Messages().Clear();
    }

    // CR LF counts as one break but LF CR as two, because after an LF a CR starts a new break; a
    // lone CR, even at the end, becomes LF.
    void lineEndsBecomeNewlines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("line feed") << "a\nb"
                                   << "a\nb";
        QTest::newRow("carriage return") << "a\rb"
                                         << "a\nb";
        QTest::newRow("CR LF is one break") << "a\r\nb"
                                            << "a\nb";
        QTest::newRow("LF CR is two") << "a\n\rb"
                                      << "a\n\nb";
        QTest::newRow("CR at the end") << "a\r"
                                       << "a\n";
        QTest::newRow("no line end") << "abc"
                                     << "abc";
    }
    void lineEndsBecomeNewlines() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(WithNewlines(text.toStdString())), shown);
    }

    // ShowMessage blocks in the box's modal loop, so the scheduled callback reads the box and
    // clicks its only button, which is what lets ShowMessage return.
    void messageBoxShowsPlainTextWithOneOkButton() {
        QtMessageSink sink;
        QString text;
        int buttons = 0;
        Qt::TextFormat format = Qt::AutoText;
        WhenLoopRuns([&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            text = box->text();
            buttons = static_cast<int>(box->buttons().size());
            format = box->textFormat();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        // The markup must come back as literal text and every CR or CR LF as a single LF.
        sink.ShowMessage("<b>one</b>\r\ntwo\rthree");
        QCOMPARE(text, QString("<b>one</b>\ntwo\nthree"));
        QCOMPARE(buttons, 1);
        QCOMPARE(format, Qt::PlainText);
    }

    // The limit counts characters, not bytes, and a cut adds an ellipsis: "abcdef" with 5 gives
    // "abcde" plus the ellipsis, while "abcde" with 5 comes back unchanged.
    void messageBoxTextShowsTheStartOfALongText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("maxChars");
        QTest::addColumn<QByteArray>("shown");
        const QByteArray cut = "\u2026";
        // Holds multi-byte characters; far under the limit it comes back byte for byte.
        const QByteArray message =
            "Invalid record type: Z,\"caf\xc3\xa9\",\xe2\x82\xac"
            "9";
        QTest::newRow("short text byte for byte") << message << 2000 << message;
        QTest::newRow("empty") << QByteArray() << 5 << QByteArray();
        QTest::newRow("exactly the limit") << QByteArray("abcde") << 5 << QByteArray("abcde");
        QTest::newRow("one over the limit") << QByteArray("abcdef") << 5 << "abcde" + cut;
        // Five million bytes against kMessageBoxMaxChars: exactly that many bytes of x remain,
        // then the ellipsis.
        QTest::newRow("megabytes at the real limit")
            << QByteArray(5'000'000, 'x') << int(kMessageBoxMaxChars)
            << QByteArray(kMessageBoxMaxChars, 'x') + cut;
        QTest::newRow("two-byte character kept whole") << QByteArray(
                                                              "a\xc3\xa9"
                                                              "b")
                                                       << 2 << "a\xc3\xa9" + cut;
        QTest::newRow("two-byte character left out whole")
            << QByteArray("a\xc3\xa9") << 1 << "a" + cut;
        QTest::newRow("three-byte characters")
            << QByteArray("\xe2\x82\xac\xe2\x82\xac") << 1 << "\xe2\x82\xac" + cut;
        QTest::newRow("four-byte characters")
            << QByteArray("\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80") << 2
            << "\xf0\x9f\x98\x80\xf0\x9f\x98\x80" + cut;
        // Stray continuation bytes are grouped four to a character, so ten of them with a limit of
        // 2 keep 2 × 4 = 8 bytes.
        QTest::newRow("stray continuation bytes, four to a character")
            << QByteArray(10, '\x80') << 2 << QByteArray(8, '\x80') + cut;
        // Line ends are turned into LF before counting: "a\r\nb\rc\n" becomes 6 characters, within
        // 10, and gets no ellipsis.
        QTest::newRow("line ends within")
            << QByteArray("a\r\nb\rc\n") << 10 << QByteArray("a\nb\nc\n");
        // "ab\r\ncd" becomes "ab\ncd"; three characters keep a, b and the one newline, so the cut
        // never splits CR from LF.
        QTest::newRow("cut between CR and LF") << QByteArray("ab\r\ncd") << 3 << "ab\n" + cut;
    }
    void messageBoxTextShowsTheStartOfALongText() {
        QFETCH(QByteArray, text);
        QFETCH(int, maxChars);
        QFETCH(QByteArray, shown);
        const std::string result = MessageBoxText(text.toStdString(), std::size_t(maxChars));
        QCOMPARE(QByteArray::fromStdString(result), shown);
    }

    // The box comes at once and fits the screen whatever the shape of a huge text.
    void messageBoxOfAHugeTextFitsTheScreen_data() {
        QTest::addColumn<QByteArray>("text");
        // Eight million bytes with no break at all.
        QTest::newRow("one unbroken line") << QByteArray(8'000'000, 'x');
        // Two million three-byte lines, six million bytes, which test the box's height where the
        // other row tests its width.
        QTest::newRow("short lines") << QByteArray("x\r\n").repeated(2'000'000);
    }
    void messageBoxOfAHugeTextFitsTheScreen() {
        QFETCH(QByteArray, text);
        QtMessageSink sink;
        QRect box, screen;
        QString shown;
        WhenLoopRuns([&] {
            auto* opened = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(opened);
            box = opened->frameGeometry();
            screen = opened->screen()->availableGeometry();
            shown = opened->text();
            opened->accept();
        });
        // The time covers the whole blocking ShowMessage, callback included, so building the box
        // from a huge text must take under two seconds.
        QElapsedTimer clock;
        clock.start();
        sink.ShowMessage(text.toStdString());
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed()) + " ms"));
        // The whole frame, title bar included, must lie within the screen's available area.
        QVERIFY2(screen.contains(box), qPrintable(QString("box %1,%2 %3x%4 on %5x%6")
                                                      .arg(box.x())
                                                      .arg(box.y())
                                                      .arg(box.width())
                                                      .arg(box.height())
                                                      .arg(screen.width())
                                                      .arg(screen.height())));
        // Starting with x and ending with the ellipsis shows the text was cut, not dropped.
        QVERIFY(shown.startsWith('x') && shown.endsWith(QChar(0x2026)));
        // Only the x characters are counted, so for short lines the breaks kept alongside them do
        // not count against the limit.
        QVERIFY(shown.count('x') <= int(kMessageBoxMaxChars));
    }

    void clipboardSinkSetsTheSystemClipboard() {
        QtClipboardSink sink;
        sink.SetText("a\tb\n");
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("a\tb\n"));
    }

    // Both kinds end with "/": Preferences is XDG_CONFIG_HOME as set, Desktop is Qt's writable
    // desktop location.
    void specialFoldersEndWithSlash() {
        QCOMPARE(
            QString::fromStdString(SpecialFolder(SpecialFolderKind::Preferences).AbsolutePath()),
            qEnvironmentVariable("XDG_CONFIG_HOME") + "/");
        QCOMPARE(QString::fromStdString(SpecialFolder(SpecialFolderKind::Desktop).AbsolutePath()),
                 QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + "/");
    }

    // Qt gave a relative XDG_CONFIG_HOME as it stood, and recoded a name that is not UTF-8.
    void preferencesFolderFollowsTheBaseDirectoryRule_data() {
        QTest::addColumn<QByteArray>("configHome");
        QTest::addColumn<QByteArray>("expected");
        // A relative config home is ignored and the folder falls back to HOME plus /.config/.
        QTest::newRow("relative") << QByteArray("relcfg") << qgetenv("HOME") + "/.config/";
        // A byte that is not UTF-8 stays in the path as given.
        QTest::newRow("name not UTF-8") << QByteArray("/tmp/c\xff") << QByteArray("/tmp/c\xff/");
    }
    void preferencesFolderFollowsTheBaseDirectoryRule() {
        QFETCH(QByteArray, configHome);
        QFETCH(QByteArray, expected);
        // The variable is restored before the comparison, since a failed QCOMPARE returns at once
        // and would leave it changed for later tests.
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", configHome);
        const std::string path = SpecialFolder(SpecialFolderKind::Preferences).AbsolutePath();
        qputenv("XDG_CONFIG_HOME", saved);
        QCOMPARE(path, expected.toStdString());
    }

    // Quit inside a handler lets the handler finish; the loop then returns the first code, 0, and
    // the later Quit(5) changes nothing.
    void quitEndsTheLoopAfterTheHandlerAndTwiceIsHarmless() {
        bool handlerFinished = false;
        WhenLoopRuns([&] {
            RunHandler([&] {
                Quit(0);
                Quit(5);
                handlerFinished = true;
            });
        });
        QCOMPARE(RunEventLoop(), 0);
        QVERIFY(handlerFinished);
        // Quitting stays true after the loop ends until ShutDownRuntime, which returns the same
        // code and clears it.
        QVERIFY(Quitting());
        QCOMPARE(ShutDownRuntime(), 0);
        QVERIFY(!Quitting());
    }

    void quitBeforeTheLoopSkipsIt() {
        // Quit made before any loop runs: RunEventLoop gives the code back without waiting for
        // events.
        Quit(0);
        QCOMPARE(RunEventLoop(), 0);  // returns at once instead of waiting
    }

    // The exception leaves RunEventLoop for the caller, the handler queued after it never runs,
    // and the runtime afterwards reports failure.
    void handlerExceptionEndsTheLoopAndIsReported() {
        bool laterHandlerRan = false;
        WhenLoopRuns([&] {
            RunHandler([] { throw std::runtime_error("disk on fire"); });
            RunHandler([&] { laterHandlerRan = true; });
        });
        try {
            RunEventLoop();
            QFAIL("the loop did not pass the exception on");
        } catch (...) {
            // The report lands in the test's recorded messages as the exception's text, which the
            // next check reads.
            ReportUnhandledException(std::current_exception());
        }
        QVERIFY(!laterHandlerRan);
        QCOMPARE(test_support::Messages().Messages(), std::vector<std::string>{"disk on fire"});
        // After a reported exception ShutDownRuntime returns 1 instead of 0.
        QCOMPARE(ShutDownRuntime(), 1);
    }

    void windowIsFoundDuringOpenWhileHiddenAndUntilClosed() {
        QCOMPARE(FindWindow(kProbeClass), nullptr);
        ProbeWindow& probe = Probe();
        QCOMPARE(probe.foundDuringOpen, &probe);
        QCOMPARE(probe.madeDuringOpen, &probe);
        QVERIFY(probe.Visible());
        QCOMPARE(probe.Width(), 300);
        QCOMPARE(probe.Height(), 200);

        // Hiding does not unregister the window, so Probe returns the same one.
        probe.Hide();
        QCOMPARE(&Probe(), &probe);

        probe.keepOpen = true;
        // QWidget::close returns false because Event_CancelClose said keep open.
        QVERIFY(!probe.close());
        QCOMPARE(&Probe(), &probe);

        probe.keepOpen = false;
        QVERIFY(probe.close());
        QCOMPARE(probe.cancelCloses, 2);
        // Only an accepted close removes the window from the registry.
        QCOMPARE(FindWindow(kProbeClass), nullptr);
        QVERIFY(&Probe() != &probe);  // a new one, opened on demand
    }

    void activationRaisesActivate() {
        ProbeWindow& probe = Probe();
        // A real activation through the window system, so the count may exceed one; at least one
        // is required.
        QVERIFY(QTest::qWaitForWindowActive(&probe));
        QTRY_VERIFY(probe.activations >= 1);
    }

    // An activation handled when the window is hidden, or shown but not the active window, is
    // stale: it must not run Activate.
    void staleActivationRaisesNothing_data() {
        QTest::addColumn<bool>("hidden");
        QTest::newRow("hidden while still the active window") << true;
        QTest::newRow("shown while another window is active") << false;
    }
    void staleActivationRaisesNothing() {
        QFETCH(bool, hidden);
        ProbeWindow& probe = Probe();
        QVERIFY(QTest::qWaitForWindowActive(&probe));
        QTRY_VERIFY(probe.activations >= 1);  // the real one is in
        const int before = probe.activations;
        // Shown only in the second row, to take activation away from the probe.
        QWidget other;
        if (hidden) {
            probe.Hide();
            // What Qt does when a focus request made before the hide lands late; it sends the
            // activation itself.
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            QApplication::setActiveWindow(&probe);
            QT_WARNING_POP
            QCOMPARE(QApplication::activeWindow(), &probe);
        } else {
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        }
        // Sent rather than posted so it is handled at once and the count can be checked right
        // after.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&probe, &activate);
        QCOMPARE(probe.activations, before);
    }

    void controlLookupChecksNameAndKind() {
        ProbeWindow& probe = Probe();
        QCOMPARE(probe.ControlNames(),
                 (std::vector<std::string>{"lstPlain", "lstRequired", "ctlStyle"}));
        QCOMPARE(probe.ControlByName<Listbox>("lstPlain").Name(), std::string("lstPlain"));
        // The name exists but belongs to a Listbox, so asking for a Label throws; an unknown name
        // throws the same type.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, probe.ControlByName<Label>("lstPlain"));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, probe.ControlByName<Listbox>("lstMissing"));
    }

    void listRowsAndHighlights() {
        Listbox& list = Probe().ControlByName<Listbox>("lstPlain");
        for (const char* name : {"a.qlg", "b.qlg", "c.qlg", "d.qlg"}) list.AddRow(name);
        list.SetSelected(1, true);
        list.SetSelected(3, true);
        QCOMPARE(list.RowCount(), 4);
        QVERIFY(!list.Selected(0) && list.Selected(1) && list.Selected(3));
        // Rows below the removed one move up, and their highlights with them: the old row 3 is now
        // row 2 and still highlighted.
        list.RemoveRow(1);
        QCOMPARE(list.RowText(1), std::string("c.qlg"));
        QVERIFY(list.Selected(2));
        // Three rows remain, so index 3 is past the end and throws std::out_of_range.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.RowText(3));
        list.DeleteAllRows();
        QCOMPARE(list.RowCount(), 0);
    }

    // Text fields have no length limit: a long pasted path stays whole.
    void textFieldKeepsTextOfAnyLength() {
        QWidget parent;
        TextField field(parent);
        const std::string longText(40000, 'x');
        field.SetText(longText);
        QCOMPARE(field.Text(), longText);
        // QLineEdit's own insert acts like typing; Text must follow what is shown, so nothing cut
        // the 40000 characters.
        field.insert(QStringLiteral("yz"));
        QCOMPARE(field.Text().size(), longText.size() + 2);
    }

    // Bytes given stay the field's text until the user changes what is shown.
    void textFieldGivesBackItsBytesUntilEdited() {
        QWidget parent;
        TextField field(parent);
        const std::string notUtf8 = "/data/dat\xE9/";
        field.SetText(notUtf8);
        // Qt shows the byte that is not UTF-8 as U+FFFD, yet Text returns the bytes first given.
        QCOMPARE(field.text(), QString::fromUtf8("/data/dat\uFFFD/"));
        QCOMPARE(field.Text(), notUtf8);
        field.insert(QStringLiteral("x"));
        // Once the user edits, Text becomes the shown text in UTF-8, replacement character
        // included.
        QCOMPARE(field.Text(), std::string("/data/dat\uFFFD/x"));
    }

    // The text area's caret keeps still through Qt's private text control. Where a later Qt
    // names that control otherwise, the area is made all the same and works as any other,
    // its caret blinking.
    void textAreaCaretBlinksOnlyWithoutQtsTextControl_data() {
        QTest::addColumn<QByteArray>("textControlClass");
        QTest::addColumn<bool>("blinks");
        QTest::newRow("Qt's text control found") << QByteArray("QWidgetTextControl") << false;
        QTest::newRow("no text control of that name")
            << QByteArray("QTextControlOfALaterQt") << true;
    }
    void textAreaCaretBlinksOnlyWithoutQtsTextControl() {
        QFETCH(QByteArray, textControlClass);
        QFETCH(bool, blinks);
        // With a 60 ms flash time a blinking caret repaints several times within the 300 ms that
        // are counted.
        constexpr int kShortFlashTime = 60;
        QStyleHints& hints = *QGuiApplication::styleHints();
        // Puts the flash time back on every exit from the test, failed checks included.
        const auto desktopFlashTime = qScopeGuard([&] { hints.setCursorFlashTime(-1); });
        QWidget window;
        window.resize(300, 200);
        AreaSeekingTextControl area(window, textControlClass.constData());
        area.setGeometry(10, 10, 280, 180);
        area.SetText("Pens\nrulers");
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Focus is needed because the caret, and any blinking, shows only in the focused area.
        area.SetFocus();
        QTRY_VERIFY(area.hasFocus());

        hints.setCursorFlashTime(kShortFlashTime);
        // Paints are counted on the viewport, the widget the text and caret are drawn on.
        const int paints = PaintsWithin(*area.viewport(), 5 * kShortFlashTime);
        QVERIFY2(blinks ? paints > 0 : paints == 0, qPrintable(QString("%1 paints").arg(paints)));

        // Typing goes in at the caret, still at the start, so the area edits normally in both
        // rows.
        QTest::keyClicks(&area, "and ");
        QCOMPARE(area.Text(), std::string("and Pens\nrulers"));
        // ShowFromStart moves the caret back to position 0.
        area.ShowFromStart();
        QCOMPARE(area.textCursor().position(), 0);
        area.clearFocus();
        QVERIFY(!area.hasFocus());
    }

    // HasRow follows the rows however they change, Qt's own calls included.
    void listKnowsWhichTextsItHolds() {
        Listbox& list = Probe().ControlByName<Listbox>("lstPlain");
        // Duplicates and a name that is not UTF-8; HasRow compares bytes, so the
        // replacement-character form is not found.
        for (const char* text : {"a", "b", "a", "lat\xE9n"}) list.AddRow(text);
        QVERIFY(list.HasRow("lat\xE9n") && !list.HasRow("lat\uFFFDn"));
        list.RemoveRow(0);
        QVERIFY(list.HasRow("a"));  // the other "a" is still there
        // Rows are now b, a and the last name; removing row 1 takes the last "a".
        list.RemoveRow(1);
        QVERIFY(!list.HasRow("a"));
        // Qt's own calls bypass AddRow and RemoveRow: adding c and deleting row 0 leave the last
        // name and c, then c is renamed d.
        list.addItem(QStringLiteral("c"));
        delete list.takeItem(0);
        QVERIFY(list.HasRow("c") && !list.HasRow("b"));
        list.item(1)->setText(QStringLiteral("d"));
        QVERIFY(list.HasRow("d") && !list.HasRow("c"));
        list.clear();
        QVERIFY(!list.HasRow("lat\xE9n"));
    }

    void clicksHighlightSeveralRowsAndRequiredSelectionStays_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("keepsOne");
        QTest::newRow("plain list can be emptied") << "lstPlain" << false;
        QTest::newRow("list that requires a selection") << "lstRequired" << true;
    }
    void clicksHighlightSeveralRowsAndRequiredSelectionStays() {
        QFETCH(QString, list);
        QFETCH(bool, keepsOne);
        Listbox& box = Probe().ControlByName<Listbox>(list.toStdString());
        for (const char* name : {"a", "b", "c"}) box.AddRow(name);
        // Clicks at the centre of the row's rectangle on the viewport, where a list takes its
        // mouse events.
        auto click = [&](int row, Qt::KeyboardModifiers modifiers = {}) {
            QRect rect = box.visualItemRect(box.item(row));
            QTest::mouseClick(box.viewport(), Qt::LeftButton, modifiers, rect.center());
        };
        click(0);
        // Control-click adds to the highlight, so rows 0 and 2 are both highlighted.
        click(2, Qt::ControlModifier);
        QVERIFY(box.Selected(0) && !box.Selected(1) && box.Selected(2));

        // Control-clicking both rows off: a plain list ends empty, while the required list refuses
        // to clear its last row, 2.
        click(0, Qt::ControlModifier);
        click(2, Qt::ControlModifier);
        QCOMPARE(box.Selected(2), keepsOne);

        box.SetSelected(2, false);  // code may always remove a highlight
        QVERIFY(!box.Selected(2));
    }

    // Clicking a segment selects it alone and passes its index to the action, in click order.
    void segmentClickSelectsItAloneAndRaisesAction() {
        auto& control = Probe().ControlByName<SegmentedControl>("ctlStyle");
        control.AppendItem({"One", 50});
        control.AppendItem({"Two", 60, true});
        control.AppendItem({"Three", 70});
        control.SizeToFit();
        // SizeToFit sums the segment widths plus 2: 50 + 60 + 70 + 2 = 182.
        QCOMPARE(control.width(), 50 + 60 + 70 + 2);
        std::vector<int> actions;
        control.SetAction([&](std::int32_t index) { actions.push_back(index); });

        const auto buttons = control.findChildren<QToolButton*>();
        QCOMPARE(buttons.size(), 3);
        QTest::mouseClick(buttons[2], Qt::LeftButton);
        QTest::mouseClick(buttons[0], Qt::LeftButton);
        QCOMPARE(actions, (std::vector<int>{2, 0}));
        QVERIFY(control.Item(0).Selected() && !control.Item(1).Selected() &&
                !control.Item(2).Selected());

        control.Item(0).SetSelected(false);  // no segment selected at all
        QVERIFY(!control.Item(0).Selected() && !control.Item(1).Selected());
    }

    void folderDialogAsksTheInstalledChooser() {
        SelectFolderDialog dialog{"Pick", "Select Folder",
                                  FolderItem(QDir::tempPath().toStdString())};
        // With no chooser installed the dialog gives no folder, as if cancelled.
        QVERIFY(!dialog.ShowModal());  // no chooser: cancelled

        ScriptedFolderChooser chooser;
        // Installs the scripted chooser for this scope only; its answers are used one per
        // ShowModal in order.
        ScopedFolderChooser scoped(&chooser);
        chooser.answers = {std::string("/tmp"), std::nullopt};
        std::optional<FolderItem> chosen = dialog.ShowModal();
        QVERIFY(chosen);
        // The chosen "/tmp" comes back as a folder with a trailing slash.
        QCOMPARE(chosen->AbsolutePath(), std::string("/tmp/"));
        QVERIFY(!dialog.ShowModal());
        // Both requests are recorded, the cancelled one too, each with the dialog's title and
        // button caption.
        QCOMPARE(chooser.shown.size(), std::size_t{2});
        QCOMPARE(chooser.shown[0].Title, std::string("Pick"));
        QCOMPARE(chooser.shown[0].ActionButtonCaption, std::string("Select Folder"));
    }

    // Qt shows a name that is not UTF-8 with a replacement character; the path on disk has
    // the name's bytes.
    void pathOnDiskFindsTheNamesQtShows_data() {
        QTest::addColumn<QByteArray>("shown");  // in the root, as UTF-8
        QTest::addColumn<QByteArray>("onDisk");
        QTest::newRow("UTF-8 names as they are")
            << QByteArray("caf\xC3\xA9/in") << QByteArray("caf\xC3\xA9/in");
        QTest::newRow("a name that is not UTF-8, then one that is")
            << QByteArray("dat\xEF\xBF\xBD/in/") << QByteArray("dat\xE9/in/");
        // Two folders differ in one byte that is not UTF-8, so Qt shows them alike; PathOnDisk
        // picks the one whose bytes sort first.
        QTest::newRow("of two names shown alike, the first in byte order")
            << QByteArray("lat\xEF\xBF\xBDn") << QByteArray("lat\xE8n");
        QTest::newRow("a missing name as shown")
            << QByteArray("gone\xEF\xBF\xBD/in") << QByteArray("gone\xEF\xBF\xBD/in");
    }
    void pathOnDiskFindsTheNamesQtShows() {
        QFETCH(QByteArray, shown);
        QFETCH(QByteArray, onDisk);
        qc_test::TempDir root;
        const std::string rootPath = root.path().toStdString() + "/";
        // Real folders whose names exercise each row; some are not UTF-8.
        for (const char* folder : {"caf\xC3\xA9/in", "dat\xE9/in", "lat\xE8n", "lat\xE9n"})
            std::filesystem::create_directories(rootPath + folder);
        QCOMPARE(PathOnDisk(root.path() + "/" + QString::fromUtf8(shown)),
                 rootPath + onDisk.toStdString());
    }

    // A start folder whose name is not UTF-8 cannot be named to Qt: the folder above it is.
    void qtFolderChooserShowsTitleCaptionAndStartFolder() {
        qc_test::TempDir start;
        const std::string unnamable = start.path().toStdString() + "/dat\xE9";
        QVERIFY(std::filesystem::create_directory(unnamable));
        // Both starts, the temp folder itself and its sub folder Qt cannot name, must open the
        // chooser on the temp folder.
        for (const std::string& folder : {start.path().toStdString(), unnamable + "/"}) {
            QString title, caption, directory;
            WhenLoopRuns([&] {
                auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                QVERIFY(chooser);
                title = chooser->windowTitle();
                caption = chooser->labelText(QFileDialog::Accept);
                directory = chooser->directory().absolutePath();
                // Rejecting the chooser makes ChooseFolder return no folder.
                chooser->reject();
            });
            QtFolderChooser qtChooser;
            std::optional<std::string> chosen =
                qtChooser.ChooseFolder({"Locate it", "Select Folder", FolderItem(folder)});
            QVERIFY(!chosen);
            QCOMPARE(title, QString("Locate it"));
            QCOMPARE(caption, QString("Select Folder"));
            QCOMPARE(directory, start.path());
        }
    }
};

// The class is declared with Q_OBJECT inside this .cpp file, which is why the moc output is
// included after it.
QC_TEST_MAIN(PlatformQtTest)
#include "platform_qt_test.moc"
