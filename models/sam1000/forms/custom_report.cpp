/*
 * Offers the totals a custom report line can print and stores the number of the chosen one. Two
 * lists are built once, one for financial totals and one for quarter hours, and the form copies
 * the one matching the row's report kind into FShown and the combo box. Both are filled in step,
 * so a position in the box is also the position in FShown, and btnOKClick relies on that to find
 * the number for "Total Num". Activation selects the stored total; picking another report kind
 * refills the list with nothing selected.
 */
#include "models/sam1000/forms/custom_report.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>
#include <cstdio>

#include "models/sam1000/model.h"
#include "models/sam1000/programs/names.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_combo_box.h"

namespace {

using K = TDtlControl;

const char *const additions[] = {"Non Add", "Add", "Subtract"};
// cbxReportNumChange compares with reports[1] to recognise the time periods, so the order of these
// two matters.
const char *const reports[] = {"Financial", "Sales By Time Periods"};

// These controls use grid rows 0 to 4; the constructor puts "Total" on row 5, so a sixth control
// here would need that row moved.
const K customControls[] = {
    {"dbeNumber", "Number", K::Display, "Number", 0, 0},
    {"dbeDescriptor", "Descriptor", K::Edit, "Descriptor", 1, 0, 17},
    {"cbxNonAdd", "Non Add", K::Choice, "Addition", 2, 0, 0, "", 0, 0, 0, additions},
    {"chkRed", "Red", K::Check, "Red", 3, 0},
    {"cbxReportNum", "Rpt Num", K::Choice, "Report", 4, 0, 0, "", 0, 0, 0, reports},
};

constexpr int kFinancialReport = 1, kTimePeriodReport = 2;
// The list shows the totalizers up to "NET SALES" in the register's order,
// then leaves out the six credit taxes, the food stamp credit and the
// merchandise return.
constexpr int kLastInOrder = 74, kLeftOut = 8;

// "h:mm:ss AM", the hour unpadded or padded with a blank to two places.
std::string clock12(int Minutes, bool Pad)
{
    // Hours 0 and 12 both show as 12: minute 0 gives "12:00:00 AM" and minute 720 gives "12:00:00
    // PM".
    const int hour = Minutes / 60 % 24, minute = Minutes % 60;
    const int shown = hour % 12 == 0 ? 12 : hour % 12;
    char text[32];
    std::snprintf(text, sizeof text, Pad ? "%2d:%02d:00 %s" : "%d:%02d:00 %s", shown, minute, hour < 12 ? "AM" : "PM");
    return text;
}

} // namespace

const std::vector<TCustomTotal> &CustomFinancialTotals()
{
    static const std::vector<TCustomTotal> totals = [] {
        const std::vector<std::string> names = ExpandNames(
            {{20, "PLU LVL@ TTL", 1, true}, {1, "ADJST TTL"}, {1, "NON-TAX"}, {6, "TAX@ SALES"}, {6, "TAX@"},
             {6, "XMPTAX@ SALES"}, {1, "EAT IN SALES"}, {1, "TAKE OUT SALES"}, {1, "DRIVE THRU SALES"}, {10, "% @"},
             {1, "NET SALES"}, {1, "ERROR CORRECT"}, {1, "PREVIOUS VOID"}, {1, "TRANS VOID"}, {1, "CANCEL"},
             {1, "GROSS SALES"}, {1, "CASH SALES"}, {1, "CHECK SALES"}, {5, "R/A @"}, {5, "P/O @"}, {1, "HASH TOTAL"},
             {1, "AUDACTION"}, {1, "NO SALE/NON-ADD#"}, {1, "CASH-IN-DRAWER"}, {1, "CHECK-IN-DRAWER"},
             {1, "FD/S-IN-DRAWER"}, {16, "MISC@ TEND"}, {5, "FOREIGN @"}, {3, "DRAWER@ TOTAL"}, {1, "PROMO"},
             {1, "WASTE"}, {1, "TRAINING TOTAL"}, {1, "BAL FORWARD"}, {1, "GUESTS"}, {1, "PREVIOUS BALANCE"},
             {1, "CHECKS PAID"}, {1, "SERVICE"}, {1, "TIP TOTAL"}, {1, "CASH DEC AMT"}, {1, "CHECK DEC AMT"},
             {1, "FD/S DEC AMT"}, {16, "MISC@ DEC AMT"}, {1, "COUPON SALES"}, {1, "ROUND TTL"}});
        std::vector<TCustomTotal> list = {{"No Rpt Selected", 0}};
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Position 0 is taken by "No Rpt Selected", so the names count from 1.
            const int entry = int(i) + 1;
            list.push_back({names[i], entry <= kLastInOrder ? entry : entry + kLeftOut});
        }
        return list;
    }();
    return totals;
}

