/*
 * Builds the cashier report as a chain of print bands tied to columns of the report's data set.
 * The constructor walks a table of line descriptions, hangs each line's band under the one before
 * it, and ends the chain with the group bands. Whether a line prints is decided later, row by row,
 * in the band callbacks, while the report's own callback fills the captions from the message
 * program when printing begins. That callback writes through label pointers collected during
 * construction, so the labels must stay alive as long as the report can print.
 */
#include "models/sam6500/print/cashier_print.h"

#include <charconv>

#include "framework/ecr_rpt.h"
#include "models/sam6500/programs/messages.h"
#include "models/sam6500/reports/reports.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/print/element.h"
#include "platform/print/row_source.h"

namespace {

// What a line displays. NoSale and NonAdd differ from Count and Total only in their format: NoSale
// groups the count in thousands, and NonAdd prints its total without the money mask.
enum class TShows { Count, Total, CountTotal, CountTotalAverage, NoSale, NonAdd };
// What "Zero Skip" looks at, chosen apart from what is shown. Tax Credit shows count and total but
// tests the total alone, so a count of 3 with a total of 0 is left out.
enum class TTests { Count, Total, Both };

// A line band, or a range of them: "##" in the band name, caption and
// column stands for the line's number in two digits; Message is the first
// line's message (0: the caption stays as designed).
struct TCshrLine {
    const char *Band;
    const char *Caption;
    int Message;
    // The stem of the data set's column names: " Count" and " Total" are appended to it, so "Net
    // Sale" reads "Net Sale Total".
    const char *Column;
    TShows Shows;
    TTests Tests;
    // How many numbered lines the entry expands to. With 1 the texts are taken as they stand.
    int Range = 1;
};

// The order here is the order of the bands in the chain. A range uses up consecutive messages:
// Taxable Sales starts at 3 and has 4 lines, so it takes 3 to 6 and Tax starts at 7. Changing a
// range therefore means checking the message numbers after it. No Sales (59) stands before Non Add
// Number (58), so the message numbers do not simply follow the rows.
const TCshrLine cshrLines[] = {
    {"QRChildBand1", "Customer Count", 0, "Customer", TShows::Count, TTests::Count},
    {"qrbNetSale", "Net Sale Total", 1, "Net Sale", TShows::Total, TTests::Total},
    {"qrbNonTax", "Non Tax Total", 2, "Non Tax", TShows::Total, TTests::Total},
    {"qrbTaxableSales##", "Taxable Sales ## Total", 3, "TaxSales ##", TShows::Total, TTests::Total, 4},
    {"qrbTax##", "Tax ## Total", 7, "Tax ##", TShows::Total, TTests::Total, 4},
    {"qrbTaxExempt##", "Tax Exempt ## Total", 11, "TaxExmpt ##", TShows::Total, TTests::Total, 4},
    {"qrbTaxCredit##", "Tax Credit ## Total", 15, "TaxCrdt ##", TShows::CountTotal, TTests::Total, 4},
    {"qrbEatIn", "Eat In", 19, "Eat In", TShows::CountTotalAverage, TTests::Both},
    {"qrbTakeOut", "Take Out", 20, "Take Out", TShows::CountTotalAverage, TTests::Both},
    {"qrbDriveThru", "Drive Thru", 21, "Drive Thru", TShows::CountTotalAverage, TTests::Both},
    {"qrbPercentDiscount##", "Coupon ##", 22, "PrctDisc ##", TShows::CountTotalAverage, TTests::Both, 10},
    {"qrbGrossSales", "Gross Sales Total", 32, "Gross Sales", TShows::Total, TTests::Total},
    {"qrbCashSales", "Cash Sales Total", 33, "Cash Sales", TShows::Total, TTests::Total},
    {"qrbCheckSales", "Check Sales Total", 34, "Check Sales", TShows::Total, TTests::Total},
    {"qrbCashInDrawer", "Cash In Drawer", 35, "Csh In Drwr", TShows::Total, TTests::Total},
    {"qrbCheckInDrwr", "Check In Drawer", 36, "Chk In Drwr", TShows::CountTotalAverage, TTests::Both},
    {"qrbFSInDrawer", "Food Stamp In Drawer", 37, "FS In Drwr", TShows::CountTotalAverage, TTests::Total},
    {"qrbChargeSales##", "Charge Sales ##", 38, "ChgSales ##", TShows::CountTotalAverage, TTests::Both, 8},
    {"qrbForeign##", "Foreign ## Total", 46, "Foreign ##", TShows::Total, TTests::Total, 2},
    {"qrbDrawer", "Drawer", 48, "Drawer", TShows::Total, TTests::Total},
    {"qrbReturn", "Return", 49, "Return", TShows::CountTotalAverage, TTests::Both},
    {"qrbErrorCorrect", "Error Correct", 50, "Err Correct", TShows::CountTotalAverage, TTests::Both},
    {"qrbPreviousVoid", "Previous Void", 51, "Prev Void", TShows::CountTotalAverage, TTests::Both},
    {"qrbVoidMode", "Void Mode", 52, "Void Mode", TShows::CountTotalAverage, TTests::Both},
    {"qrbCancel", "Cancel", 53, "Cancel", TShows::CountTotalAverage, TTests::Both},
    {"qrbRA", "R/A", 54, "RA", TShows::CountTotalAverage, TTests::Both},
    {"qrbPO", "P/O", 55, "PO", TShows::CountTotalAverage, TTests::Both},
    {"qrbAudaction", "Audaction", 56, "Audaction", TShows::CountTotalAverage, TTests::Both},
    {"qrbHash", "Hash", 57, "Hash", TShows::CountTotalAverage, TTests::Both},
    {"qrbNoSale", "No Sales", 59, "No Sale", TShows::NoSale, TTests::Count},
    {"qrbNonAddNum", "Non Add Number", 58, "NonAddNum", TShows::NonAdd, TTests::Total},
    {"qrbPromo", "Promo", 60, "Promo", TShows::Count, TTests::Count},
    {"qrbWaste", "Waste", 61, "Waste", TShows::Count, TTests::Count},
    {"qrbTraining", "Training", 62, "Training", TShows::CountTotalAverage, TTests::Both},
    {"qrbBalanceForward", "Balance Forward", 63, "Bal Forward", TShows::CountTotalAverage, TTests::Both},
    {"qrbGuests", "Guests Count", 64, "Guests", TShows::Count, TTests::Count},
    {"qrbPBal", "P/Bal", 65, "PBal", TShows::CountTotalAverage, TTests::Both},
    {"qrbChecksPaid", "Checks Paid", 66, "Checks Paid", TShows::CountTotalAverage, TTests::Both},
    {"qrbService", "Service", 67, "Service", TShows::CountTotalAverage, TTests::Both},
    {"qrbChargeTip", "Charge Tip", 68, "Charge Tip", TShows::CountTotalAverage, TTests::Both},
    {"qrbMandM", "M and M", 0, "MM", TShows::CountTotalAverage, TTests::Both},
};

constexpr int kCashierGroups = 20;
constexpr const char *kCashierMessagesPrg = "tEcrPrgSamCshrMsgs";
const char *const kCashierAmountMask = "$###,###,###.00";
// The heading and the lines below it share these positions, which keeps values under their column
// titles.
constexpr double kCashierCaptionLeft = 16, kCashierNameLeft = 110, kCashierCountLeft = 260, kCashierAmountLeft = 360, kCashierAverageLeft = 480;
constexpr double kCashierLineHeight = 14;

// Puts the line number into a table text: "qrbTax##" with 2 gives "qrbTax02", and 10 stays "10".
// The zero is part of the column names too, so it must not be dropped.
std::string cashierNumbered(const char *Text, int Number, int Range)
{
    std::string out = Text;
    if (Range == 1)
        return out;
    if (const auto at = out.find("##"); at != std::string::npos)
        out.replace(at, 2, (Number < 10 ? "0" : "") + std::to_string(Number));
    return out;
}

// The average of a line: the total over the count, 0 without a count.
std::string average(const std::string &Count, const std::string &Total)
{
    // The column names contain blanks, hence the brackets. A count of 4 and a total of 10.00 give
    // 2.50; the test on the count keeps the division from running with 0.
    return "IF([" + Count + "] <> 0, [" + Total + "] / [" + Count + "], 0)";
}

} // namespace

