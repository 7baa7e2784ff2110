#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/field_types.h"

// Field and index definitions of a table, as CreateTable takes them and as a
// table reports them (FieldDefs, IndexDefs).
namespace db {

enum TableType {
    ttDefault,   // decided by the file extension: ".DBF" dBase, anything else Paradox
    ttParadox,
    ttDBase,     // a flag of ours: index forms, key checks and Pack follow dBase rules
};

struct FieldDef {
    std::string Name;
    FieldType DataType = ftUnknown;
    int Size = 0;                        // length of a string or bytes field, decimals of BCD; 0 otherwise
    bool Required = false;               // NOT NULL
    std::optional<double> MinValue;      // validity checks
    std::optional<double> MaxValue;
    // Restructure only: the column whose values this field takes when the
    // table has it (a renamed field). Empty: the column of the same name.
    std::string OldName;

    bool operator==(const FieldDef &other) const;
};

// What emptying a table leaves where its rows were stored: wiped, as the
// engine does with deleted rows, or as it was, for rows just stored elsewhere
// (their bytes live on there, and wiping would write the whole file twice).
enum class FreedRows { Wiped, Left };

enum IndexOption : unsigned {
    ixPrimary = 1u << 0,
    ixUnique = 1u << 1,
    ixDescending = 1u << 2,
    ixCaseInsensitive = 1u << 3,
    ixExpression = 1u << 4,   // dBase: Expression holds the key expression
};
using IndexOptions = unsigned;

struct IndexDef {
    std::string Name;           // Paradox primary index: empty
    std::string Fields;         // field names joined by ";"
    IndexOptions Options = 0;
    std::string Expression;     // dBase expression index: "NAME+STR(TOTAL,20,4)"

    std::vector<std::string> FieldList() const;
    bool operator==(const IndexDef &other) const;
};

// Splits "a;b; c" into its names (blanks around each name removed).
std::vector<std::string> SplitFieldNames(std::string_view names);

class FieldDefs {
public:
    FieldDef &Add(std::string name, FieldType type, int size = 0, bool required = false);
    void Add(FieldDef def) { items_.push_back(std::move(def)); }
    void Clear() { items_.clear(); }
    int Count() const { return int(items_.size()); }
    const FieldDef &operator[](int i) const { return items_.at(size_t(i)); }
    FieldDef &operator[](int i) { return items_.at(size_t(i)); }
    // Case-insensitive; -1 / nullptr when absent.
    int IndexOf(std::string_view name) const;
    const FieldDef *Find(std::string_view name) const;
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    bool operator==(const FieldDefs &other) const { return items_ == other.items_; }

private:
    std::vector<FieldDef> items_;
};

class IndexDefs {
public:
    IndexDef &Add(std::string name, std::string fields, IndexOptions options = 0);
    void Add(IndexDef def) { items_.push_back(std::move(def)); }
    void Clear() { items_.clear(); }
    int Count() const { return int(items_.size()); }
    const IndexDef &operator[](int i) const { return items_.at(size_t(i)); }
    IndexDef &operator[](int i) { return items_.at(size_t(i)); }
    // By name, case-insensitive; "" finds the primary index.
    const IndexDef *Find(std::string_view name) const;
    // The first index whose fields start with the given names (exact length first).
    const IndexDef *FindForFields(std::string_view fields) const;
    const IndexDef *Primary() const;
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    bool operator==(const IndexDefs &other) const { return items_ == other.items_; }

private:
    std::vector<IndexDef> items_;
};

struct TableDef {
    FieldDefs Fields;
    IndexDefs Indexes;
    bool operator==(const TableDef &other) const = default;
};

} // namespace db
