#pragma once
// Start-up and shut-down of the program, in their fixed order.
#include "platform/core/file_type.h"
#include "quorvel_consolidator.h"

namespace app {

// Everything after the runtime has started: module state, start-up, the event loop, shut-down.
// Returns the process's exit status.
int RunProgram();

// Start-up, the main window and the event loop; whatever escapes goes to the report of
// unhandled exceptions.
void RunApplication();
void StartApplication();

void FileTypesModuleInit();
void RegisterFileTypes();
void FileTypesModuleRelease();
// The registered document type; nullptr before start-up and after shut-down.
const platform::FileType* QuorvelLogFileType();

void CreateAppObject();
QuorvelConsolidator& GetAppObject();
void InstallMenuHandlers();

void OpenMainWindowCallback();
void OpenMainWindow();

}  // namespace app
