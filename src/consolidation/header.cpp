/*
 * Checks the header line of a QuorvelLog field by field in a fixed order: a "T" code and the
 * QRVLOG format, two titles, four counts of which ColumnCnt and RowCnt are kept, then the log type
 * and three flags. Each step takes the text left by the one before through GetField, and an empty
 * view back means the step failed after reporting why; LoadQLHeader turns any failure into false.
 */
#include "header.h"

#include <string>

#include "fields.h"
#include "module_state.h"
#include "platform/core/messages.h"
#include "platform/core/text.h"

namespace consolidation {

namespace {
constexpr int kMaxTitleLength = 40;
// Each count must lie in -1..250, whether it is kept or not.
constexpr std::int32_t kMinCount = -1;
constexpr std::int32_t kMaxCount = 250;

// A title is only checked for a mismatched quote, and only when it is short.
std::string_view SkipTitle(std::string_view rest) {
    std::string_view title;
    rest = GetField(title, rest);
    if (platform::Len(title) <= kMaxTitleLength) UnquotedView(title);
    return rest;
}

bool IsOneOf(std::string_view field, std::string_view a, std::string_view b) {
    return platform::TextEquals(field, a) || platform::TextEquals(field, b);
}
}  // namespace

std::string_view CheckQLHeader(std::string_view line) {
    std::string_view code;
    std::string_view format;
    std::string_view rest = GetField(code, line);
    // Without a "T" code the format stays empty and fails the check below.
    if (IsCode(code, 'T')) rest = GetField(format, rest);
    if (!platform::TextEquals(format, "QRVLOG")) {
        ErrorMsg("Invalid QuorvelLog header", format, line);
        return {};
    }
    return rest;
}

std::string_view LoadQLCounts(std::string_view rest) {
    // fields 5 to 8; only the first two are kept
    std::int32_t* kept[] = {&State().table.ColumnCnt, &State().table.RowCnt, nullptr, nullptr};
    for (std::int32_t* target : kept) {
        std::string_view field;
        rest = GetField(field, rest);
        std::int32_t n = FieldToInt32(field);
        // A bad count ends the loop at once; counts before it stay stored, later ones are neither
        // read nor stored.
        if (n < kMinCount || n > kMaxCount) {
            std::string context = "(Quorvel Log count: ";
            context.append(field).append(")");
            ErrorMsg("Problem opening QuorvelLog", "(row and column counts)", context);
            return {};
        }
        if (target) *target = n;
    }
    return rest;
}

bool LoadQLHeader(std::string_view line) {
    std::string_view rest = CheckQLHeader(line);
    if (rest.empty()) {
        ShowLines({"Invalid QL Header (returned null)", line});
        return false;
    }
    // Fields 3 and 4, the two titles.
    rest = SkipTitle(SkipTitle(rest));
    rest = LoadQLCounts(rest);
    if (rest.empty()) {
        platform::MsgBox("LoadQLHeader: problem with LoadQLCounts");
        return false;
    }

    std::string_view field;
    rest = GetField(field, rest);
    // Both styles pass; only DETAIL raises a warning.
    if (platform::TextEquals(field, "DETAIL")) {
        ShowLines({"Warning:", "Detail Style"});
    } else if (!platform::TextEquals(field, "SUMMARY")) {
        ShowLines({"Problem opening Quorvel Log", "Invalid Quorvel Log type"});
        return false;
    }
    rest = GetField(field, rest);
    if (!IsOneOf(field, "SUM", "NOSUM")) {
        ShowLines({"Problem opening Quorvel Log", "Invalid Summary Row selection"});
        return false;
    }
    rest = GetField(field, rest);
    if (!IsOneOf(field, "GRID", "NOGRID")) {
        ShowLines({"Problem opening Quorvel Log", "Invalid Gridline flag"});
        return false;
    }
    // The rest is not kept: this flag is the last field checked.
    GetField(field, rest);
    if (!IsOneOf(field, "NOZERO", "ZERO")) {
        ShowLines({"Opening Quorvel Log (LoadQLHeader)", "Invalid Suppress Zeroes flag"});
        return false;
    }
    // fields 13 to 24 carry nothing the system uses
    return true;
}

}  // namespace consolidation
