#include "exact_decimal.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/core/text.h"

namespace consolidation {

namespace {

__extension__ typedef unsigned __int128 Magnitude;

constexpr int kMaxDigits = 36;
constexpr int kMaxScale = 30;
constexpr int kMaxPower = 38;  // 10^38 < 2^127

constexpr Coefficient PowerOfTen(int n) {
    Coefficient p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

struct PowersOfTen {
    Coefficient value[kMaxPower + 1];
    constexpr PowersOfTen() : value() {
        for (int n = 0; n <= kMaxPower; ++n) value[n] = PowerOfTen(n);
    }
};
constexpr PowersOfTen kTen;
constexpr auto kLimit = static_cast<Magnitude>(kTen.value[kMaxDigits]);  // 10^36, 37 digits

Magnitude Abs(Coefficient c) {
    return c < 0 ? -static_cast<Magnitude>(c) : static_cast<Magnitude>(c);
}

ExactDecimal Normalized(ExactDecimal d) {
    if (d.coefficient == 0) return {};
    while (d.scale > 0 && d.coefficient % 10 == 0) {
        d.coefficient /= 10;
        --d.scale;
    }
    return d;
}

std::optional<ExactDecimal> Fitting(const ExactDecimal& d) {
    if (d.coefficient == 0) return ExactDecimal{};
    if (Abs(d.coefficient) < kLimit) return d;
    const ExactDecimal shorter = Normalized(d);
    if (Abs(shorter.coefficient) < kLimit) return shorter;
    return std::nullopt;
}

// The exponent's value, saturated far past any that fits.
std::int64_t ExponentValue(std::string_view exponent) {
    constexpr std::int64_t kFar = 1'000'000;
    bool negative = false;
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
        negative = exponent[0] == '-';
        exponent.remove_prefix(1);
    }
    std::int64_t value = 0;
    for (char c : exponent) value = std::min(value * 10 + (c - '0'), kFar);
    return negative ? -value : value;
}

void AppendDigits(std::string& out, Magnitude m) {
    constexpr std::uint64_t kChunk = 1'000'000'000'000'000'000ULL;  // 10^18
    char buf[24];
    if (m <= std::numeric_limits<std::uint64_t>::max()) {
        out.append(buf, std::to_chars(buf, buf + sizeof buf, static_cast<std::uint64_t>(m)).ptr);
        return;
    }
    AppendDigits(out, m / kChunk);
    const auto low = static_cast<std::uint64_t>(m % kChunk);
    char* end = std::to_chars(buf, buf + sizeof buf, low).ptr;
    out.append(static_cast<std::size_t>(18 - (end - buf)), '0').append(buf, end);
}

}  // namespace

std::optional<ExactDecimal> ExactDecimalOf(std::string_view text) {
    const std::optional<platform::NumberText> number = platform::ScanNumber(text);
    if (!number) return ExactDecimal{};
    std::string digits(number->integerDigits);
    digits.append(number->fractionDigits);
    std::int64_t power =
        ExponentValue(number->exponent) - static_cast<std::int64_t>(number->fractionDigits.size());
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return ExactDecimal{};
    const std::size_t last = digits.find_last_not_of('0');
    power += static_cast<std::int64_t>(digits.size() - 1 - last);
    const std::string_view significant = std::string_view(digits).substr(first, last + 1 - first);

    const auto count = static_cast<std::int64_t>(significant.size());
    if (count + std::max<std::int64_t>(power, 0) > kMaxDigits || -power > kMaxScale)
        return std::nullopt;
    Coefficient coefficient = 0;
    for (char c : significant) coefficient = coefficient * 10 + (c - '0');
    if (power > 0) coefficient *= kTen.value[power];
    if (number->negative) coefficient = -coefficient;
    return ExactDecimal{coefficient, static_cast<std::int8_t>(std::max<std::int64_t>(-power, 0))};
}

std::optional<ExactDecimal> Sum(const ExactDecimal& a, const ExactDecimal& b) {
    if (a.scale == b.scale) return Fitting({a.coefficient + b.coefficient, a.scale});
    const ExactDecimal& narrow = a.scale < b.scale ? a : b;
    const ExactDecimal& wide = a.scale < b.scale ? b : a;
    const int shift = wide.scale - narrow.scale;
    // Scaled below 10^37, the sum stays far inside 128 bits.
    if (Abs(narrow.coefficient) < static_cast<Magnitude>(kTen.value[kMaxDigits + 1 - shift]))
        return Fitting({narrow.coefficient * kTen.value[shift] + wide.coefficient, wide.scale});
    // Past that the sum of two normalized decimals of unequal scales has 37 digits or more;
    // trailing zeros may have made the scales look unequal.
    const ExactDecimal na = Normalized(a);
    const ExactDecimal nb = Normalized(b);
    if (na.scale == a.scale && nb.scale == b.scale) return std::nullopt;
    return Sum(na, nb);
}

std::string PlainText(const ExactDecimal& d) {
    std::string digits;
    AppendDigits(digits, Abs(d.coefficient));
    const auto scale = static_cast<std::size_t>(d.scale);
    if (digits.size() <= scale) digits.insert(0, scale + 1 - digits.size(), '0');
    if (scale > 0) digits.insert(digits.size() - scale, 1, '.');
    if (d.coefficient < 0) digits.insert(0, 1, '-');
    return digits;
}

double NearestDouble(const ExactDecimal& d) {
    // Both operands exact doubles: the one division rounds once, as the full conversion does.
    constexpr Coefficient kExactInteger = Coefficient{1} << 53;
    constexpr int kExactPowers = 22;
    if (d.coefficient < kExactInteger && d.coefficient > -kExactInteger && d.scale <= kExactPowers)
        return static_cast<double>(d.coefficient) / static_cast<double>(kTen.value[d.scale]);
    const std::string text = PlainText(d);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace consolidation
