// Throughput of the QuorvelLog reader over the largest table a file can hold, from memory and
// from a file on disk (kept in the page cache after the first pass).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "consolidation/file_reader.h"
#include "consolidation/module_state.h"
#include "platform/core/files.h"
#include "platform/core/messages.h"
#include "qlg_generator.h"

namespace {

using StreamMaker = std::function<std::unique_ptr<platform::BinaryStream>()>;

void ReadEach(benchmark::State& bench, const std::string& bytes, const StreamMaker& makeStream) {
    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink scope(&sink);
    consolidation::CreateModuleState();
    consolidation::State().FileNo = 1;
    consolidation::State().CurrentFile = "generated.qlg";
    consolidation::State().target = {1, 1, 0, 0};

    for (auto _ : bench) {
        bench.PauseTiming();
        std::unique_ptr<platform::BinaryStream> stream = makeStream();
        bench.ResumeTiming();
        bool read = stream && consolidation::ProcessQuorvelLog(*stream);
        benchmark::DoNotOptimize(read);
        if (!read || !sink.events.empty()) {
            bench.SkipWithError("the generated QuorvelLog did not read cleanly");
            break;
        }
    }
    bench.SetBytesProcessed(bench.iterations() * static_cast<std::int64_t>(bytes.size()));
    bench.counters["file_bytes"] = static_cast<double>(bytes.size());
}

void ProcessLargestQuorvelLog(benchmark::State& bench) {
    const std::string bytes = qlg::GenerateQuorvelLog(250, 250);
    ReadEach(bench, bytes, [&] { return std::make_unique<platform::BinaryStream>(bytes); });
}
BENCHMARK(ProcessLargestQuorvelLog)->Unit(benchmark::kMillisecond);

// Opening stays outside the timing, as making the memory stream does above.
void ProcessLargestQuorvelLogFromAFile(benchmark::State& bench) {
    const std::string bytes = qlg::GenerateQuorvelLog(250, 250);
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("qc-reader-bench-" + std::to_string(::getpid()) + ".qlg");
    std::ofstream(path, std::ios::binary) << bytes;
    const platform::FolderItem item(path);
    ReadEach(bench, bytes, [&] { return item.OpenAsBinaryFile(); });
    std::filesystem::remove(path);
}
BENCHMARK(ProcessLargestQuorvelLogFromAFile)->Unit(benchmark::kMillisecond);

}  // namespace
