/*
 * Builds the printed listings of the SAM6500 programs: PLUs, groups, cashiers, guest checks,
 * macros and NLU codes. Each constructor lays out its bands by computing positions from column
 * widths and a common line height, and two helpers share the time heading and the runs of numbered
 * columns. Most values are bound to table fields and need no more code. Where the stored value is
 * not what should be read, as with the group total flag and the macro key codes, a handler on the
 * detail band writes the caption for each record. The function at the end registers the forms
 * under their class names.
 */
#include "models/sam6500/print/program_listings.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>
#include <utility>

#include "framework/forms/form_classes.h"
#include "models/sam6500/programs/key_names.h"
#include "platform/db/field.h"
#include "platform/print/band.h"
#include "platform/print/element.h"

namespace {

constexpr double kLine = 14;
// A flag's label and value together take 190, so three of them side by side need 570.
constexpr double kLabel = 130, kValue = 60, kHeading = 90;

// The PLU fields of the block after the taxes and groups, with their labels.
const std::pair<const char *, const char *> pluFlags[] = {
    {"FD Stampable", "Food Stamp"},
    {"Condiment Item", "Condiment"},
    {"Negative Item", "Negative Item"},
    {"Single Item", "Single Item"},
    {"Hash PLU", "Hash"},
    {"Gallonage PLU", "Gallonage"},
    {"Discountable", "Discount"},
    {"Compulsory Scale", "Scale"},
    {"Compulsary NonAdd", "NonAdd"},
    {"Compulsary Valid", "Validation"},
    {"Condiment Msg Rqrd", "Comdment"},
    {"Print Red on KP", "KP Color"},
    {"PLU No Print Receipt", "Receipt"},
    {"PLU No Print Detail", "Detail"},
    {"No Print on Check Printer", "Check Printer"},
    {"Disable Promo", "Promo"},
    {"Modify Before Z Flag", "Modify before Z flag"},
    {"Price Print", "Price Print"},
    {"Type_Name", "Type Name"},
};
// Nineteen flags at three to a line need seven lines, the last holding one flag.
constexpr int kFlagsPerLine = 3;
// The PLU's tax flags, each wide enough for "False", and its link groups.
constexpr double kTax = 34, kLinkLeft = 150, kLink = 25;

constexpr double kNumber = 18;

// "Time:" with the print date and time, an empty title, "Page:" with the page number.
void timeHeading(TFrmEcrPrgMntGrdQr &Listing, print::BandKind Kind)
{
    print::Report &report = Listing.QuickRep;
    // The centre and right-hand positions follow from the usable page width, so a caller that
    // wants landscape has to set the orientation before calling.
    const double width = report.Page.contentWidth();
    print::Band &band = report.addBand(Kind, Kind == print::BandKind::Title ? "TitleBand1" : "PageHeaderBand1", 30);
    band.label("Time:", 0, 4, 30);
    band.sysData(print::SysData::DateTime, 36, 4).named("QRSysDataDate");
    // Left empty here but named, so that the title can be found and filled in by name.
    band.label("", width / 2, 4).center().named("QRLabelTitle");
    band.label("Page:", width - 60, 4, 30);
    band.sysData(print::SysData::PageNumber, width, 4).right().named("QRSysDataPage");
}

// A heading (on two lines where it needs them) over numbered columns Column1
// to ColumnCount (digits: the number's places).
void numbered(print::Band &Head, print::Band &Detail, const char *Heading, const std::string &Column, int Count,
              int Digits, double Left, double Width)
{
    // Spans all the numbered columns. The numbers stand two lines down, which leaves two lines for
    // a wrapped heading.
    Head.label(Heading, Left, 0, Width * Count).bold().wrap();
    for (int n = 1; n <= Count; ++n) {
        const double left = Left + (n - 1) * Width;
        Head.label(std::to_string(n), left, 2 * kLine, Width).bold();
        // Digits must match how the table names its columns: with 2, number 3 of "Link Group"
        // reads "Link Group03"; with 1, number 3 of "KPDevice" reads "KPDevice3".
        Detail.field(Column + (Digits == 2 && n < 10 ? "0" : "") + std::to_string(n), left, 0, Width);
    }
}

} // namespace

