#pragma once
// What the report window's three export buttons do, for the window and the headless driver
// alike. After a Process that consolidated no QuorvelLog each one writes nothing and says so,
// so an empty table never replaces a good export or the clipboard.

namespace consolidation {

// Text File Export: the table as tab-separated lines in the data folder, then a message.
// Whether the file was written whole.
bool TextFileExport();
// CSV Export: the table as comma-separated lines in the data folder, then a message.
// Whether the file was written whole.
bool CsvExport();
// Copy to Clipboard: the table as tab-separated lines on the clipboard, and a beep.
void CopyToClipboard();

}  // namespace consolidation
