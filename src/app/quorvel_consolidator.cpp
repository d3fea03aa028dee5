/*
 * Defines the application object's handlers and the About box. Opening a document does nothing.
 * The two menu handlers quit or show the box, and both return false. AboutText joins the box's
 * lines with CR LF.
 */
#include "quorvel_consolidator.h"

#include "platform/core/messages.h"
#include "platform/core/text.h"
#include "window_texts.h"

namespace app {

void QuorvelConsolidator::Event_OpenDocument(const platform::FolderItem&) {}

bool QuorvelConsolidator::_FileQuit_Action() {
    platform::Quit(0);
    return false;
}

bool QuorvelConsolidator::_AboutMenu_Action() {
    ShowAbout();
    return false;
}

void QuorvelConsolidator::Constructor() {}

std::string AboutText() {
    const std::string lineEnd = platform::Chr(13) + platform::Chr(10);
    return std::string(kApplicationTitle) + lineEnd + "     Version 2.00" + lineEnd +
           "Copyright (c) Quorvel" + lineEnd + "All rights reserved" + lineEnd +
           "Consolidates the QuorvelLogs saved by the recorder" + lineEnd +
           "into one table for text files, CSV files and spreadsheets";
}

void ShowAbout() {
    platform::MsgBox(AboutText());
}

}  // namespace app
