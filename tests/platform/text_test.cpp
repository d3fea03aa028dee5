/*
 * Checks the text and number helpers against fixed cases and one randomized sweep. Character
 * functions count UTF-8 code points, Val reads only a leading decimal number and must round as
 * std::from_chars does, and Str and Format must write numbers the same way under any process
 * locale. Each table-driven loop streams its input with the assertion, so a failure names its
 * case.
 */
#include "platform/core/text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

using namespace platform;

TEST(Text, CharacterFunctionsCountCodePoints) {
    EXPECT_EQ(Len(""), 0);
    EXPECT_EQ(Len("abc"), 3);
    EXPECT_EQ(Len("\xC3\xA9t\xC3\xA9"), 3);  // été
    EXPECT_EQ(Left("abc", 0), "");
    EXPECT_EQ(Left("abc", 5), "abc");
    // Each two-byte é counts as one character, so Left of 1 takes both of its bytes.
    EXPECT_EQ(Left("\xC3\xA9t\xC3\xA9", 1), "\xC3\xA9");
    EXPECT_EQ(Right("abc", 2), "bc");
    EXPECT_EQ(Right("abc", 9), "abc");
    EXPECT_EQ(Right("\xC3\xA9t\xC3\xA9", 1), "\xC3\xA9");
    // Mid's start is one-based: 3 begins at the third character, c.
    EXPECT_EQ(Mid("abcdef", 3), "cdef");
    EXPECT_EQ(Mid("abcdef", 3, 2), "cd");
    EXPECT_EQ(Mid("abc", 7), "");
    EXPECT_EQ(Asc("A"), 65);
    EXPECT_EQ(Asc(""), 0);
    EXPECT_EQ(Chr(13), "\r");
    EXPECT_EQ(Chr(-23), "\xC3\xA9");  // byte 233 as Latin-1
    // Only ASCII letters change case; the é keeps its lowercase bytes.
    EXPECT_EQ(Uppercase("a1b\xC3\xA9"), "A1B\xC3\xA9");
}

TEST(Text, ValReadsTheLeadingNumber) {
    // Val stops at the first character that cannot continue a number: an e or e+ without digits is
    // dropped (1e reads 1), a comma or second point ends it, a hex prefix or a quote reads 0, and
    // a sign must touch its digits.
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},     {"abc", 0},    {"12", 12}, {"  \t-3.5x", -3.5}, {"+7", 7},      {".5", 0.5},
        {"5.", 5},   {"1e3", 1000}, {"1e", 1},  {"1e+", 1},          {"2E-2", 0.02}, {"0x1A", 0},
        {"\"12", 0}, {"12abc", 12}, {"-", 0},   {"1,5", 1},          {"- 3", 0},     {"1.2.3", 1.2},
        {"1e+5", 1e5},  {"3.14159265358979323846.5", 3.14159265358979323846},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
}

// Past a double's range a number reads by its size, whatever the sign of its exponent.
TEST(Text, ValReadsANumberFarOutOfRangeByItsSize) {
    const double inf = std::numeric_limits<double>::infinity();
    // 400 zeros make the digit string itself decide the size: 0. then 400 zeros then 1, times
    // 10^402, is 10, and 1 followed by 400 zeros, times 10^-400, is 1.
    const std::string zeros(400, '0');
    struct Case {
        std::string text;
        double value;
    } cases[] = {
        {"1e999", inf},
        {"-1e999", -inf},
        {"1e-999", 0.0},
        {"0." + zeros + "1", 0.0},     // about 10^-401
        {"1" + zeros + "e-1", inf},    // 10^399
        {"-1" + zeros + "e-1", -inf},  // -10^399
        {"0." + zeros + "1e402", 10.0},
        {"1" + zeros + "e-400", 1.0},
        {"1e99999999999999999999", inf},
        {"1e-99999999999999999999", 0.0},
        {"0.000e99999999999999999999", 0.0},
        {"1e18446744073709551616", inf},  // 2^64, and past it: no wrap
        {"-1e-18446744073709551617", 0.0},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"1.8e308", inf},
        {"4.9e-324", std::numeric_limits<double>::denorm_min()},
        {"2e-324", 0.0},
    };
    for (const Case& c : cases) EXPECT_EQ(Val(c.text), c.value) << c.text.substr(0, 40);
}

