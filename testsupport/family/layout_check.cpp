/*
 * Checks a record layout against a table definition and reports each disagreement as text.
 * LayoutProblems first walks the layout, testing each repeat's column, type, bounds and bit use,
 * then tests the columns declared uncarried, and last the table's columns that nothing accounts
 * for. The name matching and range comparison also stand alone for other callers. No state is kept
 * between calls.
 */
#include "testsupport/family/layout_check.h"

#include <algorithm>
#include <set>

namespace familytest {

namespace {

using C = TRecordCodec;

// A text column must be at least as wide as the field, so no byte is cut off. The default case
// takes the remaining codecs as numbers: unscaled ones fit whole or fractional columns, scaled
// ones only float, currency or BCD, since an integer column would lose the decimals.
bool typeFits(const TRecordField &f, const db::FieldDef &d)
{
    using namespace db;
    const FieldType t = d.DataType;
    const bool integer = t == ftSmallint || t == ftInteger || t == ftAutoInc || t == ftLargeint;
    const bool number = integer || t == ftFloat || t == ftCurrency || t == ftBCD;
    switch (f.Codec) {
    case C::Bit: return t == ftBoolean;
    case C::BcdDate:
    case C::NumDate: return t == ftDate || t == ftDateTime;
    case C::BcdTime:
    case C::NumTime: return t == ftTime || t == ftDateTime;
    case C::BcdDateTime: return t == ftDateTime;
    case C::Text:
    case C::TextBlank:
    case C::TextTilde:
    case C::TextHigh: return t == ftString && d.Size >= f.Len;
    default: return f.Scale == TRecordScale::None ? number : (t == ftFloat || t == ftCurrency || t == ftBCD);
    }
}

std::string rowName(const TRecordField &f, const std::string &Column)
{
    return "row (" + std::to_string(f.Pos) + ", " + std::to_string(f.Len) + ", \"" + Column + "\")";
}

// Units of Decimals decimals as the bounds of a range are written.
std::string unitsText(std::int64_t Units, int Decimals)
{
    const bool negative = Units < 0;
    // Negating as unsigned keeps the smallest 64-bit value defined, where a signed negation would
    // overflow.
    std::string digits = std::to_string(negative ? 0 - std::uint64_t(Units) : std::uint64_t(Units));
    if (Decimals > 0) {
        // Pads with zeros until a digit stands before the point: 5 units of 2 decimals become
        // "005", then "0.05".
        if (int(digits.size()) <= Decimals)
            digits.insert(0, std::size_t(Decimals + 1) - digits.size(), '0');
        digits.insert(digits.size() - std::size_t(Decimals), 1, '.');
    }
    return (negative ? "-" : "") + digits;
}

std::string rangeText(const TTypedRule &Rule)
{
    return (Rule.Least ? unitsText(*Rule.Least, Rule.Decimals) : "any") + " to " +
           (Rule.Greatest ? unitsText(*Rule.Greatest, Rule.Decimals) : "any");
}

// The bit mask a field takes of a byte it occupies.
std::uint8_t bitMask(const TRecordField &f)
{
    // A one-byte mask lets several bit fields share a byte. Bit with Arg 3 gives 0x08; Bits with
    // Len 3 and Arg 2 gives 7 shifted by 2, 0x1C. Other codecs claim the whole byte.
    if (f.Codec == C::Bit)
        return std::uint8_t(1u << f.Arg);
    if (f.Codec == C::Bits)
        return std::uint8_t(((1u << f.Len) - 1) << f.Arg);
    return 0xFF;
}

} // namespace

bool ColumnMatches(std::string_view Pattern, std::string_view Column)
{
    // Only the first star is a wildcard; a later one belongs to the tail and must match literally.
    const std::size_t star = Pattern.find('*');
    if (star == std::string_view::npos)
        return Pattern == Column;
    const std::string_view head = Pattern.substr(0, star), tail = Pattern.substr(star + 1);
    // The length test keeps head and tail from sharing characters: "ab*ba" does not match "aba",
    // though it starts and ends right.
    return Column.size() >= head.size() + tail.size() && Column.starts_with(head) && Column.ends_with(tail);
}

bool ColumnListed(TColumnList List, const std::string &Column)
{
    return std::any_of(List.begin(), List.end(), [&](const char *entry) { return ColumnMatches(entry, Column); });
}

std::optional<std::string> ColumnRangeProblem(const db::FieldDef &Column, const TTypedRule &Rule)
{
    if (Rule.Digits || !(db::IsIntegerType(Column.DataType) || db::IsFloatType(Column.DataType)))
        return std::nullopt;
    // The column's own bounds are asked for with the rule's decimals, so both sides count in the
    // same units and compare as integers. A bound missing on either side is no problem.
    const TTypedRule kept = ColumnRule(Column.DataType, Rule.Decimals);
    const bool least = Rule.Least && kept.Least && *Rule.Least < *kept.Least;
    const bool greatest = Rule.Greatest && kept.Greatest && *Rule.Greatest > *kept.Greatest;
    if (!least && !greatest)
        return std::nullopt;
    return Column.Name + ": its " + std::string(db::FieldTypeName(Column.DataType)) + " column keeps " +
           rangeText(kept) + ", its field " + rangeText(Rule);
}

std::vector<std::string> LayoutColumns(TRecordLayout Layout)
{
    std::vector<std::string> columns;
    // A Count of 0 still yields one column, as in LayoutProblems; the two loops must agree, or the
    // coverage check would miss columns.
    for (const TRecordField &f : Layout)
        for (int i = 0; i < std::max(1, int(f.Count)); ++i)
            columns.push_back(FieldColumn(f, i));
    return columns;
}

std::vector<std::string> LayoutProblems(const TLayoutCheck &Check)
{
    std::vector<std::string> problems;
    // Returning here lets the rest use the table without a null test; a missing table is a problem
    // only if there are fields to place in it.
    if (!Check.Table) {
        if (!Check.Layout.empty())
            problems.push_back("a layout without a table");
        return problems;
    }
    struct Owner {
        std::uint8_t Bits = 0;
        std::string Name;
    };
    // One entry for each byte of the record, holding the bits claimed so far. The size is never
    // below RecSize, so an offset that passes the bounds test below is a valid index.
    std::vector<Owner> bytes(std::size_t(std::max(Check.RecSize, int(RecordSize(Check.Layout)))));
    for (const TRecordField &f : Check.Layout) {
        for (int i = 0; i < std::max(1, int(f.Count)); ++i) {
            const std::string column = FieldColumn(f, i);
            const std::string name = rowName(f, column);
            const db::FieldDef *def = Check.Table->Fields.Find(column);
            if (!def)
                problems.push_back(name + ": no column \"" + column + "\" in the table");
            else if (!typeFits(f, *def))
                problems.push_back(name + ": the column's type does not take the codec's values");
            // Repeats lie Stride bytes apart: with Pos 10 and Stride 4 the third (i = 2) starts at
            // 18. The end is exclusive, so a field may end exactly at RecSize.
            const int at = f.Pos + i * f.Stride;
            const int end = at + FieldBytes(f);
            if (at < 0 || end > Check.RecSize) {
                problems.push_back(name + ": beyond the record of " + std::to_string(Check.RecSize) + " bytes");
                // A repeat outside the record claims no bytes, so it is not tested for overlaps.
                continue;
            }
            for (int b = at; b < end; ++b) {
                Owner &o = bytes[std::size_t(b)];
                const std::uint8_t mask = bitMask(f);
                // Tested before the bits are claimed, byte by byte, so two fields clashing over
                // three bytes give three texts.
                if (o.Bits & mask)
                    problems.push_back(name + ": overlaps " + o.Name + " at byte " + std::to_string(b));
                o.Bits |= mask;
                o.Name = name;
            }
        }
    }
    const std::vector<std::string> travels = LayoutColumns(Check.Layout);
    const std::set<std::string> moved(travels.begin(), travels.end());
    for (const char *uncarried : Check.Uncarried) {
        if (Check.Table && !Check.Table->Fields.Find(uncarried))
            problems.push_back("uncarried column \"" + std::string(uncarried) + "\": not a column of the table");
        else if (moved.count(uncarried) || ColumnListed(Check.Coded, uncarried))
            problems.push_back("uncarried column \"" + std::string(uncarried) + "\": travels all the same");
    }
    if (!Check.Coverage)
        return problems;
    // Shared names must equal the column's name, while the Coded, Local and Uncarried lists may
    // hold patterns.
    const std::set<std::string> shared(Check.Shared.begin(), Check.Shared.end());
    for (const db::FieldDef &d : Check.Table->Fields) {
        if (moved.count(d.Name) || shared.count(d.Name) || (Check.NumberColumn && d.Name == Check.NumberColumn) ||
            ColumnListed(Check.Coded, d.Name) || ColumnListed(Check.Local, d.Name) ||
            ColumnListed(Check.Uncarried, d.Name))
            continue;
        problems.push_back("column \"" + d.Name + "\": neither travels, nor is coded, local or shared");
    }
    return problems;
}

} // namespace familytest
