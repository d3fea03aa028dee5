#pragma once
// Helpers of the main window's tests: the settings file and Desktop of the test's home folder,
// data folders with small QuorvelLogs, the lists' rows, and clicks on the real controls.
#include <QDir>
#include <QFile>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "consolidation/engine_host.h"
#include "consolidation/module_state.h"
#include "main_window.h"
#include "platform/qt/application.h"
#include "temp_dir.h"
#include "test_main.h"
#include "window_engine_host.h"

namespace test_support {

inline std::string SettingsFilePath() {
    return QDir::cleanPath(qEnvironmentVariable("XDG_CONFIG_HOME")).toStdString() +
           "/Quorvel/QL Consolidator Default Directory.txt";
}

inline std::string DesktopPath() {
    return qEnvironmentVariable("HOME").toStdString() + "/Desktop/";
}

// The path is taken byte for byte, so a name need not be UTF-8.
inline void WriteFile(const std::string& path, const std::string& content) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream file(path, std::ios::binary);
    if (!(file << content) || !file.flush()) qFatal("cannot write %s", path.c_str());
}

// The whole file, or "(none)" when it does not exist.
inline std::string ReadFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return "(none)";
    return file.readAll().toStdString();
}

// A QuorvelLog of one row: the text "Pens" in column 1 and the quantity in column 2.
inline std::string QuorvelLog(int quantity) {
    return "T,QRVLOG,\"Sales\",\"Store\",2,1,0,0,SUMMARY,SUM,GRID,ZERO\r"
           "C,1,\"Item\",8,0,0,F\r"
           "C,2,\"Qty\",5,1,0,F\r"
           "V,1,1,C,\"Pens\"\r"
           "V,2,1,N," +
           std::to_string(quantity) + "\r";
}

// A temporary folder; its Text ends with "/" as the path field holds a folder.
class DataFolder {
  public:
    std::string Text() const { return dir_.path().toStdString() + "/"; }
    void Write(const std::string& name, const std::string& content = QuorvelLog(1)) const {
        WriteFile(Text() + name, content);
    }
    void MakeFolder(const std::string& name) const {
        std::filesystem::create_directories(Text() + name);
    }

  private:
    qc_test::TempDir dir_;
};

// The engine reaches the real windows while this lives.
class BoundWindowHost {
  public:
    BoundWindowHost() : previous_(consolidation::BindEngineHost(&host_)) {}
    ~BoundWindowHost() { consolidation::BindEngineHost(previous_); }
    BoundWindowHost(const BoundWindowHost&) = delete;
    BoundWindowHost& operator=(const BoundWindowHost&) = delete;

  private:
    app::WindowEngineHost host_;
    consolidation::EngineHost* previous_;
};

// Opens the main window on the folder, as a settings file naming it makes it.
inline app::QLConsolidatorForm& OpenMainWindowOn(const std::string& folder) {
    WriteFile(SettingsFilePath(), folder + "\n");
    return app::QLConsolidatorFormInstance();
}

// Every test starts without settings file, Desktop, windows or messages, with fresh module state.
inline void StartAfresh() {
    platform::ShutDownRuntime();
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(SettingsFilePath()).parent_path(), ec);
    std::filesystem::remove_all(DesktopPath(), ec);
    consolidation::CreateModuleState();
    Messages().Clear();
}

inline std::vector<std::string> Rows(const platform::Listbox& list) {
    std::vector<std::string> rows;
    for (int row = 0; row < list.RowCount(); ++row) rows.push_back(list.RowText(row));
    return rows;
}

inline std::vector<int> HighlightedRows(const platform::Listbox& list) {
    std::vector<int> rows;
    for (int row = 0; row < list.RowCount(); ++row)
        if (list.Selected(row)) rows.push_back(row);
    return rows;
}

inline void Highlight(platform::Listbox& list, const std::vector<int>& rows) {
    for (int row : rows) list.SetSelected(row, true);
}

inline void Click(QWidget& control) {
    QTest::mouseClick(&control, Qt::LeftButton);
}

inline std::vector<std::string> ToStrings(const QStringList& list) {
    std::vector<std::string> strings;
    for (const QString& s : list) strings.push_back(s.toStdString());
    return strings;
}

}  // namespace test_support
