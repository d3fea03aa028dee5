#include "text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace platform {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Byte offset of the character at 0-based index n, or s.size() past the end.
std::size_t OffsetOfChar(std::string_view s, int n) {
    if (n <= 0) return 0;
    std::size_t i = 0;
    int seen = 0;
    while (i < s.size()) {
        if (!IsContinuation(static_cast<unsigned char>(s[i]))) {
            if (seen == n) return i;
            ++seen;
        }
        ++i;
    }
    return s.size();
}

char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Rounds a plain decimal text ("-123.4567") to the given decimals, half away from zero.
// Returns the digits without sign, with exactly `decimals` digits after the point.
std::string RoundDecimalText(std::string_view digits, int decimals) {
    std::string intPart(digits.substr(0, digits.find('.')));
    std::string fracPart;
    if (auto dot = digits.find('.'); dot != std::string_view::npos)
        fracPart = digits.substr(dot + 1);
    bool roundUp = static_cast<int>(fracPart.size()) > decimals && fracPart[decimals] >= '5';
    fracPart.resize(decimals, '0');
    std::string all = intPart + fracPart;
    if (roundUp) {
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[i] == '9') all[i--] = '0';
        if (i >= 0) {
            ++all[i];
        } else {
            all.insert(all.begin(), '1');
        }
    }
    std::size_t intLen = all.size() - decimals;
    std::string result = all.substr(0, intLen);
    std::size_t firstNonZero = result.find_first_not_of('0');
    result = firstNonZero == std::string::npos ? "0" : result.substr(firstNonZero);
    if (decimals > 0) result += "." + all.substr(intLen);
    return result;
}

// A magnitude's 15 significant digits, the digits Str shows, as a plain decimal text: a sum
// of decimals carries binary noise past them ("2.0149999999999997" for 1.015 + 1).
std::string SignificantDecimalText(double magnitude) {
    constexpr int kDigits = 15;
    char buf[32];
    auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, kDigits - 1);
    (void)ec;  // 32 bytes hold "d.dddddddddddddde-ddd"
    std::string_view text(buf, static_cast<std::size_t>(end - buf));
    const std::size_t e = text.find('e');
    std::string digits(text.substr(0, 1));
    digits.append(text.substr(2, e - 2));
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), end, exponent);

    if (exponent < 0)
        return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    if (exponent >= kDigits - 1)
        return digits + std::string(static_cast<std::size_t>(exponent - (kDigits - 1)), '0');
    const auto point = static_cast<std::size_t>(exponent + 1);
    return digits.substr(0, point) + "." + digits.substr(point);
}

// 10^0..10^38: every power a Significand holds.
struct PowersOfTen {
    Significand value[DecimalNumber::kSignificandDigits + 1];
    constexpr PowersOfTen() : value() {
        Significand p = 1;
        for (Significand& v : value) {
            v = p;
            p *= 10;
        }
    }
};
constexpr PowersOfTen kTen;

// A number's significant digits run from its first non-zero digit, so leading zeros never count.
struct SignificantDigits {
    Significand value = 0;  // while count is at most kSignificandDigits
    std::int64_t count = 0;
    std::int64_t trailingZeros = 0;  // after the last non-zero digit, not in value
};

// Up to this many digits, most numbers' whole, add up in 64 bits, trailing zeros and all.
constexpr int kHeadDigits = 19;

// The digits from p on into head while it holds fewer than kHeadDigits, leading zeros skipped;
// returns where they end.
const char* TakeHeadDigits(const char* p, const char* end, std::uint64_t& head, int& headDigits) {
    if (headDigits == 0)
        while (p != end && *p == '0') ++p;
    const char* const first = p;
    const char* const stop = p + std::min<std::ptrdiff_t>(end - p, kHeadDigits - headDigits);
    for (; p != stop; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (digit > 9) break;
        head = head * 10 + digit;
    }
    headDigits += static_cast<int>(p - first);
    return p;
}

// Past the first kHeadDigits, a zero waits until a non-zero digit follows, so that a number of any
// length keeps its first kSignificandDigits.
SignificantDigits LongDigits(std::uint64_t head) {
    SignificantDigits digits{head, kHeadDigits, 0};
    for (; digits.value % 10 == 0; digits.value /= 10) ++digits.trailingZeros;
    digits.count -= digits.trailingZeros;
    return digits;
}

