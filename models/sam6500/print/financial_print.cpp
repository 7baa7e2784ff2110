/*
 * Prints the financial report as a chain of bands with a caption and, where the table names them,
 * a count, an amount and an average. The constructor expands the table into bands, using the
 * detail band for the first line and a child of the previous band for each later one. It also
 * collects the caption labels together with their message fields. When printing begins,
 * captionsFromMessages writes the message texts through those label pointers, so the labels must
 * live as long as the report can print.
 */
#include "models/sam6500/print/financial_print.h"

#include <vector>

#include "framework/ecr_rpt.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/print/element.h"

namespace {

struct TFnclLine {
    const char *Caption;
    const char *Message;   // the message field of the caption; nil: the caption as designed
    const char *Count;     // nil: no count
    const char *Amount;    // nil: no amount
    // Set only for lines with both a count and an amount, because the expression is built from the
    // two column names.
    bool Average;
};

// Numbered lines: the caption, message, count and amount with the number in place of "#".
struct TFnclRange {
    TFnclLine Line;
    // The number of lines the entry expands to; with 1 its texts are used unchanged.
    int Count;
};

// Each column is spelled out because its name does not follow from the caption. The fixed zero in
// "0#" works only up to 9, and the longest such range is 8. The ten discounts therefore use "##"
// for their columns and "#" for the message: number 3 reads "PrcntDisc03 Count" and is captioned
// from "3 PERCENT", number 10 from "10 PERCENT".
const TFnclRange fnclLines[] = {
    {{"+PLU TTL", "Plus PLU Ttl", "Plus PLU Count", "Plus PLU Total", true}, 1},
    {{"-PLU TTL", "Minus PLU Ttl", "Minus PLU Count", "Minus PLU Total", true}, 1},
    {{"Adjusted TTL", "Adjst Ttl", "Adjusted Count", "Adjusted Total", true}, 1},
    {{"NonTax Total", "NONTAX", nullptr, "NonTax Total", false}, 1},
    {{"Tax Sales 0#", "TAX# SALES", nullptr, "Tax Sales 0# Total", false}, 4},
    {{"Tax 0# Total", "TAX#", nullptr, "Tax 0# Total", false}, 4},
    {{"Tax Exempt 0# Total", "XMPT# SALES", nullptr, "TaxExempt0# Total", false}, 4},
    {{"Eat In", "EATIN TTL", "Eat In Count", "Eat In Total", true}, 1},
    {{"Take Out", "TAKEOUT TTL", "Take Out Count", "Take Out Total", true}, 1},
    {{"Drive Thru", "DRTHRU TTL", "Drive Thru Count", "Drive Thru Total", true}, 1},
    {{"Percent Discount ##", "# PERCENT", "PrcntDisc## Count", "PrcntDisc## Total", true}, 10},
    {{"Net Sales", "NET SALE", "Net Sales Count", "Net Sales Total", true}, 1},
    {{"Credit Tax 0#", "CREDIT TAX#", "CreditTax0# Count", "CreditTax0# Total", true}, 4},
    {{"Return", "RETURN", "Return Count", "Return Total", true}, 1},
    {{"Error Correct", "ERROR CORR", "Err Correct Count", "Err Correct Total", true}, 1},
    {{"Previous Void", "PREVIOUS VD", "Prev Void Count", "Prev Void Total", true}, 1},
    {{"Void Mode", "VOID MODE", "Void Mode Count", "Void Mode Total", true}, 1},
    {{"Cancel", "CANCEL", "Cancel Count", "Cancel Total", true}, 1},
    {{"Gross Sales", "GROSS SALES", nullptr, "Gross Sales Total", false}, 1},
    {{"Cash Sales", "CASH SALES", "Cash Sales Count", "Cash Sales Total", true}, 1},
    {{"Check Sales", "CHECK SALES", "Check Sales Count", "Check Sales Total", true}, 1},
    {{"R/A", "RA", "RA Count", "RA Total", true}, 1},
    {{"P/O", "PO", "PO Count", "PO Total", true}, 1},
    {{"Hash TTL", "HASH TOTAL", "Hash TTL Count", "Hash TTL Total", true}, 1},
    {{"Audaction", "AUDACTION", "Audaction Count", "Audaction Total", true}, 1},
    {{"No Sale", "NOSALE", "No Sale Count", nullptr, false}, 1},
    // The non-add number shows in the count column.
    {{"Non-Add", "NON ADD NUM", "Non Add Total", nullptr, false}, 1},
    {{"Cash In Drawer Total", "CASH IN D", nullptr, "CashInDrwr Total", false}, 1},
    {{"Check In Drawer", "CHK IN D", "ChkInDrwr Count", "ChkInDrwr Total", true}, 1},
    {{"Charge Sales 0#", "CHG# SALES", "ChgSales0# Count", "ChgSales0# Total", true}, 8},
    {{"Foreign 0#", "FOREIGN#", nullptr, "Foreign 0# Total", false}, 2},
    {{"Drawer Total", "DRWR TTL", nullptr, "Drawer Total", false}, 1},
    {{"Promo", "PROMO", "Promo Count", nullptr, false}, 1},
    {{"Waste", "WASTE", "Waste Count", "Waste Total", false}, 1},
    {{"Train TTL", "TRAIN TTL", "Train Count", "Train Total", true}, 1},
    {{"Balance Forward", "BAL FORWARD", "Bal Forward Count", "Bal Forward Total", true}, 1},
    {{"Guest Total", "GUESTS", "Guests Count", "Guests Total", false}, 1},
    {{"P/Bal", "PBAL", "PBal Count", "PBal Total", true}, 1},
    {{"Checks Paid", "CHECKS PAID", "Checks Paid Count", "Checks Paid Total", true}, 1},
    {{"Service", "SERVICE", "Service Count", "Service Total", true}, 1},
    {{"Charge Tip", "CHARGE TIP", "Charge Tip Count", "Charge Tip Total", true}, 1},
    {{"FD / S Credit", nullptr, nullptr, "FS Credit Total", false}, 1},
    {{"FD / S In Drawer", nullptr, "FS In Drawer Count", "FS In Drawer Total", true}, 1},
    {{"Cash Dec Total", nullptr, nullptr, "Cash Dec Total", false}, 1},
    {{"Check Dec Total", nullptr, nullptr, "Check Dec Total", false}, 1},
    {{"FS Dec Total", nullptr, nullptr, "FS Dec Total", false}, 1},
};

const char *const kFinancialAmountMask = "$###,###,###.00";
constexpr const char *kFinancialMessagesPrg = "tEcrPrgSamFnclRptMsgs";
// Used for the column titles and for the lines, so that values stand below their titles.
constexpr double kFinancialCaptionLeft = 16, kFinancialCountLeft = 200, kFinancialAmountLeft = 300, kFinancialAverageLeft = 420;

// Text with "##" replaced by the two-digit number and "#" by the number.
std::string financialNumbered(const char *Text, int Number, int Range)
{
    // A nil text becomes an empty string, which the constructor takes as a sign that the line
    // lacks that part.
    std::string out = Text ? Text : "";
    if (Range == 1)
        return out;
    const std::string n = std::to_string(Number);
    // The double mark has to be looked for first. A search for the single one would hit its first
    // half and turn "##" into "3#".
    if (const auto at = out.find("##"); at != std::string::npos)
        return out.replace(at, 2, (Number < 10 ? "0" : "") + n);
    if (const auto at = out.find('#'); at != std::string::npos)
        out.replace(at, 1, n);
    return out;
}

} // namespace

