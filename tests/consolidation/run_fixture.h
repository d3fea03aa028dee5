#pragma once
// For tests of the run, the report and the exports: a fresh module state, a temporary data
// folder, a memory host over it and recording message and clipboard sinks.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "../support/temp_folder.h"

#include "consolidation/engine_host.h"
#include "consolidation/module_state.h"
#include "consolidation/run.h"
#include "platform/core/clipboard.h"
#include "platform/core/messages.h"

namespace consolidation::testing {

namespace fs = std::filesystem;
using qc_test::ScopedFileSizeLimit;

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
        host_.dataFolder = Folder();
        previousHost_ = BindEngineHost(&host_);
        previousClipboard_ = platform::InstallClipboardSink(&clipboard_);
    }
    void TearDown() override {
        platform::InstallClipboardSink(previousClipboard_);
        BindEngineHost(previousHost_);
        ReleaseModuleState();
    }

    std::string Folder() const { return folder_.Text(); }
    const fs::path& FolderPath() const { return folder_.Path(); }
    void WriteFile(const std::string& name, const std::string& content) const {
        folder_.Write(name, content);
    }
    std::string ReadFile(const std::string& name) const { return folder_.Read(name); }
    std::vector<std::string> FolderNames() const { return folder_.Names(); }
    // Selects the names as Process does and runs.
    bool Run(const std::vector<std::string>& names) {
        SaveSelectedList(names);
        return PerformConsolidation();
    }

    qc_test::TempFolder folder_{"qc-run-"};
    MemoryEngineHost host_;
    platform::RecordingMessageSink messages_;
    platform::ScopedMessageSink messageScope_{&messages_};
    platform::RecordingClipboard clipboard_;

  private:
    EngineHost* previousHost_ = nullptr;
    platform::ClipboardSink* previousClipboard_ = nullptr;
};

}  // namespace consolidation::testing