// The digits, and the point when there is none yet, from p on, after the first kHeadDigits.
// Returns where they end.
const char* TakeLongDigits(const char* p, const char* end, const char*& point,
                           SignificantDigits& digits) {
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (digit > 9) {
            if (*p != '.' || point) break;
            point = p;
        } else if (digit == 0) {
            ++digits.trailingZeros;
        } else {
            const std::int64_t grown = digits.count + digits.trailingZeros + 1;
            if (grown <= DecimalNumber::kSignificandDigits)
                digits.value = digits.value * kTen.value[digits.trailingZeros + 1] + digit;
            digits.count = grown;
            digits.trailingZeros = 0;
        }
    }
    return p;
}

// The exponent at p, when digits follow its "e", and p past it; otherwise 0. An exponent far
// past any text's length saturates there, so it still tells a number's size.
std::int64_t ScanExponent(const char*& p, const char* end) {
    constexpr std::int64_t kFar = 100'000'000'000'000'000;  // 10^17
    if (p == end || (*p != 'e' && *p != 'E')) return 0;
    const char* q = p + 1;
    const bool negative = q != end && *q == '-';
    if (q != end && (*q == '+' || *q == '-')) ++q;
    const char* const first = q;
    std::int64_t exponent = 0;
    for (; q != end && IsAsciiDigit(*q); ++q)
        if (exponent < kFar) exponent = exponent * 10 + (*q - '0');
    if (q == first) return 0;
    p = q;
    return negative ? -exponent : exponent;
}

// The unsigned number's double. A significand and a power of ten that are both exact doubles
// round once in one operation, as the full conversion does; a number whose size lies past a
// double's range is 0 or infinite whatever its digits.
double Magnitude(const DecimalNumber& number) {
    constexpr std::int64_t kLargestOrder = 308;    // DBL_MAX is 1.8e308
    constexpr std::int64_t kSmallestOrder = -324;  // the least subnormal is 4.9e-324
    constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::int64_t kLastExactPower = 22;
    constexpr Significand kExactIntegers = Significand{1} << 53;
    if (number.digits == 0) return 0.0;
    const std::int64_t order = number.digits - 1 + number.power;  // 10^order <= it < 10^(order+1)
    if (order > kLargestOrder) return std::numeric_limits<double>::infinity();
    if (order < kSmallestOrder) return 0.0;
    if (number.digits <= DecimalNumber::kSignificandDigits &&
        number.significand <= kExactIntegers && number.power >= -kLastExactPower &&
        number.power <= kLastExactPower) {
        const auto significand =
            static_cast<double>(static_cast<std::uint64_t>(number.significand));
        return number.power < 0 ? significand / kExactPowers[-number.power]
                                : significand * kExactPowers[number.power];
    }
    double value = 0.0;
    const auto [end, ec] =
        std::from_chars(number.text.data(), number.text.data() + number.text.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range)
        return order < 0 ? 0.0 : std::numeric_limits<double>::infinity();
    return value;
}

struct NumberPattern {
    int decimals = 0;
    bool percent = false;
};

NumberPattern ReadPattern(std::string_view pattern) {
    NumberPattern p;
    bool afterPoint = false;
    for (char c : pattern) {
        if (c == '.') afterPoint = true;
        if (c == '0' && afterPoint) ++p.decimals;
        if (c == '%') p.percent = true;
    }
    return p;
}

// A magnitude's plain decimal rounded to the pattern, its sign only when a digit is not zero.
std::string Rounded(bool negative, std::string_view magnitude, NumberPattern p) {
    std::string text = RoundDecimalText(magnitude, p.decimals);
    const bool roundsToZero = text.find_first_not_of("0.") == std::string::npos;
    if (negative && !roundsToZero) text.insert(text.begin(), '-');
    if (p.percent) text += '%';
    return text;
}

// An unsigned plain decimal times 100: its point moved two places right.
std::string Hundredfold(std::string_view magnitude) {
    const std::size_t dot = std::min(magnitude.find('.'), magnitude.size());
    std::string fraction(magnitude.substr(std::min(dot + 1, magnitude.size())));
    if (fraction.size() < 2) fraction.resize(2, '0');
    std::string text(magnitude.substr(0, dot));
    text.append(fraction, 0, 2);
    if (fraction.size() > 2) text.append(".").append(fraction, 2);
    return text;
}

}  // namespace

int Len(std::string_view s) {
    int n = 0;
    for (char c : s) n += !IsContinuation(static_cast<unsigned char>(c));
    return n;
}

std::string Left(std::string_view s, int n) {
    return std::string(s.substr(0, OffsetOfChar(s, n)));
}

std::string Right(std::string_view s, int n) {
    int len = Len(s);
    if (n >= len) return std::string(s);
    if (n <= 0) return {};
    return std::string(s.substr(OffsetOfChar(s, len - n)));
}

std::string Mid(std::string_view s, int start) {
    if (start < 1) start = 1;
    return std::string(s.substr(OffsetOfChar(s, start - 1)));
}