TQrEcrRptSam6500Fncl::TQrEcrRptSam6500Fncl(tEcrRpt &Owner) : TQrEcrRpt6500(Owner, "Financial")
{
    // Switched off only if the title band has such an element.
    if (print::Element *e = TitleBand1.find("dbTransNum"))
        e->Enabled = false;
    for (const auto &[title, left] : {std::pair{"Description", kFinancialCaptionLeft}, std::pair{"Count", kFinancialCountLeft},
                                      std::pair{"Amount", kFinancialAmountLeft}, std::pair{"Average", kFinancialAverageLeft}})
        ColumnHeaderBand1.label(title, left).bold();
    print::Band *band = nullptr;
    // Counts lines across all entries, not within one, which keeps the band names distinct. The
    // detail band takes 0, so the second line is "ChildBand1".
    int index = 0;
    for (const TFnclRange &range : fnclLines)
        for (int n = 1; n <= range.Count; ++n, ++index) {
            // The first pass has no previous band and uses the detail band itself; from then on
            // the chain grows by one child per line.
            band = band ? &band->addChild("ChildBand" + std::to_string(index)) : &DetailBand1;
            const TFnclLine &l = range.Line;
            const std::string count = financialNumbered(l.Count, n, range.Count), amount = financialNumbered(l.Amount, n, range.Count);
            const std::string message = financialNumbered(l.Message, n, range.Count);
            print::Element &caption = band->label(financialNumbered(l.Caption, n, range.Count), kFinancialCaptionLeft);
            // Lines without a message field are not collected and keep their designed caption,
            // even when a message table exists.
            if (!message.empty())
                FMessageCaptions.emplace_back(&caption, message);
            if (!count.empty())
                band->field(count, kFinancialCountLeft);
            if (!amount.empty())
                band->field(amount, kFinancialAmountLeft).mask(kFinancialAmountMask);
            // An amount of 10.00 over a count of 4 gives 2.50, and a count of 0 gives 0 instead of
            // a division.
            if (l.Average)
                band->expr("IF([" + count + "] <> 0, [" + amount + "] / [" + count + "], 0)", kFinancialAverageLeft)
                    .mask(kFinancialAmountMask);
            // With "Zero Skip" one value other than 0 is enough to print the line. A column the
            // line lacks has an empty name, which is tested first so that no value is asked for
            // under it. The names are captured by value, as the callback outlives the loop.
            band->BeforePrint = [this, count, amount](print::Band &, bool &PrintBand) {
                PrintBand = !ZeroSkip || (!count.empty() && FieldValue(count) != 0) ||
                            (!amount.empty() && FieldValue(amount) != 0);
            };
        }
    // Delays the captions until printing begins, when the message program is read as it then
    // stands.
    QuickRep.BeforePrint = [this](print::Report &, bool &) { captionsFromMessages(); };
}

// Without a message table the designed captions stay. With an empty one the collected captions
// become blank, and otherwise the first row supplies them all.
void TQrEcrRptSam6500Fncl::captionsFromMessages()
{
    db::Table *messages = ProgramTable(kFinancialMessagesPrg);
    if (!messages)
        return;
    messages->First();
    // The captions are found by field name here, so a message field in the table above must match
    // a column of the message program exactly in its numbered form, such as "TAX2 SALES" for the
    // second Tax Sales line.
    for (const auto &[caption, field] : FMessageCaptions)
        caption->Caption = messages->Eof() ? std::string() : messages->FieldByName(field).AsString();
}
