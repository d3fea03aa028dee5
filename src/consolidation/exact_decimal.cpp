/*
 * Handles the slow paths of exact decimal arithmetic on 128-bit coefficients. These are scanned
 * numbers that the inline fast path rejects, sums of unequal scales, and conversion to plain text
 * or the nearest double. Fitting calls Normalized to strip trailing zeros only when a coefficient
 * reaches 10^36. A result that cannot fit comes back as an empty optional.
 */
#include "exact_decimal.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/core/text.h"

namespace consolidation {

namespace {

__extension__ typedef unsigned __int128 Magnitude;

// 10^n for n in 0..38; 10^38 < 2^127.
Coefficient Ten(int n) {
    return static_cast<Coefficient>(platform::PowerOfTen(n));
}

constexpr auto kLimit = static_cast<Magnitude>(kCoefficientLimit);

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
    // Trailing zeros are stripped only from a coefficient that is too large; otherwise the scale
    // stays as given, so 1.50 keeps scale 2.
    if (Abs(d.coefficient) < kLimit) return d;
    const ExactDecimal shorter = Normalized(d);
    if (Abs(shorter.coefficient) < kLimit) return shorter;
    return std::nullopt;
}

void AppendDigits(std::string& out, Magnitude m) {
    constexpr std::uint64_t kChunk = 1'000'000'000'000'000'000ULL;  // 10^18
    char buf[24];
    // Above 64 bits the value is split recursively into 18-digit chunks. Each lower chunk is
    // left-padded with zeros, so 10^20 is written as "100" followed by eighteen "0"s.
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

std::optional<ExactDecimal> ExactDecimalOfAny(platform::DecimalNumber number) {
    if (number.digits == 0) return ExactDecimal{};
    // Trailing zeros past the last decimal a cell can hold are no decimals.
    while (number.power < -kMaxExactScale &&
           number.digits <= platform::DecimalNumber::kSignificandDigits &&
           number.significand % 10 == 0) {
        number.significand /= 10;
        --number.digits;
        ++number.power;
    }
    // A positive power becomes trailing zeros in the coefficient. For example, significand 12 with
    // power 3 (2 digits) gives lift 3, 5 digits in all, and coefficient 12000 at scale 0.
    const std::int64_t lift = std::max<std::int64_t>(number.power, 0);
    if (number.digits + lift > kMaxExactDigits || -number.power > kMaxExactScale)
        return std::nullopt;
    Coefficient coefficient = static_cast<Coefficient>(number.significand);
    if (lift > 0) coefficient *= Ten(static_cast<int>(lift));
    return ExactDecimal{number.negative ? -coefficient : coefficient,
                        static_cast<std::int8_t>(std::max<std::int64_t>(-number.power, 0))};
}

std::optional<ExactDecimal> SumAny(const ExactDecimal& a, const ExactDecimal& b) {
    // Equal scales need no shift; Fitting may still strip trailing zeros when the sum reaches
    // 10^36.
    if (a.scale == b.scale) return Fitting({a.coefficient + b.coefficient, a.scale});
    const ExactDecimal& narrow = a.scale < b.scale ? a : b;
    const ExactDecimal& wide = a.scale < b.scale ? b : a;
    const int shift = wide.scale - narrow.scale;
    // Scaled below 10^37, the sum stays far inside 128 bits.
    if (Abs(narrow.coefficient) < platform::PowerOfTen(kMaxExactDigits + 1 - shift))
        return Fitting({narrow.coefficient * Ten(shift) + wide.coefficient, wide.scale});
    // Past that the sum of two normalized decimals of unequal scales has 37 digits or more;
    // trailing zeros may have made the scales look unequal.
    const ExactDecimal na = Normalized(a);
    const ExactDecimal nb = Normalized(b);
    // If normalizing changed neither scale, there were no trailing zeros to drop and the sum
    // cannot fit. Otherwise the shortened forms are added again.
    if (na.scale == a.scale && nb.scale == b.scale) return std::nullopt;
    return SumAny(na, nb);
}

std::string PlainText(const ExactDecimal& d) {
    std::string digits;
    AppendDigits(digits, Abs(d.coefficient));
    const auto scale = static_cast<std::size_t>(d.scale);
    // Zero-pads so that a digit precedes the point: coefficient 5 at scale 3 becomes "0005", then
    // "0.005".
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
        return static_cast<double>(d.coefficient) /
               static_cast<double>(platform::PowerOfTen(d.scale));
    return platform::Val(PlainText(d));
}

}  // namespace consolidation
