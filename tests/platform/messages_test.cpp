/*
 * Tests that message boxes and beeps reach a recording sink only while a ScopedMessageSink is
 * alive, that SetClipboardText reaches an installed clipboard sink, and that a FileType registers
 * on its first conversion to text and withdraws when destroyed.
 */
#include "platform/core/messages.h"
#include "platform/core/clipboard.h"
#include "platform/core/file_type.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Messages, RecordingSinkKeepsMessagesAndBeepsInOrder) {
    RecordingMessageSink sink;
    {
        ScopedMessageSink scope(&sink);
        MsgBox("one\r\ntwo");
        Beep();
        MsgBox("three");
    }
    MsgBox("after the scope: dropped");
    ASSERT_EQ(sink.events.size(), 3u);
    // A beep is kept as an event with its flag set and empty text, in call order between the two
    // messages.
    EXPECT_EQ(sink.events[1], (RecordingMessageSink::Event{true, ""}));
    EXPECT_EQ(sink.Messages(), (std::vector<std::string>{"one\r\ntwo", "three"}));
    EXPECT_EQ(sink.Beeps(), 1);
}

TEST(Clipboard, InstalledSinkReceivesTheText) {
    RecordingClipboard clipboard;
    ClipboardSink* previous = InstallClipboardSink(&clipboard);
    SetClipboardText("a\tb\n");
    InstallClipboardSink(previous);
    EXPECT_EQ(clipboard.text, "a\tb\n");
    EXPECT_EQ(clipboard.sets, 1);
}

TEST(FileType, RegistersOnFirstConversionAndWithdrawsWhenDestroyed) {
    {
        FileType type;
        type.SetName("QuorvelLog");
        type.SetExtensions(".qdx");
        EXPECT_TRUE(RegisteredFileTypes().empty());
        EXPECT_EQ(type.ToText(), "QuorvelLog");
        EXPECT_EQ(type.ToText(), "QuorvelLog");
        EXPECT_EQ(RegisteredFileTypes(), std::vector<std::string>{"QuorvelLog"});
    }
    EXPECT_TRUE(RegisteredFileTypes().empty());
}
