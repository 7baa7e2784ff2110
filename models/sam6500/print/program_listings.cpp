#include "models/sam6500/print/program_listings.h"

#include <string>
#include <utility>

#include "framework/forms/form_classes.h"
#include "platform/print/band.h"

namespace {

constexpr double kLine = 12;
constexpr double kLabel = 70, kValue = 70, kHeading = 90;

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
constexpr int kFlagsPerLine = 4;

} // namespace

TEcrPrgSamPluQr::TEcrPrgSamPluQr()
{
    AddListingHeader("PLU List");
    print::Band &head = QuickRep.addBand(print::BandKind::ColumnHeader, "ColumnHeaderBand1");
    print::Band &detail = QuickRep.addBand(print::BandKind::Detail, "DetailBand1");
    head.label("Tax", 0, 0, 4 * 20).bold();
    head.label("Link Group", 100, 0, 3 * 25).bold();
    const std::pair<const char *, const char *> heading[] = {
        {"PLU_Code", "PLU Code"}, {"PluType", "PLU Type"}, {"Descriptor", "Descriptor"},
        {"Price", "Price"},       {"Link_PLU_Code", "Linked PLU"}};
    int i = 0;
    for (const auto &[column, label] : heading) {
        const double left = i * kHeading;
        detail.label(label, left, 0, kHeading).bold();
        detail.field(column, left, kLine, kHeading);
        ++i;
    }
    for (int n = 1; n <= 4; ++n) {
        detail.label(std::to_string(n), (n - 1) * 20, 2 * kLine, 20).bold();
        detail.field("Taxable by Rate" + std::to_string(n), (n - 1) * 20, 3 * kLine, 20);
    }
    for (int n = 1; n <= 3; ++n) {
        detail.label(std::to_string(n), 100 + (n - 1) * 25, 2 * kLine, 25).bold();
        detail.field("Link_Group_" + std::to_string(n), 100 + (n - 1) * 25, 3 * kLine, 25);
    }
    i = 0;
    for (const auto &[column, label] : pluFlags) {
        const double left = (i % kFlagsPerLine) * (kLabel + kValue);
        const double top = (4 + i / kFlagsPerLine) * kLine;
        detail.label(label, left, top, kLabel).bold();
        detail.field(column, left + kLabel, top, kValue);
        ++i;
    }
}

void RegisterSam6500Listings()
{
    RegisterGrdRptForm<TEcrPrgSamPluQr>("TEcrPrgSamPluQr");
}
