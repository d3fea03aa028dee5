// Throughput of the QuorvelLog reader over the largest table a file can hold.
#include <benchmark/benchmark.h>

#include "consolidation/file_reader.h"
#include "consolidation/module_state.h"
#include "platform/core/files.h"
#include "platform/core/messages.h"
#include "qlg_generator.h"

namespace {

void ProcessLargestQuorvelLog(benchmark::State& bench) {
    const std::string bytes = qlg::GenerateQuorvelLog(250, 250);
    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink scope(&sink);
    consolidation::CreateModuleState();
    consolidation::State().FileNo = 1;
    consolidation::State().CurrentFile = "generated.qlg";
    consolidation::State().target = {1, 1, 0, 0};

    for (auto _ : bench) {
        bench.PauseTiming();
        platform::BinaryStream stream(bytes);
        bench.ResumeTiming();
        bool read = consolidation::ProcessQuorvelLog(stream);
        benchmark::DoNotOptimize(read);
        if (!read || !sink.events.empty()) {
            bench.SkipWithError("the generated QuorvelLog did not read cleanly");
            break;
        }
    }
    bench.SetBytesProcessed(bench.iterations() * static_cast<std::int64_t>(bytes.size()));
    bench.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(ProcessLargestQuorvelLog)->Unit(benchmark::kMillisecond);

}  // namespace
