// The main window's data folder and its two lists.
#include "main_window.h"

namespace app {

void QLConsolidatorForm::Event_Open() {
    lblHoverOverEdge().SetVisible(true);
    lblResizeForMaxMinButtons().SetVisible(false);
    QLConsolidatorFormInstance().SetFullScreen(false);
}

void QLConsolidatorForm::cmdBrowse_Action(platform::PushButton&) {}

void QLConsolidatorForm::cmdAdd_Action(platform::PushButton&) {}

void QLConsolidatorForm::cmdRemoveAll_Action(platform::PushButton&) {}

void QLConsolidatorForm::cmdRemove_Action(platform::PushButton&) {}

void QLConsolidatorForm::cmdSelectAll_Action(platform::PushButton&) {}

}  // namespace app
