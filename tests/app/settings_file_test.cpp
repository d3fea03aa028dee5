// The settings file: what the main window opens on, what Exit writes, and a save that fails.
#include <sys/stat.h>

#include <filesystem>

#include "../support/file_size_limit.h"
#include "main_window_support.h"
#include "platform/qt/folder_dialog.h"

using namespace test_support;

namespace {

// Data rows cannot know the DataFolder's path when the table is built, so they write %DATA% and it
// is filled in here.
std::string Expand(QString text, const DataFolder& data) {
    return text.replace("%DATA%", QString::fromStdString(data.Text())).toStdString();
}

// The message given when the settings file cannot be used: it names the settings path and the
// desktop that is used instead.
std::string NotFoundMessage() {
    return "Default folder not found at: " + SettingsFilePath() + "\n(Will use " + DesktopPath() +
           ")";
}

void ClickExit() {
    Click(app::QLConsolidatorFormInstance().cmdExit());
}

}  // namespace

// Each test starts afresh with the environment variable and current folder saved once in
// initTestCase; cleanup restores both before starting afresh again.
class SettingsFileTest : public QObject {
    Q_OBJECT

    QByteArray configHome_;
    QString currentFolder_;

  private slots:
    void initTestCase() {
        configHome_ = qgetenv("XDG_CONFIG_HOME");
        currentFolder_ = QDir::currentPath();
    }
    void init() { StartAfresh(); }
    // Restored before StartAfresh, so the next test finds the settings in the original location.
    void cleanup() {
        qputenv("XDG_CONFIG_HOME", configHome_);
        QDir::setCurrent(currentFolder_);
        StartAfresh();
    }

    void withoutSettingsFileOpensOnTheDesktopAndExitRemembersIt_data() {
        QTest::addColumn<QByteArray>("configHomeEnd");
        QTest::newRow("preferences path as it stands") << QByteArray();
        QTest::newRow("preferences path ending in a separator") << QByteArray("/");
    }
    void withoutSettingsFileOpensOnTheDesktopAndExitRemembersIt() {
        QFETCH(QByteArray, configHomeEnd);
        // A trailing separator on the preferences path must lead to the same settings file as the
        // path without it.
        qputenv("XDG_CONFIG_HOME", configHome_ + configHomeEnd);
        // Only the .qlg file may appear in the available list; notes.txt must be left out.
        WriteFile(DesktopPath() + "a.qlg", QuorvelLog(1));
        WriteFile(DesktopPath() + "notes.txt", "");

        app::QLConsolidatorForm& main = app::QLConsolidatorFormInstance();
        QCOMPARE(Messages().Messages(), std::vector<std::string>{NotFoundMessage()});
        QCOMPARE(main.edtQuorvelLogPath().Text(), DesktopPath());
        QCOMPARE(consolidation::State().CurDir, DesktopPath());
        QCOMPARE(Rows(main.lstAvailableQuorvelLogs()), std::vector<std::string>{"a.qlg"});

        ClickExit();
        QVERIFY(platform::Quitting());
        QCOMPARE(ReadFile(SettingsFilePath()), DesktopPath() + "\n");

        // After shutdown, a new main window reads back the saved desktop folder without any
        // message.
        platform::ShutDownRuntime();
        Messages().Clear();
        QCOMPARE(app::QLConsolidatorFormInstance().edtQuorvelLogPath().Text(), DesktopPath());
        QCOMPARE(Messages().Messages(), std::vector<std::string>{});
    }

