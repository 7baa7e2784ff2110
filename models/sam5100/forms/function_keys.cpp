/*
 * Lets the clerk pick a function key from a list and edit its record in a detail form built from
 * the key's TFuncKeyForm. btnMaintainClick moves the shared table to the key's record and opens
 * the form; FormActivate then decodes Status1 to Status4 into check boxes and Status5 to Status8
 * into the value entry. btnOKClick goes the way back and checks before it writes. Both numbers are
 * stored as four bytes but computed in 64 bits, so that a result too large can be recognised.
 * FLoaded remembers what was shown, so an untouched value is not rewritten.
 */
#include "models/sam5100/forms/function_keys.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "framework/forms/typed_entries.h"
#include "framework/record_layout.h"
#include "framework/typed_entry.h"
#include "platform/core/currency.h"
#include "platform/core/dialogs.h"
#include "platform/core/number_format.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/events.h"

namespace {

// The keys in the order the list shows them, each with its key number and
// the number of its detail form's kind.
struct TKeyLine {
    const char *Name;
    int Number;
    int Kind;
};

// The list row is the index into this table, so its order is the order on screen. Cash, in row 6,
// is key number 2 and opens kind 1.
constexpr TKeyLine keyLines[] = {
    {"% 1", 15, 5},         {"% 2", 16, 5},        {"% 3", 17, 5},          {"% 4", 18, 5},
    {"% 5", 19, 5},         {"Cancel", 30, 6},     {"Cash", 2, 1},          {"Charge 1", 10, 3},
    {"Charge 2", 11, 4},    {"Charge 3", 12, 4},   {"Charge 4", 13, 4},     {"Charge 5", 14, 4},
    {"Check", 3, 1},        {"Check-cash", 43, 6}, {"Clerk", 37, 18},       {"Conv 1", 52, 17},
    {"Conv 2", 53, 17},     {"Drv-thru", 34, 8},   {"Eat-in", 32, 8},       {"Endorse", 48, 2},
    {"Err corr", 27, 6},    {"F/S shift", 40, 2},  {"F/S subt", 41, 2},     {"F/S tend", 42, 12},
    {"Guest #", 46, 15},    {"Level 1", 20, 18},   {"Level 2", 21, 18},     {"Level 3", 22, 18},
    {"Macro 1", 5, 2},      {"Macro 2", 6, 2},     {"Macro 3", 7, 2},       {"Macro 4", 8, 2},
    {"Macro 5", 9, 2},      {"No sale", 38, 10},   {"Non-add #", 58, 2},    {"P/bal", 44, 13},
    {"P/O", 36, 9},         {"PLU", 54, 2},        {"Promo", 50, 6},        {"R/A", 35, 9},
    {"Rcpt on/off", 56, 2}, {"Return", 29, 6},     {"Scale", 39, 11},       {"Service", 47, 2},
    {"Subtotal", 4, 2},     {"Table #", 45, 14},   {"Take-out", 33, 8},     {"Tax 1", 23, 2},
    {"Tax 2", 24, 2},       {"Tax 3", 25, 2},      {"Tax 4", 26, 2},        {"Tax exmt", 49, 16},
    {"Tray subttl", 31, 7}, {"Valid", 57, 2},      {"Void", 28, 6},         {"Waste", 51, 6},
    {"X time", 55, 2},
};
// Key numbers 2 to 58 appear once each, which makes 57 lines.
static_assert(std::size(keyLines) == 57);

// Kept in 64 bits so that kMax32 + 1 can stand for a value that does not fit the record.
constexpr std::uint64_t kMax32 = std::numeric_limits<std::uint32_t>::max();
// The value's bytes in the key's record: "Status5" on.
constexpr std::int16_t kValueAt = 4;
const char *const kOutOfRange = "Value out of range";

// The status columns "Status<First>" to "Status<First+3>" as one number, most
// significant byte first.
std::uint32_t readQuad(db::Table &Table, int First)
{
    std::uint32_t n = 0;
    // Masking keeps one byte per column; bytes 0, 0, 1, 44 give 1 * 256 + 44 = 300.
    for (int i = 0; i < 4; ++i)
        n = n * 256 + static_cast<std::uint32_t>(Table.FieldByName("Status" + std::to_string(First + i)).AsInteger() & 0xFF);
    return n;
}

void writeQuad(db::Table &Table, int First, std::uint32_t N)
{
    // Runs from the last column back, since N % 256 yields the lowest byte first.
    for (int i = 3; i >= 0; --i) {
        Table.FieldByName("Status" + std::to_string(First + i)).SetAsInteger(static_cast<std::int32_t>(N % 256));
        N /= 256;
    }
}

// The flag number's decimal text, padded on the left to Digits digits.
std::string flagText(std::uint32_t Flags, std::size_t Digits)
{
    std::string text = std::to_string(Flags);
    // Leading zeros bring each digit to the place of its row of boxes: 24 with three digits
    // becomes 024.
    if (text.size() < Digits)
        text.insert(0, Digits - text.size(), '0');
    return text;
}

std::uint64_t power10(int N)
{
    std::uint64_t p = 1;
    while (N-- > 0)
        p *= 10;
    return p;
}

// A plain decimal text ("1.25", ".0001", "12") as its digits and their count
// of decimals; false for anything else.
bool exactDecimal(const std::string &Text, std::uint64_t &Digits, int &Decimals)
{
    Digits = 0;
    Decimals = -1;
    bool any = false;
    for (char c : Text) {
        if (c == '.' && Decimals < 0) {
            Decimals = 0;
            continue;
        }
        // The limit is tested before a digit is added, so at most twelve significant digits are
        // taken and the product below cannot overflow. A second point fails here too.
        if (c < '0' || c > '9' || Digits > 99999999999ULL)
            return false;
        Digits = Digits * 10 + static_cast<std::uint64_t>(c - '0');
        any = true;
        if (Decimals >= 0)
            ++Decimals;
    }
    Decimals = Decimals < 0 ? 0 : Decimals;
    // An empty text or a lone point has no digit and is refused.
    return any;
}

// The conversion-rate form of a rate Digits / 10^Decimals: at least five
// significant digits followed by one digit counting their decimals; 0 for 0.
std::uint64_t conversionRate(std::uint64_t Digits, int Decimals)
{
    // Zero would never reach 10000 in the search below.
    if (Digits == 0)
        return 0;
    int n = 0;
    // The whole part of the rate times 10^n, kept exact as a fraction.
    const auto whole = [&](int Scale) -> unsigned __int128 {
        // Multiplying before dividing, in 128 bits, cuts off just the decimals beyond the asked
        // scale.
        unsigned __int128 v = Digits;
        for (int i = 0; i < Scale; ++i)
            v *= 10;
        for (int i = 0; i < Decimals; ++i)
            v /= 10;
        return v;
    };
    // Finds the smallest n that leaves at least five digits before the point: 1.25 gives 1, 12,
    // 125, 1250 and stops at 12500 with n = 4.
    while (whole(n) < 10000)
        ++n;
    const unsigned __int128 v = whole(n + 1) + static_cast<unsigned>(n);
    // The callers take anything above kMax32 as out of range, so an oversized result becomes that
    // instead of being cut to 32 bits.
    return v > kMax32 ? kMax32 + 1 : static_cast<std::uint64_t>(v);
}

} // namespace

