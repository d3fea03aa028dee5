// Select All, Add and Process in the main window over a folder of many QuorvelLogs, offscreen.
// Prints, per folder size, how long each click took and when the first message came.
// Usage: lists_bench [names...]   (default: 2000 5000 20000)
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "consolidation/engine_host.h"
#include "consolidation/module_state.h"
#include "main_window.h"
#include "platform/core/messages.h"
#include "platform/qt/application.h"
#include "qlg_generator.h"
#include "window_engine_host.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A click, then what the event loop does before the window answers again: the lists' layout
// and painting.
void ClickAndSettle(QPushButton& button) {
    button.click();
    QApplication::processEvents();
    QApplication::processEvents();
}

// Notes when the first message arrives, so the warning's delay can be read off.
class TimingSink : public platform::MessageSink {
  public:
    void ShowMessage(const std::string& text) override {
        if (!first) first = Clock::now();
        messages.push_back(text);
    }
    void Beep() override { messages.emplace_back(); }
    std::optional<Clock::time_point> first;
    std::vector<std::string> messages;
};

// Process consolidates the first 100 logs, after one warning when there are more.
bool ProcessedAsExpected(int names, const std::vector<std::string>& messages) {
    const bool warned =
        messages.size() == 1 && messages.front().rfind("Too many QuorvelLogs Selected", 0) == 0;
    const bool quiet = messages.empty();
    return consolidation::State().LastRunConsolidated &&
           (names > consolidation::kMaxSelectedFiles ? warned : quiet);
}

void WriteFolder(const QString& folder, int names) {
    const std::string log = qlg::GenerateQuorvelLog(2, 2);
    for (int i = 0; i < names; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/log%05d.qlg", i);
        std::ofstream(folder.toStdString() + name, std::ios::binary) << log;
    }
}

bool Measure(int names) {
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    const QString data = home.path() + "/data";
    QDir().mkpath(data);
    QDir().mkpath(home.path() + "/Quorvel");
    WriteFolder(data, names);
    std::ofstream(home.path().toStdString() + "/Quorvel/QL Consolidator Default Directory.txt")
        << data.toStdString() << "/\n";

    TimingSink sink;
    platform::ScopedMessageSink scoped(&sink);
    consolidation::CreateModuleState();
    const Clock::time_point opening = Clock::now();
    app::QLConsolidatorForm& main = app::QLConsolidatorFormInstance();
    QApplication::processEvents();
    const double open = SecondsSince(opening);

    const Clock::time_point start = Clock::now();
    ClickAndSettle(main.cmdSelectAll());
    const double selectAll = SecondsSince(start);
    ClickAndSettle(main.cmdAdd());
    const double add = SecondsSince(start);
    ClickAndSettle(main.cmdProcess());
    const double process = SecondsSince(start);
    const double warning =
        sink.first ? std::chrono::duration<double>(*sink.first - start).count() : -1;
    std::printf(
        "%6d names: opened in %.3f s; Select All %.3f s, +Add %.3f s, warning at %.3f s, "
        "+Process %.3f s\n",
        names, open, selectAll, add, warning, process);
    std::fflush(stdout);
    const bool expected = ProcessedAsExpected(names, sink.messages);
    if (!expected) std::printf("ERROR OCCURRED: %d names did not process as expected\n", names);
    platform::ShutDownRuntime();
    return expected;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    app::WindowEngineHost host;
    consolidation::BindEngineHost(&host);
    std::vector<int> sizes{2000, 5000, 20000};
    if (argc > 1) sizes.clear();
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    bool expected = true;
    for (int names : sizes) expected = Measure(names) && expected;
    consolidation::BindEngineHost(nullptr);
    return expected ? 0 : 1;
}
