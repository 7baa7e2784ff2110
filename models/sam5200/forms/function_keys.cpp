/*
 * Lists the register's function keys and edits the chosen key's row in a dialog built from a table
 * of boxes and values. The list form maps the selected line to a key code and dialog kind, moves
 * the table to that row and opens the dialog modally. Activation turns status bits and the price
 * into controls and marks them as loaded. OK rebuilds the status bytes from the boxes, then checks
 * and stores the extra value if it changed, and then hands over to the base form. A refused value
 * shows a message and keeps the dialog open.
 */
#include "models/sam5200/forms/function_keys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "framework/ecr_prg.h"
#include "framework/forms/typed_entries.h"
#include "framework/typed_entry.h"
#include "platform/core/datetime.h"
#include "platform/core/dialogs.h"
#include "platform/core/number_format.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/events.h"

namespace {

// The keys in the order the list shows them, each with its key code ("Number")
// and its dialog kind (1 to 22).
struct TKeyLine {
    const char *Name;
    // Finds the table row and is also what the dialog's box rows are matched against.
    int Code;
    // Counts from 1, while the dialog table is indexed from 0.
    int Kind;
};

// The list widget is filled in this order, so a selected row number indexes this array directly.
// Sorting the widget alone would open the wrong key.
constexpr TKeyLine keyLines[] = {
    {"% 1", 2, 5},          {"% 2", 3, 5},          {"% 3", 4, 5},          {"% 4", 5, 5},
    {"% 5", 6, 5},          {"Add Check", 8, 17},   {"Cancel", 9, 6},       {"Cash", 10, 1},
    {"Charge 1", 11, 3},    {"Charge 2", 12, 3},    {"Charge 3", 13, 3},    {"Charge 4", 14, 3},
    {"Charge 5", 15, 3},    {"Charge 6", 16, 3},    {"Charge 7", 17, 3},    {"Charge 8", 18, 3},
    {"Check", 21, 1},       {"Check #", 22, 20},    {"Check Cash", 19, 6},  {"Clear", 23, 22},
    {"Clerk", 24, 22},      {"Conv 1", 25, 14},     {"Conv 2", 26, 14},     {"Conv 3", 27, 14},
    {"Conv 4", 28, 14},     {"Drive-thru", 29, 7},  {"Eat-in", 30, 7},      {"Endorsement", 20, 19},
    {"Error Correct", 31, 6}, {"FD Shift", 32, 22}, {"FD Subtotal", 33, 2}, {"FD Tend", 34, 7},
    {"Feed Key", 57, 22},   {"Finalize", 82, 22},   {"Guest", 35, 12},      {"Inactive", 80, 22},
    {"JFeed", 79, 22},      {"Macro  1", 37, 22},   {"Macro  2", 38, 22},   {"Macro  3", 39, 22},
    {"Macro  4", 40, 22},   {"Macro  5", 41, 22},   {"Macro  6", 42, 22},   {"Macro  7", 43, 22},
    {"Macro  8", 44, 22},   {"Macro  9", 45, 22},   {"Macro 10", 46, 22},   {"Modifier 1", 48, 4},
    {"Modifier 2", 49, 4},  {"Modifier 3", 50, 4},  {"Modifier 4", 51, 4},  {"Modifier 5", 52, 4},
    {"No Sale", 1, 8},      {"NonAdd#", 81, 22},    {"P/bal", 53, 10},      {"Payment", 83, 22},
    {"Paytend", 84, 22},    {"PLU Key", 36, 22},    {"PO 1", 54, 6},        {"PO 2", 55, 6},
    {"PO 3", 56, 6},        {"Print Check", 58, 15}, {"Promo", 59, 16},     {"R/A 1", 60, 6},
    {"R/A 2", 61, 6},       {"R/A 3", 62, 6},       {"Rcpt On/Off", 78, 22}, {"Return", 47, 6},
    {"Scale", 64, 9},       {"Service", 65, 18},    {"Subtotal", 63, 2},    {"Table", 66, 11},
    {"Take Out", 68, 7},    {"Tare", 67, 2},        {"Tax 1", 70, 22},      {"Tax 2", 71, 22},
    {"Tax 3", 72, 22},      {"Tax 4", 73, 22},      {"Tax Exempt", 69, 13}, {"Tip", 74, 16},
    {"Validation", 77, 21}, {"Void", 75, 6},        {"Waste", 76, 6},       {"X/Time", 7, 22},
};
// Stops the build when a line is dropped or added by mistake; change the count together with the
// keys.
static_assert(std::size(keyLines) == 84);

// Both limits are themselves allowed, as the checks use <=.
constexpr double kHaloLimit = 500000;
constexpr double kRateLimit = 99.999;
const char *const kHaloTooLarge = "Amount cannot exceed 500000.00";

db::Field &status(db::Table &Table, int N)
{
    // N is the column's number, so 0 gives "Status0".
    return Table.FieldByName("Status" + std::to_string(N));
}

// The entry's text as a number, an empty text counting as 0 when EmptyIsZero.
double number(const QLineEdit *Entry, bool EmptyIsZero = false)
{
    // Text that is not a number raises EConvertError from StrToFloat; valueTyped and btnOKClick
    // turn it into a message.
    const std::string text = ui::textOf(Entry);
    return EmptyIsZero && text.empty() ? 0 : plat::StrToFloat(text);
}

} // namespace

