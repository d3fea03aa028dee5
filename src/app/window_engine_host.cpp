#include "window_engine_host.h"

#include "main_window.h"
#include "report_window.h"

namespace app {

std::string WindowEngineHost::DataFolderText() {
    return QLConsolidatorFormInstance().edtQuorvelLogPath().Text();
}

std::string WindowEngineHost::TargetCellText() {
    return QLConsolidatorFormInstance().txtInsertAtCell().Text();
}

bool WindowEngineHost::ClearAllCellsChecked() {
    return QLConsolidatorFormInstance().chkClearAllCells().Value();
}

std::string WindowEngineHost::ConsolidationName() {
    return QLConsolidatorFormInstance().txtNewFileName().Text();
}

void WindowEngineHost::ShowReport(std::string_view text, std::string_view font, int size) {
    platform::TextArea& area = ReportFormInstance().lstResults();
    area.SetTextFont(font);
    area.SetTextSize(size);
    area.SetText(text);
}

}  // namespace app
