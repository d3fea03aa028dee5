#pragma once
// Numbers as the user wrote them: a number cell adds the logs' decimals exactly while they and
// their sum fit in 36 digits, at most 30 of them after the point, so a total shows the digits
// the user's own sum has, whatever the order of the logs.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/text.h"

namespace consolidation {

__extension__ typedef __int128 Coefficient;

// coefficient x 10^-scale, scale 0..30 and |coefficient| < 10^36; trailing zeros may remain.
struct ExactDecimal {
    Coefficient coefficient = 0;
    std::int8_t scale = 0;
};

constexpr int kMaxExactDigits = 36;
constexpr int kMaxExactScale = 30;
// 10^36, above every exact coefficient's size.
constexpr Coefficient kCoefficientLimit =
    Coefficient{1'000'000'000'000'000'000} * 1'000'000'000'000'000'000;

// Any scanned number: see ExactDecimalOf.
std::optional<ExactDecimal> ExactDecimalOfAny(platform::DecimalNumber number);
// The scanned number, when it fits; no number reads as 0. A log's every number passes here:
// a decimal of at most 36 digits and 30 decimals, nearly all of them, needs only a copy.
inline std::optional<ExactDecimal> ExactDecimalOf(const platform::DecimalNumber& number) {
    if (number.digits > kMaxExactDigits || number.power > 0 || number.power < -kMaxExactScale)
        return ExactDecimalOfAny(number);
    const auto coefficient = static_cast<Coefficient>(number.significand);
    return ExactDecimal{number.negative ? -coefficient : coefficient,
                        static_cast<std::int8_t>(-number.power)};
}
// The number that Val reads from text, when it fits.
inline std::optional<ExactDecimal> ExactDecimalOf(std::string_view text) {
    return ExactDecimalOf(platform::ScanNumber(text));
}
// Any a + b: see Sum.
std::optional<ExactDecimal> SumAny(const ExactDecimal& a, const ExactDecimal& b);
// a + b, when the sum fits. Two numbers of one scale, a column's usual case, just add: below
// 10^36 each, their sum stays far inside 128 bits.
inline std::optional<ExactDecimal> Sum(const ExactDecimal& a, const ExactDecimal& b) {
    if (a.scale == b.scale) {
        const Coefficient sum = a.coefficient + b.coefficient;
        if (sum < kCoefficientLimit && sum > -kCoefficientLimit) return ExactDecimal{sum, a.scale};
    }
    return SumAny(a, b);
}

// "-1234.5678": no exponent, "0" before a leading point, the scale's digits after it.
std::string PlainText(const ExactDecimal& d);
// The double nearest to d.
double NearestDouble(const ExactDecimal& d);

}  // namespace consolidation
