// Arbitrary bytes read as one QuorvelLog. The input's size picks the file's place in the run,
// the target cell, whether reading fails part-way and whether the bytes come through a small
// buffer, so every input stays reproducible.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

// The input in small reads, as a file comes through a small buffer, with the same fault.
class ChunkedSource : public platform::ByteSource {
  public:
    ChunkedSource(std::string_view bytes, std::optional<std::size_t> failAt)
        : bytes_(bytes.substr(0, failAt.value_or(bytes.size()))),
          faults_(failAt && *failAt <= bytes.size()) {}
    std::optional<std::size_t> Read(char* into, std::size_t size) override {
        if (bytes_.empty() && faults_) return std::nullopt;
        const std::size_t n = bytes_.copy(into, size);
        bytes_.remove_prefix(n);
        return n;
    }

  private:
    std::string_view bytes_;
    bool faults_;
};

platform::BinaryStream MakeStream(std::string_view bytes, std::optional<std::size_t> failAt) {
    if (bytes.size() % 5 != 1) return platform::BinaryStream(std::string(bytes), failAt);
    const std::size_t bufferSize = 1 + bytes.size() % 17;
    return platform::BinaryStream(std::make_unique<ChunkedSource>(bytes, failAt), bufferSize);
}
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
    platform::BinaryStream stream =
        MakeStream({reinterpret_cast<const char*>(data), size}, failAt);
    consolidation::ProcessQuorvelLog(stream);
    fuzzing::CheckInvariants(state.table);
    return 0;
}