// The list form ----------------------------------------------------------------

TfrmEcrPrgSam5200FuncKeys::TfrmEcrPrgSam5200FuncKeys(QWidget *AOwner)
    : TFrmEcrPrgMntCtrl(AOwner, "frmEcrPrgSam5200FuncKeys", 320, 420)
{
    setCaption("Function Keys");
    auto *layout = new QHBoxLayout(ClientArea());
    lstKeys = new QListWidget(ClientArea());
    lstKeys->setObjectName("lstKeys");
    for (const TKeyLine &line : keyLines)
        lstKeys->addItem(QString::fromLatin1(line.Name));
    layout->addWidget(lstKeys, 1);
    btnMaintain = ui::newButton(PnlCtrl, "btnMaintain", "Maintain");
    ButtonRow()->insertWidget(0, btnMaintain);
    ui::onClick(btnMaintain, [this] { btnMaintainClick(); });
    QObject::connect(lstKeys, &QListWidget::itemDoubleClicked, this, [this] { btnMaintainClick(); });
    // The list has nothing of its own to store; changes are made in the dialogs opened by Maintain
    // or a double click.
    btnOK->hide();
    btnOK->setEnabled(false);
}

void TfrmEcrPrgSam5200FuncKeys::btnMaintainClick()
{
    const TSam5200Rom rom = Sam5200RomOf(Prg());
    RomName = rom.Label;
    const int row = lstKeys->currentRow();
    // A list can have a current row that is not selected, so both are tested before the row is
    // used.
    if (row < 0 || !lstKeys->currentItem()->isSelected() || !tblToUse || !dtsToUse)
        return;
    const TKeyLine &line = keyLines[row];
    // Comes before FindKey, which moves to another row.
    tblToUse->CheckBrowseMode();
    // A key the table lacks is not edited on whichever row happens to be current.
    if (!tblToUse->FindKey({line.Code})) {
        plat::dialogs().ShowMessage("The function key table has no row for \"" + std::string(line.Name) +
                                    "\" (Number " + std::to_string(line.Code) + ").");
        return;
    }
    // Kind 1 is entry 0.
    const TFkDialog &kind = Sam5200FuncKeyDialogs()[std::size_t(line.Kind - 1)];
    // The guarded pointer turns null if the dialog is destroyed while it runs modally, for example
    // along with its parent; the delete below then does nothing.
    QPointer<TFrmEcrPrgSam5200FuncKeysType> dialog = new TFrmEcrPrgSam5200FuncKeysType(this, kind, line.Code, rom);
    // The key's program, whose rules hold what the dialog stores in its row.
    dialog->CreateForPrg(Prg(), *tblToUse, *dtsToUse);
    dialog->setCaption(line.Name);
    dialog->ShowModal();
    delete dialog.data();
}

