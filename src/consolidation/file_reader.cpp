#include "file_reader.h"

#include <algorithm>
#include <cstring>

#include "column_records.h"
#include "fields.h"
#include "header.h"
#include "module_state.h"
#include "platform/core/messages.h"
#include "platform/core/text.h"
#include "value_records.h"

namespace consolidation {

namespace {
constexpr std::int8_t kLineFeed = 10;
constexpr std::int8_t kCarriageReturn = 13;
constexpr int kExtensionLength = 4;

// The position of the first byte b in s, or s.size().
std::size_t FindByte(std::string_view s, std::int8_t b) {
    const void* found = s.empty() ? nullptr : std::memchr(s.data(), b, s.size());
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - s.data()) : s.size();
}

// A zero-filled tail is millions of empty records in a row, each of which would be skipped;
// the buffered ones go at once.
void SkipEmptyRecords(platform::BinaryStream& stream) {
    const std::string_view available = stream.Available();
    stream.Skip(
        std::min(available.find_first_not_of(std::string_view("\0\r", 2)), available.size()));
}

// The position of the first byte that ends a record (0 or 13) in s, or s.size(). The search
// widens from a short window, so a record costs what its own bytes cost: searching the whole
// buffer for one of the two bytes first made each empty record of a zero-filled file cost a
// buffer's length.
std::size_t FindRecordEnd(std::string_view s) {
    constexpr std::size_t kFirstWindow = 64;
    for (std::size_t from = 0, window = kFirstWindow; from < s.size();
         from += window, window *= 2) {
        const std::string_view part = s.substr(from, window);
        const std::size_t end = std::min(FindByte(part, kCarriageReturn), FindByte(part, 0));
        if (end < part.size()) return from + end;
    }
    return s.size();
}
}  // namespace

std::unique_ptr<platform::BinaryStream> OpenQuorvelLog(std::string_view folder,
                                                       std::string_view name) {
    std::string nameText(name);
    if (!platform::TextEquals(platform::Right(name, kExtensionLength), ".qlg")) {
        ShowLines({"Error:", nameText + " has the wrong extension"});
        return nullptr;
    }
    if (platform::Len(name) <= kExtensionLength) {
        ShowLines({"Error:", nameText + " is not a QuorvelLog"});
        return nullptr;
    }
    std::string path = std::string(folder) + nameText;
    std::optional<platform::FolderItem> item = platform::GetFolderItem(path);
    if (!item) {
        ShowLines({"Error: Unable to get folder item for:", path});
        return nullptr;
    }
    std::unique_ptr<platform::BinaryStream> stream = item->OpenAsBinaryFile();
    if (!stream) ShowLines({"Error: Unable to open:", path});
    return stream;
}

bool ProcessQuorvelLog(platform::BinaryStream& stream) {
    ModuleState& state = State();
    state.AtEndOfFile = false;
    std::string record;
    GetRecord(stream, record);
    if (record.empty()) {
        ShowLines({"Unable to read QuorvelLog:", state.CurrentFile});
        return false;
    }
    if (!LoadQLHeader(record)) {
        platform::MsgBox("LoadQLHeader failed");
        return false;
    }
    bool sawDetail = false;
    while (!state.AtEndOfFile) {
        SkipEmptyRecords(stream);
        GetRecord(stream, record);
        if (record.empty()) continue;
        sawDetail = true;
        if (!LoadRecord(record)) return false;
    }
    if (!sawDetail) platform::MsgBox("No details processed");
    stream.Close();
    return true;
}

std::string GetRecord(platform::BinaryStream& stream) {
    std::string record;
    GetRecord(stream, record);
    return record;
}

void GetRecord(platform::BinaryStream& stream, std::string& record) {
    record.clear();
    bool& atEndOfFile = State().AtEndOfFile;
    atEndOfFile = false;
    if (stream.EndOfFile()) {
        atEndOfFile = true;
        return;
    }
    // Whole runs of bytes are taken at once: a byte that GetByte would answer as 0 or 13 ends
    // the record, and a line feed is dropped.
    unsigned char allBits = 0;
    for (;;) {
        std::string_view available = stream.Available();
        const std::string_view part = available.substr(0, FindRecordEnd(available));
        for (std::size_t from = 0; from <= part.size();) {
            std::size_t lineFeed = FindByte(part.substr(from), kLineFeed);
            std::string_view piece = part.substr(from, lineFeed);
            for (char c : piece) allBits |= static_cast<unsigned char>(c);
            record.append(piece);
            from += lineFeed + 1;
        }
        if (part.size() < available.size()) {
            stream.Skip(part.size() + 1);
            break;
        }
        stream.Skip(part.size());
        // Nothing more buffered: GetByte refills, or reports the end of the file or a fault.
        std::int8_t b = GetByte(stream);
        if (b == 0 || b == kCarriageReturn) break;
        if (b != kLineFeed) {
            allBits |= static_cast<unsigned char>(b);
            record.push_back(static_cast<char>(b));
        }
    }
    // A record that is not UTF-8 is taken as Latin-1, byte by byte.
    if ((allBits & 0x80) != 0 && !platform::IsValidUtf8(record))
        record = platform::Latin1ToUtf8(record);
}

std::int8_t GetByte(platform::BinaryStream& stream) {
    if (stream.EndOfFile()) return 0;
    try {
        return stream.ReadInt8();
    } catch (const platform::IOException&) {
        // The stream is at its end after a fault, so the message shows once per file.
        platform::MsgBox("File Input Error\\nError reading from QuorvelLog file");
        return 0;
    }
}

bool LoadRecord(std::string_view record) {
    std::string_view kind = record.substr(0, 1);
    if (IsCode(kind, 'C')) return LoadColumnRecord(record);
    if (IsCode(kind, 'R')) return LoadRowRecord(record);
    if (IsCode(kind, 'V')) return LoadValueRecord(record);
    std::string detail = "Invalid record type: ";
    detail.append(record);
    ErrorMsg("Problem Opening QuorvelLog", detail, "");
    return false;
}

}  // namespace consolidation
