#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/class_list.h"
#include "platform/db/definitions.h"

namespace familytest {

// What a layout is checked against: its table and record size and, for a
// program, the columns that travel other than by the layout.
struct TLayoutCheck {
    TRecordLayout Layout;
    const db::TableDef *Table = nullptr;
    int RecSize = 0;
    const char *NumberColumn = nullptr;
    TColumnList Coded;
    TColumnList Local;
    // Columns of the table the class's record does not carry.
    TColumnList Uncarried;
    // Columns that travel with other classes sharing the table file.
    std::vector<std::string> Shared;
    // Whether every table column must be accounted for.
    bool Coverage = true;
};

// What is wrong with the layout, one text a problem naming the layout row
// (its position and column): a column missing from the table or of a type
// the codec cannot fill, fields that overlap (bits of one byte may share it
// when their bits do not), a field beyond the record, a table column that
// neither travels, nor is coded, local or shared, an uncarried column that
// the table lacks or that travels by the layout or in code. Empty when
// nothing is.
std::vector<std::string> LayoutProblems(const TLayoutCheck &Check);

// Whether Pattern names Column: the same name, or a pattern with a "*"
// that stands for any text ("Prefix *" every column starting with
// "Prefix ", "* Amt" every column ending in " Amt").
bool ColumnMatches(std::string_view Pattern, std::string_view Column);
// Whether an entry of the list names Column (ColumnMatches).
bool ColumnListed(TColumnList List, const std::string &Column);

// What a number column of the definition's type cannot keep of the values
// Rule (its field's, as the send writes them) holds: "Break 1: its Smallint
// column keeps -32768 to 32767, its field 0 to 65535". Nothing when it keeps
// them all, or for a bound Rule does not have.
std::optional<std::string> ColumnRangeProblem(const db::FieldDef &Column, const TTypedRule &Rule);

// The columns the layout fills, each repeat's numbered columns included.
std::vector<std::string> LayoutColumns(TRecordLayout Layout);

} // namespace familytest