TfrmEcrRptSam6500CshrQr::TfrmEcrRptSam6500CshrQr(tEcrRpt &Owner) : TQrEcrRpt6500(Owner, "Cashier Report")
{
    // The two title labels are emptied rather than removed, and a bold label at the left edge
    // takes over the height of each.
    for (const auto &[name, own] :
         {std::pair{"MachineId", "Machine Id:"}, std::pair{"StoreNumber", "Store Number:"}}) {
        print::Element *label = TitleBand1.find(std::string("qrl") + name);
        label->Caption.clear();
        TitleBand1.label(own, 0, label->Top).bold().named(std::string("lbl") + name);
    }
    if (print::Element *e = TitleBand1.find("dbTransNum"))
        e->Enabled = false;

    DetailBand1.Frame = {true, true, true, true, 1};
    // Two text lines of 14 plus 4 make 32: the column titles stand at 2 and the cashier's values
    // at 16.
    DetailBand1.Height = 2 * kCashierLineHeight + 4;
    for (const auto &[title, left] : {std::pair{"Memory Num", kCashierCaptionLeft}, std::pair{"Name", kCashierNameLeft},
                                      std::pair{"Count", kCashierCountLeft}, std::pair{"Amount", kCashierAmountLeft},
                                      std::pair{"Average", kCashierAverageLeft}})
        DetailBand1.label(title, left, 2).bold();
    DetailBand1.field("Memory Number", kCashierCaptionLeft, 2 + kCashierLineHeight);
    DetailBand1.field("Name", kCashierNameLeft, 2 + kCashierLineHeight);
    // With "Zero Skip" the heading is dropped only when customer count and net sale are both 0.
    // The bands below carry tests of their own.
    DetailBand1.BeforePrint = [this](print::Band &, bool &PrintBand) {
        PrintBand = !ZeroSkip || anyValue({"Customer Count", "Net Sale Total"});
    };

    print::Band *band = &DetailBand1;
    for (const TCshrLine &line : cshrLines)
        for (int n = 1; n <= line.Range; ++n) {
            // The new band becomes the child of the previous line, not of the detail band, and is
            // then the parent of the next one.
            band = &band->addChild(cashierNumbered(line.Band, n, line.Range));
            print::Element &caption = band->label(cashierNumbered(line.Caption, n, line.Range), kCashierCaptionLeft);
            // Numbered lines count on from the entry's first message: the third Taxable Sales line
            // gets 3 + 3 - 1 = 5. Entries with message 0 are not collected and so keep their
            // designed caption.
            if (line.Message)
                FMessageCaptions.emplace_back(&caption, line.Message + n - 1);
            const std::string column = cashierNumbered(line.Column, n, line.Range);
            const std::string count = column + " Count", total = column + " Total";
            switch (line.Shows) {
            case TShows::Count:
                band->field(count, kCashierCountLeft);
                break;
            case TShows::NoSale:
                band->field(count, kCashierCountLeft).mask("###,###,###");
                break;
            case TShows::Total:
                band->field(total, kCashierAmountLeft).mask(kCashierAmountMask);
                break;
            case TShows::NonAdd:
                band->field(total, kCashierAmountLeft);
                break;
            case TShows::CountTotal:
            // Both kinds share this branch; the average is added only for the second.
            case TShows::CountTotalAverage:
                band->field(count, kCashierCountLeft);
                band->field(total, kCashierAmountLeft).mask(kCashierAmountMask);
                if (line.Shows == TShows::CountTotalAverage)
                    band->expr(average(count, total), kCashierAverageLeft).mask(kCashierAmountMask);
                break;
            }
            // Both passes the two conditions below, so it tests the count and the total, and
            // either one alone keeps the line.
            std::vector<std::string> tested;
            if (line.Tests != TTests::Total)
                tested.push_back(count);
            if (line.Tests != TTests::Count)
                tested.push_back(total);
            // The column names are captured by value because the callback runs long after this
            // loop's locals are gone.
            band->BeforePrint = [this, tested](print::Band &, bool &PrintBand) {
                PrintBand = !ZeroSkip || anyValue(tested);
            };
        }

    for (int g = 1; g <= kCashierGroups; ++g) {
        // The bare name is the column with the group's number; its count and total are in the
        // columns with the suffixes.
        const std::string group = "Group" + std::to_string(g);
        // The third group band keeps the name it was designed with.
        band = &band->addChild(g == 3 ? "v" : "qrbGroup" + std::to_string(g));
        // Left empty here and given a name, so that the callback can find it and caption it for
        // the current cashier.
        band->label("", kCashierCaptionLeft).named("lblGroup" + std::to_string(g));
        band->field(group + " Count", kCashierCountLeft);
        band->field(group + " Total", kCashierAmountLeft);
        band->expr(average(group + " Count", group + " Total"), kCashierAverageLeft).mask(kCashierAmountMask);
        band->BeforePrint = [this, group, g](print::Band &Sender, bool &PrintBand) {
            // Read as text, since an empty field and "0" both mean that no group is set.
            const std::string number = QuickRep.dataSet()->field(group).asString();
            // Only the count is tested here. Group number "5" with a count of 0 is left out with
            // "Zero Skip" and prints without it.
            if (ZeroSkip && FieldValue(group + " Count") == 0)
                PrintBand = false;
            else
                PrintBand = !number.empty() && number != "0";
            // Set again for each row, because the same band serves every cashier and the group
            // number can differ between them.
            Sender.find("lblGroup" + std::to_string(g))->Caption = groupCaption(number);
        };
    }
    // The messages are read when printing begins, not during construction, so the captions follow
    // the program as it is then.
    QuickRep.BeforePrint = [this](print::Report &, bool &) { captionsFromMessages(); };
}

