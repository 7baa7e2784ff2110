#include "models/sam5100/forms/listings.h"

#include <string>

#include "platform/print/band.h"

namespace {

constexpr int kMacroKeys = 50;
constexpr double kMacroNumberWidth = 60;
constexpr double kMacroKeyWidth = 18;
constexpr double kCodeFont = 6;

std::string keyColumn(int Key)
{
    return Key < 10 ? "Key 0" + std::to_string(Key) : "Key " + std::to_string(Key);
}

} // namespace

TFrmEcrPrgSam5100CashierQr::TFrmEcrPrgSam5100CashierQr()
{
    AddListingHeader("Cashier");
    AddColumns({{"Clerk Num", "Clerk Num", 80},
                {"Secret Code", "Secret Code", 90},
                {"Drawer Num", "Drawer Num", 80},
                {"Descriptor", "Descriptor", 120}});
}

TFrmEcrPrgSam5100CashierDescQr::TFrmEcrPrgSam5100CashierDescQr()
{
    AddListingHeader("Cashier Descriptor");
    AddColumns({{"Clerk Num", "Clerk Num", 80}, {"Descriptor", "Descriptor", 120}});
}

// Two header lines: "Macro Number" and "Key#" over the key numbers 1 to 50,
// each above the stored code of that key.
TFrmEcrPrgSam5100MacroQr::TFrmEcrPrgSam5100MacroQr()
{
    QuickRep.Page.Orientation = print::Orientation::Landscape;
    AddListingHeader("Macro");
    print::Band &head = QuickRep.addBand(print::BandKind::ColumnHeader, "ColumnHeaderBand1");
    print::Band &detail = QuickRep.addBand(print::BandKind::Detail, "DetailBand1");
    head.label("Macro Number", 0, 0, kMacroNumberWidth).bold();
    head.label("Key#", kMacroNumberWidth, 0).bold();
    detail.field("Macro Num", 0, 0, kMacroNumberWidth);
    for (int key = 1; key <= kMacroKeys; ++key) {
        const double left = kMacroNumberWidth + (key - 1) * kMacroKeyWidth;
        head.label(std::to_string(key), left, 14, kMacroKeyWidth).bold().size(kCodeFont);
        detail.field(keyColumn(key), left, 0, kMacroKeyWidth).size(kCodeFont);
    }
}
