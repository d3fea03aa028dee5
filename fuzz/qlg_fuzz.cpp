// Arbitrary bytes read as one QuorvelLog. The input's size picks the file's place in the run,
// the target cell and whether reading fails part-way, so every input stays reproducible.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "consolidation/file_reader.h"
#include "consolidation/module_state.h"
#include "fuzz_state.h"
#include "platform/core/files.h"
#include "platform/core/messages.h"

namespace {
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

const consolidation::TargetCell kTargets[] = {
    {1, 1, 0, 0},         // A1
    {3, 2, 0, 0},         // B3
    {1, 700, 0, 0},       // near the last two-letter column
    {kMax, 18278, 0, 0},  // the far corner of the sheet
    {1, 1, 249, kMin},    // offsets that push values out of the grid
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::RecordingMessageSink sink;
    static platform::ScopedMessageSink scope(&sink);
    sink.Clear();

    consolidation::ModuleState& state = fuzzing::EmptiedState();
    state.FileNo = 1 + static_cast<std::int32_t>(size % 2);
    state.CurrentFile = "fuzz.qlg";
    state.target = kTargets[(size / 2) % (sizeof kTargets / sizeof kTargets[0])];

    std::optional<std::size_t> failAt;
    if (size % 7 == 3) failAt = size / 2;
    platform::BinaryStream stream(std::string(reinterpret_cast<const char*>(data), size), failAt);
    consolidation::ProcessQuorvelLog(stream);
    fuzzing::CheckInvariants(state.table);
    return 0;
}