// The list form ----------------------------------------------------------------

TfrmEcrPrgSam5100FuncKeys::TfrmEcrPrgSam5100FuncKeys(QWidget *AOwner)
    : TFrmEcrPrgMntCtrl(AOwner, "frmEcrPrgSam5100FuncKeys", 320, 420)
{
    setCaption("Function Keys");
    auto *layout = new QHBoxLayout(ClientArea());
    lstKeys = new QListWidget(ClientArea());
    lstKeys->setObjectName("lstKeys");
    for (const TKeyLine &line : keyLines)
        lstKeys->addItem(QString::fromLatin1(line.Name));
    layout->addWidget(lstKeys, 1);
    auto *side = new QVBoxLayout;
    btnMaintain = ui::newButton(ClientArea(), "btnMaintain", "Maintain");
    side->addWidget(btnMaintain);
    side->addStretch(1);
    layout->addLayout(side);
    ui::onClick(btnMaintain, [this] { btnMaintainClick(); });
    QObject::connect(lstKeys, &QListWidget::itemDoubleClicked, this, [this] { btnMaintainClick(); });
    btnOK->hide();
    btnOK->setEnabled(false);
}

void TfrmEcrPrgSam5100FuncKeys::btnMaintainClick()
{
    const int row = lstKeys->currentRow();
    if (row < 0 || !lstKeys->currentItem()->isSelected() || !tblToUse || !dtsToUse)
        return;
    const TKeyLine &line = keyLines[row];
    // The detail form works on the table's current record, so the table must be moved to the key
    // first.
    tblToUse->FindKey({line.Number});
    // The QPointer turns null if the form is destroyed while it is shown; the delete below then
    // does nothing.
    QPointer<TFrmEcrPrgSam5100FuncKeysType> form =
        new TFrmEcrPrgSam5100FuncKeysType(this, Sam5100FuncKeyForms()[static_cast<std::size_t>(line.Kind - 1)]);
    form->CreateForPrg(Prg(), *tblToUse, *dtsToUse);
    form->setCaption(line.Name);
    form->ShowModal();
    delete form.data();
}