const std::vector<TCustomTotal> &CustomTimePeriodTotals()
{
    static const std::vector<TCustomTotal> totals = [] {
        std::vector<TCustomTotal> list = {{"No Rpt Selected        ", 0}};
        for (int n = 1; n <= 96; ++n) {
            // Each period ends on its last minute, not on the start of the next: number 1 is
            // "12:00:00 AM-12:14:00 AM" and number 96 starts at minute 1425, "11:45:00 PM-11:59:00
            // PM".
            const int start = (n - 1) * 15;
            list.push_back({clock12(start, false) + "-" + clock12(start + 14, true), n});
        }
        return list;
    }();
    return totals;
}

TfrmEcrPrgSam1000CustomReport::TfrmEcrPrgSam1000CustomReport(QWidget *AOwner)
    : TFrmEcrPrgMntDtlDecl(AOwner, "frmEcrPrgSam1000CustomReport", customControls)
{
    setCaption("Custom Report");
    cbxTotal = new QComboBox(ClientArea());
    cbxTotal->setObjectName("cbxTotal");
    auto *grid = static_cast<QGridLayout *>(ClientArea()->layout());
    grid->addWidget(ui::newLabel(ClientArea(), "lblTotal", "Total", cbxTotal), 5, 0);
    grid->addWidget(cbxTotal, 5, 1);
    auto *report = findChild<ui::DBComboBox *>("cbxReportNum");
    // activated is sent only when the user picks an item, so showing a row's stored kind does not
    // come through here and wipe the selected total. Picking the same kind again does refill the
    // list.
    connect(report, &QComboBox::activated, this, [this] { cbxReportNumChange(); });
}

void TfrmEcrPrgSam1000CustomReport::fill(const std::vector<TCustomTotal> &Totals)
{
    FShown = Totals;
    cbxTotal->clear();
    for (const TCustomTotal &t : FShown)
        cbxTotal->addItem(QString::fromStdString(t.Text));
    // Qt makes the first item current when items are added to an empty box. Without this reset "No
    // Rpt Selected" would look chosen, and OK would store 0.
    cbxTotal->setCurrentIndex(-1);
}

void TfrmEcrPrgSam1000CustomReport::FormActivate()
{
    TFrmEcrPrgMntDtlDecl::FormActivate();
    showTotal();
    // The loaded state is taken after showTotal has made its selection, so it reflects the row's
    // total and not the list before filling.
    FTotalLoaded.clear();
    FTotalLoaded.loaded(cbxTotal);
}

void TfrmEcrPrgSam1000CustomReport::showTotal()
{
    FShown.clear();
    cbxTotal->clear();
    const db::Field &kind = tblToUse->FieldByName("Rpt Num");
    const int report = kind.IsNull() ? 0 : int(kind.AsInteger());
    // A blank or unknown report kind leaves the list empty. Nothing can then be selected, and OK
    // keeps the stored total.
    if (report != kFinancialReport && report != kTimePeriodReport)
        return;
    fill(report == kFinancialReport ? CustomFinancialTotals() : CustomTimePeriodTotals());
    const db::Field &total = tblToUse->FieldByName("Total Num");
    if (total.IsNull())
        return;
    const int number = int(total.AsInteger());
    const auto at =
        std::find_if(FShown.begin(), FShown.end(), [&](const TCustomTotal &t) { return t.TotalNum == number; });
    if (at != FShown.end()) {
        cbxTotal->setCurrentIndex(int(at - FShown.begin()));
        return;
    }
    // A financial 75 to 82 falls into the gap the list leaves out and gets its totalizer name
    // here. A number without a name, and any unlisted period, shows as digits. Selecting the added
    // entry lets OK store the same number again.
    const std::string name = report == kFinancialReport ? tEcrSam1000::TotalizerName(number) : std::string();
    FShown.push_back({name.empty() ? std::to_string(number) : name, number});
    cbxTotal->addItem(QString::fromStdString(FShown.back().Text));
    cbxTotal->setCurrentIndex(cbxTotal->count() - 1);
}

void TfrmEcrPrgSam1000CustomReport::cbxReportNumChange()
{
    const bool periods = findChild<ui::DBComboBox *>("cbxReportNum")->currentText() == reports[1];
    fill(periods ? CustomTimePeriodTotals() : CustomFinancialTotals());
}

void TfrmEcrPrgSam1000CustomReport::btnOKClick(QObject *Sender)
{
    const int index = cbxTotal->currentIndex();
    if (index >= 0 && index < int(FShown.size())) {
        // Only a browsed row is switched to editing; one already being edited or inserted stays in
        // its state. The number goes in before the base class handles the click.
        if (tblToUse->State() == db::dsBrowse)
            tblToUse->Edit();
        tblToUse->FieldByName("Total Num").SetAsInteger(FShown[std::size_t(index)].TotalNum);
    }
    TFrmEcrPrgMntDtlDecl::btnOKClick(Sender);
}
