#pragma once
// Numbers as the user wrote them: a number cell adds the logs' decimals exactly while they and
// their sum fit in 36 digits, at most 30 of them after the point, so a total shows the digits
// the user's own sum has, whatever the order of the logs.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace consolidation {

__extension__ typedef __int128 Coefficient;

// coefficient x 10^-scale, scale 0..30 and |coefficient| < 10^36; trailing zeros may remain.
struct ExactDecimal {
    Coefficient coefficient = 0;
    std::int8_t scale = 0;
};

// The number that Val reads from text, when it fits; no number reads as 0.
std::optional<ExactDecimal> ExactDecimalOf(std::string_view text);
// The decimal a plain field of at most 15 digits spells (see FieldToNumber).
inline ExactDecimal ExactDecimalOf(std::int64_t mantissa, int decimals) {
    return {mantissa, static_cast<std::int8_t>(decimals)};
}
// a + b, when the sum fits.
std::optional<ExactDecimal> Sum(const ExactDecimal& a, const ExactDecimal& b);

// "-1234.5678": no exponent, "0" before a leading point, the scale's digits after it.
std::string PlainText(const ExactDecimal& d);
// The double nearest to d.
double NearestDouble(const ExactDecimal& d);

}  // namespace consolidation