// The dialogs ------------------------------------------------------------------

TFrmEcrPrgSam5200FuncKeysType::TFrmEcrPrgSam5200FuncKeysType(QWidget *AOwner, const TFkDialog &Kind, int Code,
                                                             const TSam5200Rom &Rom)
    : TFrmEcrPrgMntCtrl(AOwner, Kind.ClassName + 1, 460, 360), FKind(Kind), FCode(Code), FRom(Rom)
{
    // Builds the controls this kind needs. The object name is the class name without its leading
    // T. The code and ROM must be set before this point, because rowFor uses them to decide which
    // boxes show.
    auto *layout = new QVBoxLayout(ClientArea());
    auto *top = new QHBoxLayout;
    auto *description = new ui::DBEdit(ClientArea(), "DBEdit1", nullptr, "Description");
    description->setMaxLength(FRom.M ? 18 : 12);
    top->addWidget(ui::newLabel(ClientArea(), "Label1", "Description", description));
    top->addWidget(description, 1);
    layout->addLayout(top);

    auto *boxes = new QGridLayout;
    std::set<std::string> made;
    for (const TFkBox &row : FKind.Boxes) {
        // Rows sharing a name describe one box under different conditions, so the box is made
        // once, at its first row.
        if (!made.insert(row.Name).second)
            continue;
        QCheckBox *box = ui::newCheckBox(ClientArea(), row.Name, row.Caption);
        boxes->addWidget(box, int(made.size() - 1) / 2, int(made.size() - 1) % 2);
        const TFkBox *held = rowFor(row.Name);
        // The box shows if the first row that holds for this key and ROM says so; when no row
        // holds, it stays hidden.
        box->setVisible(held && held->Show == TFkBox::Shown);
    }
    layout->addLayout(boxes);

    // Adds a labelled entry on its own line and returns it, so the switch below can keep it for
    // loading and storing.
    const auto entry = [&](const char *Name, const char *LabelName, const char *Label, int Length) {
        auto *line = new QHBoxLayout;
        QLineEdit *edit = ui::newEdit(ClientArea(), Name, Length);
        line->addWidget(ui::newLabel(ClientArea(), LabelName, Label, edit));
        line->addWidget(edit);
        line->addStretch(1);
        layout->addLayout(line);
        return edit;
    };
    const int length = FRom.M ? FKind.LengthM : FKind.Length;
    switch (FKind.Value) {
    case TFkDialog::NoValue:
        break;
    // This entry is tied to the Price field by name, so showValue does not fill it and storeValue
    // checks its limit without writing the price.
    case TFkDialog::HaloPrice: {
        auto *line = new QHBoxLayout;
        auto *halo = new ui::DBEdit(ClientArea(), "edtHalo", nullptr, "Price");
        halo->setMaxLength(length);
        line->addWidget(ui::newLabel(ClientArea(), "lblHalo", FKind.ValueLabel, halo));
        line->addWidget(halo);
        line->addStretch(1);
        layout->addLayout(line);
        FEntry = halo;
        break;
    }
    case TFkDialog::HaloText:
    case TFkDialog::HaloTranType:
    case TFkDialog::HaloByKey:
    case TFkDialog::PercentRate:
        FEntry = entry("edtHalo", "lblHalo", FKind.ValueLabel, length);
        break;
    case TFkDialog::ModifierDigits:
        // The affected digit may go up to 14 on an M ROM, which changes the label here and the
        // range test in storeValue.
        FEntry = entry("edtAffectedDigit", "Label3", FRom.M ? "Affect Digit (0-14)" : FKind.ValueLabel, length);
        FEntry2 = entry("edtDigitValue", "Label4", "Value of Affected Digit(0-9)", 1);
        break;
    case TFkDialog::MaxDigits:
        FEntry = entry("edtMaxDigits", "lblMaxDigits", FKind.ValueLabel, length);
        // This adds a range check on leaving the entry; valueTyped itself accepts this kind as it
        // is.
        ui::onExit(FEntry, [this] { edtMaxDigitsExit(); });
        break;
    case TFkDialog::ConversionRate:
        FEntry = entry("edtRate", "lblRate", FKind.ValueLabel, length);
        break;
    case TFkDialog::PrintCheckPort:
        FEntry = entry("edtCommPort", "lblCommPort", FKind.ValueLabel, length);
        break;
    case TFkDialog::HardCheckPort:
    case TFkDialog::ValidationPort:
        FEntry = entry("edtHard", "lblHard", FKind.ValueLabel, length);
        break;
    case TFkDialog::CheckLength:
        FEntry = entry("edtChkLength", "lblChkLength", FKind.ValueLabel, length);
        ui::onExit(FEntry, [this] { edtChkLengthExit(); });
        break;
    }
    // The value typed is checked as it is left, as OK checks it (valueTyped
    // knows the kinds of value it holds to more than their entry's own check).
    if (FEntry)
        CheckWhereTyped(FEntry, FLoaded, [this] {
            // valueTyped reads the Price field, so it needs an open table.
            if (OpenTable())
                valueTyped();
        });
    if (FKind.Value == TFkDialog::HaloTranType) {
        auto *line = new QHBoxLayout;
        // The position in this list is the number kept in Status2.
        FTranType = ui::newComboBox(ClientArea(), "cbSelectTran", {"Not Used", "Credit", "Debit", "Gift"});
        QLabel *label = ui::newLabel(ClientArea(), "lblSelectTranType", "Select TransType", FTranType);
        line->addWidget(label);
        line->addWidget(FTranType);
        line->addStretch(1);
        layout->addLayout(line);
        // The same condition that holds() uses for WithTranType. A hidden list cannot be changed
        // by the clerk, so its stored value stays as it is.
        const bool shown = !FRom.M || FRom.Has46;
        label->setVisible(shown);
        FTranType->setVisible(shown);
    }
    layout->addStretch(1);
    for (QPushButton *b : {btnExport, btnImport}) {
        b->hide();
        b->setEnabled(false);
    }
}

