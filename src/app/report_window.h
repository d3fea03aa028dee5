/*
 * Declares the report window class: name-based accessors for its 15 controls, the handlers bound
 * in report_window.cpp, and the display-type and output methods that render the table through the
 * consolidation report writer. It also declares the free helpers ReportFormInstance and
 * ClearReport. OutputReport renders only after BringForward, which puts this window at the left
 * edge and hides the main window.
 */
#pragma once
// The report window: the consolidated table as text, its views, font size and exports.
#include <cstdint>

#include "platform/core/files.h"
#include "platform/qt/controls.h"
#include "platform/qt/windows.h"

namespace app {

class ReportForm : public platform::Window {
  public:
    // Names the window in both the constructor and ReportFormInstance's lookup.
    static constexpr char kFullClassName[] = "ReportForm.ReportForm";

    ReportForm() : Window(kFullClassName) {}

    // The controls, in creation order.
    platform::PushButton& cmdExit() const { return ControlByName<platform::PushButton>("cmdExit"); }
    platform::Label& QuorvelConsolidatorTitle() const {
        return ControlByName<platform::Label>("QuorvelConsolidatorTitle");
    }
    platform::PushButton& cmdHelp() const { return ControlByName<platform::PushButton>("cmdHelp"); }
    // Holds the report text; ClearReport empties it, and Process gives it the keyboard focus.
    platform::TextArea& lstResults() const {
        return ControlByName<platform::TextArea>("lstResults");
    }
    // Hides this window and shows the main one again.
    platform::PushButton& cmdDone() const { return ControlByName<platform::PushButton>("cmdDone"); }
    platform::PushButton& cmdCSVExport() const {
        return ControlByName<platform::PushButton>("cmdCSVExport");
    }
    platform::PushButton& cmdClipboardCopy() const {
        return ControlByName<platform::PushButton>("cmdClipboardCopy");
    }
    platform::PushButton& cmdShowValues() const {
        return ControlByName<platform::PushButton>("cmdShowValues");
    }
    platform::PushButton& cmdShowFormulas() const {
        return ControlByName<platform::PushButton>("cmdShowFormulas");
    }
    platform::Label& lblHoverOverEdge() const {
        return ControlByName<platform::Label>("lblHoverOverEdge");
    }
    platform::PushButton& cmdTextExport() const {
        return ControlByName<platform::PushButton>("cmdTextExport");
    }
    platform::PushButton& cmdLargerFont() const {
        return ControlByName<platform::PushButton>("cmdLargerFont");
    }
    platform::PushButton& ctlSmallerFont() const {
        return ControlByName<platform::PushButton>("ctlSmallerFont");
    }
    platform::Label& lblResizeForMaxMinButtons() const {
        return ControlByName<platform::Label>("lblResizeForMaxMinButtons");
    }
    platform::Label& CopyrightVersion() const {
        return ControlByName<platform::Label>("CopyrightVersion");
    }

    // Handlers and methods (report_window_actions.cpp).
    virtual void cmdExit_Action(platform::PushButton& button);
    virtual void cmdHelp_Action(platform::PushButton& button);
    virtual void cmdDone_Action(platform::PushButton& button);
    virtual void cmdCSVExport_Action(platform::PushButton& button);
    virtual void cmdClipboardCopy_Action(platform::PushButton& button);
    virtual void cmdShowValues_Action(platform::PushButton& button);
    virtual void cmdShowFormulas_Action(platform::PushButton& button);
    virtual void cmdTextExport_Action(platform::PushButton& button);
    virtual void cmdLargerFont_Action(platform::PushButton& button);
    virtual void ctlSmallerFont_Action(platform::PushButton& button);
    // Moves to the left edge, hides the main window and re-renders the current display type.
    void Event_Activate() override;
    // Quits and returns false; unlike Exit, it does not save the data folder.
    bool Event_CancelClose(bool appQuitting) override;
    // Shows the hover label, hides the resize label and turns full screen off.
    void Event_Open() override;
    // Stores displayType in the consolidation state but does not render, so callers follow it with
    // OutputReport or FormatReport.
    virtual void SetDisplayTypeToValueOrFormula(std::int32_t displayType);
    // Shows both view buttons whatever displayType is.
    virtual void HideOrShowDisplayTypeButtons(std::int32_t displayType);
    // stream may be nullptr.
    virtual bool OutputReport(std::int32_t outputType, platform::TextOutputStream* stream);

    // Shows the report window at the screen's left edge in place of the main window.
    void BringForward();

  protected:
    void Layout() override;
    void CreateControls() override;
    // Adds all 15 controls and binds the handlers.
    virtual void _CreateControls0();
};

// The report window, made and opened on first use.
ReportForm& ReportFormInstance();

// Empties the report text (making the report window when there is none).
void ClearReport();

}  // namespace app
