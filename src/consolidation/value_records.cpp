/*
 * Parses row and value records of a QuorvelLog into the shared table. LoadValueRecord checks the
 * 'V' code and a column within 1..ColumnCnt. LoadValues then walks triples of row, type ('N' or
 * 'C') and value until the record is used up, storing each through StoreCellValue. An invalid
 * field shows a message and returns false, and the triples stored before it stay in the table.
 */
#include "value_records.h"

#include <string>

#include "fields.h"
#include "grid.h"
#include "module_state.h"
#include "platform/core/text.h"

namespace consolidation {

namespace {
constexpr std::int32_t kSkipCharacterValues = 10;

std::int32_t ColumnType(std::int32_t column) {
    // A column outside 0..kMaxIndex yields type 0, which never matches kSkipCharacterValues.
    if (column < 0 || column > kMaxIndex) return 0;
    return State().table.Columns.ColType[static_cast<std::size_t>(column)];
}
}  // namespace

bool LoadRowRecord(std::string_view line) {
    // nothing after the row number is read, and nothing is stored
    std::int32_t r = 0;
    std::string_view rest;
    // GetRecordNumber validates the row number, and the two texts are passed for its messages. The
    // r and rest it fills are discarded.
    return GetRecordNumber(line, "Invalid row number", "in QuorvelLog (too many rows)", r, rest);
}

bool LoadValueRecord(std::string_view line) {
    std::string_view code;
    std::string_view afterCode = GetField(code, line);
    if (!IsCode(code, 'V')) {
        std::string first = "Invalid record code ";
        first.append(code).append(" in value record");
        ShowLines({first, line});
        return false;
    }
    std::string_view number;
    std::string_view rest = GetField(number, afterCode);
    std::int32_t c = FieldToInt32(number);
    std::int32_t columnCnt = State().table.ColumnCnt;
    if (c < 1 || c > columnCnt) {
        std::string first = "Invalid column ";
        first.append(number).append(" in value record");
        std::string reason = c < 1 ? std::string("(Column is zero or less)")
                                   : "(value is > ColumnCnt which is " + platform::Str(columnCnt);
        ShowLines({first, reason, afterCode});
        return false;
    }
    return LoadValues(rest, c);
}

bool LoadValues(std::string_view rest, std::int32_t column) {
    const std::int32_t rowCnt = State().table.RowCnt;
    // In a column of this type, 'C' values are still parsed and checked but not stored, while 'N'
    // values are stored.
    const bool skipCharacters = ColumnType(column) == kSkipCharacterValues;
    while (!rest.empty()) {
        std::string_view rowField;
        rest = GetField(rowField, rest);
        std::int32_t r = FieldToInt32(rowField);
        if (r < 1 || r > rowCnt) {
            std::string title = "Invalid row # ";
            title.append(rowField).append(" (greater than rows on this QuorvelLog)");
            ErrorMsg(title, platform::Str(rowCnt) + " is current row count", "");
            return false;
        }

        // fromType keeps the text from the type field onward for the error message.
        std::string_view fromType = rest;
        std::string_view type;
        rest = GetField(type, rest);
        bool isNumber = IsCode(type, 'N');
        if (!isNumber && !IsCode(type, 'C')) {
            std::string first = "Invalid value type ";
            first.append(type).append(" in value record");
            ShowLines({first, fromType});
            return false;
        }

        std::string_view value;
        rest = GetField(value, rest);
        if (isNumber) {
            StoreCellValue(r, column, true, value);
            continue;
        }
        // Character values are stored without their quotes, numbers as the raw field text.
        std::string_view text = UnquotedView(value);
        if (!skipCharacters) StoreCellValue(r, column, false, text);
    }
    return true;
}

}  // namespace consolidation