TEcrPrgSamPluQr::TEcrPrgSamPluQr()
{
    AddListingHeader("PLU List");
    print::Band &head = QuickRep.addBand(print::BandKind::ColumnHeader, "ColumnHeaderBand1");
    print::Band &detail = QuickRep.addBand(print::BandKind::Detail, "DetailBand1");
    head.label("Tax", 0, 0, 4 * kTax).bold();
    head.label("Link Group", kLinkLeft, 0, 3 * kLink).bold();
    const std::pair<const char *, const char *> heading[] = {
        {"PLU_Code", "PLU Code"}, {"PluType", "PLU Type"}, {"Descriptor", "Descriptor"},
        {"Price", "Price"},       {"Link_PLU_Code", "Linked PLU"}};
    int i = 0;
    for (const auto &[column, label] : heading) {
        // Five columns of 90 put the last one at 360; the labels go on the detail band, so they
        // repeat with every PLU.
        const double left = i * kHeading;
        detail.label(label, left, 0, kHeading).bold();
        detail.field(column, left, kLine, kHeading);
        ++i;
    }
    // The four tax columns end at 136, which keeps them clear of the link groups starting at 150.
    for (int n = 1; n <= 4; ++n) {
        detail.label(std::to_string(n), (n - 1) * kTax, 2 * kLine, kTax).bold();
        detail.field("Taxable by Rate" + std::to_string(n), (n - 1) * kTax, 3 * kLine, kTax);
    }
    for (int n = 1; n <= 3; ++n) {
        detail.label(std::to_string(n), kLinkLeft + (n - 1) * kLink, 2 * kLine, kLink).bold();
        detail.field("Link_Group_" + std::to_string(n), kLinkLeft + (n - 1) * kLink, 3 * kLine, kLink);
    }
    i = 0;
    for (const auto &[column, label] : pluFlags) {
        // The remainder picks the place in the line and the quotient the line. Flag index 7 goes
        // to left 190 and top (4 + 2) * 14 = 84.
        const double left = (i % kFlagsPerLine) * (kLabel + kValue);
        // The 4 skips the lines already used above; adding a line there means raising it, or the
        // flags would overprint.
        const double top = (4 + i / kFlagsPerLine) * kLine;
        detail.label(label, left, top, kLabel).bold();
        detail.field(column, left + kLabel, top, kValue);
        ++i;
    }
}

TfrmEcrPrgSamGroupQr::TfrmEcrPrgSamGroupQr()
{
    timeHeading(*this, print::BandKind::Title);
    print::Band &head = QuickRep.addBand(print::BandKind::ColumnHeader, "ColumnHeaderBand1");
    print::Band &detail = QuickRep.addBand(print::BandKind::Detail, "DetailBand1");
    // The titles break between their words; an empty column is the label
    // that says whether the group adds to the group total.
    const std::tuple<const char *, const char *, double> titles[] = {{"Number", "Number", 54},
                                                                     {"Descriptor", "Descriptor", 75},
                                                                     {"Add To Group Total", "", 55},
                                                                     {"Kitchen Video", "KV", 50},
                                                                     {"Kitchen Printer", "KP", 50}};
    // Moves right by each width and ends at 284, where the numbered device columns begin.
    double left = 0;
    print::Element *addsLabel = nullptr;
    for (const auto &[title, column, width] : titles) {
        head.label(title, left, 0, width).bold().wrap();
        // An empty column name marks the one entry with no field to bind; it gets a label that the
        // handler fills.
        if (*column)
            detail.field(column, left, 0, width);
        else
            addsLabel = &detail.label("", left, 0, width).named("QRLabelAddToGrpTtl");
        left += width;
    }
    // Relies on the table above having an entry with an empty column name; without one the pointer
    // would still be null here.
    print::Element &adds = *addsLabel;
    numbered(head, detail, "Kitchen Printer Devices", "KPDevice", 7, 1, left, kNumber);
    // Seven printer columns of 18 take 126, so the video columns start at 410 and the last column,
    // 14 widths on, at 536.
    numbered(head, detail, "Kitchen Video Devices", "KVDevice", 7, 1, left + 7 * kNumber, kNumber);
    head.label("KV Number", left + 14 * kNumber, 0, 54).bold().wrap();
    detail.field("KVNum", left + 14 * kNumber, 0, 54);
    // The table keeps whether a group is NOT added to the group total.
    detail.BeforePrint = [this, &adds](print::Band &, bool &) {
        // Looked up anew for each record. The handler refers to the label itself, which belongs to
        // the band, and not to the constructor's local pointer.
        const db::Field &notAdded = QuickRepTable().FieldByName("NONAddToGrpTtl");
        // The stored flag is turned round to fit the "Add To Group Total" heading: true prints
        // "False", false prints "True", and null prints nothing.
        adds.Caption = notAdded.IsNull() ? "" : notAdded.AsBoolean() ? "False" : "True";
    };
}