std::string Mid(std::string_view s, int start, int length) {
    if (start < 1) start = 1;
    if (length <= 0) return {};
    std::size_t from = OffsetOfChar(s, start - 1);
    std::string_view rest = s.substr(from);
    return std::string(rest.substr(0, OffsetOfChar(rest, length)));
}

int Asc(std::string_view s) {
    if (s.empty()) return 0;
    auto b = static_cast<unsigned char>(s[0]);
    if (b < 0x80) return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    std::uint32_t cp = b & (0x3F >> extra);
    for (int i = 1; i <= extra && i < static_cast<int>(s.size()); ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return static_cast<int>(cp);
}

std::string Chr(int code) {
    if (code < 0 && code >= -128) code += 256;
    if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    std::string out;
    AppendUtf8(out, static_cast<std::uint32_t>(code));
    return out;
}

std::string Uppercase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = AsciiUpper(c);
    return out;
}

DecimalNumber ScanNumber(std::string_view s) {
    const char* p = s.data();
    const char* const end = p + s.size();
    DecimalNumber number;
    if (p != end && !IsAsciiDigit(*p)) {
        while (p != end && (*p == ' ' || *p == '\t')) ++p;
        if (p != end && (*p == '+' || *p == '-')) number.negative = *p++ == '-';
    }

    const char* const start = p;
    const char* point = nullptr;
    std::uint64_t head = 0;
    int headDigits = 0;
    p = TakeHeadDigits(p, end, head, headDigits);
    if (p != end && *p == '.') {
        point = p;
        p = TakeHeadDigits(p + 1, end, head, headDigits);
    }
    SignificantDigits digits{head, headDigits, 0};
    if (p != end && IsAsciiDigit(*p)) {
        digits = LongDigits(head);
        p = TakeLongDigits(p, end, point, digits);
    }
    if (p - start == (point ? 1 : 0)) return {};  // no digit, or a point alone

    const std::int64_t fractionDigits = point ? p - point - 1 : 0;
    const std::int64_t exponent = ScanExponent(p, end);
    number.text = std::string_view(start, static_cast<std::size_t>(p - start));
    number.digits = digits.count;
    if (number.digits == 0) return number;
    if (number.digits <= DecimalNumber::kSignificandDigits) number.significand = digits.value;
    number.power = exponent - fractionDigits + digits.trailingZeros;
    return number;
}

Significand PowerOfTen(int n) {
    return kTen.value[n];
}

double ToDouble(const DecimalNumber& number) {
    const double magnitude = Magnitude(number);
    return number.negative ? -magnitude : magnitude;
}

double Val(std::string_view s) {
    return ToDouble(ScanNumber(s));
}

// to_chars, unlike the C library's printf, writes the same bytes whatever the process locale.
std::string Str(double x) {
    if (x == 0.0) return "0";
    if (std::isnan(x)) return "nan";  // whatever its sign bit
    char buf[64];
    auto [end, ec] = std::abs(x) < 1e15 && x == std::trunc(x)
                         ? std::to_chars(buf, buf + sizeof buf, static_cast<long long>(x))
                         : std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
    (void)ec;  // 64 bytes hold any double at 15 digits
    return std::string(buf, end);
}

std::string Str(std::int32_t n) {
    return std::to_string(n);
}

std::string Format(double x, std::string_view pattern) {
    const NumberPattern p = ReadPattern(pattern);
    if (p.percent) x *= 100.0;
    if (!std::isfinite(x)) return Str(x) + (p.percent ? "%" : "");
    return Rounded(x < 0, SignificantDecimalText(std::fabs(x)), p);
}

std::string FormatDecimal(std::string_view plainDecimal, std::string_view pattern) {
    const NumberPattern p = ReadPattern(pattern);
    const bool negative = !plainDecimal.empty() && plainDecimal[0] == '-';
    if (negative) plainDecimal.remove_prefix(1);
    return Rounded(negative, p.percent ? Hundredfold(plainDecimal) : std::string(plainDecimal), p);
}

std::int32_t ToInt32(double x) {
    if (std::isnan(x)) return 0;
    double t = std::trunc(x);
    if (t >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (t <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(t);
}

bool TextEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

int TextCompare(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(AsciiUpper(a[i]));
        auto cb = static_cast<unsigned char>(AsciiUpper(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int extra;
        std::uint32_t cp;
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (i + extra >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            auto c = static_cast<unsigned char>(s[i + k]);
            if (!IsContinuation(c)) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // overlong forms, surrogates and code points past the Unicode range
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

std::string Latin1ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) AppendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

}  // namespace platform
