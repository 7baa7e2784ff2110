/*
 * Holds the field layouts of the report records and the two functions that interpret them.
 * RptRecordFromBuf stores a record's fields in the table's current row, and RptRecordRules tells
 * which values a column can receive from the same layout. Since both go by the field's kind, a new
 * kind needs a case in each. Positions count from the record's first byte, and a layout lists only
 * the fields that can be read the same way in every record.
 */
#include "models/sam5200/reports/records.h"

#include "framework/record_layout.h"
#include "framework/wire_codecs.h"
#include "platform/core/cp1252.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace sam5200 {

void RptRecordFromBuf(TRptRecord Record, db::Table &Table, const TBlockBuf &Buf, std::int32_t Base,
                      std::int32_t Block, std::int32_t RecordIndex)
{
    // Fields are stored one by one in layout order, so a damaged PLU code throws after the fields
    // before it have been set. The caller has to deal with the half-filled row.
    for (const TRptField &f : Record) {
        db::Field &column = Table.FieldByName(f.Column);
        const std::int32_t pos = Base + f.Pos;
        switch (f.Kind) {
        case TRptFieldKind::Text:
            column.SetAsString(wire::TextFromBuf(Buf, pos, f.Len));
            break;
        case TRptFieldKind::Unsigned:
            column.SetAsInteger(wire::BinFromBuf(Buf, pos, f.Len, false, false));
            break;
        case TRptFieldKind::Number:
            // The form decides how many bytes are read, 4 or 8, and MPluCodeFromBuf takes 8. The
            // layout's length is used for Text and Unsigned alone, so for the other kinds it must
            // be kept in agreement by hand.
            column.SetAsFloat(NumberFromBuf(f.Form, Buf, pos));
            break;
        case TRptFieldKind::MPluCode:
            column.SetAsFloat(double(MPluCodeFromBuf(Buf, pos, Block, RecordIndex)));
            break;
        }
    }
}

std::vector<TTypedRule> RptRecordRules(TRptRecord Record, std::string_view Column)
{
    // The result stays empty both for a text column and for a name the layout lacks; a caller
    // cannot tell these apart. Names are compared without regard to case.
    std::vector<TTypedRule> rules;
    for (const TRptField &f : Record) {
        if (!plat::sameTextNoCase(f.Column, Column))
            continue;
        switch (f.Kind) {
        case TRptFieldKind::Text: break;
        case TRptFieldKind::Unsigned: rules.push_back(FieldReadRule({0, f.Len, TRecordCodec::BinLE, f.Column})); break;
        case TRptFieldKind::Number: rules.push_back(FormRule(f.Form)); break;
        case TRptFieldKind::MPluCode: rules.push_back(MPluCodeRule()); break;
        }
    }
    return rules;
}

namespace {

using K = TRptFieldKind;
using F = TNumberForm;

// "Count" is missing because its form changes with the line; tEcrRptSam5200Financial reads it from
// the first 4 bytes itself.
const TRptField financial[] = {{4, 8, K::Number, "Amount", F::SplitHighFirst}};
// Each field starts where the previous one ends: 0 + 12 = 12, 12 + 4 = 16, and the amount ends the
// record at 24 bytes.
const TRptField group[] = {{0, 12, K::Text, "Descriptor"},
                           {12, 4, K::Number, "Count", F::HundredthsFF},
                           {16, 8, K::Number, "Amount", F::SplitLowFirst}};
// The wider descriptor moves the later fields 6 bytes on, and the count is a signed 32-bit number
// here instead of using the FF test.
const TRptField mgroup[] = {{0, 18, K::Text, "Descriptor"},
                            {18, 4, K::Number, "Count", F::SignedHundredths},
                            {22, 8, K::Number, "Amount", F::SplitLowFirst}};
const TRptField openTable[] = {{0, 12, K::Text, "Descriptor"},
                               {12, 4, K::Unsigned, "CheckNo"},
                               {16, 1, K::Unsigned, "ClerkNo"},
                               {17, 4, K::Number, "Amount", F::Threshold}};
const TRptField mopenTable[] = {{0, 18, K::Text, "Descriptor"},
                                {18, 4, K::Unsigned, "CheckNo"},
                                {22, 1, K::Unsigned, "ClerkNo"},
                                {23, 4, K::Number, "Amount", F::Threshold}};
// The code takes 2 bytes, so it is at most 65535; the M layout below needs 8 for its two-part
// code, which puts its count at 26.
const TRptField plu[] = {{0, 12, K::Text, "Descriptor"},
                         {12, 2, K::Unsigned, "PLU Code"},
                         {14, 4, K::Number, "Count", F::HundredthsFF},
                         {18, 8, K::Number, "Amount", F::SplitLowFirst}};
const TRptField mplu[] = {{0, 18, K::Text, "Descriptor"},
                          {18, 8, K::MPluCode, "PLU Code"},
                          {26, 4, K::Number, "Count", F::SignedHundredths},
                          {30, 8, K::Number, "Amount", F::SplitLowFirst}};
// The count uses the Threshold form, unlike the count of plu: a word between 4200000001 and
// FEFFFFFF is negative here but positive there.
const TRptField pluStock[] = {
    {0, 12, K::Text, "Descriptor"}, {12, 2, K::Unsigned, "PLU Code"}, {14, 4, K::Number, "Count", F::Threshold}};
const TRptField mpluStock[] = {{0, 18, K::Text, "Descriptor"},
                               {18, 8, K::MPluCode, "PLU Code"},
                               {26, 4, K::Number, "Count", F::SignedHundredths}};
// Counts are whole units, and the amount has its low word first, the reverse of the financial
// record's amount at the same offset.
const TRptField period[] = {{0, 4, K::Number, "Count", F::WholeFF}, {4, 8, K::Number, "Amount", F::SplitLowFirst}};

} // namespace

// The arrays above are local to this file; these constants are the names under which the layouts
// are used elsewhere.
const TRptRecord kFinancialRptRecord = financial;
const TRptRecord kGroupRptRecord = group;
const TRptRecord kMGroupRptRecord = mgroup;
const TRptRecord kOpenTableRptRecord = openTable;
const TRptRecord kMOpenTableRptRecord = mopenTable;
const TRptRecord kPluRptRecord = plu;
const TRptRecord kMPluRptRecord = mplu;
const TRptRecord kPluStockRptRecord = pluStock;
const TRptRecord kMPluStockRptRecord = mpluStock;
const TRptRecord kPeriodRptRecord = period;

} // namespace sam5200