// The detail forms -------------------------------------------------------------

TFrmEcrPrgSam5100FuncKeysType::TFrmEcrPrgSam5100FuncKeysType(QWidget *AOwner, const TFuncKeyForm &Kind)
    : TFrmEcrPrgMntCtrl(AOwner, Kind.ClassName + 1, 420, 320), FKind(Kind)
{
    auto *layout = new QVBoxLayout(ClientArea());
    // A key that is not programmable gets a message in place of the descriptor; its empty digit
    // list and value kind also leave out the boxes and Edit1 below.
    if (FKind.Value == TFuncKeyForm::NotProgrammable) {
        layout->addWidget(ui::newLabel(ClientArea(), "lblMessage", "Not a Programmable Function Key"));
    } else {
        auto *panel = new QWidget(ClientArea());
        panel->setObjectName("Panel1");
        auto *row = new QHBoxLayout(panel);
        auto *descriptor = new ui::DBEdit(panel, "DBEdit1", nullptr, "Descriptor");
        descriptor->setMaxLength(12);
        row->addWidget(ui::newLabel(panel, "Label1", "Descriptor", descriptor));
        row->addWidget(descriptor, 1);
        layout->addWidget(panel);
    }
    auto *boxes = new QGridLayout;
    // The grid row is the digit and the column the bit, so a digit with fewer boxes leaves cells
    // empty.
    for (std::size_t d = 0; d < FKind.Digits.size(); ++d)
        for (int b = 0; b < 3; ++b)
            if (const TFuncKeyBox &box = FKind.Digits[d].Boxes[b]; box.Name)
                boxes->addWidget(ui::newCheckBox(ClientArea(), box.Name, box.Caption), static_cast<int>(d), b);
    layout->addLayout(boxes);
    if (FKind.Value != TFuncKeyForm::NoValue && FKind.Value != TFuncKeyForm::NotProgrammable) {
        auto *row = new QHBoxLayout;
        Edit1 = ui::newEdit(ClientArea(), "Edit1", FKind.ValueLength);
        CheckWhereTyped(Edit1, FLoaded, [this] {
            if (OpenTable())
                valueChecked();
        });
        row->addWidget(ui::newLabel(ClientArea(), "Label2", FKind.ValueLabel, Edit1));
        row->addWidget(Edit1);
        row->addStretch(1);
        layout->addLayout(row);
    }
    layout->addStretch(1);
    for (QPushButton *b : {btnExport, btnImport}) {
        b->hide();
        b->setEnabled(false);
    }
}

// Returns null for a slot without a box, which the callers skip. The lookup is by object name, so
// box names must differ within one form.
QCheckBox *TFrmEcrPrgSam5100FuncKeysType::box(int Digit, int Index) const
{
    const char *name = FKind.Digits[static_cast<std::size_t>(Digit)].Boxes[Index].Name;
    return name ? findChild<QCheckBox *>(QString::fromLatin1(name)) : nullptr;
}

