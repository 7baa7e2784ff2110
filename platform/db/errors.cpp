/*
 * Turns the engine's numeric codes into texts and throws them as exceptions. RaiseEngineError
 * takes the text from the table, and the constructor makes it the first entry, with any detail as
 * the second. The entries stay readable one by one, while their joined text becomes the
 * exception's message. DatabaseError carries no code and throws the base class, so a handler for
 * EDBEngineError does not catch it.
 */
#include "platform/db/errors.h"

namespace db {
namespace {

struct CodeText {
    int code;
    const char *text;
};

// A code added to err needs a row here too, or it is reported with the general text.
constexpr CodeText kTexts[] = {
    {err::kBof, "At beginning of table."},
    {err::kEof, "At end of table."},
    {err::kRecordDeleted, "Record/Key deleted."},
    {err::kRecordNotFound, "Record not found."},
    {err::kNoCurrentRecord, "No current record."},
    {err::kCorruptTable, "Corrupt table/index header."},
    {err::kReadError, "Read failure."},
    {err::kWriteError, "Write failure."},
    {err::kTooManyTables, "Too many open tables."},
    {err::kKeyViolation, "Key violation."},
    {err::kMinValue, "Minimum validity check failed."},
    {err::kMaxValue, "Maximum validity check failed."},
    {err::kRequired, "Field value required."},
    {err::kInvalidParameter, "Invalid parameter."},
    {err::kNoSuchTable, "Table does not exist."},
    {err::kInvalidFieldType, "Invalid field type."},
    {err::kNoSuchIndex, "Index does not exist."},
    {err::kTableExists, "Table already exists."},
    {err::kRecordLocked, "Record locked by another user."},
    {err::kTableBusy, "Table is busy."},
    {err::kNoRights, "Insufficient table rights for operation."},
    {err::kAlreadyLocked, "Record already locked by this session."},
    {err::kNeedExclusive, "Table not opened exclusively."},
    {err::kActiveTransaction, "A user transaction is already in progress."},
    {err::kNoActiveTransaction, "No user transaction is currently in progress."},
    {err::kReadOnly, "Table is read only."},
    {err::kNoSuchFile, "File or directory does not exist."},
    {err::kNotAFile, "Not a regular file."},
    {err::kUnknownDatabase, "Unknown database."},
    {err::kQueryError, "Invalid query."},
};

std::string joined(const std::vector<ErrorEntry> &entries)
{
    std::string text;
    for (const ErrorEntry &e : entries) {
        if (!text.empty()) text += '\n';
        text += e.message;
    }
    return text;
}

std::vector<ErrorEntry> entriesOf(int code, const std::string &message, const std::string &detail)
{
    // The detail repeats the code, so an error with detail counts two entries while ErrorCode
    // stays the same.
    std::vector<ErrorEntry> entries{{code, message}};
    if (!detail.empty()) entries.push_back({code, detail});
    return entries;
}

} // namespace

EDBEngineError::EDBEngineError(int code, const std::string &message, const std::string &detail)
    : EDBEngineError(entriesOf(code, message, detail))
{
}

// The base class is built before entries_, so joined reads the list before it is moved from.
EDBEngineError::EDBEngineError(std::vector<ErrorEntry> entries)
    : EDatabaseError(joined(entries)), entries_(std::move(entries))
{
}

// The result is never null and points to a literal, so callers may keep it.
const char *EngineErrorText(int code)
{
    for (const CodeText &t : kTexts)
        if (t.code == code) return t.text;
    return "General SQL error.";
}

void RaiseEngineError(int code, const std::string &detail)
{
    throw EDBEngineError(code, EngineErrorText(code), detail);
}

void DatabaseError(const std::string &message)
{
    throw EDatabaseError(message);
}

} // namespace db