bool TFrmEcrPrgSam5200FuncKeysType::holds(const TFkBox &Box) const
{
    // A zero ends the code list, and a leading zero means the row is for all keys of the dialog.
    bool listed = Box.Codes[0] == 0;
    for (int code : Box.Codes)
        listed = listed || (code != 0 && code == FCode);
    // Except turns the list round. With {9, 31, 47, 75} and Except set, Waste (76) matches and
    // Void (75) does not. An empty list is not turned round, or it would match no key.
    if (Box.Codes[0] != 0 && Box.Except)
        listed = !listed;
    const bool tranType = !FRom.M || FRom.Has46;
    // The ROM condition narrows the match on the key and never widens it.
    switch (Box.Rom) {
    case TFkBox::AnyRom:
        return listed;
    case TFkBox::EarlyRom:
        return listed && FRom.Early;
    case TFkBox::LaterRom:
        return listed && !FRom.Early;
    case TFkBox::WithTranType:
        return listed && tranType;
    case TFkBox::WithoutTranType:
        return listed && !tranType;
    }
    return false;
}

const TFkBox *TFrmEcrPrgSam5200FuncKeysType::rowFor(const char *Name) const
{
    // The first match wins, so rows with the same name should exclude each other by code or ROM.
    for (const TFkBox &row : FKind.Boxes)
        if (std::string_view(row.Name) == Name && holds(row))
            return &row;
    return nullptr;
}