void TFrmEcrPrgSam5100FuncKeysType::FormActivate()
{
    TFrmEcrPrgMntCtrl::FormActivate();
    if (!tblToUse || !tblToUse->Active())
        return;
    FLoaded.clear();
    if (!FKind.Digits.empty())
        showFlags(readQuad(*tblToUse, 1));
    if (Edit1) {
        // The entry may grow to hold what the rule allows, but never gets shorter than the kind's
        // own length.
        if (const std::optional<TTypedRule> rule = valueRule())
            Edit1->setMaxLength(std::max(FKind.ValueLength, TypedNumberLength(*rule)));
        showValue(readQuad(*tblToUse, 5));
    }
    FLoaded.loaded(Edit1);
}

void TFrmEcrPrgSam5100FuncKeysType::showFlags(std::uint32_t Flags)
{
    // Digit by digit, bit b ticks box b: 124 ticks the first box of row one, the second of row two
    // and the third of row three.
    const std::string text = flagText(Flags, FKind.Digits.size());
    for (std::size_t d = 0; d < FKind.Digits.size(); ++d) {
        const int digit = text[d] - '0';
        for (int b = 0; b < 3; ++b)
            if (QCheckBox *check = box(static_cast<int>(d), b)) {
                check->setChecked(digit >> b & 1);
                FLoaded.loaded(check);
            }
    }
}

// Only the digits the form shows are rewritten, and within them only the
// bits a box shows; a digit 8 or 9 (no combination of boxes) stays as stored.
std::uint64_t TFrmEcrPrgSam5100FuncKeysType::flagsFromBoxes(std::uint32_t Flags) const
{
    std::string text = flagText(Flags, FKind.Digits.size());
    for (std::size_t d = 0; d < FKind.Digits.size(); ++d) {
        const int stored = text[d] - '0';
        if (stored >= 8)
            continue;
        int shown = 0, checked = 0;
        for (int b = 0; b < 3; ++b)
            if (const QCheckBox *check = box(static_cast<int>(d), b)) {
                shown |= 1 << b;
                checked |= check->isChecked() ? 1 << b : 0;
            }
        // Bits without a box come from the stored digit: stored 7 with boxes for 1 and 2, the
        // first one ticked, gives (7 & ~3) | 1 = 5.
        text[d] = static_cast<char>('0' + ((stored & ~shown) | checked));
    }
    // Can exceed 32 bits when a leading digit of a large stored number goes up, hence the 64-bit
    // result.
    return std::stoull(text);
}

void TFrmEcrPrgSam5100FuncKeysType::showValue(std::uint32_t Value)
{
    std::string text;
    switch (FKind.Value) {
    case TFuncKeyForm::Hundredths:
    case TFuncKeyForm::Thousandths: {
        // Whole, to the unit the key keeps.
        const int decimals = FKind.Value == TFuncKeyForm::Hundredths ? 2 : 3;
        // Stored 125 shows as 1.25 in hundredths and as 0.125 in thousandths.
        text = plat::FloatToStrF(plat::Currency::FromUnits(Value, decimals).ToDouble(), plat::FloatFormat::Fixed, 15,
                                 decimals);
        break;
    }
    case TFuncKeyForm::ConversionRate:
        // The last digit counts the decimals of the digits before it: 125004 is 12500 / 10^4 =
        // 1.25.
        text = plat::FloatToStr(static_cast<double>(Value / 10) / static_cast<double>(power10(Value % 10)));
        break;
    default:
        return;
    }
    ui::setTextOf(Edit1, text);
}

