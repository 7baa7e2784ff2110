/*
 * Defines the SAM600 report prints that differ from the SAM650 ones and registers both sorts under
 * SAM600 names. Column tables give the base classes the headings, element names, fields and
 * formats, and the before-print hooks then switch named elements on or off for the row at hand.
 */
#include "models/sam600/forms/report_prints.h"

#include "framework/forms/qr_ecr_rpt.h"
#include "platform/db/field.h"
#include "platform/print/element.h"

namespace {

constexpr int kWorkTimeRow = 80;
constexpr const char *kTotalsIndex = "100";

// The report's description and the PLU program's one share their place.
const TSam650RptColumn plu[] = {{"PLU Code", "", "PLU Code", "", 16},
                                {"Descriptor", "QRDBText2", "Description", "", 120},
                                {"", "lblPLUDesc", "", "", 120},
                                {"Count", "", "Count", "####.##", 260},
                                {"Amount", "", "Total", "$###,###,###.00", 340},
                                {"Average", "QRExpr1", "IF(TheTable.Count <> 0,TheTable.Total / TheTable.Count,0)",
                                 "$####.00", 460}};

const TSam650RptColumn mixMatch[] = {{"Description", "QRDBText10", "Description", "", 64},
                                     {"Count", "QRDBText11", "Count", "####.##", 376},
                                     {"Amount", "QRDBText12", "Total", "$###,###,###.00", 568}};

} // namespace

TQrEcrRptSam600Financial::TQrEcrRptSam600Financial(tEcrRpt &Owner) : TQrEcrRptSam650Financial(Owner, false) {}

TQrEcrRptSam600PLU::TQrEcrRptSam600PLU(tEcrRpt &Owner) : TQrEcrRptSam650PLU(Owner, "PLU Report", plu, false)
{
    // This label lies at the same place as QRDBText2, so it starts hidden and the hook below shows
    // one of the two.
    Detail("lblPLUDesc").Enabled = false;
    AddLineSums();
}

void TQrEcrRptSam600PLU::DetailBand1BeforePrint(bool &PrintBand)
{
    if (!PrintBand)
        return;
    // Set only past the test above, so a band that is held back does not count as printed.
    FPrinted = true;
    // The tests run from left to right: the PLU number is looked up only for a consolidated report
    // whose description table is open.
    const bool stored = Consolidated() && TblDesc.Active() && TblDesc.FindKey({Number("PLU Code")});
    if (stored)
        Detail("lblPLUDesc").Caption = TblDesc.FieldByName("Description").AsString();
    // Both are set on every printed row, because an element keeps its state from the row before;
    // exactly one of the two descriptions shows.
    Detail("lblPLUDesc").Enabled = stored;
    Detail("QRDBText2").Enabled = !stored;
}

TQrEcrRptSam600ClerkTime::TQrEcrRptSam600ClerkTime(tEcrRpt &Owner)
    : TQrEcrRptSam650ClerkTime(Owner, kWorkTimeRow, true)
{
}

TQrEcrRptSam600MixMatch::TQrEcrRptSam600MixMatch(tEcrRpt &Owner)
    : TQrEcrRptSam650(Owner, "Mix & Match", mixMatch, true)
{
    // Given a name so that the hook can find it, and hidden until the totals row comes.
    print::Element &totals = DetailBand1.label("Totals", 216).bold().named("lblTotals");
    totals.Enabled = false;
}

void TQrEcrRptSam600MixMatch::DetailBand1BeforePrint(bool &)
{
    // The totals row is known by its Index text, "100". The top line and the label stay on from
    // then on, so this relies on that row being the last.
    if (Text("Index") == kTotalsIndex) {
        DetailBand1.Frame.Top = true;
        Detail("lblTotals").Enabled = true;
    }
}

void RegisterSam600ReportPrints()
{
    RegisterQrEcrRpt<TQrEcrRptSam600Financial>("TQrEcrRptSam600Financial");
    // A SAM650 class entered directly under a SAM600 name prints that report unchanged; only the
    // four classes defined above have behavior or settings of their own.
    RegisterQrEcrRpt<TQrEcrRptSam650Time>("TQrEcrRptSam600Time");
    RegisterQrEcrRpt<TQrEcrRptSam600PLU>("TQrEcrRptSam600PLU");
    RegisterQrEcrRpt<TQrEcrRptSam650Clerk>("TQrEcrRptSam600Clerk");
    RegisterQrEcrRpt<TQrEcrRptSam650Group>("TQrEcrRptSam600Group");
    RegisterQrEcrRpt<TQrEcrRptSam650Daily>("TQrEcrRptSam600Daily");
    RegisterQrEcrRpt<TQrEcrRptSam650Stock>("TQrEcrRptSam600Stock");
    RegisterQrEcrRpt<TQrEcrRptSam600ClerkTime>("TQrEcrRptSam600ClerkTime");
    RegisterQrEcrRpt<TQrEcrRptSam650OpenTable>("TQrEcrRptSam600OpenTable");
    RegisterQrEcrRpt<TQrEcrRptSam600MixMatch>("TQrEcrRptSam600MixMatch");
}