    void opensOnTheFirstLineOfTheSettingsFile_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("available");
        // With CRLF lines, only the first line is taken and its CR is dropped.
        QTest::newRow("only the first of several lines")
            << "%DATA%\r\n/elsewhere/\r\n"
            << "%DATA%" << QStringList() << QStringList{"a.qlg"};
        // An empty first line gives an empty path and the two nil messages, just like a folder
        // that cannot be resolved.
        QTest::newRow("first line empty")
            << "\n%DATA%\n"
            << ""
            << QStringList{"(Refresh) QuorvelLogPathFolder '' is nil",
                           "(Filllst) No QuorvelLogs in the path because folderItem is nil"}
            << QStringList();
        QTest::newRow("a folder that cannot be resolved")
            << "/no/such/folder/\n"
            << "/no/such/folder/"
            << QStringList{"(Refresh) QuorvelLogPathFolder '/no/such/folder/' is nil",
                           "(Filllst) No QuorvelLogs in the path because folderItem is nil"}
            << QStringList();
        // A missing folder inside an existing one gives no message at all, only an empty list.
        QTest::newRow("a missing folder in an existing one")
            << "%DATA%gone/\n"
            << "%DATA%gone/" << QStringList() << QStringList();
        // "/" plus 65535 characters makes 65536, exactly 64 KiB, the longest first line that is
        // still taken.
        const QString longest = "/" + QString(65535, 'x');
        QTest::newRow("a first line of 64 KiB, the longest taken")
            << longest + "\n/elsewhere/\n"
            << longest << QStringList() << QStringList();
    }
    void opensOnTheFirstLineOfTheSettingsFile() {
        QFETCH(QString, content);
        QFETCH(QString, path);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, available);
        // The data folder holds a.qlg, so a path that resolves to it lists that one file.
        DataFolder data;
        data.Write("a.qlg");
        WriteFile(SettingsFilePath(), Expand(content, data));

        app::QLConsolidatorForm& main = app::QLConsolidatorFormInstance();
        QCOMPARE(Messages().Messages(), ToStrings(messages));
        QCOMPARE(main.edtQuorvelLogPath().Text(), Expand(path, data));
        QCOMPARE(consolidation::State().CurDir, Expand(path, data));
        QCOMPARE(Rows(main.lstAvailableQuorvelLogs()), ToStrings(available));
        QCOMPARE(main.lstSelectedQuorvelLogs().RowCount(), 0);
    }

    // A FIFO used to keep the main window from appearing, and a link to /dev/zero to eat memory.
    void aSettingsFileThatIsNotARegularFileOpensOnTheDesktop_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("folder") << "folder";
        QTest::newRow("link to a device") << "device";
    }
    void aSettingsFileThatIsNotARegularFileOpensOnTheDesktop() {
        QFETCH(QString, kind);
        const std::filesystem::path settings = SettingsFilePath();
        std::filesystem::create_directories(settings.parent_path());
        // Each kind puts something other than a regular file at the settings path; all three must
        // fall back to the desktop with the not-found message.
        if (kind == "fifo") QCOMPARE(::mkfifo(settings.c_str(), 0600), 0);
        if (kind == "folder") std::filesystem::create_directory(settings);
        if (kind == "device") std::filesystem::create_symlink("/dev/zero", settings);

        app::QLConsolidatorForm& main = app::QLConsolidatorFormInstance();
        QCOMPARE(Messages().Messages(), std::vector<std::string>{NotFoundMessage()});
        QCOMPARE(main.edtQuorvelLogPath().Text(), DesktopPath());
    }

    // The whole file used to be read to take its first line: an 8 GB one ran out of memory.
    void aFirstLineLongerThan64KiBOpensOnTheDesktop_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("size");
        // 1 + 65536 = 65537 characters before the line feed, one more than the longest line taken.
        const QByteArray tooLong = "/" + QByteArray(65536, 'x') + "\n/elsewhere/\n";
        QTest::newRow("one byte too long, then a short line") << tooLong << qint64(tooLong.size());
        QTest::newRow("8 GB without a line end") << QByteArray("/") << (qint64(8) << 30);
    }
    void aFirstLineLongerThan64KiBOpensOnTheDesktop() {
        QFETCH(QByteArray, content);
        QFETCH(qint64, size);
        WriteFile(SettingsFilePath(), content.toStdString());
        // Extends the file with zero bytes up to the row's size; for the 8 GB row, "/" grows to 8
        // << 30 = 8589934592 bytes with no line end.
        std::filesystem::resize_file(SettingsFilePath(), std::uintmax_t(size));  // sparse

        app::QLConsolidatorForm& main = app::QLConsolidatorFormInstance();
        QCOMPARE(Messages().Messages(), std::vector<std::string>{NotFoundMessage()});
        QCOMPARE(main.edtQuorvelLogPath().Text(), DesktopPath());
    }

    // Settings files are often links into a folder that keeps such files together.
    void aLinkedSettingsFileIsReadAndWrittenThroughTheLink() {
        DataFolder data;
        DataFolder dots;
        // The real settings file lives in another folder, and the settings path is made a link to
        // it.
        const std::string real = dots.Text() + "settings.txt";
        WriteFile(real, data.Text() + "\r\n/elsewhere/\r\n");
        const std::filesystem::path settings = SettingsFilePath();
        std::filesystem::create_directories(settings.parent_path());
        std::filesystem::create_symlink(real, settings);

        QCOMPARE(app::QLConsolidatorFormInstance().edtQuorvelLogPath().Text(), data.Text());
        QCOMPARE(Messages().Messages(), std::vector<std::string>{});
        ClickExit();
        QCOMPARE(Messages().Messages(), std::vector<std::string>{});
        // After Exit the settings path is still a link to the same file, and that file now holds
        // only the first line, ended by a line feed.
        QCOMPARE(std::filesystem::read_symlink(settings).string(), real);
        QCOMPARE(ReadFile(real), data.Text() + "\n");
    }

    // A relative XDG_CONFIG_HOME used to be made in the current folder, and nothing was saved.
    void aRelativeConfigHomeGivesWayToTheHomeFoldersConfig() {
        // The settings file under HOME's .config, which is where a relative XDG_CONFIG_HOME gives
        // way to.
        const std::string settings = qEnvironmentVariable("HOME").toStdString() +
                                     "/.config/Quorvel/QL Consolidator Default Directory.txt";
        DataFolder data;
        DataFolder current;
        WriteFile(settings, data.Text() + "\r\n/elsewhere/\r\n");
        qputenv("XDG_CONFIG_HOME", "relcfg");
        QVERIFY(QDir::setCurrent(QString::fromStdString(current.Text())));

        QCOMPARE(app::QLConsolidatorFormInstance().edtQuorvelLogPath().Text(), data.Text());
        QCOMPARE(Messages().Messages(), std::vector<std::string>{});
        ClickExit();
        QCOMPARE(Messages().Messages(), std::vector<std::string>{});
        QCOMPARE(ReadFile(settings), data.Text() + "\n");
        // Nothing at all was created in the current folder, not even a hidden "relcfg".
        QVERIFY(QDir::current().isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    void closingTheWindowQuitsWithoutSaving() {
        QVERIFY(app::QLConsolidatorFormInstance().close());
        QVERIFY(platform::Quitting());
        // Closing with the window's close box quits without writing the settings file.
        QCOMPARE(ReadFile(SettingsFilePath()), std::string("(none)"));
    }

    void failedSaveIsReportedLeavesTheEarlierFileAndQuits_data() {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("message");
        // When the preferences folder cannot be set up the message names no path; the other two
        // name the settings file.
        QTest::newRow("settings folder is a file")
            << "folder is a file"
            << "Unable to set up preferences folder for Quorvel\n"
               "Default QuorvelLog location not saved";
        QTest::newRow("settings file is a folder") << "file is a folder"
                                                   << "Failed saving CurDir to: %SETTINGS%";
        QTest::newRow("writing fails part-way") << "disk full"
                                                << "Failed saving CurDir to: %SETTINGS%";
    }
    void failedSaveIsReportedLeavesTheEarlierFileAndQuits() {
        QFETCH(QString, obstacle);
        QFETCH(QString, message);
        const std::string settings = SettingsFilePath();
        const QString settingsFolder = QFileInfo(QString::fromStdString(settings)).path();
        // A plain file takes the place of the settings folder.
        if (obstacle == "folder is a file") WriteFile(settingsFolder.toStdString(), "");
        // A folder takes the place of the settings file.
        if (obstacle == "file is a folder") QDir().mkpath(QString::fromStdString(settings));
        if (obstacle == "disk full") WriteFile(settings, "/earlier/\n");
        const std::string before = ReadFile(settings);
        // The window is made before the messages are cleared, so only the messages from the Exit
        // are checked.
        app::QLConsolidatorFormInstance();
        Messages().Clear();
        {
            // The 4-byte limit applies only for the disk-full row, with no limit for the others;
            // it is scoped to the Exit.
            qc_test::ScopedFileSizeLimit limit(obstacle == "disk full" ? 4 : RLIM_INFINITY);
            ClickExit();
        }
        QCOMPARE(
            Messages().Messages(),
            std::vector<std::string>{
                message.replace("%SETTINGS%", QString::fromStdString(settings)).toStdString()});
        QVERIFY(platform::Quitting());
        // Every failure leaves the settings file as it was before, or still missing if it never
        // existed.
        QCOMPARE(ReadFile(settings), before);
        if (obstacle == "disk full")  // no temporary file left behind either
            QCOMPARE(QDir(settingsFolder).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // Saved, "Q3" would be read back as the folder.
    void aFolderWithALineBreakInItsNameIsNotSaved_data() {
        QTest::addColumn<QByteArray>("lineBreak");
        QTest::newRow("line feed") << QByteArray("\n");
        QTest::newRow("carriage return") << QByteArray("\r");
        QTest::newRow("both") << QByteArray("\r\n");
    }
    void aFolderWithALineBreakInItsNameIsNotSaved() {
        QFETCH(QByteArray, lineBreak);
        DataFolder root;
        // The line break sits between Q3 and sales/, and root also has a real Q3 folder, so a
        // saved path read back line by line would point at an existing folder.
        const std::string chosen = root.Text() + "Q3" + lineBreak.toStdString() + "sales/";
        root.Write("start/s.qlg");
        root.Write("Q3/q.qlg");
        WriteFile(chosen + "a.qlg", QuorvelLog(1));
        const std::string settings = SettingsFilePath();
        app::QLConsolidatorForm& main = OpenMainWindowOn(root.Text() + "start/");
        const std::string before = ReadFile(settings);
        // The scripted chooser gives Browse the chosen folder in place of a dialog.
        platform::ScriptedFolderChooser chooser;
        chooser.answers.push_back(chosen);
        platform::ScopedFolderChooser scoped(&chooser);
        Click(main.cmdBrowse());
        QCOMPARE(Rows(main.lstAvailableQuorvelLogs()), std::vector<std::string>{"a.qlg"});
        QCOMPARE(consolidation::State().CurDir, chosen);
        Messages().Clear();

        ClickExit();
        // Exit refuses to save a path containing a line break, reports the failure and leaves the
        // earlier settings file untouched.
        QCOMPARE(Messages().Messages(),
                 std::vector<std::string>{"Failed saving CurDir to: " + settings});
        QVERIFY(platform::Quitting());
        QCOMPARE(ReadFile(settings), before);
    }
};

QC_TEST_MAIN(SettingsFileTest)
#include "settings_file_test.moc"