std::uint64_t TFrmEcrPrgSam5100FuncKeysType::valueFromEdit() const
{
    const std::string text = ui::textOf(Edit1);
    // A plain decimal is converted from its digits, without the rounding of a double; other
    // spellings go through StrToFloat, which throws EConvertError for a text that is no number.
    if (FKind.Value == TFuncKeyForm::ConversionRate) {
        std::uint64_t digits = 0;
        int decimals = 0;
        if (exactDecimal(text, digits, decimals))
            return conversionRate(digits, decimals);
    }
    const double value = plat::StrToFloat(text);
    plat::Currency exact;
    // Negative or unrepresentable amounts come back as out of range for the caller to refuse.
    if (value < 0 || !plat::Currency::TryFromDouble(value, exact))
        return kMax32 + 1;
    switch (FKind.Value) {
    case TFuncKeyForm::Hundredths:
        return static_cast<std::uint64_t>(exact.ToUnits(2, plat::Currency::Rounding::Truncate));
    case TFuncKeyForm::Thousandths:
        return static_cast<std::uint64_t>(exact.ToUnits(3, plat::Currency::Rounding::Truncate));
    default:
        return conversionRate(static_cast<std::uint64_t>(exact.Raw()), 4);
    }
}

std::optional<TTypedRule> TFrmEcrPrgSam5100FuncKeysType::valueRule() const
{
    // A conversion rate is no scaled integer, its last digit being a count of decimals, so no rule
    // of this kind fits it.
    if (FKind.Value != TFuncKeyForm::Hundredths && FKind.Value != TFuncKeyForm::Thousandths)
        return std::nullopt;
    // Written as one unsigned number, most significant byte first, over
    // "Status5" to "Status8" (writeQuad).
    const std::uint8_t decimals = FKind.Value == TFuncKeyForm::Hundredths ? 2 : 3;
    // Decimals and truncation match valueFromEdit; the two have to change together.
    return FieldTypedRule({kValueAt, 4, TRecordCodec::BinBE, FKind.ValueLabel, decimals, TRecordScale::Truncate});
}

bool TFrmEcrPrgSam5100FuncKeysType::valueChecked()
{
    // A number is held to what the key keeps; one that is no number fails
    // in its conversion below, with the conversion's own message.
    const std::optional<TTypedRule> rule = valueRule();
    double number = 0;
    if (rule && plat::TryStrToFloat(ui::textOf(Edit1), number) &&
        !TypedNumberPasses(Edit1, FKind.ValueLabel, *rule))
        return false;
    const auto refuse = [this](const std::string &Message) {
        plat::dialogs().ShowMessage(Message);
        Edit1->setFocus();
        return false;
    };
    try {
        // refuse runs just when the value is too large, and its false becomes the result. A
        // negative entry ends here too, as kMax32 + 1.
        return valueFromEdit() <= kMax32 || refuse(kOutOfRange);
    } catch (const plat::EConvertError &e) {
        return refuse(e.what());
    }
}

void TFrmEcrPrgSam5100FuncKeysType::btnOKClick(QObject *Sender)
{
    if (tblToUse && tblToUse->Active() && FKind.Value != TFuncKeyForm::NotProgrammable) {
        // A value the clerk left as shown stays as stored, whole.
        const bool valueTyped = Edit1 && FLoaded.changed(Edit1);
        // The checks come before Edit and the writes, so a refused form leaves the record as it
        // was.
        if (valueTyped && !valueChecked())
            return;
        // The value is within its four bytes (valueChecked); the flags may
        // not be.
        const std::uint64_t flags = FKind.Digits.empty() ? 0 : flagsFromBoxes(readQuad(*tblToUse, 1));
        if (flags > kMax32) {
            plat::dialogs().ShowMessage(kOutOfRange);
            if (Edit1)
                Edit1->setFocus();
            return;
        }
        // A record already being inserted or edited stays in that state.
        if (tblToUse->State() == db::dsBrowse)
            tblToUse->Edit();
        if (!FKind.Digits.empty())
            writeQuad(*tblToUse, 1, static_cast<std::uint32_t>(flags));
        if (valueTyped)
            writeQuad(*tblToUse, 5, static_cast<std::uint32_t>(valueFromEdit()));
    }
    // The base handles OK for a key with nothing to program as well; the refusals above return
    // before reaching it.
    TFrmEcrPrgMntCtrl::btnOKClick(Sender);
}
