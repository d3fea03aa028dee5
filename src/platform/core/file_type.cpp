/*
 * Keeps a process-wide list of FileType pointers. ToText adds a type on its first call, the
 * destructor removes it, and RegisteredFileTypes reads the names in list order.
 */
#include "file_type.h"

#include <algorithm>

namespace platform {

namespace {
std::vector<const FileType*>& Registry() {
    static std::vector<const FileType*> types;
    return types;
}
}  // namespace

FileType::~FileType() {
    auto& types = Registry();
    // Erase-remove drops the pointer wherever it sits; a type that was never registered leaves the
    // list unchanged.
    types.erase(std::remove(types.begin(), types.end(), this), types.end());
}

std::string FileType::ToText() {
    if (!registered_) {
        Registry().push_back(this);
        registered_ = true;
    }
    return name_;
}

std::vector<std::string> RegisteredFileTypes() {
    std::vector<std::string> names;
    for (const FileType* t : Registry()) names.push_back(t->Name());
    return names;
}

}  // namespace platform
