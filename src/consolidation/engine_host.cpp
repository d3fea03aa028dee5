/*
 * Keeps the engine's bound host in a function-local static pointer; with none bound, Host falls
 * back to a static MemoryEngineHost with default fields.
 */
#include "engine_host.h"

#include "platform/core/files.h"

namespace consolidation {

namespace {
EngineHost*& Bound() {
    static EngineHost* host = nullptr;
    return host;
}
}  // namespace

EngineHost* BindEngineHost(EngineHost* host) {
    EngineHost* previous = Bound();
    Bound() = host;
    return previous;
}

EngineHost& Host() {
    static MemoryEngineHost empty;
    return Bound() ? *Bound() : empty;
}

std::string DataFolder() {
    return platform::AsFolderPath(Host().DataFolderText());
}

}  // namespace consolidation
