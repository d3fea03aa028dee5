#pragma once
// What the engine reads from the main window and writes to the report window. The application
// implements it over its windows; tests and the driver implement it over plain fields.
#include <string>
#include <string_view>

namespace consolidation {

class EngineHost {
  public:
    virtual ~EngineHost() = default;
    virtual std::string DataFolderText() = 0;     // edtQuorvelLogPath
    virtual std::string TargetCellText() = 0;     // txtInsertAtCell
    virtual bool ClearAllCellsChecked() = 0;      // chkClearAllCells
    virtual std::string ConsolidationName() = 0;  // txtNewFileName
    // Replaces the report area's whole text, in the given font and point size (lstResults).
    virtual void ShowReport(std::string_view text, std::string_view font, int size) = 0;
    // When the report area still holds the last ShowReport's text unchanged, shows it again as
    // ShowReport would (from its start) and says true; a host that cannot tell says false.
    virtual bool ShowReportAgain() { return false; }
};

// Binds the host the engine uses; returns the one it replaces.
EngineHost* BindEngineHost(EngineHost* host);
// The bound host; a host with empty fields when none is bound.
EngineHost& Host();

// The data folder the run reads from and the exports write into: the host's text, taken as a
// folder even when it was typed without its final "/".
std::string DataFolder();

// A host over plain fields, for tests and the headless driver.
class MemoryEngineHost : public EngineHost {
  public:
    std::string DataFolderText() override { return dataFolder; }
    std::string TargetCellText() override { return targetCell; }
    bool ClearAllCellsChecked() override { return clearAllCells; }
    std::string ConsolidationName() override { return consolidationName; }
    void ShowReport(std::string_view text, std::string_view font, int size) override {
        reportText = std::string(text);
        reportFont = std::string(font);
        reportSize = size;
        ++reportShows;
    }
    bool ShowReportAgain() override { return keepsReport; }

    std::string dataFolder;
    std::string targetCell = "A1";
    bool clearAllCells = false;
    std::string consolidationName = "QuorvelConsolidation";
    std::string reportText;
    std::string reportFont;
    int reportSize = 0;
    int reportShows = 0;
    bool keepsReport = false;  // whether reportText stays as the last ShowReport left it
};

}  // namespace consolidation