void TFrmEcrPrgSam5200FuncKeysType::FormActivate()
{
    TFrmEcrPrgMntCtrl::FormActivate();
    if (!tblToUse || !tblToUse->Active())
        return;
    // Marks from an earlier showing are dropped before the controls are filled again.
    FLoaded.clear();
    // HiddenKept boxes are loaded as well, because OK reads the bit back from the box.
    // HiddenCleared ones are skipped; OK writes 0 for them whatever the box says.
    for (const TFkBox &row : FKind.Boxes)
        if (holds(row) && row.Show != TFkBox::HiddenCleared)
            if (auto *box = findChild<QCheckBox *>(QString::fromLatin1(row.Name))) {
                // The shift binds before the mask. A status of 20 has bits 2 and 4 set, so 20 >> 2
                // is 5, and 5 & 1 ticks the box.
                box->setChecked(status(*tblToUse, row.Status).AsInteger() >> row.Bit & 1);
                FLoaded.loaded(box);
            }
    showValue();
    // Has to follow showValue, so that the shown text counts as unchanged.
    FLoaded.loaded({FEntry, FEntry2, FTranType});
}

void TFrmEcrPrgSam5200FuncKeysType::showValue()
{
    db::Table &t = *tblToUse;
    // A stored 0 is shown as an empty entry.
    const auto decimal = [](int N) { return N == 0 ? std::string() : std::to_string(N); };
    switch (FKind.Value) {
    case TFkDialog::NoValue:
    case TFkDialog::HaloPrice:
        // Nothing to show, or a field-bound entry that shows the price itself.
        break;
    case TFkDialog::HaloText:
    case TFkDialog::HaloTranType:
        ui::setTextOf(FEntry, t.FieldByName("Price").AsString());
        if (FTranType) {
            const int stored = status(t, 2).AsInteger();
            // A stored type beyond the list leaves it without a selection, which storeValue then
            // does not write.
            FTranType->setCurrentIndex(stored >= 0 && stored < FTranType->count() ? stored : -1);
        }
        break;
    case TFkDialog::HaloByKey:
        // Drive-thru (29) and FD Tend (34) are the keys of this kind with a limit in Price; for
        // the others the entry stays empty.
        if (FCode == 29 || FCode == 34)
            ui::setTextOf(FEntry, t.FieldByName("Price").AsString());
        break;
    case TFkDialog::PercentRate:
        // Price holds ten times the rate: 125 is shown as 12.5.
        ui::setTextOf(FEntry, plat::FloatToStr(t.FieldByName("Price").AsFloat() / 10));
        break;
    case TFkDialog::ModifierDigits:
        ui::setTextOf(FEntry, decimal(status(t, 1).AsInteger()));
        ui::setTextOf(FEntry2, decimal(status(t, 2).AsInteger()));
        break;
    case TFkDialog::MaxDigits:
    case TFkDialog::HardCheckPort:
    case TFkDialog::CheckLength:
        ui::setTextOf(FEntry, status(t, 1).AsString());
        break;
    case TFkDialog::PrintCheckPort:
    case TFkDialog::ValidationPort:
        ui::setTextOf(FEntry, status(t, 0).AsString());
        break;
    case TFkDialog::ConversionRate: {
        // Price holds the rate's digits divided by 100, and Status0 says how many of them follow
        // the point. A price of 12.5 with 3 decimals gives "1250", then "1.250".
        std::string digits = plat::FloatToStr(t.FieldByName("Price").AsFloat() * 100);
        const int decimals = status(t, 0).AsInteger();
        if (decimals > 0) {
            // A count beyond the digits is shown with leading zeros (0.05 as .05).
            if (digits.size() < std::size_t(decimals))
                digits.insert(0, std::size_t(decimals) - digits.size(), '0');
            digits.insert(digits.size() - std::size_t(decimals), ".");
        }
        ui::setTextOf(FEntry, digits);
        break;
    }
    }
}

