#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/definitions.h"

struct TRecordField;

// Table definitions written as lists of columns and indexes.
struct TColDef {
    std::string Name;
    db::FieldType Type;
    int Size = 0;
};

// The column Prefix + Number, the number written with at least Digits digits.
std::string NumberedColumn(const std::string &Prefix, int Number, int Digits);
// Whether Column is Prefix and then a number ("Price3" of "Price", "Break 07"
// of "Break "), the prefix matched without regard to case.
bool IsNumberedColumn(std::string_view Column, std::string_view Prefix);
// The number of such a column ("Break 07" of "Break ": 7); nothing for another column.
std::optional<int> ColumnNumber(std::string_view Column, std::string_view Prefix);
// Columns Prefix + number for the numbers From to To, the number written
// with at least Digits digits ("Key 01" with Digits 2).
std::vector<TColDef> NumberedColumns(const std::string &Prefix, int From, int To, int Digits, db::FieldType Type);

// The type of a column of whole numbers that keeps every value Field holds
// as its send writes it (FieldTypedRule): a long integer, or a number where a
// long integer cannot keep them (an unsigned field of 4 bytes).
db::FieldType WholeNumberType(const TRecordField &Field);

// How a key looks on a keyboard overlay, as every family's keyboard table
// keeps it: button type, title, colour, font and picture.
std::vector<TColDef> KeyLookColumns();
// A keyboard table: "Number" (the primary index), the key's code under
// CodeColumn, then its look.
db::TableDef KeyboardTableDef(const std::string &CodeColumn);

class TTableDefBuilder {
public:
    TTableDefBuilder &Columns(std::initializer_list<TColDef> Cols);
    TTableDefBuilder &Columns(const std::vector<TColDef> &Cols);
    // The primary index on Fields (names joined by ";").
    TTableDefBuilder &Primary(const std::string &Fields);
    TTableDefBuilder &Index(const std::string &Name, const std::string &Fields, db::IndexOptions Options);
    db::TableDef Def() const { return FDef; }

private:
    db::TableDef FDef;
};
