#include "consolidation/fields.h"

#include <cmath>
#include <limits>
#include <random>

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
    for (const Case& c : cases) {
        std::string text = Q(c.text);
        std::string_view field = "untouched";
        std::string_view rest = GetField(field, text);
        EXPECT_EQ(field, Q(c.field)) << c.text;
        EXPECT_EQ(rest, Q(c.rest)) << c.text;
    }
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
    for (const Case& c : cases) {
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
    EXPECT_EQ(Shown(), (Messages{"Mismatched quotes\rabc\r \"abc", "Mismatched quotes\r\""}));
}

TEST_F(FieldsTest, ErrorMsgLeavesOutEmptyParts) {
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
    for (const Case& c : cases) EXPECT_EQ(FieldToInt32(c.field), c.value) << c.field;
}

// The quick path's decimal is the general reader's, coefficient and scale alike.
void ExpectSameDecimal(const std::optional<ExactDecimal>& quick,
                       const std::optional<ExactDecimal>& general, const std::string& field) {
    ASSERT_EQ(quick.has_value(), general.has_value()) << field;
    if (!quick) return;
    EXPECT_TRUE(quick->coefficient == general->coefficient) << field;
    EXPECT_EQ(quick->scale, general->scale) << field;
}

TEST_F(FieldsTest, NumbersReadAsValReadsThem) {
    const char* fields[] = {"",
                            "-",
                            "0",
                            "-0",
                            "12.5",
                            ".5",
                            "5.",
                            "-.25",
                            "1.2.3",
                            "+7",
                            " 7",
                            "1e3",
                            "\"12",
                            "12abc",
                            "0.1",
                            "0.3",
                            "9007199254740993",
                            "123456789012345",
                            "1234567890123456",
                            "0.000000000000001",
                            "00000000000000000001.5",
                            "1111111111111111111111"};  // once overflowed the quick path
    for (const char* field : fields) {
        const FieldNumber number = FieldToNumber(field);
        double expected = platform::Val(field);
        EXPECT_EQ(number.value, expected) << field;
        EXPECT_EQ(std::signbit(number.value), std::signbit(expected)) << field;
        ExpectSameDecimal(number.exact, ExactDecimalOf(field), field);
    }
    // plain decimals of every length and scale
    std::mt19937_64 random(42);
    for (int i = 0; i < 100000; ++i) {
        std::string field = random() % 2 ? "-" : "";
        int digits = 1 + static_cast<int>(random() % 24);
        int point = static_cast<int>(random() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point && d > 0) field += '.';
            field += static_cast<char>('0' + random() % 10);
        }
        const FieldNumber number = FieldToNumber(field);
        ASSERT_EQ(number.value, platform::Val(field)) << field;
        ExpectSameDecimal(number.exact, ExactDecimalOf(field), field);
    }
}