TQrEcrPrgSam6500Cshr::TQrEcrPrgSam6500Cshr()
{
    // Comes before timeHeading, which measures the page width to place its title and page number.
    QuickRep.Page.Orientation = print::Orientation::Landscape;
    timeHeading(*this, print::BandKind::PageHeader);
    print::Band &head = QuickRep.addBand(print::BandKind::ColumnHeader, "ColumnHeaderBand1");
    print::Band &detail = QuickRep.addBand(print::BandKind::Detail, "DetailBand1");
    const std::tuple<const char *, const char *, double> columns[] = {
        {"Number", "Number", 54},         {"Name", "Description", 75},      {"Secret Code", "Secret Code", 55},
        {"Drawer Num", "Drawer Num", 45}, {"Labor Group", "Labor Group", 45}, {"Disabled", "Disabled", 56}};
    double left = 0;
    for (const auto &[title, column, width] : columns) {
        // Set one line down, while the values of the detail band start at its top.
        head.label(title, left, kLine, width).bold().wrap();
        detail.field(column, left, 0, width);
        left += width;
    }
    // Starts at 330, after the six columns, and adds twenty of 18, so the row is 690 wide. The 2
    // makes the field names run from "Link Group01" to "Link Group20".
    numbered(head, detail, "Link Group Num", "Link Group", 20, 2, left, kNumber);
}

TfrmEcrPrgSamGstChkQr::TfrmEcrPrgSamGstChkQr()
{
    timeHeading(*this, print::BandKind::PageHeader);
    // The loop below wraps the titles that exist when it runs and uses the header band without a
    // null check, so the columns must be added before it.
    AddColumns({{"Check Number", "Check Number", 70},
                {"Table Number", "Table Number", 60},
                {"Guest Number", "Guest Number", 60},
                {"Clerk", "Clerk Number", 50},
                {"Count", "Count", 50},
                {"Amount", "Amount", 70},
                {"Non Tax", "NonTaxTotal", 70},
                {"Training", "Training", 56}});
    // The titles wider than their columns break between their words.
    for (const std::unique_ptr<print::Element> &title : QuickRep.band("ColumnHeaderBand1")->elements())
        title->wrap();
}

