/*
 * Checks the exact decimal type against text in three ways: reading, summing and conversion to the
 * nearest double. Read and Added turn each result into plain text with kept trailing zeros
 * removed, so a case states its value once, and an empty result becomes kNoFit. The cases show
 * that a value fits with up to 36 digits in all and up to 30 of them after the point. The rows one
 * digit past each limit do not fit.
 */
#include "consolidation/exact_decimal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace consolidation;

namespace {

// Added returns "(bad case)" instead when an operand itself fails to read, so a broken case cannot
// pass as a sum that does not fit.
const std::string kNoFit = "(does not fit)";

// The decimal's value as plain text, without the trailing zeros it may keep.
std::string Value(const ExactDecimal& d) {
    // Zeros are cut only when there is a point, so "1200" stays as it is. "2.0150" becomes "2.015"
    // and "5.000" becomes "5". A signed zero such as "-0.000" ends as "0".
    std::string text = PlainText(d);
    if (text.find('.') == std::string::npos) return text;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

std::string Read(const std::string& text) {
    const std::optional<ExactDecimal> d = ExactDecimalOf(text);
    return d ? Value(*d) : kNoFit;
}

std::string Added(const std::string& a, const std::string& b) {
    const std::optional<ExactDecimal> x = ExactDecimalOf(a);
    const std::optional<ExactDecimal> y = ExactDecimalOf(b);
    if (!x || !y) return "(bad case)";
    const std::optional<ExactDecimal> sum = Sum(*x, *y);
    return sum ? Value(*sum) : kNoFit;
}

// The reader skips leading blanks and a sign. It stops at the first character that cannot continue
// a number, reads text with no digits as 0, and ignores an exponent without digits. A zero
// mantissa stays zero under any exponent.
TEST(ExactDecimal, ReadsWhatValReadsWhileItFits) {
    const std::string nines36(36, '9');
    struct Case {
        std::string text;
        std::string plain;
    };
    const Case cases[] = {
        {" \t-12.50e1 kg", "-125"},
        {"+.5", "0.5"},
        {"5.", "5"},
        {"abc", "0"},
        {"-", "0"},
        {"1e", "1"},
        {"0.000e999999999999", "0"},
        {"000123.4500", "123.45"},
        {"1." + std::string(40, '0'), "1"},
        {nines36, nines36},
        {"1e35", "1" + std::string(35, '0')},
        {"1e36", kNoFit},
        {"1" + std::string(36, '0'), kNoFit},
        {"1e-30", "0." + std::string(29, '0') + "1"},
        {"1e-31", kNoFit},
        {"123456789012345678.123456789012345678", "123456789012345678.123456789012345678"},
        {"123456789012345678.1234567890123456789", kNoFit},
        {"1e99999999999999999999", kNoFit},
        {"1e-99999999999999999999", kNoFit},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.plain) << c.text;
}

TEST(ExactDecimal, SumsWhileTheSumFits) {
    const std::string big = "1" + std::string(35, '0');  // 36 digits
    struct Case {
        std::string a, b, sum;
    };
    // Each pair is also summed the other way round. 1e35 - 0.1 fits with 36 digits, but 1e35 + 0.1
    // needs 37.
    const Case cases[] = {
        {"1.015", "1", "2.015"},
        {"0.1", "-0.1", "0"},
        {"-0.004", "0.001", "-0.003"},
        {big, "-0.1", std::string(35, '9') + ".9"},
        {std::string(36, '9'), "1", kNoFit},
        {big, "0.1", kNoFit},
        {"0." + std::string(29, '0') + "1", big, kNoFit},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Added(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(Added(c.b, c.a), c.sum) << c.b << " + " << c.a;
    }
}

TEST(ExactDecimal, TrailingZerosOfASumDoNotCountAsDigits) {
    const auto sum = [](const std::string& a, const std::string& b) {
        return Sum(ExactDecimalOf(a).value(), ExactDecimalOf(b).value()).value();
    };
    const std::string e33 = "1" + std::string(33, '0');
    const std::string e35 = "1" + std::string(35, '0');
    const ExactDecimal twenty = sum(e33 + ".15", "0.05");  // held as ...0.20
    const ExactDecimal one = sum("0.15", "0.85");          // held as 1.00
    struct Case {
        ExactDecimal held;
        std::string added, sum;
    } cases[] = {
        {twenty, "1e34", "11" + std::string(33, '0') + ".2"},
        {one, "5" + e35.substr(1), "5" + std::string(34, '0') + "1"},
        {one, std::string(36, '9'), kNoFit},
    };
    // Dropping the held trailing zero leaves 1.1e34 + 0.2 with 36 digits, which fits. One plus
    // 5e35 also fits at 36 digits only because the zeros of 1.00 are not counted. 36 nines plus
    // one needs 37 digits.
    for (const Case& c : cases) {
        const std::optional<ExactDecimal> added = ExactDecimalOf(c.added);
        ASSERT_TRUE(added) << c.added;
        const std::optional<ExactDecimal> result = Sum(c.held, *added);
        EXPECT_EQ(result ? Value(*result) : kNoFit, c.sum) << c.added;
    }
}

// NearestDouble must equal strtod of the same text, which rounds the full decimal once. The last
// text uses all 36 digits.
TEST(ExactDecimal, NearestDoubleRoundsOnce) {
    const char* texts[] = {"0.3",
                           "-7.379",
                           "12345678901234.56",
                           "9007199254740993",
                           "0.100000000000000005551115123126",
                           "1e-30",
                           "123456789012345678901234567890.123456"};
    for (const char* text : texts) {
        const std::optional<ExactDecimal> d = ExactDecimalOf(text);
        ASSERT_TRUE(d) << text;
        EXPECT_EQ(NearestDouble(*d), std::strtod(text, nullptr)) << text;
    }
}

}  // namespace
