/*
 * Builds table definitions from lists of columns, and writes and reads column names made of a
 * prefix and a number. NumberedColumns names its columns through NumberedColumn, and ColumnNumber
 * parses only what IsNumberedColumn has let through. The builder's adding methods return the
 * builder itself, so a definition is one chain of calls ended by Def, which hands out a copy.
 * Columns stand in the order they were added.
 */
#include "framework/table_def.h"

#include "framework/record_layout.h"
#include "framework/typed_rule.h"
#include "platform/core/cp1252.h"

std::string NumberedColumn(const std::string &Prefix, int Number, int Digits)
{
    std::string number = std::to_string(Number);
    // Only a shorter number is padded: with Digits 2, 7 becomes "07" while 123 stays "123".
    if (int(number.size()) < Digits)
        number.insert(0, std::size_t(Digits) - number.size(), '0');
    return Prefix + number;
}

bool IsNumberedColumn(std::string_view Column, std::string_view Prefix)
{
    // The size test refuses the bare prefix, which has no digit after it.
    return Column.size() > Prefix.size() && plat::sameTextNoCase(Column.substr(0, Prefix.size()), Prefix) &&
           Column.find_first_not_of("0123456789", Prefix.size()) == std::string_view::npos;
}

std::optional<int> ColumnNumber(std::string_view Column, std::string_view Prefix)
{
    if (!IsNumberedColumn(Column, Prefix))
        return std::nullopt;
    int number = 0;
    for (const char digit : Column.substr(Prefix.size()))
        number = number * 10 + (digit - '0');
    return number;
}

std::vector<TColDef> NumberedColumns(const std::string &Prefix, int From, int To, int Digits, db::FieldType Type)
{
    std::vector<TColDef> cols;
    // Both ends are included; a From above To gives an empty list.
    for (int n = From; n <= To; ++n)
        cols.push_back({NumberedColumn(Prefix, n, Digits), Type});
    return cols;
}

db::FieldType WholeNumberType(const TRecordField &Field)
{
    const TTypedRule held = FieldTypedRule(Field);
    const TTypedRule kept = ColumnRule(db::ftInteger, held.Decimals);
    // A bound missing from the field's rule counts as not fitting, and is tested before it is
    // read. An unsigned field of 4 bytes reaches 4294967295, above the 2147483647 of a long
    // integer, and so gets ftFloat.
    const bool fits = held.Least && held.Greatest && *held.Least >= *kept.Least && *held.Greatest <= *kept.Greatest;
    return fits ? db::ftInteger : db::ftFloat;
}

std::vector<TColDef> KeyLookColumns()
{
    return {{"BtnType", db::ftInteger},  {"Title", db::ftString, 50}, {"Color", db::ftInteger},
            {"FontName", db::ftString, 50}, {"FontColor", db::ftInteger}, {"FontSize", db::ftInteger},
            {"FontBold", db::ftBoolean},   {"FontItalic", db::ftBoolean}, {"FontUnderline", db::ftBoolean},
            {"FontStrikeOut", db::ftBoolean}, {"Picture", db::ftBlob}};
}

db::TableDef KeyboardTableDef(const std::string &CodeColumn)
{
    return TTableDefBuilder()
        .Columns({{"Number", db::ftInteger}, {CodeColumn, db::ftInteger}})
        .Columns(KeyLookColumns())
        .Primary("Number")
        .Def();
}

TTableDefBuilder &TTableDefBuilder::Columns(std::initializer_list<TColDef> Cols)
{
    for (const TColDef &c : Cols)
        FDef.Fields.Add(c.Name, c.Type, c.Size);
    return *this;
}

TTableDefBuilder &TTableDefBuilder::Columns(const std::vector<TColDef> &Cols)
{
    for (const TColDef &c : Cols)
        FDef.Fields.Add(c.Name, c.Type, c.Size);
    return *this;
}

TTableDefBuilder &TTableDefBuilder::Primary(const std::string &Fields)
{
    FDef.Indexes.Add("", Fields, db::ixPrimary | db::ixUnique);
    return *this;
}

TTableDefBuilder &TTableDefBuilder::Index(const std::string &Name, const std::string &Fields,
                                          db::IndexOptions Options)
{
    FDef.Indexes.Add(Name, Fields, Options);
    return *this;
}
