/*
 * Adds a typed rate or HALO edit to three function key forms and converts between the text shown
 * and the scaled number in the table. LoadRules fills the edit and records it in Loaded(); the
 * checks and SaveRules then act only on entries changed since, so untouched values are not
 * rewritten. A successful check leaves the parsed number in members, FDigits and FDecimals or
 * FTyped, and SaveRules writes those without reading the edit again. CheckRules must therefore
 * pass before SaveRules runs.
 */
#include "models/sam1000/forms/rate_forms.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <sstream>

#include "framework/forms/typed_entries.h"
#include "platform/core/currency.h"
#include "platform/core/dialogs.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"

namespace sam1000 {
// Each constructor below hands one of these to its base class, which has to create the controls
// that Control() later looks up by name.
const TKeyForm &CurrConvForm();
const TKeyForm &TipForm();
const TKeyForm &PercForm();
} // namespace sam1000

namespace {

constexpr int kMaxRateDecimals = 7;
constexpr long long kMaxRate = 99999999;

// A decimal number as typed: its digits as one integer and how many stand
// after the point; false for any other text.
bool decimalOf(const std::string &Text, long long &Digits, int &Decimals)
{
    // Only the first point is removed, so "1.2.3" fails the digit test below. "12.50" gives 1250
    // with 2 decimals, ".5" gives 5 with 1, and "5." gives 5 with 0.
    const std::size_t point = Text.find('.');
    std::string digits = Text;
    Decimals = 0;
    if (point != std::string::npos) {
        digits.erase(point, 1);
        Decimals = int(Text.size() - point - 1);
    }
    // Eighteen digits always fit a long long, so stoll cannot overflow. An empty text, a lone
    // point, a sign or a blank is refused, and Digits is then left as it was.
    if (digits.empty() || digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    Digits = std::stoll(digits);
    return true;
}

bool numberOf(QLineEdit *Edit, double &Value)
{
    long long digits = 0;
    int decimals = 0;
    // More than four decimals are refused because the amount goes through Currency, which is
    // handled here with at most four. Value is set only on success.
    if (!decimalOf(ui::textOf(Edit), digits, decimals) || decimals > 4) {
        plat::dialogs().ShowMessage("A valid number must be entered.");
        Edit->setFocus();
        return false;
    }
    Value = plat::Currency::FromUnits(digits, decimals).ToDouble();
    return true;
}

// A number as the general format shows it: no trailing zeros, at most Digits significant digits.
std::string general(double Value, int Digits = 15)
{
    std::ostringstream out;
    out.precision(Digits);
    out << Value;
    return out.str();
}

// Digits with Decimals of them after the point, trailing zeros dropped.
std::string withDecimals(long long Digits, int Decimals)
{
    std::string text = std::to_string(Digits);
    if (Decimals <= 0)
        return text;
    // Pads so that a digit stands before the point: 5 with 3 decimals becomes "0005" and then
    // "0.005".
    if (int(text.size()) <= Decimals)
        text.insert(0, std::size_t(Decimals - int(text.size()) + 1), '0');
    text.insert(text.size() - std::size_t(Decimals), ".");
    // The point is always present here, so the loop stops at it at the latest: "12.50" becomes
    // "12.5", and "12.00" becomes "12." and then "12".
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

QLineEdit *addEdit(QWidget *Panel, const char *Name, const char *LabelName, const char *Caption, int MaxLength,
                   QLabel **Label = nullptr)
{
    auto *grid = static_cast<QGridLayout *>(Panel->layout());
    QLineEdit *edit = ui::newEdit(Panel, Name, MaxLength);
    QLabel *label = ui::newLabel(Panel, LabelName, Caption, edit);
    // Read once before adding anything, because placing the label raises rowCount() and the edit
    // would otherwise land one row lower.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    if (Label)
        *Label = label;
    return edit;
}

} // namespace

TfrmEcrPrgSam1000FnctKeyCurrConv::TfrmEcrPrgSam1000FnctKeyCurrConv(QWidget *AOwner)
    : TfrmEcrPrgSam1000FnctKeyForm(AOwner, sam1000::CurrConvForm())
{
    edtRate = addEdit(Panel2, "edtRate", "Label4", "Conversion Rate", 9);
    edtDecs = ui::newEdit(Panel2, "edtDecs");
    edtDecs->hide();
    CheckWhereTyped(edtRate, Loaded(), [this] { CheckRules(); });
}

void TfrmEcrPrgSam1000FnctKeyCurrConv::Validate()
{
    long long digits = 0;
    int decimals = 0;
    if (!Loaded().changed(edtRate) || !decimalOf(ui::textOf(edtRate), digits, decimals))
        return;
    // Drops the decimals by integer division, so only the whole part is limited: 99999999.5
    // passes, while 123456789 is replaced by 99999999.
    long long whole = digits;
    for (int i = 0; i < decimals; ++i)
        whole /= 10;
    if (whole > kMaxRate) {
        plat::dialogs().ShowMessage("Max Value is 99,999,999");
        ui::setTextOf(edtRate, std::to_string(kMaxRate));
    }
}

void TfrmEcrPrgSam1000FnctKeyCurrConv::LoadRules()
{
    const int decimals = ColumnValue("Pattern3");
    // Undoes what SaveRules stores: HALO 123.45 gives the digits 12345, and with Pattern3 at 4 the
    // edit shows 1.2345. A decimal count outside 0 to 7 shows HALO itself instead.
    const long long digits = plat::Currency::FromDouble(tblToUse->FieldByName("Halo").AsFloat())
                                 .ToUnits(2, plat::Currency::Rounding::HalfEven);
    ui::setTextOf(edtDecs, std::to_string(decimals));
    if (decimals >= 0 && decimals <= kMaxRateDecimals)
        ui::setTextOf(edtRate, withDecimals(digits, decimals));
    else
        ui::setTextOf(edtRate, general(tblToUse->FieldByName("Halo").AsFloat()));
    Loaded().loaded(edtRate);
}

bool TfrmEcrPrgSam1000FnctKeyCurrConv::CheckRules()
{
    if (!Loaded().changed(edtRate))
        return true;
    // Runs first because it may replace the text; the parse below then reads the limited rate.
    Validate();
    if (!decimalOf(ui::textOf(edtRate), FDigits, FDecimals)) {
        plat::dialogs().ShowMessage("A valid number must be entered.");
        edtRate->setFocus();
        return false;
    }
    if (FDecimals > kMaxRateDecimals) {
        plat::dialogs().ShowMessage("The rate can have at most 7 decimals.");
        edtRate->setFocus();
        return false;
    }
    return true;
}

void TfrmEcrPrgSam1000FnctKeyCurrConv::SaveRules()
{
    // The rate without its point is what the register holds: HALO x 100.
    if (!Loaded().changed(edtRate))
        return;
    // A rate of 1.2345 has the digits 12345 and 4 decimals, so Pattern3 becomes 4 and HALO 123.45.
    tblToUse->FieldByName("Pattern3").SetAsInteger(FDecimals);
    tblToUse->FieldByName("Halo").SetAsFloat(plat::Currency::FromUnits(FDigits, 2).ToDouble());
    ui::setTextOf(edtDecs, std::to_string(FDecimals));
}

TfrmEcrPrgSam1000FnctKeyDtl10::TfrmEcrPrgSam1000FnctKeyDtl10(QWidget *AOwner)
    : TfrmEcrPrgSam1000FnctKeyForm(AOwner, sam1000::TipForm())
{
    edtHaloPerc = addEdit(Panel2, "edtHaloPerc", "lblHalo", "Halo", 11, &lblHalo);
    ui::onExit(edtHaloPerc, [this] { Validate(); });
    CheckWhereTyped(edtHaloPerc, Loaded(), [this] { haloTyped(); }, {Control("cbxAmt")});
    // activated fires only when the user picks an entry, not when code sets the index, so
    // LoadRules sets the label itself.
    QObject::connect(static_cast<QComboBox *>(Control("cbxAmt")), &QComboBox::activated, this,
                     [this] { cbxAmtChange(); });
}

bool TfrmEcrPrgSam1000FnctKeyDtl10::percentage() const
{
    return static_cast<QComboBox *>(Control("cbxAmt"))->currentIndex() == 1;
}

void TfrmEcrPrgSam1000FnctKeyDtl10::Validate()
{
    long long digits = 0;
    int decimals = 0;
    // The choice counts as a change too, since 150 is valid as an amount but is cut to 99 once it
    // means a percentage.
    if (!Loaded().anyChanged({edtHaloPerc, Control("cbxAmt")}) || !decimalOf(ui::textOf(edtHaloPerc), digits, decimals))
        return;
    const double value = plat::Currency::FromUnits(digits, std::min(decimals, 4)).ToDouble();
    if (percentage() && value > 99) {
        plat::dialogs().ShowMessage("Max Percent is 99");
        ui::setTextOf(edtHaloPerc, "99");
    } else if (!percentage() && value > 99999.99) {
        plat::dialogs().ShowMessage("Max Amount is 99999.99");
        ui::setTextOf(edtHaloPerc, "99999.99");
    }
}

void TfrmEcrPrgSam1000FnctKeyDtl10::cbxAmtChange()
{
    ui::setTextOf(lblHalo, percentage() ? "Percentage" : "Halo");
    // Only the switch to a percentage narrows the limit; a value up to 99 also fits as an amount.
    if (percentage())
        Validate();
}

void TfrmEcrPrgSam1000FnctKeyDtl10::LoadRules()
{
    // Shown as stored, whole, however far beyond what may be typed.
    const double halo = tblToUse->FieldByName("Halo").AsFloat();
    ui::setTextOf(edtHaloPerc, percentage() ? general(halo * 100, 2) : general(halo, 10));
    Loaded().loaded({edtHaloPerc, Control("cbxAmt")});
    ui::setTextOf(lblHalo, percentage() ? "Percentage" : "Halo");
}

// Passes without a test when OpenTable() returns false. Otherwise numberOf must succeed first, as
// it fills FTyped and gives its own message on failure.
bool TfrmEcrPrgSam1000FnctKeyDtl10::haloTyped()
{
    // The register keeps HALO x 100: an amount to the cent, a percentage whole.
    return !OpenTable() ||
           (numberOf(edtHaloPerc, FTyped) &&
            ScaledEntryPasses(edtHaloPerc, lblHalo->text().toStdString(), tblToUse->FieldByName("Halo"),
                              percentage() ? -2 : 0));
}

bool TfrmEcrPrgSam1000FnctKeyDtl10::CheckRules()
{
    if (!Loaded().anyChanged({edtHaloPerc, Control("cbxAmt")}))
        return true;
    Validate();
    return haloTyped();
}

void TfrmEcrPrgSam1000FnctKeyDtl10::SaveRules()
{
    if (!Loaded().anyChanged({edtHaloPerc, Control("cbxAmt")}))
        return;
    // Moves the point in whole units instead of dividing a double: 15 percent is 1500 hundredths,
    // which read with four decimals is 0.15.
    const plat::Currency typed = plat::Currency::FromDouble(FTyped);
    tblToUse->FieldByName("Halo").SetAsFloat(
        percentage() ? plat::Currency::FromUnits(typed.ToUnits(2, plat::Currency::Rounding::HalfEven), 4).ToDouble()
                     : typed.ToDouble());
}

TfrmEcrPrgSam1000FnctKeyPerc::TfrmEcrPrgSam1000FnctKeyPerc(QWidget *AOwner)
    : TfrmEcrPrgSam1000FnctKeyForm(AOwner, sam1000::PercForm())
{
    edtHalo = addEdit(Panel2, "edtHalo", "Label2", "Halo", 11);
    QObject::connect(static_cast<QComboBox *>(Control("ComboBox2")), &QComboBox::activated, this,
                     [this] { Validate(); });
    CheckWhereTyped(edtHalo, Loaded(), [this] { haloTyped(); }, {Control("ComboBox2")});
}

bool TfrmEcrPrgSam1000FnctKeyPerc::percent() const
{
    return static_cast<QComboBox *>(Control("ComboBox2"))->currentIndex() == 1;
}

void TfrmEcrPrgSam1000FnctKeyPerc::Validate()
{
    // Limits the table field and not the typed text, unlike the other two forms. As a percentage
    // is kept in tenths, 999.99 here stands for 99.999 percent.
    db::Field &halo = tblToUse->FieldByName("Halo");
    const double max = percent() ? 999.99 : 99999.99;
    if (!Loaded().anyChanged({edtHalo, Control("ComboBox2")}) && !halo.IsChanged())
        return;
    if (halo.AsFloat() > max) {
        plat::dialogs().ShowMessage(percent() ? "Max Value is 999.99" : "Max Value is 99999.99");
        halo.SetAsFloat(max);
    }
}

void TfrmEcrPrgSam1000FnctKeyPerc::LoadRules()
{
    // A percentage is HALO in tenths: its digits with one decimal more.
    const plat::Currency halo = plat::Currency::FromDouble(tblToUse->FieldByName("Halo").AsFloat());
    // HALO 125 is 1250000 units; five decimals show it as 12.5 percent, four as the amount 125.
    const long long digits = halo.ToUnits(4, plat::Currency::Rounding::HalfEven);
    ui::setTextOf(edtHalo, withDecimals(digits, percent() ? 5 : 4));
    Loaded().loaded({edtHalo, Control("ComboBox2")});
}

bool TfrmEcrPrgSam1000FnctKeyPerc::haloTyped()
{
    // The register keeps HALO x 100: an amount to the cent, a percent (HALO
    // in tenths of it) to the thousandth, each within HALO's bytes.
    return !OpenTable() ||
           (numberOf(edtHalo, FTyped) &&
            ScaledEntryPasses(edtHalo, "Halo", tblToUse->FieldByName("Halo"), percent() ? 1 : 0));
}

bool TfrmEcrPrgSam1000FnctKeyPerc::CheckRules()
{
    // Nothing is limited beforehand here, so an unsuitable entry is refused and not replaced.
    return !Loaded().anyChanged({edtHalo, Control("ComboBox2")}) || haloTyped();
}

void TfrmEcrPrgSam1000FnctKeyPerc::SaveRules()
{
    if (!Loaded().anyChanged({edtHalo, Control("ComboBox2")}))
        return;
    // A percentage travels in tenths: 12.5 % is HALO 125.
    const plat::Currency typed = plat::Currency::FromDouble(FTyped);
    // 12.5 is 125000 units of four decimals, and reading them with three multiplies by ten.
    tblToUse->FieldByName("Halo").SetAsFloat(
        percent() ? plat::Currency::FromUnits(typed.ToUnits(4, plat::Currency::Rounding::HalfEven), 3).ToDouble() : typed.ToDouble());
}