bool TFrmEcrPrgSam5200FuncKeysType::refuse(const std::string &Message, QWidget *Entry)
{
    // The result is always false, so a check can be written as "condition || refuse(...)" and
    // returned directly.
    plat::dialogs().ShowMessage(Message);
    if (Entry)
        Entry->setFocus();
    return false;
}

void TFrmEcrPrgSam5200FuncKeysType::btnOKClick(QObject *Sender)
{
    if (tblToUse && tblToUse->Active()) {
        // After a refused OK the row is still being edited, so Edit is not called a second time.
        if (tblToUse->State() == db::dsBrowse)
            tblToUse->Edit();
        try {
            // The range is checked before any column is written; storeValue later stores this port
            // without a range test of its own.
            if (FKind.Value == TFkDialog::ValidationPort && FLoaded.changed(FEntry) &&
                plat::StrToInt(ui::textOf(FEntry)) >= 3) {
                refuse("Please enter a number between 0 and 2 for the Comm. Port", FEntry);
                return;
            }
            // One byte per status column, starting from 0. Bits without a holding row therefore
            // come out as 0, while a column with no holding row at all gets no entry and keeps its
            // stored value.
            std::map<int, int> bytes;
            for (const TFkBox &row : FKind.Boxes) {
                if (!holds(row))
                    continue;
                const auto *box = findChild<QCheckBox *>(QString::fromLatin1(row.Name));
                // The && is taken before the ?:, so the bit is set for a ticked box that is not
                // HiddenCleared. OR-ing in a 0 still creates the column's entry, and that is how
                // HiddenCleared empties a byte.
                bytes[row.Status] |= row.Show != TFkBox::HiddenCleared && box->isChecked() ? 1 << row.Bit : 0;
            }
            // Written ahead of storeValue, which may use another status column for the entry's
            // value. The two must not share a column.
            for (const auto &[column, value] : bytes)
                status(*tblToUse, column).SetAsInteger(value);
            // On a refusal the dialog stays open with the row still in edit state, and the next OK
            // writes the bytes again.
            if (!storeValue())
                return;
        } catch (const plat::EConvertError &e) {
            refuse(e.Message(), FEntry);
            return;
        }
    }
    // Reached when the value was accepted, or when there is no active table to write to.
    TFrmEcrPrgMntCtrl::btnOKClick(Sender);
}

// Tells whether the entry's text may be stored, without writing anything. It serves both the check
// on leaving the entry and storeValue, so the two agree.
bool TFrmEcrPrgSam5200FuncKeysType::valueTyped()
{
    const std::string text = ui::textOf(FEntry);
    // The entry as the price column keeps it, in the price's units read with
    // Decimals(the price's decimals) decimals.
    const auto typedAt = [&](const auto &Decimals) {
        // With no program or no rule for the price, the text is checked as a plain number.
        std::optional<TTypedRule> kept = Prg() ? Prg()->TypedRule(tblToUse->FieldByName("Price")) : std::nullopt;
        if (!kept) {
            CheckTypedNumber(text, FKind.ValueLabel, std::nullopt);
            return;
        }
        // The rule is a local copy, so changing its decimals affects this check alone.
        kept->Decimals = Decimals(kept->Decimals);
        CheckTypedNumber(text, FKind.ValueLabel, *kept);
    };
    // The price holding the typed value moved Shift decimal places (a rate
    // goes in as tenths of a price): its units are the entry's at Shift more
    // decimals.
    const auto typedAs = [&](int Shift) { typedAt([Shift](int Kept) { return Kept + Shift; }); };
    try {
        switch (FKind.Value) {
        case TFkDialog::HaloText:
        case TFkDialog::HaloTranType:
            typedAs(0);
            return number(FEntry) <= kHaloLimit || refuse(kHaloTooLarge, FEntry);
        case TFkDialog::HaloByKey:
            // For the other keys of this kind the price is not written, so its rule does not
            // apply.
            if (FCode == 29 || FCode == 34)
                typedAs(0);
            // An empty text passes as 0 here; storeValue fills in the "0".
            return number(FEntry, true) <= kHaloLimit || refuse(kHaloTooLarge, FEntry);
        case TFkDialog::PercentRate:
            // A rate is multiplied by 10 on storing, so it may have one decimal more than the
            // price: with two kept, 12.345 goes in as 123.45.
            typedAs(1);
            return number(FEntry) <= kRateLimit || refuse("Rate or Amount must be less than 99.999", FEntry);
        case TFkDialog::ConversionRate: {
            // Its digits without the point are the price's units.
            const std::size_t point = text.find('.');
            // Counts what follows the point: "1.250" has 3 decimals and "12" has none.
            const int decimals = point == std::string::npos ? 0 : int(text.size() - point - 1);
            typedAt([decimals](int) { return decimals; });
            return plat::StrToFloat(text) <= kRateLimit || refuse("Amount cannot exceed 99.999", FEntry);
        }
        // The remaining kinds are checked on leaving the entry or in storeValue.
        default:
            return true;
        }
    } catch (const plat::EConvertError &e) {
        return refuse(e.Message(), FEntry);
    }
}

