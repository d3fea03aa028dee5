// Process, the run options, Help, Exit and closing the main window.
#include "main_window.h"
#include "platform/qt/application.h"

namespace app {

void QLConsolidatorForm::cmdProcess_Action(platform::PushButton&) {}

void QLConsolidatorForm::cmdExit_Action(platform::PushButton&) {}

void QLConsolidatorForm::cmdHelp_Action(platform::PushButton&) {}

void QLConsolidatorForm::ctlConsolidationStyle_Action(platform::SegmentedControl&, std::int32_t) {}

// Closing the window ends the application without saving the data folder.
bool QLConsolidatorForm::Event_CancelClose(bool) {
    platform::Quit(0);
    return false;
}

}  // namespace app
