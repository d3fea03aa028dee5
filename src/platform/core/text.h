#pragma once
// Text and number functions of the platform. Texts are UTF-8; lengths and positions count
// characters (code points) from 1. The vocabulary of the data format is ASCII, so comparisons
// of it ignore ASCII case only.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

int Len(std::string_view s);
std::string Left(std::string_view s, int n);
std::string Right(std::string_view s, int n);
std::string Mid(std::string_view s, int start);
std::string Mid(std::string_view s, int start, int length);

// The code of the first character, 0 for the empty text.
int Asc(std::string_view s);
// A one-character text. A signed byte value -128..-1 stands for the Latin-1 character
// of that byte; anything outside the Unicode range gives the empty text.
std::string Chr(int code);
// ASCII letters only: other characters stay as they are.
std::string Uppercase(std::string_view s);

__extension__ typedef unsigned __int128 Significand;

// The number at the start of s: leading blanks and tabs, an optional sign, digits, an optional
// "." and digits, and an exponent only when digits follow its "e". Read in one pass into its
// significant digits (from the first non-zero digit on; some trailing zeros may remain) and the
// power of ten that scales them; no number reads as zero.
struct DecimalNumber {
    static constexpr int kSignificandDigits = 38;  // as many as a Significand always holds

    bool negative = false;
    Significand significand = 0;  // the digits, while there are at most kSignificandDigits
    std::int64_t digits = 0;      // how many; 0 for zero, else the first is not 0
    std::int64_t power = 0;       // the value is significand x 10^power; far powers saturate
    std::string_view text;        // digits, point and exponent, without blanks and sign
};
DecimalNumber ScanNumber(std::string_view s);
// 10^n for n in 0..DecimalNumber::kSignificandDigits.
Significand PowerOfTen(int n);
// The double nearest to the number: a size past a double's range is 0 or infinite.
double ToDouble(const DecimalNumber& number);
// ToDouble(ScanNumber(s)).
double Val(std::string_view s);

// An integer's digits, or the shortest text of up to 15 significant digits (never "-0"; NaN
// is "nan"). The same bytes under every locale.
std::string Str(double x);
std::string Str(std::int32_t n);

// Formats x with a pattern of "-", "#", ".", "0" and "%": "%" multiplies by 100 and appends
// "%", the "0" after "." are the decimals, integer digits are never dropped, and the sign shows
// only for a result that does not round to zero. What is rounded, half away from zero, is the
// decimal of 15 significant digits that Str shows, not the double's binary value.
std::string Format(double x, std::string_view pattern);
// The same pattern applied to a number written as a plain decimal ("-1234.5678"), rounded
// exactly as written.
std::string FormatDecimal(std::string_view plainDecimal, std::string_view pattern);

// Truncates toward zero and saturates at the int32 bounds; NaN gives 0.
std::int32_t ToInt32(double x);
inline double ToDouble(std::int32_t n) {
    return static_cast<double>(n);
}

// Comparison of the format's vocabulary: ASCII case is ignored.
bool TextEquals(std::string_view a, std::string_view b);
// Below, equal to or above zero; ASCII case is ignored.
int TextCompare(std::string_view a, std::string_view b);

// Whether s is valid UTF-8.
bool IsValidUtf8(std::string_view s);
// Each byte as the Latin-1 character of its code.
std::string Latin1ToUtf8(std::string_view bytes);

}  // namespace platform