// Puts the changed value into the row being edited and does not post it. False means a message was
// shown; text that cannot be converted may also leave here as EConvertError, which btnOKClick
// catches.
bool TFrmEcrPrgSam5200FuncKeysType::storeValue()
{
    db::Table &t = *tblToUse;
    db::Field &price = t.FieldByName("Price");
    // An entry the clerk left as shown keeps its column as stored, unchecked.
    const bool entryChanged = FLoaded.changed(FEntry);
    if (!FLoaded.anyChanged({FEntry, FEntry2, FTranType}))
        return true;
    // Comes before the switch, so the price kinds below can convert the text without checking
    // limits again.
    if (entryChanged && !valueTyped())
        return false;
    int32_t n = 0;
    switch (FKind.Value) {
    case TFkDialog::NoValue:
        return true;
    case TFkDialog::HaloPrice:
        return number(FEntry) <= kHaloLimit || refuse(kHaloTooLarge, FEntry);
    case TFkDialog::HaloText:
    case TFkDialog::HaloTranType:
        // A stored transaction type the list lacks stays as it is.
        if (FTranType && FLoaded.changed(FTranType) && FTranType->currentIndex() >= 0)
            status(t, 2).SetAsInteger(FTranType->currentIndex());
        if (entryChanged)
            price.SetAsFloat(number(FEntry));
        return true;
    case TFkDialog::HaloByKey:
        // The same two keys for which showValue fills the entry.
        if (FCode == 29 || FCode == 34) {
            if (ui::textOf(FEntry).empty())
                ui::setTextOf(FEntry, "0");
            price.SetAsFloat(number(FEntry));
        }
        return true;
    case TFkDialog::PercentRate:
        // The reverse of showValue: 12.5 is stored as 125.
        price.SetAsFloat(number(FEntry) * 10);
        return true;
    case TFkDialog::ModifierDigits: {
        // The two entries are stored independently, so changing one leaves the other column alone.
        const bool valueChanged = FLoaded.changed(FEntry2);
        // A cleared entry counts as 0, matching how showValue displays 0 as empty.
        for (QLineEdit *e : {FEntry, FEntry2})
            if (FLoaded.changed(e) && ui::textOf(e).empty())
                ui::setTextOf(e, "0");
        const int affected = entryChanged ? plat::StrToInt(ui::textOf(FEntry)) : 0;
        const int value = valueChanged ? plat::StrToInt(ui::textOf(FEntry2)) : 0;
        // The mask keeps the value to one byte.
        if (entryChanged)
            status(t, 1).SetAsInteger(affected & 0xFF);
        if (valueChanged)
            status(t, 2).SetAsInteger(value & 0xFF);
        if (valueChanged && (value < 0 || value > 9))
            return refuse("Value must be 0-9, inclusive.", FEntry2);
        // The upper limit follows the ROM: 14 with M, otherwise 4.
        if (entryChanged && FRom.M && (affected < 0 || affected > 14))
            return refuse("Value must be 0-14, inclusive.", FEntry);
        if (entryChanged && !FRom.M && (affected < 0 || affected > 4))
            return refuse("Value must be 0-4, inclusive.", FEntry);
        return true;
    }
    case TFkDialog::MaxDigits:
        if (plat::TryStrToInt(ui::textOf(FEntry), n))
            status(t, 1).SetAsInteger(n);
        // Text that is not a number raises an error here, after TryStrToInt has left the column
        // alone, and btnOKClick reports it.
        n = plat::StrToInt(ui::textOf(FEntry));
        return (n >= 0 && n < 9) || refuse("Max length must be 0-8", FEntry);
    case TFkDialog::ConversionRate: {
        std::string text = ui::textOf(FEntry);
        // Its digits without the point are the price's units.
        const std::size_t point = text.find('.');
        const int decimals = point == std::string::npos ? 0 : int(text.size() - point - 1);
        // The number of decimals goes to Status0, since the price alone cannot tell "1.25" from
        // "12.5".
        status(t, 0).SetAsInteger(decimals);
        if (point != std::string::npos) {
            text.erase(point, 1);
            text += ' ';
        }
        // "1.250" has become 1250 and is stored as 12.5, with 3 in Status0; showValue reverses
        // this.
        price.SetAsFloat(plat::StrToFloat(text) / 100);
        return true;
    }
    case TFkDialog::PrintCheckPort:
        if (plat::TryStrToInt(ui::textOf(FEntry), n))
            status(t, 0).SetAsInteger(n);
        // As for the digits above, text that is not a number ends in the conversion error.
        n = plat::StrToInt(ui::textOf(FEntry));
        return (n >= 0 && n <= 2) || refuse("Communication Port must be 0, 1, or 2.", FEntry);
    case TFkDialog::HardCheckPort:
        n = plat::StrToInt(ui::textOf(FEntry));
        if (n >= 3)
            return refuse("Please enter a number between 0 and 2 for the Hard Check Printer Port", FEntry);
        status(t, 1).SetAsInteger(n);
        return true;
    case TFkDialog::CheckLength:
        // Text that is not a number is stored as 0, as edtChkLengthExit would have shown it.
        status(t, 1).SetAsInteger(plat::TryStrToInt(ui::textOf(FEntry), n) ? n : 0);
        return true;
    case TFkDialog::ValidationPort:
        // btnOKClick has already turned away 3 and above.
        status(t, 0).SetAsInteger(plat::StrToInt(ui::textOf(FEntry)));
        return true;
    }
    return true;
}

void TFrmEcrPrgSam5200FuncKeysType::edtMaxDigitsExit()
{
    int32_t n = 0;
    // A value still as loaded is not questioned, so the clerk can pass through the entry without
    // being held there.
    if (!FLoaded.changed(FEntry))
        return;
    if (!plat::TryStrToInt(ui::textOf(FEntry), n))
        refuse("Invalid value.", FEntry);
    else if (n > 8 || n < 0)
        refuse("Maximum digits must be between 0 and 8.", FEntry);
}

void TFrmEcrPrgSam5200FuncKeysType::edtChkLengthExit()
{
    int32_t n = 0;
    if (!FLoaded.changed(FEntry))
        return;
    // Unreadable text becomes "0" without a message, while a number outside 0 to 9 is refused and
    // the focus goes back. The range is tested here and not in storeValue.
    if (!plat::TryStrToInt(ui::textOf(FEntry), n))
        ui::setTextOf(FEntry, "0");
    else if (n > 9 || n < 0)
        refuse("Value must be between 0 and 9, inclusively", FEntry);
}
