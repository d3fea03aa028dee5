// The data folder's listing, Browse, and the buttons that move names between the two lists.
#include "main_window_lists.h"
#include "main_window_support.h"
#include "platform/qt/folder_dialog.h"

using namespace test_support;

namespace {

// Runs one step: a button's name clicks it; "available 0 2" or "selected 1" highlights rows.
void RunStep(app::QLConsolidatorForm& main, const QString& step) {
    // Splits the step on single spaces, so "available 0 2" gives the list's name and then "0" and
    // "2". Each row number is highlighted in turn, and highlights already there stay.
    QStringList words = step.split(' ');
    const QString first = words.takeFirst();
    if (first == "available" || first == "selected") {
        // Only these two words pick a list. Any other first word is taken as a button's name.
        platform::Listbox& list =
            first == "available" ? main.lstAvailableQuorvelLogs() : main.lstSelectedQuorvelLogs();
        for (const QString& row : words) list.SetSelected(row.toInt(), true);
        return;
    }
    // The button is looked up by its control name, so step strings must match the form's names
    // exactly, such as "cmdAdd".
    Click(main.ControlByName<platform::PushButton>(first.toStdString()));
}

}  // namespace

// Each test opens the main window on a fresh folder and drives it only through RunStep, then
// compares rows, highlights, messages and the saved settings.
class MainWindowListsTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs init and cleanup around every test function and data row, so no row inherits
    // lists, messages or settings from another.
    void init() { StartAfresh(); }
    void cleanup() { StartAfresh(); }

    // Names are bytes: a folder whose name is not UTF-8 is listed and remembered as it is. A
    // cancelled Browse changes nothing: the folder, both lists and their highlights stay.
    void browse_data() {
        QTest::addColumn<QByteArray>("answer");  // the chosen folder in the root; empty: cancel
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArrayList>("available");
        QTest::addColumn<QByteArrayList>("selected");
        QTest::addColumn<bool>("highlightsKept");
        QTest::addColumn<QByteArray>("curDir");  // also what Exit then saves
        // Of logs/, the file b.txt and the bare ".qlg" are not listed. The folder old.qlg is
        // listed by its name, and its d.qlg is not. The selected list and all highlights are
        // emptied.
        QTest::newRow("confirmed: QuorvelLogs by name, any case, folders too")
            << QByteArray("logs") << QStringList() << QByteArray("logs/")
            << QByteArrayList{"a.qlg", "c.QLG", "old.qlg"} << QByteArrayList() << false
            << QByteArray("logs/");
        QTest::newRow("confirmed on a folder without QuorvelLogs")
            << QByteArray("empty") << QStringList() << QByteArray("empty/") << QByteArrayList()
            << QByteArrayList() << false << QByteArray("empty/");
        // The byte 0xE9 alone is not valid UTF-8. The path and the listing must still match these
        // bytes exactly.
        QTest::newRow("confirmed on a folder whose name is not UTF-8")
            << QByteArray("dat\xE9") << QStringList() << QByteArray("dat\xE9/")
            << QByteArrayList{"lat\xE9n.qlg"} << QByteArrayList() << false
            << QByteArray("dat\xE9/");
        // No answer is queued, so the chooser cancels. The lists and the highlights set up before
        // Browse must survive, and a message is shown.
        QTest::newRow("cancelled")
            << QByteArray() << QStringList{"Browse cancelled - Folder/Directory Path not changed"}
            << QByteArray("start/") << QByteArrayList{"r.qlg", "s.qlg"}
            << QByteArrayList{"r.qlg", "s.qlg"} << true << QByteArray("start/");
    }
    void browse() {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, messages);
        QFETCH(QByteArrayList, available);
        QFETCH(QByteArrayList, selected);
        QFETCH(bool, highlightsKept);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, curDir);
        DataFolder root;
        root.Write("start/r.qlg");
        root.Write("start/s.qlg");
        // logs/ mixes names that should and should not be listed: another extension, a name that
        // is only the extension, upper case, and a folder named like a log.
        for (const char* name : {"a.qlg", "b.txt", ".qlg", "c.QLG", "old.qlg/d.qlg"})
            root.Write(std::string("logs/") + name);
        root.Write("dat\xE9/lat\xE9n.qlg");
        root.MakeFolder("empty");
        // An empty name maps to an empty string rather than to the root itself, so an empty answer
        // never becomes a real folder.
        auto inRoot = [&root](const QByteArray& name) {
            return name.isEmpty() ? std::string() : root.Text() + name.toStdString();
        };
        platform::ScriptedFolderChooser chooser;
        if (!answer.isEmpty()) chooser.answers.push_back(inRoot(answer));
        // Installs the scripted chooser for this scope, so Browse records its dialog in
        // chooser.shown instead of showing one.
        platform::ScopedFolderChooser scoped(&chooser);
        app::QLConsolidatorForm& main = OpenMainWindowOn(inRoot("start/"));
        // Both start logs end up selected, with available row 1 and selected row 0 highlighted.
        // The cancelled row checks that these highlights are kept.
        for (const char* step : {"cmdSelectAll", "cmdAdd", "available 1", "selected 0"})
            RunStep(main, step);

        RunStep(main, "cmdBrowse");
        QCOMPARE(chooser.shown.size(), std::size_t{1});
        const platform::SelectFolderDialog& dialog = chooser.shown.front();
        QCOMPARE(
            dialog.Title,
            std::string("Locate and Select the QuorvelLog Folder (containing saved QuorvelLogs)"));
        QCOMPARE(dialog.ActionButtonCaption, std::string("Select Folder"));
        QVERIFY(dialog.InitialDirectory);
        // The dialog opens on the folder in use before Browse, whether the test then confirms or
        // cancels.
        QCOMPARE(dialog.InitialDirectory->AbsolutePath(), inRoot("start/"));

        QCOMPARE(Messages().Messages(), ToStrings(messages));
        QCOMPARE(main.edtQuorvelLogPath().Text(), inRoot(path));
        QCOMPARE(Rows(main.lstAvailableQuorvelLogs()),
                 std::vector<std::string>(available.begin(), available.end()));
        QCOMPARE(Rows(main.lstSelectedQuorvelLogs()),
                 std::vector<std::string>(selected.begin(), selected.end()));
        QCOMPARE(HighlightedRows(main.lstAvailableQuorvelLogs()),
                 highlightsKept ? std::vector<int>{1} : std::vector<int>{});
        QCOMPARE(HighlightedRows(main.lstSelectedQuorvelLogs()),
                 highlightsKept ? std::vector<int>{0} : std::vector<int>{});
        // The module's CurDir follows the path field, and Exit then writes it to the settings file
        // followed by one newline.
        QCOMPARE(consolidation::State().CurDir, inRoot(curDir));

        RunStep(main, "cmdExit");
        QCOMPARE(ReadFile(SettingsFilePath()), inRoot(curDir) + "\n");
    }

    void listButtons_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QList<int>>("highlighted");  // rows of the available list
        const QStringList all{"a.qlg", "b.qlg", "c.qlg", "d.qlg", "e.qlg"};
        // Rows 3 and 1 are highlighted in that order, but Add appends b.qlg before d.qlg, in the
        // available list's order.
        QTest::newRow("Add appends the highlighted names in list order")
            << QStringList{"available 3 1", "cmdAdd"} << QStringList{"b.qlg", "d.qlg"}
            << QList<int>();
        // The second Add has a.qlg and c.qlg highlighted. a.qlg is already selected, so only c.qlg
        // is appended.
        QTest::newRow("Add skips a name already selected")
            << QStringList{"available 0", "cmdAdd", "available 0 2", "cmdAdd"}
            << QStringList{"a.qlg", "c.qlg"} << QList<int>();
        QTest::newRow("Add with nothing highlighted")
            << QStringList{"cmdAdd"} << QStringList() << QList<int>();
        // This is the only row whose expected highlights are not empty. In every row that ends
        // with Add, the highlights of the available list are expected to be cleared.
        QTest::newRow("Select All highlights every available row")
            << QStringList{"cmdSelectAll"} << QStringList() << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("Select All then Add appends the names not yet selected")
            << QStringList{"available 2", "cmdAdd", "cmdSelectAll", "cmdAdd"}
            << QStringList{"c.qlg", "a.qlg", "b.qlg", "d.qlg", "e.qlg"} << QList<int>();
        QTest::newRow("Remove takes rows 2 and 4 of 5")
            << QStringList{"cmdSelectAll", "cmdAdd", "selected 1 3", "cmdRemove"}
            << QStringList{"a.qlg", "c.qlg", "e.qlg"} << QList<int>();
        // b.qlg and d.qlg are added, then selected row 0 (b.qlg) is removed. Select All and Add
        // then append a, b, c and e after d.qlg.
        QTest::newRow("a removed name can be added again")
            << QStringList{"available 1 3", "cmdAdd",       "selected 0",
                           "cmdRemove",     "cmdSelectAll", "cmdAdd"}
            << QStringList{"d.qlg", "a.qlg", "b.qlg", "c.qlg", "e.qlg"} << QList<int>();
        QTest::newRow("names removed all at once can be added again")
            << QStringList{"available 1", "cmdAdd", "cmdRemoveAll", "available 1", "cmdAdd"}
            << QStringList{"b.qlg"} << QList<int>();
        QTest::newRow("Remove with nothing highlighted")
            << QStringList{"cmdSelectAll", "cmdAdd", "cmdRemove"} << all << QList<int>();
        QTest::newRow("Remove All empties the list")
            << QStringList{"cmdSelectAll", "cmdAdd", "selected 0", "cmdRemoveAll"} << QStringList()
            << QList<int>();
        QTest::newRow("Remove All on an empty list")
            << QStringList{"cmdRemoveAll"} << QStringList() << QList<int>();
    }
    void listButtons() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, selected);
        QFETCH(QList<int>, highlighted);
        DataFolder data;
        for (const char* name : {"a.qlg", "b.qlg", "c.qlg", "d.qlg", "e.qlg"}) data.Write(name);
        app::QLConsolidatorForm& main = OpenMainWindowOn(data.Text());
        for (const QString& step : steps) RunStep(main, step);

        QCOMPARE(Rows(main.lstSelectedQuorvelLogs()), ToStrings(selected));
        // The available list keeps all 5 rows whatever the steps do: Add copies names and never
        // moves them.
        QCOMPARE(main.lstAvailableQuorvelLogs().RowCount(), 5);
        QCOMPARE(HighlightedRows(main.lstAvailableQuorvelLogs()),
                 std::vector<int>(highlighted.begin(), highlighted.end()));
        // None of these steps, including the ones with nothing highlighted or an empty list, may
        // show a message.
        QCOMPARE(Messages().Messages(), std::vector<std::string>{});
    }

    // Names differing only in case are two files, and both can be selected.
    void addKeepsNamesThatDifferInCase() {
        DataFolder data;
        // On a case-sensitive file system these are two separate files. The duplicate check in Add
        // must compare names exactly.
        for (const char* name : {"A.qlg", "a.qlg"}) data.Write(name);
        app::QLConsolidatorForm& main = OpenMainWindowOn(data.Text());
        // The second Select All and Add finds both names already selected and appends nothing, so
        // each name stays once.
        for (const char* step : {"cmdSelectAll", "cmdAdd", "cmdSelectAll", "cmdAdd"})
            RunStep(main, step);
        QCOMPARE(Rows(main.lstSelectedQuorvelLogs()), (std::vector<std::string>{"A.qlg", "a.qlg"}));
    }

    void spacedNumberPutsABlankBeforeTheNumber() {
        QCOMPARE(app::SpacedNumber(7), std::string(" 7"));
        // The blank comes before the minus sign, so -12 gives " -12" and not "- 12".
        QCOMPARE(app::SpacedNumber(-12), std::string(" -12"));
    }
};

QC_TEST_MAIN(MainWindowListsTest)
#include "main_window_lists_test.moc"