// The one reader's quick arithmetic rounds as the full conversion does, for plain decimals and
// exponents of every length.
TEST(Text, ValRoundsAsTheFullConversionDoes) {
    std::mt19937_64 random(42);
    for (int i = 0; i < 200000; ++i) {
        std::string text = random() % 2 ? "-" : "";
        const int digits = 1 + static_cast<int>(random() % 40);
        const int point = static_cast<int>(random() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            // A point lands before digit number point; point 0 or point equal to digits leaves the
            // number whole.
            if (d == point && d > 0) text += '.';
            // About a third of digits are forced to zero, so runs of zeros around the point are
            // common.
            text += static_cast<char>('0' + (random() % 3 ? random() % 10 : 0));
        }
        if (random() % 3 == 0) text += "e" + std::to_string(static_cast<int>(random() % 81) - 40);
        double expected = 0.0;
        // The sign is skipped and reapplied after from_chars, so the expected value is the negated
        // magnitude.
        const char* first = text.data() + (text[0] == '-');
        std::from_chars(first, text.data() + text.size(), expected);
        ASSERT_EQ(Val(text), text[0] == '-' ? -expected : expected) << text;
    }
}

// Whole values print with no point and negative zero as 0, other values show up to 15 significant
// digits (0.1 + 0.2 shows 0.3), and 1e15, with 16 digits, switches to exponent form.
TEST(Text, StrWritesWholeNumbersAsIntegers) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {125, "125"},
        {-5, "-5"},
        {1.5, "1.5"},
        {3.75, "3.75"},
        {0.1 + 0.2, "0.3"},
        {1e15, "1e+15"},
        {123456789012345, "123456789012345"},
        {-2.5e-7, "-2.5e-07"},
    };
    for (const Case& c : cases) EXPECT_EQ(Str(c.value), c.text) << c.value;
    EXPECT_EQ(Str(std::int32_t{-12}), "-12");
}

TEST(Text, NonFiniteNumbersShowWithoutTheirSignBitWhenNaN) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = inf - inf;  // the sign bit of this NaN is set on x86
    struct Case {
        double value;
        const char* str;
        const char* formatted;
    } cases[] = {
        {inf, "inf", "inf%"},
        {-inf, "-inf", "-inf%"},
        {nan, "nan", "nan%"},
        {-nan, "nan", "nan%"},
        {std::copysign(std::nan(""), -1.0), "nan", "nan%"},
    };
    // A NaN prints as nan whatever its sign bit, infinities keep their sign, and Format passes
    // both through, still adding the pattern's trailing percent sign.
    for (const Case& c : cases) {
        EXPECT_EQ(Str(c.value), c.str);
        EXPECT_EQ(Format(c.value, "-###.00%"), c.formatted);
        EXPECT_EQ(Format(c.value, "-###.00"), c.str);
    }
}

// CTest runs this again under a locale with a decimal comma, as a desktop may set it.
TEST(Text, NumbersIgnoreTheProcessLocale) {
    // An empty locale name takes the locale from the environment.
    ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr);
    // When the variable is set, the locale in force must really use that decimal point, so the run
    // cannot pass unnoticed under the C locale.
    if (const char* expected = std::getenv("QC_EXPECTED_DECIMAL_POINT")) {
        ASSERT_EQ(std::string(std::localeconv()->decimal_point), expected);
    }
    EXPECT_EQ(Str(12.75), "12.75");
    EXPECT_EQ(Str(-2.5e-7), "-2.5e-07");
    EXPECT_EQ(Format(1234.5, "-######.00"), "1234.50");
    EXPECT_EQ(Val("12.75"), 12.75);
    // A comma is never a decimal point here, so reading stops at it.
    EXPECT_EQ(Val("12,75"), 12.0);
    std::setlocale(LC_ALL, "C");
}

