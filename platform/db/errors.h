#pragma once

#include <string>
#include <vector>

#include "platform/core/exception.h"

// Errors of the table engine. EDatabaseError is a misuse of the data-access
// layer (no current record, a field that does not exist, a write outside edit
// mode). EDBEngineError carries the engine's numbered error entries so that
// callers can tell a key violation from a locked record or a missing table.
namespace db {

class EDatabaseError : public plat::Exception {
public:
    using plat::Exception::Exception;
    const char *ClassName() const override { return "EDatabaseError"; }
};

// The engine's error codes (category in the high byte).
namespace err {
constexpr int kBof = 0x2201;
constexpr int kEof = 0x2202;
constexpr int kRecordDeleted = 0x2203;       // a bookmark's record is gone
constexpr int kRecordNotFound = 0x2204;
constexpr int kNoCurrentRecord = 0x2205;
constexpr int kCorruptTable = 0x2301;        // not a table file, or damaged
constexpr int kReadError = 0x2401;
constexpr int kWriteError = 0x2402;          // includes a full disk
constexpr int kTooManyTables = 0x2504;       // more tables in one transaction or query than can be joined
constexpr int kKeyViolation = 0x2601;
constexpr int kMinValue = 0x2602;            // minimum validity check failed
constexpr int kMaxValue = 0x2603;            // maximum validity check failed
constexpr int kRequired = 0x2604;            // field value required
constexpr int kInvalidParameter = 0x2702;
constexpr int kNoSuchTable = 0x2704;         // 9988: table does not exist
constexpr int kInvalidFieldType = 0x2708;
constexpr int kNoSuchIndex = 0x270D;
constexpr int kTableExists = 0x2711;
constexpr int kRecordLocked = 0x2801;        // record locked by another user
constexpr int kTableBusy = 0x2803;           // table in use elsewhere (open lock or a bounded wait ran out)
constexpr int kAlreadyLocked = 0x2807;       // record already locked by this session
constexpr int kNeedExclusive = 0x280D;       // the operation needs the table opened exclusively
constexpr int kActiveTransaction = 0x2810;
constexpr int kNoActiveTransaction = 0x2811;
constexpr int kNoRights = 0x2902;            // this user may not open or write the file
constexpr int kReadOnly = 0x2A04;            // table or result is read only
constexpr int kNoSuchFile = 0x2B02;          // 11010: file or directory does not exist
constexpr int kNotAFile = 0x2B10;            // a link, folder, FIFO or device where only a regular file will do
constexpr int kUnknownDatabase = 0x2C06;     // alias or database name unknown
constexpr int kQueryError = 0x2E01;          // the query text is not valid
} // namespace err

struct ErrorEntry {
    int code = 0;
    std::string message;
};

// Message: the entries' messages, one per line.
class EDBEngineError : public EDatabaseError {
public:
    EDBEngineError(int code, const std::string &message, const std::string &detail = {});
    explicit EDBEngineError(std::vector<ErrorEntry> entries);
    const char *ClassName() const override { return "EDBEngineError"; }

    // The code of the first entry.
    int ErrorCode() const { return entries_.empty() ? 0 : entries_.front().code; }
    int ErrorCount() const { return int(entries_.size()); }
    const std::vector<ErrorEntry> &Errors() const { return entries_; }

private:
    std::vector<ErrorEntry> entries_;
};

// The engine's text for a code ("Key violation.", "Record locked by another user.").
const char *EngineErrorText(int code);

// Raises EDBEngineError(code, EngineErrorText(code), detail).
[[noreturn]] void RaiseEngineError(int code, const std::string &detail = {});
[[noreturn]] void DatabaseError(const std::string &message);

} // namespace db
