/*
 * Tests the record field routines GetField, Unquote and FieldToInt32, along with ErrorMsg,
 * TrimStr, LineFeed and ShowLines. The cases are table-driven and written in the Q/_ notation,
 * which Q() turns into quotes and blanks. ReaderTest's Shown() collects the messages, so each test
 * also checks which messages the routines raise.
 */
#include "consolidation/fields.h"

#include <limits>

#include "platform/core/text.h"

#include "reader_fixture.h"

using namespace consolidation;

namespace {
// Q stands for a double quote and _ for a blank, so the cases read like the format's notes.
std::string Q(std::string text) {
    for (char& c : text) {
        if (c == 'Q') c = '"';
        if (c == '_') c = ' ';
    }
    return text;
}

// GetField is called until the rest is empty. A trailing comma therefore adds no empty field: "a,"
// gives only "a".
std::vector<std::string> AllFields(std::string_view record) {
    std::vector<std::string> fields;
    while (!record.empty()) {
        std::string_view field;
        record = GetField(field, record);
        fields.emplace_back(field);
    }
    return fields;
}
}  // namespace

using FieldsTest = ReaderTest;

TEST_F(FieldsTest, GetFieldTakesOneFieldAndReturnsTheRest) {
    struct Case {
        const char* text;
        const char* field;
        const char* rest;
    } cases[] = {
        {"", "", ""},
        {"___", "", ""},
        {"a", "a", ""},
        {"a,", "a", ""},
        {"a,b", "a", "b"},
        {"__a_,_b", "a_", "_b"},
        {"a,,b", "a", "b"},
        {"a,,,b", "a", ",b"},
        {",b", "", "b"},
        {",,b", "", "b"},
        {"Qx,yQ,z", "Qx,yQ", "z"},
        {"QxQ_junk,z", "QxQ", "z"},
        {"QaQQbQ,c", "QaQ", "c"},
        {"QxQ,,z", "QxQ", ",z"},
        {"QxQ", "QxQ", ""},
        {"QxQ_", "QxQ", ""},
        {"Qabc,d", "Qabc,d", ""},
        {"aQbQ,c", "aQbQ", "c"},
        {"\ta,b", "\ta", "b"},  // only blanks are skipped
    };
    // Leading blanks are skipped and trailing ones kept. A comma after a field is consumed,
    // together with one empty field that follows it. A field that opens with a quote ends at the
    // next quote, and the text from there to the comma is dropped. An unclosed quote takes the
    // rest of the record. A quote later in a field is ordinary text.
    for (const Case& c : cases) {
        std::string text = Q(c.text);
        // Preset so that the empty cases prove GetField writes an empty field.
        std::string_view field = "untouched";
        std::string_view rest = GetField(field, text);
        EXPECT_EQ(field, Q(c.field)) << c.text;
        EXPECT_EQ(rest, Q(c.rest)) << c.text;
    }
    // None of these inputs raises a message.
    EXPECT_TRUE(Shown().empty());
}

TEST_F(FieldsTest, RepeatedCallsSplitARecord) {
    EXPECT_EQ(AllFields("a,,,b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(AllFields(Q("QxQ,,z")), (std::vector<std::string>{Q("QxQ"), "", "z"}));
    EXPECT_EQ(AllFields(Q("__a_,_b")), (std::vector<std::string>{"a ", "b"}));
}

TEST_F(FieldsTest, UnquoteRemovesTheEnclosingQuotes) {
    struct Case {
        const char* input;
        const char* result;
    } cases[] = {
        {"QabcQ", "abc"}, {"_QabcQ", "abc"}, {"QQ", ""}, {"QaQbQ", "aQb"},
        {"abc", "abc"},   {"_abc_", "abc_"}, {"", ""},   {"___", ""},
    };
    // Leading blanks are dropped. The outer quotes are removed only when the text both opens and
    // closes with one, and inner quotes are kept.
    for (const Case& c : cases) {
        // Preset so that the empty input proves Unquote overwrites result.
        std::string result = "untouched";
        Unquote(result, Q(c.input));
        EXPECT_EQ(result, Q(c.result)) << c.input;
    }
    EXPECT_TRUE(Shown().empty());
}

TEST_F(FieldsTest, UnquoteReportsAMismatchedQuoteAndKeepsTheInput) {
    std::string result;
    Unquote(result, Q("_Qabc"));
    EXPECT_EQ(result, Q("_Qabc"));
    Unquote(result, "\"");
    EXPECT_EQ(result, "\"");
    // One message per call, with parts joined by carriage returns.
    EXPECT_EQ(Shown(), (Messages{"Mismatched quotes\rabc\r \"abc", "Mismatched quotes\r\""}));
}

TEST_F(FieldsTest, ErrorMsgLeavesOutEmptyParts) {
    // Non-empty parts are joined by "\r"; empty parts are left out along with their separator.
    ErrorMsg("Title", "detail", "context");
    ErrorMsg("Title", "", "");
    ErrorMsg("Title", "", "context");
    ErrorMsg("Title", "detail", "");
    EXPECT_EQ(Shown(),
              (Messages{"Title\rdetail\rcontext", "Title", "Title\rcontext", "Title\rdetail"}));
}

TEST_F(FieldsTest, SmallTextRoutines) {
    EXPECT_EQ(TrimStr(0), "0");
    EXPECT_EQ(TrimStr(12), "12");
    EXPECT_EQ(TrimStr(-5), "-5");
    EXPECT_EQ(LineFeed(), "\n");
    // Lines are joined by "\n", and an empty line is kept as an empty line.
    ShowLines({"one", "", "three"});
    EXPECT_EQ(Shown(), (Messages{"one\n\nthree"}));
}

TEST_F(FieldsTest, NumericFieldsSaturateAtTheIntegerBounds) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* field;
        std::int32_t value;
    } cases[] = {
        {"", 0},
        {"12", 12},
        {"007", 7},
        {" 7", 7},
        {"-1", -1},
        {"2.9", 2},
        {"-2.9", -2},
        {"\"12", 0},
        {"12abc", 12},
        {"999999999", 999999999},
        {"2147483648", kMax},
        {"1e30", kMax},
        {"-1e30", kMin},
        {"1e999", kMax},
        {"abc", 0},
    };
    // A field is read as a leading number. Text after it is ignored, a fraction truncates toward
    // zero, and the result is clamped to int32. "2147483648" and "1e999" give kMax. Text that does
    // not start as a number, such as "abc" or a quote, gives 0.
    for (const Case& c : cases) EXPECT_EQ(FieldToInt32(c.field), c.value) << c.field;
}
