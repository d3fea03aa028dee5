// The largest run: 100 QuorvelLogs of 250 columns x 250 rows consolidated, rendered for the
// screen and exported as a text file and a comma-separated file; once with a ledger's
// two-decimal amounts and once with twenty-digit amounts, whose bytes should cost about the same.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "consolidation/engine_host.h"
#include "consolidation/exports.h"
#include "consolidation/module_state.h"
#include "consolidation/report.h"
#include "consolidation/run.h"
#include "platform/core/messages.h"
#include "qlg_generator.h"

namespace fs = std::filesystem;
using namespace consolidation;

namespace {

constexpr int kFiles = 100;
constexpr int kSize = 250;

class LargestRun {
  public:
    explicit LargestRun(qlg::Amounts amounts) {
        folder_ = fs::temp_directory_path() / ("qc-run-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        const std::string log = qlg::GenerateQuorvelLog(kSize, kSize, amounts);
        bytes_ = static_cast<std::int64_t>(log.size()) * kFiles;
        for (int i = 0; i < kFiles; ++i) std::ofstream(folder_ / Name(i), std::ios::binary) << log;
        host_.dataFolder = folder_.string() + "/";
        host_.consolidationName = "Bench";
    }
    ~LargestRun() { fs::remove_all(folder_); }

    // Process, then the report window's activation and its two file exports; every log is
    // consolidated without a message.
    bool RunAndReport() {
        platform::RecordingMessageSink messages;
        platform::ScopedMessageSink scope(&messages);
        BindEngineHost(&host_);
        CreateModuleState();
        ModuleState& state = State();
        state.SelectedCount = kFiles;
        for (int i = 0; i < kFiles; ++i) state.SelectedFiles[static_cast<std::size_t>(i)] = Name(i);
        bool ok = PerformConsolidation() && FormatReport(kReportScreen, nullptr) &&
                  Export(kReportTextFile) && Export(kReportCsvFile);
        BindEngineHost(nullptr);
        return ok && messages.events.empty();
    }

    // The bytes of the logs one run reads.
    std::int64_t Bytes() const { return bytes_; }

  private:
    static std::string Name(int i) { return "bench" + std::to_string(i) + ".qlg"; }
    static bool Export(ReportOutputType type) {
        auto stream = CreateExportFile(type, GetOutputFilePath(type));
        return stream && FormatReport(type, stream.get()) && stream->Close();
    }

    fs::path folder_;
    std::int64_t bytes_ = 0;
    MemoryEngineHost host_;
};

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void LargestRunOf(benchmark::State& state, qlg::Amounts amounts) {
    LargestRun run(amounts);
    for (auto _ : state) {
        if (!run.RunAndReport()) state.SkipWithError("the run failed or showed a message");
    }
    state.SetBytesProcessed(state.iterations() * run.Bytes());
    state.counters["peak_MB"] = PeakMegabytes();
}

void BM_LargestRun(benchmark::State& state) {
    LargestRunOf(state, qlg::Amounts::kTwoDecimals);
}
BENCHMARK(BM_LargestRun)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LargestRunOfTwentyDigitAmounts(benchmark::State& state) {
    LargestRunOf(state, qlg::Amounts::kTwentyDigits);
}
BENCHMARK(BM_LargestRunOfTwentyDigitAmounts)->Unit(benchmark::kMillisecond)->Iterations(5);

// The run keeps a copy of the table before each file: assigning into a kept copy reuses its
// buffers, a fresh copy allocates them.
Table FilledTable() {
    Table table;
    for (std::size_t i = 0; i < table.Grid.CellText.size(); ++i) {
        table.Grid.CellText[i] = "=A" + std::to_string(i % 250) + "+B2";
        table.Grid.CellValue[i] = static_cast<double>(i);
    }
    return table;
}

void BM_TableSnapshotAssign(benchmark::State& state) {
    const Table table = FilledTable();
    Table copy;
    for (auto _ : state) {
        copy = table;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_TableSnapshotAssign)->Unit(benchmark::kMicrosecond);

void BM_TableSnapshotConstruct(benchmark::State& state) {
    const Table table = FilledTable();
    for (auto _ : state) {
        Table copy = table;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_TableSnapshotConstruct)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
