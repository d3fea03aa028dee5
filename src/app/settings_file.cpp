#include "settings_file.h"

namespace app {

void SaveCurDir() {}

std::string GetDefaultFolder() { return {}; }

}  // namespace app