// Stops at the first column that is not 0. Negative values count as values, and an empty list
// gives false.
bool TfrmEcrRptSam6500CshrQr::anyValue(const std::vector<std::string> &Columns) const
{
    for (const std::string &column : Columns)
        if (FieldValue(column) != 0)
            return true;
    return false;
}

// There are three outcomes: without a message table the designed captions stay, with an empty
// table the collected captions become blank, and otherwise they take the texts of the first row.
void TfrmEcrRptSam6500CshrQr::captionsFromMessages()
{
    db::Table *messages = ProgramTable(kCashierMessagesPrg);
    if (!messages)
        return;
    messages->First();
    const std::vector<std::string> &columns = sam6500::CashierMessageColumns();
    // Messages count from 1 and the column list from 0, so message 1 reads columns[0].
    for (const auto &[caption, message] : FMessageCaptions)
        caption->Caption =
            messages->Eof() ? std::string() : messages->FieldByName(columns[std::size_t(message - 1)]).AsString();
}

std::string TfrmEcrRptSam6500CshrQr::groupCaption(const std::string &Number)
{
    // A text that is not a whole number names no group program row.
    long long key = 0;
    // The conversion reports errors without throwing. It may stop early, as on "12A", so the test
    // below also asks that the whole text was used up.
    const auto [end, error] = std::from_chars(Number.data(), Number.data() + Number.size(), key);
    db::Table *groups = ProgramTable(sam6500::GroupPrgOf(Owner().Owner()));
    // The lookup stands last, so it runs only with a complete number and an existing table; the
    // descriptor is read only after the key was found.
    if (!Number.empty() && error == std::errc() && end == Number.data() + Number.size() && groups &&
        groups->FindKey({db::Value(key)}))
        return groups->FieldByName("Descriptor").AsString();
    return "Group " + Number;
}
