/*
 * Keeps the one ModuleState behind a function-local static pointer that State fills on demand and
 * ReleaseModuleState empties.
 */
#include "module_state.h"

#include <memory>

namespace consolidation {

namespace {
std::unique_ptr<ModuleState>& Instance() {
    static std::unique_ptr<ModuleState> state;
    return state;
}
}  // namespace

void CreateModuleState() {
    // Calling it again replaces the whole state.
    Instance() = std::make_unique<ModuleState>();
}

void ReleaseModuleState() {
    Instance().reset();
}

bool ModuleStateExists() {
    return Instance() != nullptr;
}

ModuleState& State() {
    if (!Instance()) CreateModuleState();
    return *Instance();
}

}  // namespace consolidation
