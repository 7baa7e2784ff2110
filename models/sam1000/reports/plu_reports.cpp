// The PLU, PLU by group and PLU stock reports: records of a PLU code (14
// BCD digits, kept as a 64-bit integer) and, when the header says so, the
// PLU's descriptor; otherwise the descriptor comes from the PLU program.
#include <algorithm>

#include "models/sam1000/reports/reports.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

// The PLU program table and the index for finding its rows by PLU code.
constexpr const char *kPlus = "tEcrPrgSam1000Plu";
constexpr const char *kPluCodeIndex = "PLU Code";

} // namespace

// ---------------------------------------------------------------------------
// PLU and PLU by group

void tEcrRptSam1000Plu::HeaderFlags(std::uint8_t Flags)
{
    // Flags hex 53, for example, mean 5 levels, descriptors in the records and more than one
    // level. Size and reading both depend on these values, so the header must be handled first.
    PluLevels = Flags >> 4;
    PluDescInRpt = (Flags & 0x02) != 0;
    PluMultiLevel = (Flags & 0x01) != 0;
}

std::string tEcrRptSam1000Plu::SizeParams()
{
    return "\"Digit Rpt Ctrs\" and \"Digit Rpt Totals\" with the report's price levels";
}

std::int16_t tEcrRptSam1000Plu::GetPrgRecSize()
{
    // Asked for in a statement of its own, before CountBytes is read in the sum below.
    const int pair = tEcrRptSam1000::GetPrgRecSize();
    // The level count applies only with the multi-level flag; without it a PLU has one pair,
    // whatever the upper bits say.
    const int levels = PluMultiLevel ? PluLevels : 1;
    // Code, optional descriptor, promo and waste counts, then a pair for each level.
    return std::int16_t(kPluCodeBytes + (PluDescInRpt ? kPluDescBytes : 0) + 2 * CountBytes + levels * pair);
}

void tEcrRptSam1000Plu::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t)
{
    std::string descriptor;
    // The reads that follow start at Pos, so this call has to leave it behind the code and, if
    // present, the descriptor.
    const std::int64_t code = PluFromBuf(Buf, Pos, PluDescInRpt, descriptor);
    const std::int64_t promo = Signed(Buf, Pos, CountBytes), waste = Signed(Buf, Pos + CountBytes, CountBytes);
    Pos = std::int16_t(Pos + 2 * CountBytes);
    // A header announcing levels but none gives the PLU one row without a count and total.
    const int levels = PluMultiLevel ? PluLevels : 1;
    for (int k = 1; k <= std::max(levels, 1); ++k) {
        Table.FieldByName("Poll Id").SetAsInteger(PollId);
        Table.FieldByName("PLU Code").SetAsFloat(double(code));
        Table.FieldByName("Level").SetAsInteger(k);
        Table.FieldByName("Descriptor").SetAsString(descriptor);
        // Promo and waste belong to the PLU, not to a level. Only the first row carries them, so
        // adding up the rows counts them once.
        Table.FieldByName("Promo").SetAsInteger(k == 1 ? WholeOfHundredths(promo) : 0);
        Table.FieldByName("Waste").SetAsInteger(k == 1 ? WholeOfHundredths(waste) : 0);
        // The hook through which the by-group report fills its extra column; it runs for each
        // level's row.
        SetGroup(Table, code);
        // False only when no levels were announced; then there are no more bytes of this record to
        // read.
        if (k <= levels) {
            Table.FieldByName("Count").SetAsFloat(Hundredths(Signed(Buf, Pos, CountBytes)));
            Table.FieldByName("Total").SetAsFloat(Hundredths(Signed(Buf, Pos + CountBytes, TotalBytes)));
            Pos = std::int16_t(Pos + CountBytes + TotalBytes);
        }
        if (k < levels)
            NextRow(Table);
    }
}

// Finds the group through the PLU program, as the record holds none; a PLU that is not programmed
// goes to group 0.
void tEcrRptSam1000PluByGroup::SetGroup(db::Table &Table, std::int64_t Code)
{
    db::Table *row = LookupRow(kPlus, Code, kPluCodeIndex);
    Table.FieldByName("Group Number").SetAsInteger(row ? row->FieldByName("Lnk Grp1").AsLargeInt() : 0);
}

// ---------------------------------------------------------------------------
// PLU stock

void tEcrRptSam1000PluStk::HeaderFlags(std::uint8_t Flags) { StkDescInRpt = (Flags & 0x02) != 0; }

std::int16_t tEcrRptSam1000PluStk::GetPrgRecSize()
{
    // Must come before CountBytes is used, as this record has no pair and never asks the base for
    // its size.
    SetWidths();
    return std::int16_t(kPluCodeBytes + (StkDescInRpt ? kPluDescBytes : 0) + CountBytes);
}

void tEcrRptSam1000PluStk::BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t)
{
    std::string descriptor;
    const std::int64_t code = PluFromBuf(Buf, Pos, StkDescInRpt, descriptor);
    Table.FieldByName("Poll Id").SetAsInteger(PollId);
    Table.FieldByName("PLU Code").SetAsFloat(double(code));
    Table.FieldByName("Descriptor").SetAsString(descriptor);
    // Reads at the position PluFromBuf has left; a stored 300 gives a stock of 3.
    Table.FieldByName("Stock Count").SetAsInteger(WholeOfHundredths(Signed(Buf, Pos, CountBytes)));
    Pos = std::int16_t(Pos + CountBytes);
}
