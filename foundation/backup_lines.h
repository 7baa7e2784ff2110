#pragma once

#include <string>
#include <string_view>
#include <vector>

// The text lines of the table text backup.

// A value of a whole-table export: in double quotes, inner quotes doubled,
// when it holds a comma, a double quote, a carriage return or a line feed;
// otherwise exactly as it is.
std::string QuoteBackupValue(std::string_view value);

// The values of one record and the text the record spans (line break excluded).
struct BackupRecord {
    std::vector<std::string> values;
    std::string_view text;
};

// Splits a whole-table export into records and values. A record ends at a
// line break (CR LF, CR or LF) outside quotes; a value ends at a comma. A
// value that starts with a double quote and whose closing quote is followed
// by a comma or the record's end is a quoted value (doubled quotes inside
// stand for one); any other value is taken as it stands, so files written
// without quotes read as they always did. Empty lines give no record.
std::vector<BackupRecord> ParseBackupRecords(std::string_view text);

// The column names of a header line, as a spreadsheet or an editor writes
// them: its values as ParseBackupRecords reads them, each without the blanks
// around it and, when it then stands in double quotes, without its quotes
// ("PLU Code", "\"PLU Code\"" and " \"PLU Code\" " name one column).
std::vector<std::string> ParseHeaderNames(std::string_view line);

// The 48-character line of a fixed-width PLU export: the PLU number
// zero-filled on the left to 4 characters (its first 4 are used), the name
// left-aligned in 16 characters (blank-filled, cut when longer), the
// quantity as "+" or "-" and 8 characters, the amount with 2 decimals as "+"
// or "-" and 15 characters; commas between them.
std::string FixedWidthPluLine(std::string_view pluNumber, std::string_view name, double quantity, double amount);