TEST(Text, FormatAppliesTheNumberPattern) {
    // The count of zeros after the point fixes the decimals shown and a trailing % multiplies by
    // 100; rounding is half away from zero on the 15-digit decimal that Str shows, so 0.285,
    // stored as 28.4999... percent, rounds to 29%.
    struct Case {
        double value;
        const char* pattern;
        std::string text;
    } cases[] = {
        {125, "-####", "125"},
        {123456, "-##", "123456"},  // integer digits are never dropped
        {0.5, "-#.00", "0.50"},
        {0.125, "-#.00", "0.13"},  // half away from zero
        {-0.125, "-#.00", "-0.13"},
        {1.005, "-#.00", "1.01"},
        {-0.004, "-#.00", "0.00"},  // no sign when the result rounds to zero
        {0.07, "-######.00%", "7.00%"},
        {0.5, "-###%", "50%"},
        {2.5, "-###", "3"},
        {-2.5, "-###", "-3"},
        {9.999, "-#.00", "10.00"},
        {0, "-########", "0"},
        {1e20, "-######", "100000000000000000000"},
        // the decimal of the 15 digits Str shows is rounded, not the binary noise past them
        {1.015 + 1, "-#.00", "2.02"},  // 2.0149999999999997
        {-(1.015 + 1), "-#.00", "-2.02"},
        {14713.944999999994, "-#####.00", "14713.95"},
        {0.285, "-#%", "29%"},  // 28.499999999999996
        {0.285, "-#.00", "0.29"},
        {1234567890123456, "-#", "1234567890123460"},
        {1e23, "-#", "100000000000000000000000"},
        {0.1 + 0.2, "-#.00000000000000000000", "0.30000000000000000000"},
        {5e-324, "-#.00", "0.00"},
        {1.7976931348623157e308, "-#", "17976931348623200" + std::string(292, '0')},
    };
    for (const Case& c : cases) EXPECT_EQ(Format(c.value, c.pattern), c.text) << c.pattern;
}

TEST(Text, FormatDecimalRoundsTheDigitsAsWritten) {
    struct Case {
        const char* decimal;
        const char* pattern;
        std::string text;
    } cases[] = {
        {"12345678901234.56", "-#.00", "12345678901234.56"},
        {"2.015", "-#.00", "2.02"},
        {"-0.005", "-#.00", "-0.01"},
        {"-0.003", "-#.00", "0.00"},
        {"0.285", "-#%", "29%"},
        {"5", "-#.0%", "500.0%"},
        {"0.005", "-#.00%", "0.50%"},
        {"-0.00004", "-#.00%", "0.00%"},
        {"999.995", "-#.00", "1000.00"},
        {"0", "-###", "0"},
    };
    // The input is already decimal, so no binary noise intervenes: 2.015 rounds up to 2.02,
    // 999.995 carries into 1000.00, and a negative that rounds to zero loses its sign.
    for (const Case& c : cases)
        EXPECT_EQ(FormatDecimal(c.decimal, c.pattern), c.text) << c.decimal << " " << c.pattern;
}

TEST(Text, ToInt32TruncatesAndSaturates) {
    // Values truncate toward zero and clamp to the int32 range; infinity clamps too and NaN gives
    // 0.
    EXPECT_EQ(ToInt32(2.9), 2);
    EXPECT_EQ(ToInt32(-2.9), -2);
    EXPECT_EQ(ToInt32(2147483647.0), 2147483647);
    EXPECT_EQ(ToInt32(2147483648.0), 2147483647);
    EXPECT_EQ(ToInt32(-2147483648.0), -2147483647 - 1);
    EXPECT_EQ(ToInt32(-2147483649.0), -2147483647 - 1);
    EXPECT_EQ(ToInt32(1e30), 2147483647);
    EXPECT_EQ(ToInt32(-1e30), -2147483647 - 1);
    EXPECT_EQ(ToInt32(std::numeric_limits<double>::infinity()), 2147483647);
    EXPECT_EQ(ToInt32(std::nan("")), 0);
    EXPECT_EQ(ToDouble(-7), -7.0);
}

TEST(Text, ComparisonIgnoresAsciiCaseOnly) {
    EXPECT_TRUE(TextEquals(".qlg", ".QLG"));
    EXPECT_TRUE(TextEquals("QrVlOg", "QRVLOG"));
    EXPECT_FALSE(TextEquals("DEC ", "DEC"));
    // Only ASCII letters fold, so É and é differ, and a trailing space makes strings unequal.
    EXPECT_FALSE(TextEquals("\xC3\xA9", "\xC3\x89"));
    EXPECT_LT(TextCompare("a", "B"), 0);
    EXPECT_EQ(TextCompare("abc", "ABC"), 0);
    EXPECT_GT(TextCompare("abcd", "ABC"), 0);
}

TEST(Text, Utf8Validation) {
    EXPECT_TRUE(IsValidUtf8("plain"));
    EXPECT_TRUE(IsValidUtf8("\xC3\xA9"));
    // Lone Latin-1 bytes, a lead byte without its continuation, and the overlong two-byte form of
    // a zero byte are all rejected.
    EXPECT_FALSE(IsValidUtf8("\xE9t\xE9"));
    EXPECT_FALSE(IsValidUtf8("\xC3"));
    EXPECT_FALSE(IsValidUtf8("\xC0\x80"));
    EXPECT_EQ(Latin1ToUtf8("\xE9"), "\xC3\xA9");
}
