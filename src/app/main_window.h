/*
 * Declares the main window class: accessors that fetch each control by its name string, the action
 * and event handlers, and the build steps that override platform::Window. The accessors keep no
 * reference of their own, so each call asks ControlByName again, and each name must match an entry
 * in the control table of main_window.cpp. Layout and CreateControls set up the window.
 * ConnectHandlers then binds the button and style handlers, which are defined in
 * main_window_process.cpp and main_window_lists.cpp.
 */
#pragma once
// The main window: data folder, available and selected QuorvelLogs, run options, Process.
#include <cstdint>

#include "platform/qt/controls.h"
#include "platform/qt/segmented_control.h"
#include "platform/qt/windows.h"

namespace app {

class QLConsolidatorForm : public platform::Window {
  public:
    // The same string names the window in the constructor and in the WindowInstance lookup of
    // QLConsolidatorFormInstance.
    static constexpr char kFullClassName[] = "QLConsolidatorForm.QLConsolidatorForm";

    QLConsolidatorForm() : Window(kFullClassName) {}

    // The controls, in creation order.
    platform::PushButton& cmdProcess() const {
        return ControlByName<platform::PushButton>("cmdProcess");
    }
    platform::PushButton& cmdExit() const { return ControlByName<platform::PushButton>("cmdExit"); }
    platform::Label& Version() const { return ControlByName<platform::Label>("Version"); }
    platform::Label& CopyrightVersion() const {
        return ControlByName<platform::Label>("CopyrightVersion");
    }
    platform::Label& QuorvelConsolidatorTitle() const {
        return ControlByName<platform::Label>("QuorvelConsolidatorTitle");
    }
    platform::Label& StaticText3() const { return ControlByName<platform::Label>("StaticText3"); }
    platform::Label& lblAvailableQuorvelLogs() const {
        return ControlByName<platform::Label>("lblAvailableQuorvelLogs");
    }
    // Names of .qlg files in the data folder, refilled by Filllst; the rows highlighted here are
    // what Add copies.
    platform::Listbox& lstAvailableQuorvelLogs() const {
        return ControlByName<platform::Listbox>("lstAvailableQuorvelLogs");
    }
    platform::Label& StaticText1() const { return ControlByName<platform::Label>("StaticText1"); }
    // The data folder path; Event_Open, Browse and Refresh read or set it, and Browse's dialog
    // opens there.
    platform::TextField& edtQuorvelLogPath() const {
        return ControlByName<platform::TextField>("edtQuorvelLogPath");
    }
    platform::PushButton& cmdBrowse() const {
        return ControlByName<platform::PushButton>("cmdBrowse");
    }
    platform::TextField& txtNewFileName() const {
        return ControlByName<platform::TextField>("txtNewFileName");
    }
    platform::Label& lblSelectedQuorvelLogs() const {
        return ControlByName<platform::Label>("lblSelectedQuorvelLogs");
    }
    platform::Label& StaticText2() const { return ControlByName<platform::Label>("StaticText2"); }
    platform::PushButton& cmdAdd() const { return ControlByName<platform::PushButton>("cmdAdd"); }
    platform::PushButton& cmdRemoveAll() const {
        return ControlByName<platform::PushButton>("cmdRemoveAll");
    }
    platform::PushButton& cmdRemove() const {
        return ControlByName<platform::PushButton>("cmdRemove");
    }
    platform::PushButton& cmdHelp() const { return ControlByName<platform::PushButton>("cmdHelp"); }
    platform::PushButton& cmdSelectAll() const {
        return ControlByName<platform::PushButton>("cmdSelectAll");
    }
    // Three segments whose indexes equal the ConsolidationStyleCode values; ConsolidationStyle
    // reads which one is selected.
    platform::SegmentedControl& ctlConsolidationStyle() const {
        return ControlByName<platform::SegmentedControl>("ctlConsolidationStyle");
    }
    platform::Label& lblConsolidationStyle() const {
        return ControlByName<platform::Label>("lblConsolidationStyle");
    }
    platform::Label& Version1() const { return ControlByName<platform::Label>("Version1"); }
    platform::CheckBox& chkClearAllCells() const {
        return ControlByName<platform::CheckBox>("chkClearAllCells");
    }
    platform::Label& Label1() const { return ControlByName<platform::Label>("Label1"); }
    platform::TextField& txtInsertAtCell() const {
        return ControlByName<platform::TextField>("txtInsertAtCell");
    }
    // Names handed to a run: Process copies these rows into the consolidation state, first adding
    // the highlighted available names when this list is empty.
    platform::Listbox& lstSelectedQuorvelLogs() const {
        return ControlByName<platform::Listbox>("lstSelectedQuorvelLogs");
    }
    // Event_Open shows this label and hides lblResizeForMaxMinButtons.
    platform::Label& lblHoverOverEdge() const {
        return ControlByName<platform::Label>("lblHoverOverEdge");
    }
    platform::Label& StaticText4() const { return ControlByName<platform::Label>("StaticText4"); }
    platform::Label& lblResizeForMaxMinButtons() const {
        return ControlByName<platform::Label>("lblResizeForMaxMinButtons");
    }

    // Handlers (main_window_process.cpp and main_window_lists.cpp).
    virtual void cmdProcess_Action(platform::PushButton& button);
    // Saves the data folder with SaveCurDir before quitting, which closing the window does not do.
    virtual void cmdExit_Action(platform::PushButton& button);
    virtual void cmdBrowse_Action(platform::PushButton& button);
    virtual void cmdAdd_Action(platform::PushButton& button);
    virtual void cmdRemoveAll_Action(platform::PushButton& button);
    virtual void cmdRemove_Action(platform::PushButton& button);
    virtual void cmdHelp_Action(platform::PushButton& button);
    virtual void cmdSelectAll_Action(platform::PushButton& button);
    // itemIndex is the clicked segment; any index other than STYLECONSOLIDATION only brings up a
    // message.
    virtual void ctlConsolidationStyle_Action(platform::SegmentedControl& control,
                                              std::int32_t itemIndex);
    // Calls platform::Quit(0) and returns false whether or not the application is already
    // quitting.
    bool Event_CancelClose(bool appQuitting) override;
    // Fills the path field from the saved default folder, lists that folder and turns full screen
    // off.
    void Event_Open() override;

  protected:
    // Sets the window's size, title, full screen and visibility in one call.
    void Layout() override;
    void CreateControls() override;
    // Adds table entries 0 to 23 and the style segments.
    virtual void _CreateControls0();
    // Adds table entries 24 to the end.
    virtual void _CreateControls1();

  private:
    void AddStyleSegments();
    // Binds the eight buttons and the style control, so every control must be created first.
    void ConnectHandlers();
};

// The main window, made and opened on first use.
QLConsolidatorForm& QLConsolidatorFormInstance();

}  // namespace app
