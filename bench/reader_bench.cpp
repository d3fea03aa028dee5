// Throughput of the QuorvelLog reader over the largest table a file can hold, from memory and
// from a file on disk (kept in the page cache after the first pass); and over a 16 MiB file,
// legal or zero-filled after its header, which should read at about the same speed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "consolidation/file_reader.h"
#include "consolidation/module_state.h"
#include "platform/core/files.h"
#include "platform/core/messages.h"
#include "qlg_generator.h"

namespace {

using StreamMaker = std::function<std::unique_ptr<platform::BinaryStream>()>;

// Each read starts from the state a Process starts from, as the first file of a Process does.
void StartAsAProcessDoes() {
    consolidation::CreateModuleState();
    consolidation::ModuleState& state = consolidation::State();
    state.FileNo = 1;
    state.CurrentFile = "generated.qlg";
    state.target = {1, 1, 0, 0};
}

// Each read must show exactly the expected messages.
void ReadEach(benchmark::State& bench, const std::string& bytes, const StreamMaker& makeStream,
              const std::vector<std::string>& expected = {}) {
    platform::RecordingMessageSink sink;
    platform::ScopedMessageSink scope(&sink);
    for (auto _ : bench) {
        bench.PauseTiming();
        StartAsAProcessDoes();
        std::unique_ptr<platform::BinaryStream> stream = makeStream();
        sink.Clear();
        bench.ResumeTiming();
        bool read = stream && consolidation::ProcessQuorvelLog(*stream);
        benchmark::DoNotOptimize(read);
        if (!read || sink.Messages() != expected) {
            bench.SkipWithError("the generated QuorvelLog did not read as expected");
            break;
        }
    }
    bench.SetBytesProcessed(bench.iterations() * static_cast<std::int64_t>(bytes.size()));
    bench.counters["file_bytes"] = static_cast<double>(bytes.size());
}

// A smoke run asks for a fixed count of iterations, enough for a state that one iteration
// leaves to the next to show; a timing leaves the count to the library.
void SmokeIterations(benchmark::internal::Benchmark* b) {
    const char* text = std::getenv("QC_BENCH_ITERATIONS");
    const benchmark::IterationCount count = text ? std::atoll(text) : 0;
    if (count > 0) b->Iterations(count);
}

void ProcessLargestQuorvelLogOf(benchmark::State& bench, qlg::Amounts amounts) {
    const std::string bytes = qlg::GenerateQuorvelLog(250, 250, amounts);
    ReadEach(bench, bytes, [&] { return std::make_unique<platform::BinaryStream>(bytes); });
}

void ProcessLargestQuorvelLog(benchmark::State& bench) {
    ProcessLargestQuorvelLogOf(bench, qlg::Amounts::kTwoDecimals);
}
BENCHMARK(ProcessLargestQuorvelLog)->Unit(benchmark::kMillisecond)->Apply(SmokeIterations);

// Each shape of number the reader tells apart, over the same table.
BENCHMARK_CAPTURE(ProcessLargestQuorvelLogOf, twenty_digits, qlg::Amounts::kTwentyDigits)
    ->Unit(benchmark::kMillisecond)
    ->Apply(SmokeIterations);
BENCHMARK_CAPTURE(ProcessLargestQuorvelLogOf, exponents, qlg::Amounts::kExponents)
    ->Unit(benchmark::kMillisecond)
    ->Apply(SmokeIterations);
BENCHMARK_CAPTURE(ProcessLargestQuorvelLogOf, far_exponents, qlg::Amounts::kFarExponents)
    ->Unit(benchmark::kMillisecond)
    ->Apply(SmokeIterations);

// Opening stays outside the timing, as making the memory stream does above.
void ReadFromAFile(benchmark::State& bench, const std::string& bytes,
                   const std::vector<std::string>& expected = {}) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("qc-reader-bench-" + std::to_string(::getpid()) + ".qlg");
    std::ofstream(path, std::ios::binary) << bytes;
    const platform::FolderItem item(path);
    ReadEach(
        bench, bytes, [&] { return item.OpenAsBinaryFile(); }, expected);
    std::filesystem::remove(path);
}

void ProcessLargestQuorvelLogFromAFile(benchmark::State& bench) {
    ReadFromAFile(bench, qlg::GenerateQuorvelLog(250, 250));
}
BENCHMARK(ProcessLargestQuorvelLogFromAFile)->Unit(benchmark::kMillisecond)->Apply(SmokeIterations);

constexpr std::size_t kSixteenMiB = std::size_t{16} << 20;

void Process16MiBLegalQuorvelLogFromAFile(benchmark::State& bench) {
    ReadFromAFile(bench, qlg::GenerateQuorvelLogOfSize(kSixteenMiB));
}
BENCHMARK(Process16MiBLegalQuorvelLogFromAFile)
    ->Unit(benchmark::kMillisecond)
    ->Apply(SmokeIterations);

// Every NUL ends an empty record, so the file has millions of them and no detail.
void Process16MiBZeroFilledQuorvelLogFromAFile(benchmark::State& bench) {
    ReadFromAFile(bench, qlg::GenerateZeroFilledQuorvelLog(kSixteenMiB), {"No details processed"});
}
BENCHMARK(Process16MiBZeroFilledQuorvelLogFromAFile)
    ->Unit(benchmark::kMillisecond)
    ->Apply(SmokeIterations);

}  // namespace
