#pragma once
// The one-line settings file that remembers the data folder between uses of the application.
#include <string>

namespace app {

// Writes CurDir into the settings file; reports a failure and returns normally in every case.
void SaveCurDir();
// The first line of the settings file, or the Desktop folder's path after a message.
std::string GetDefaultFolder();

}  // namespace app
