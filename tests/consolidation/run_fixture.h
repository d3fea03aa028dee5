#pragma once
// For tests of the run, the report and the exports: a fresh module state, a temporary data
// folder, a memory host over it and recording message and clipboard sinks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "consolidation/engine_host.h"
#include "consolidation/module_state.h"
#include "consolidation/run.h"
#include "platform/core/clipboard.h"
#include "platform/core/messages.h"

namespace consolidation::testing {

namespace fs = std::filesystem;

// A QuorvelLog: a SUMMARY header with the counts, then the records, each ended by CR LF.
inline std::string Qlg(int columns, int rows, std::initializer_list<std::string> records) {
    std::string text = "T,QRVLOG,\"Title\",\"Sub\"," + std::to_string(columns) + "," +
                       std::to_string(rows) + ",0,0,SUMMARY,SUM,GRID,ZERO\r\n";
    for (const std::string& record : records) text += record + "\r\n";
    return text;
}

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CreateModuleState();
        root_ = fs::temp_directory_path() /
                ("qc-run-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        host_.dataFolder = Folder();
        previousHost_ = BindEngineHost(&host_);
        previousClipboard_ = platform::InstallClipboardSink(&clipboard_);
    }
    void TearDown() override {
        platform::InstallClipboardSink(previousClipboard_);
        BindEngineHost(previousHost_);
        std::error_code ec;
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
        ReleaseModuleState();
    }

    std::string Folder() const { return root_.string() + "/"; }
    void WriteFile(const std::string& name, const std::string& content) const {
        std::ofstream(root_ / name, std::ios::binary) << content;
    }
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(root_ / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root_))
            names.push_back(entry.path().filename().string());
        return names;
    }
    // Selects the names as Process does and runs.
    bool Run(const std::vector<std::string>& names) {
        ModuleState& state = State();
        state.SelectedCount = static_cast<std::int32_t>(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) state.SelectedFiles[i] = names[i];
        return PerformConsolidation();
    }

    fs::path root_;
    MemoryEngineHost host_;
    platform::RecordingMessageSink messages_;
    platform::ScopedMessageSink messageScope_{&messages_};
    platform::RecordingClipboard clipboard_;

  private:
    EngineHost* previousHost_ = nullptr;
    platform::ClipboardSink* previousClipboard_ = nullptr;
};

}  // namespace consolidation::testing
