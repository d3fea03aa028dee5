/*
 * Gives reader tests shortcuts to the module state's table and column attributes, a way to set
 * both counts, and the messages the sink recorded.
 */
#pragma once
// A fresh module state and a recording message sink for every test of the reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "consolidation/module_state.h"
#include "platform/core/messages.h"

class ReaderTest : public ::testing::Test {
  protected:
    void SetUp() override { consolidation::CreateModuleState(); }

    std::vector<std::string> Shown() const { return sink_.Messages(); }
    consolidation::Table& Table() { return consolidation::State().table; }
    consolidation::ColumnAttributes& Columns() { return consolidation::State().table.Columns; }
    void SetCounts(int columns, int rows) {
        Table().ColumnCnt = columns;
        Table().RowCnt = rows;
    }

    platform::RecordingMessageSink sink_;

  private:
    // Members are built in declaration order, so the sink exists before the scope routes messages
    // to it and outlives the scope on destruction.
    platform::ScopedMessageSink scope_{&sink_};
};

using Messages = std::vector<std::string>;
