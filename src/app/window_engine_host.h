#pragma once
// The engine's view of the windows: the run settings come from the main window's fields, the
// report goes into the report window's text area.
#include <cstdint>

#include "consolidation/engine_host.h"

namespace app {

class WindowEngineHost : public consolidation::EngineHost {
  public:
    std::string DataFolderText() override;
    std::string TargetCellText() override;
    bool ClearAllCellsChecked() override;
    std::string ConsolidationName() override;
    void ShowReport(std::string_view text, std::string_view font, int size) override;
    bool ShowReportAgain() override;

  private:
    std::uint64_t shownRevision_ = 0;  // the report area's revision right after ShowReport
};

}  // namespace app
