/*
 * Prints a block of captioned values for each guest check and a total amount at the end. A table
 * of captions and field names, built by the helpers, drives the layout: the constructor walks it
 * column by column and puts a bold label and a data field on the detail band for each entry. At
 * print time the one handler just decides whether the block appears.
 */
#include "models/sam6500/print/guest_check_print.h"

#include <vector>

#include "framework/ecr_rpt.h"
#include "platform/print/element.h"

namespace {

struct TCheckLine {
    std::string Caption;
    std::string Field;
};

// The six columns stand three to a row, each caption with its value far
// enough right to clear the widest caption.
constexpr int kGuestCheckColumnsPerRow = 3, kGuestCheckLines = 7;
constexpr double kGuestCheckColumnWidth = 240, kGuestCheckValueOffset = 96, kGuestCheckLineHeight = 14;

std::vector<TCheckLine> numberedLines(const std::string &Stem, int Count)
{
    std::vector<TCheckLine> lines;
    for (int k = 1; k <= Count; ++k)
        lines.push_back({Stem + std::to_string(k), Stem + std::to_string(k)});
    return lines;
}

// The six columns, left to right.
std::vector<std::vector<TCheckLine>> checkColumns()
{
    // Four taxes and three other values fill the seven lines a column may hold; an eighth entry
    // would run into the block row below.
    std::vector<TCheckLine> taxes = numberedLines("Tax ", 4);
    taxes.insert(taxes.end(), {{"Tax Total", "Tax Total"}, {"Training", "Training"}, {"Non Add", "Non Add Num"}});
    return {{{"Check Number", "Check Number"},
             {"Table Number", "Table Number"},
             {"Guest Number", "Guest Number"},
             {"Clerk Number", "Clerk Number"},
             {"Amount", "Amount"},
             {"Count", "Count"},
             {"Non Tax Total", "NonTaxTotal"}},
            numberedLines("Taxable ", 7),
            taxes,
            numberedLines("Tax Exempt ", 7),
            numberedLines("Tax Percent ", 7),
            numberedLines("Add Check ", 7)};
}

} // namespace

TfrmEcrRptSam6500GstChkQr::TfrmEcrRptSam6500GstChkQr(tEcrRpt &Owner) : TQrEcrRpt6500(Owner, "Guest Check")
{
    DetailBand1.Frame.Top = true;
    const std::vector<std::vector<TCheckLine>> columns = checkColumns();
    // Rounds up, so a partly filled last row still gets its height: six columns give (6 + 2) / 3 =
    // 2 rows, and the band is 2 * 7 * 14 + 4 = 200 high.
    const int rows = int(columns.size() + kGuestCheckColumnsPerRow - 1) / kGuestCheckColumnsPerRow;
    DetailBand1.Height = rows * kGuestCheckLines * kGuestCheckLineHeight + 4;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const double left = double(c % kGuestCheckColumnsPerRow) * kGuestCheckColumnWidth;
        // The integer division must happen before the conversion to double. Column index 4 lands
        // in block row 1, at left 240 and top 2 + 98 = 100.
        double top = 2 + double(c / kGuestCheckColumnsPerRow) * kGuestCheckLines * kGuestCheckLineHeight;
        for (const TCheckLine &line : columns[c]) {
            DetailBand1.label(line.Caption, left, top).bold();
            DetailBand1.field(line.Field, left + kGuestCheckValueOffset, top);
            top += kGuestCheckLineHeight;
        }
    }
    DetailBand1.BeforePrint = [this](print::Band &, bool &PrintBand) {
        PrintBand = !ZeroSkip || FieldValue("Count") != 0 || FieldValue("Amount") != 0;
    };
    print::Band &summary = QuickRep.addBand(print::BandKind::Summary, "SummaryBand1");
    summary.label("Total Amount :", 0).bold();
    // Checks dropped by the zero test have an amount of 0, so they cannot change this sum.
    summary.expr("SUM(Amount)", kGuestCheckValueOffset).mask("$###,###,###.00");
}
