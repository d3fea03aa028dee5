/*
 * Checks RepeatedMessageLimit. While in scope, it lets each message title through 20 times and
 * counts the rest per title. ShowOmitted reports those counts in one box and starts them afresh.
 */
#include "consolidation/message_limit.h"

#include <gtest/gtest.h>

using consolidation::RepeatedMessageLimit;
using platform::RecordingMessageSink;

TEST(RepeatedMessageLimit, CountsEachTitleApartAndTellsThemInOneBox) {
    RecordingMessageSink sink;
    platform::ScopedMessageSink scope(&sink);
    std::vector<RecordingMessageSink::Event> expected;
    {
        RepeatedMessageLimit limit;
        // 23 of each: 20 are shown and 3 go over for "Bad value"; the bare "Bad row" after the
        // loop makes 4 over. Beeps are never held back.
        for (int i = 0; i < 23; ++i) {
            // Titles end at a carriage return or a line feed; what follows may differ.
            platform::MsgBox("Bad value\r" + std::to_string(i));
            platform::MsgBox("Bad row\n" + std::to_string(i));
            platform::Beep();
            if (i < 20) {
                expected.push_back({false, "Bad value\r" + std::to_string(i)});
                expected.push_back({false, "Bad row\n" + std::to_string(i)});
            }
            expected.push_back({true, {}});
        }
        platform::MsgBox("Bad row");
        limit.ShowOmitted("x.qlg");
        expected.push_back({false,
                            "3 more \"Bad value\" messages about x.qlg were not shown\n"
                            "4 more \"Bad row\" messages about x.qlg were not shown"});
        platform::MsgBox("Bad row");  // the counts start afresh
        expected.push_back({false, "Bad row"});
        // Nothing is over the limit now, so this call shows nothing; once the limit leaves scope,
        // messages pass unchecked.
        limit.ShowOmitted("x.qlg");
    }
    platform::MsgBox("after");
    expected.push_back({false, "after"});
    EXPECT_EQ(sink.events, expected);
}