TFrmEcrPrgSam6500MacroQr::TFrmEcrPrgSam6500MacroQr()
{
    QuickRep.Page.Orientation = print::Orientation::Landscape;
    QuickRep.ReportTitle = "Macro";
    const double width = QuickRep.Page.contentWidth();
    print::Band &page = QuickRep.addBand(print::BandKind::PageHeader, "PageHeaderBand1", 30);
    page.label("Macro", 0, 4).bold();
    page.sysData(print::SysData::DateTime, width / 2, 4).center().named("QRSysDataDate");
    page.sysData(print::SysData::PageNumber, width, 4).right().named("QRSysDataPage");
    // Seven lines high: one for the macro number and six for the steps beneath it.
    print::Band &detail = QuickRep.addBand(print::BandKind::Detail, "DetailBand1", 7 * kLine);
    detail.label("Macro#", 0, 0, 40).bold();
    detail.field("Macro_Num", 50, 0, 30);
    detail.label("FctnKey#", 0, kLine, 40).bold();
    constexpr int kPerColumn = 6;
    constexpr int kSteps = 50;
    constexpr double kStep = 80;
    // Collects the step labels in order, so the handler can reach step n at index n - 1 without
    // searching by name.
    std::vector<print::Element *> steps;
    for (int n = 1; n <= kSteps; ++n) {
        // Steps fill a column downwards before moving right. Step 8 stands in the second column,
        // at left 160 and top 28; step 50 is in the ninth, at left 720.
        const double left = 80 + ((n - 1) / kPerColumn) * kStep;
        const double top = kLine * ((n - 1) % kPerColumn + 1);
        detail.label(std::to_string(n), left, top, 14);
        // The text follows the 14 wide step number and takes the remaining 66 of the column.
        steps.push_back(&detail.label("", left + 14, top, kStep - 14));
    }
    // A step holds a key code; the listing prints the key's name.
    detail.BeforePrint = [this, steps](print::Band &, bool &) {
        for (int n = 1; n <= kSteps; ++n) {
            // The field names carry two digits, so step 7 reads "FctnKey_07".
            const db::Field &code = QuickRepTable().FieldByName("FctnKey_" + std::string(n < 10 ? "0" : "") +
                                                                std::to_string(n));
            // An unset step must clear its caption, or the key name of the previous macro would
            // remain.
            steps[std::size_t(n - 1)]->Caption = code.IsNull() ? "" : sam6500::KeyName(code.AsInteger());
        }
    };
}

TFrmEcrPrgSam6500NLUQr::TFrmEcrPrgSam6500NLUQr()
{
    AddListingHeader("NLU");
    // 130 codes at 33 to a column take four columns, the last with 31 codes.
    constexpr int kCodes = 130, kPerColumn = 33;
    constexpr double kNumberWidth = 24, kCodeWidth = 100;
    // One record fills the whole band, 33 * 14 = 462 high.
    print::Band &detail = QuickRep.addBand(print::BandKind::Detail, "DetailBand1", kPerColumn * kLine);
    for (int n = 1; n <= kCodes; ++n) {
        // Code 34 opens the second column, at left 124 and top 0.
        const double left = ((n - 1) / kPerColumn) * (kNumberWidth + kCodeWidth);
        const double top = ((n - 1) % kPerColumn) * kLine;
        const std::string number = std::to_string(n);
        detail.label(number, left, top, kNumberWidth).bold();
        // Pads the number to three digits, so 7 reads "NluNumber007". A number of more than three
        // digits would make the unsigned subtraction wrap round.
        detail.field("NluNumber" + std::string(3 - number.size(), '0') + number, left + kNumberWidth, top, kCodeWidth);
    }
}

// Ties each class to its name as text, so a listing can be made from the name alone. A new listing
// needs a line here, and the text must match the name by which it is asked for.
void RegisterSam6500Listings()
{
    RegisterGrdRptForm<TFrmEcrPrgSam6500NLUQr>("TFrmEcrPrgSam6500NLUQr");
    RegisterGrdRptForm<TEcrPrgSamPluQr>("TEcrPrgSamPluQr");
    RegisterGrdRptForm<TfrmEcrPrgSamGroupQr>("TfrmEcrPrgSamGroupQr");
    RegisterGrdRptForm<TQrEcrPrgSam6500Cshr>("TQrEcrPrgSam6500Cshr");
    RegisterGrdRptForm<TfrmEcrPrgSamGstChkQr>("TfrmEcrPrgSamGstChkQr");
    RegisterGrdRptForm<TFrmEcrPrgSam6500MacroQr>("TFrmEcrPrgSam6500MacroQr");
}
