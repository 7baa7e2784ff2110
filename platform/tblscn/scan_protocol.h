#pragma once

#include <string>
#include <vector>

#include "platform/db/definitions.h"
#include "platform/tblscn/tblscn.h"

// The library's side of the definition protocol. A check is a run of DEF
// calls: the caller's arguments (a Boolean, then the tables' folder), then
// one call per table with the definition routine and the table's file name
// (the routine calls DEF back with the table, field, index and validity
// records), then a closing call with the integer 0, which checks every table
// described: a missing table is created, one that differs is restructured
// keeping its rows, one that matches is left alone. GET gives the result: ""
// or a short English text saying what failed.
namespace tblscn {

class ScanProtocol {
public:
    void def(const TblScnValue *values, int32_t high);
    void get(char *result) const;
    const std::string &result() const { return result_; }

private:
    struct Pending {
        std::string file;
        db::TableDef def;
        long long declaredFields = -1;
        long long declaredIndexes = -1;
        std::string error;
    };

    void record(const std::vector<TblScnValue> &values);
    void fieldRecord(Pending &t, const std::vector<TblScnValue> &values);
    void indexRecord(Pending &t, const std::vector<TblScnValue> &values);
    void checkRecord(Pending &t, const std::vector<TblScnValue> &values);
    void close();
    void fail(std::string text);

    std::string folder_;
    std::vector<Pending> tables_;
    Pending *current_ = nullptr;
    std::string result_;
};

} // namespace tblscn
