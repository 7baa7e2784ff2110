#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/db/value.h"

namespace db {

// A parameter of a query: positional ("?") or named (":name", "@name", "$name").
class Param {
public:
    explicit Param(std::string name = {}) : name_(std::move(name)) {}
    const std::string &Name() const { return name_; }
    const Value &AsValue() const { return value_; }
    void SetValue(Value value) { value_ = std::move(value); }
    void SetAsString(std::string_view text) { value_ = Value(text); }
    void SetAsInteger(int64_t value) { value_ = Value(static_cast<long long>(value)); }
    void SetAsFloat(double value) { value_ = Value(value); }
    void SetAsBoolean(bool value) { value_ = Value(value); }
    void SetAsDateTime(plat::TDateTime value) { value_ = Value::DateTime(value); }
    void SetAsBytes(std::string bytes) { value_ = Value::Bytes(std::move(bytes)); }
    void Clear() { value_ = Value(); }

private:
    std::string name_;
    Value value_;
};

// SQL in SQLite's dialect over the tables of one database. Tables are named by
// their file names in double quotes ("AllPolls.DB", "Default.tEcrPrgSam5100PLU.db",
// found without regard to case); every value is a parameter. Open runs a
// query that returns rows and gives a read-only data set over a snapshot of
// its result (kept outside memory for large results); ExecSQL runs a change.
//
//   db::Query q;
//   q.SetDatabaseName(db::kDataAlias);
//   q.SetSQL("select * from \"AllPolls.DB\" where \"Poll Id\" = ?");
//   q.Params(0).SetAsInteger(12);
//   q.Open();
//
// A query may name at most ten tables (the engine joins them into one connection).
class Query : public DataSet {
public:
    Query();
    ~Query() override;

    const std::string &DatabaseName() const { return databaseName_; }
    void SetDatabaseName(std::string name) { databaseName_ = std::move(name); }
    const std::string &SessionName() const { return sessionName_; }
    void SetSessionName(std::string name) { sessionName_ = std::move(name); }

    // The text as lines (joined with line breaks), as the forms library keeps it.
    std::vector<std::string> &SQL() { return sql_; }
    void SetSQL(std::string text);
    std::string SQLText() const;

    // Parameters, found in the text when it is set: one per "?" in order, or
    // one per distinct name.
    int ParamCount();
    Param &Params(int index);
    Param &ParamByName(std::string_view name);   // EDatabaseError when absent

    // Runs a statement that changes data; returns the rows it changed.
    int64_t ExecSQL();
    int64_t RowsAffected() const { return rowsAffected_; }

    bool CanModify() const override { return false; }

protected:
    std::shared_ptr<Source> openSource() override;
    void closeSource() override;
    void checkCanModify() const override;

private:
    void parseParams();

    std::string databaseName_;
    std::string sessionName_ = "Default";
    std::vector<std::string> sql_;
    std::vector<Param> params_;
    std::string parsedText_;
    int64_t rowsAffected_ = 0;
};

} // namespace db
