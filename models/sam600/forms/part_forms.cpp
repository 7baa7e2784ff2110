/*
 * Implements the forms for the NLU keys, tare weights, age limits, miscellaneous settings and date
 * and time, each working on the table of one part program of the machine. Activation opens that
 * table, fills the entries and, except on the NLU form, records in FLoaded what was shown. The NLU
 * form posts a row as its code is typed. The others write on OK, and the numbered and
 * miscellaneous forms check their changed entries before the first write. FPart or FNlu is null
 * when the machine lacks the program, and the handlers then skip the table work.
 */
#include "models/sam600/forms/part_forms.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <string>

#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/forms/date_time_pickers.h"
#include "framework/forms/nlu_panel.h"
#include "framework/forms/sibling_table.h"
#include "framework/forms/typed_entries.h"
#include "framework/table_staging.h"
#include "framework/typed_entry.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/core/dialogs.h"
#include "platform/core/number_format.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_date_time_edit.h"
#include "platform/ui/radio_group.h"

namespace {

constexpr int kNluKeys = 80;
// Has to stay equal to the bound of the array that values() takes, because btnOKClick passes it an
// array of this size by reference.
constexpr int kNumbered = 5;

// The table of the machine's program of class Cls as the form edits it
// (TFrmEcrPrgMnt::MachinePrg), opened on its first row; nil when the form's
// machine has no such program.
db::Table *openPart(const TFrmEcrPrgMnt &Form, const char *Cls, tEcrPrg *&Part)
{
    Part = Form.MachinePrg(Cls);
    return Part ? &Part->OpenPrgTable() : nullptr;
}

// The part's table is the form's own when Maintain opened the form on it;
// only another one is closed here.
void closePart(const TFrmEcrPrgMnt &Form, db::Table *&Part)
{
    if (Part && Part != Form.tblToUse)
        Part->Close();
    // Cleared even when the table stays open as the form's own, so a second call finds nothing to
    // close.
    Part = nullptr;
}

// The message, the entry focused, false.
bool refuse(QLineEdit *Edit, const std::string &Message)
{
    plat::dialogs().ShowMessage(Message);
    Edit->setFocus();
    // The constant false lets a check end with "return refuse(...)".
    return false;
}

// The entry's text as an exact number, typed as a clerk writes one: a whole
// number when Decimals is 0.
bool typedNumber(QLineEdit *Edit, int Decimals, plat::Currency &Value)
{
    const std::string text = ui::textOf(Edit);
    if (Decimals == 0) {
        std::int64_t whole = 0;
        if (!plat::TryStrToTypedInt64(text, whole))
            return refuse(Edit, "'" + text + "' is not a valid integer value");
        Value = plat::Currency::FromUnits(whole, 0);
        return true;
    }
    double number = 0;
    // The text must read as a number and that number must also fit Currency; either failure gives
    // the same message.
    if (!plat::TryStrToTypedFloat(text, number) || !plat::Currency::TryFromDouble(number, Value))
        return refuse(Edit, "'" + text + "' is not a valid floating point value");
    return true;
}

// What the part program's send can write of Column; Decimals alone without
// a part.
TTypedRule partRule(tEcrPrg *Prg, db::Table *Part, const char *Column, int Decimals)
{
    std::optional<TTypedRule> rule;
    if (Prg && Part)
        rule = Prg->TypedRule(Part->FieldByName(Column));
    // A rule from the program replaces the caller's Decimals, so callers parse with the Decimals
    // of the returned rule and not with their own.
    return rule.value_or(TTypedRule{.Decimals = Decimals});
}

QLineEdit *labelledEdit(QGridLayout *Grid, int Row, const std::string &Name, const std::string &Label, int Length)
{
    // The grid must already be set on a widget, since that widget becomes the parent of both the
    // edit and its label.
    QWidget *parent = Grid->parentWidget();
    QLineEdit *edit = ui::newEdit(parent, Name.c_str(), Length);
    Grid->addWidget(ui::newLabelFor(parent, edit, Label), Row, 0);
    Grid->addWidget(edit, Row, 1);
    return edit;
}

// The schedule as typed, HHMM ("907" is 09:07; "9:07" is taken too); false
// for a text that is no time of day.
bool scheduleFromText(std::string Text, plat::TDateTime &Time)
{
    // Only the first colon is taken out; a second one fails the digit test below.
    if (const auto colon = Text.find(':'); colon != std::string::npos)
        Text.erase(colon, 1);
    // Letting only one to four digits through means the two stoi calls below can't throw.
    if (Text.empty() || Text.size() > 4 || Text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // Padding on the left fixes where the hour ends: "907" becomes "0907", read as hour 9 and
    // minute 7, and "5" becomes "0005", five past midnight.
    Text.insert(0, 4 - Text.size(), '0');
    return plat::TryEncodeTime(std::stoi(Text.substr(0, 2)), std::stoi(Text.substr(2)), 0, 0, Time);
}

// The Miscellaneous form's number entries: their columns and limits.
const struct {
    const char *Column;
    int Decimals;
    // Counted in the last decimal place: 99999999 with 2 decimals is 999,999.99.
    std::int64_t MaxUnits;
    const char *Message;
} miscNumbers[] = {
    {"Drawer Limit", 2, 99999999, "The drawer limit can not exceed $999,999.99"},
    {"Train Password", 0, 99999, "The train password can not exceed 99999"},
    {"Check Change", 2, 99999999, "The check change can not exceed $999,999.99"},
};

std::string scheduleText(plat::TDateTime Time)
{
    const plat::TimeParts t = plat::DecodeTime(Time);
    // The inverse of scheduleFromText: 09:07 gives 9 * 100 + 7 = 907 and then "0907", while 00:05
    // gives "5" and then "0005".
    std::string text = std::to_string(t.hour * 100 + t.minute);
    text.insert(0, 4 - text.size(), '0');
    return text;
}

} // namespace

// NLU keys ------------------------------------------------------------------------

TFrmEcrPrgSam600NLU::TFrmEcrPrgSam600NLU(QWidget *AOwner) : TFrmEcrPrgMntCtrlDtl(AOwner, "FrmEcrPrgSam600NLU", 420, 360)
{
    const TNluPanel panel =
        NewNluPanel(ClientArea(), kNluKeys, 14, this, [this] { lstNLUClick(); }, [this] { edtPLUNumKeyUp(); });
    lstNLU = panel.List;
    edtPLUNum = panel.Code;
    edtPLUName = panel.Name;
}

void TFrmEcrPrgSam600NLU::FormActivate()
{
    // Not the inherited activation: the keys are written by the entry, row by row.
    FNlu = openPart(*this, "tEcrPrgSam600NLU", FNluPrg);
    // The PLU table is opened only when it isn't active yet, so coming back to the form keeps the
    // open one and its index.
    if (!FPlu.Active() && OpenSiblingTable(Prg(), "tEcrPrgSam600Plu", FPlu))
        FPlu.SetIndexName("PLU Code");
    // With signals blocked, selecting the row can't run the click handler. It is called directly
    // instead, which also covers the case where row 0 was already current and Qt would signal no
    // change.
    const QSignalBlocker quiet(lstNLU);
    lstNLU->setCurrentRow(0);
    lstNLUClick();
}

void TFrmEcrPrgSam600NLU::lstNLUClick()
{
    // List rows count from 0 and keys from 1. With nothing selected currentRow is -1, which gives
    // key 0 and is turned away below.
    const int key = lstNLU->currentRow() + 1;
    if (!FNlu || key < 1)
        return;
    // A key without a row shows an empty code, and the name beside it is refreshed in either case.
    ui::setTextOf(edtPLUNum, FNlu->FindKey({key}) ? FNlu->FieldByName("PLU Code").AsString() : "");
    ShowLinkedPlu(edtPLUNum, edtPLUName, &FPlu);
}

void TFrmEcrPrgSam600NLU::edtPLUNumKeyUp()
{
    const std::string text = ui::textOf(edtPLUNum);
    const int key = lstNLU->currentRow() + 1;
    // An emptied entry stores nothing, so the key's row keeps its code.
    if (!FNlu || text.empty() || key < 1)
        return;
    db::Field &code = FNlu->FieldByName("PLU Code");
    // The text is checked before the row goes into edit, so a refused code leaves the table as it
    // was.
    try {
        CheckTypedText(code, text);
    } catch (const plat::EConvertError &e) {
        refuse(edtPLUNum, e.what());
        return;
    }
    EditNumberedRow(*FNlu, key);
    code.SetAsString(text);
    FNlu->Post();
    ShowLinkedPlu(edtPLUNum, edtPLUName, &FPlu);
}

void TFrmEcrPrgSam600NLU::closeTables()
{
    closePart(*this, FNlu);
    FPlu.Close();
}

void TFrmEcrPrgSam600NLU::btnOKClick(QObject *Sender)
{
    TFrmEcrPrgMntCtrlDtl::btnOKClick(Sender);
    // The tables are closed only after the inherited handler, and only if OKCloses agrees;
    // otherwise they stay open for the next key. Cancel closes them without asking.
    if (OKCloses(Sender))
        closeTables();
}

void TFrmEcrPrgSam600NLU::btnCancelClick()
{
    TFrmEcrPrgMntCtrlDtl::btnCancelClick();
    closeTables();
}

// Tare weights and age limits ----------------------------------------------------

TSam600NumberedPartForm::TSam600NumberedPartForm(QWidget *AOwner, const char *Name, const TLimits &Limits)
    : TFrmEcrPrgMntCtrl(AOwner, Name, 340, 240), FLimits(Limits)
{
    auto *panel = new QWidget(ClientArea());
    panel->setObjectName("Panel1");
    auto *grid = new QGridLayout(panel);
    for (int n = 0; n < kNumbered; ++n) {
        const std::string number = std::to_string(n + 1);
        edtValue[n] = labelledEdit(grid, n, Limits.EditPrefix + number, Limits.LabelPrefix + number, 5);
        // The lambda copies n because the loop variable is gone by the time it runs. The value and
        // the result are dropped: this check is there for the message and the focus that
        // valueTyped gives.
        CheckWhereTyped(edtValue[n], FLoaded, [this, n] {
            plat::Currency value;
            valueTyped(n, value);
        });
    }
    grid->setRowStretch(kNumbered, 1);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->addWidget(panel);
}

void TSam600NumberedPartForm::FormActivate()
{
    // Not the inherited activation: OK writes the five rows itself, and an
    // empty table (the age limits before the first receive) must not get a
    // blank row.
    FLoaded.clear();
    FPart = openPart(*this, FLimits.PartClass, FPartPrg);
    if (!FPart)
        return;
    for (int n = 1; n <= kNumbered; ++n) {
        // A number without a row shows "0" and goes through loadedUnstored, which keeps it apart
        // from the values read from the table.
        const bool stored = FPart->FindKey({n});
        ui::setTextOf(edtValue[n - 1], stored ? plat::FloatToStr(FPart->FieldByName(FLimits.Column).AsFloat()) : "0");
        if (stored)
            FLoaded.loaded(edtValue[n - 1]);
        else
            FLoaded.loadedUnstored({edtValue[n - 1]});
    }
}

bool TSam600NumberedPartForm::valueTyped(int Entry, plat::Currency &Value)
{
    const TTypedRule rule = partRule(FPartPrg, FPart, FLimits.Column, FLimits.Decimals);
    if (!typedNumber(edtValue[Entry], rule.Decimals, Value))
        return false;
    // The limit is built with the form's own decimals and the entry with those of the rule. Both
    // are Currency amounts by now, so they compare correctly even if the two differ: 9999 with 3
    // decimals is 9.999, and a typed 10 is refused.
    if (Value > plat::Currency::FromUnits(FLimits.MaxUnits, FLimits.Decimals))
        return refuse(edtValue[Entry], FLimits.Message);
    return TypedNumberPasses(edtValue[Entry], FLimits.Column, rule);
}

bool TSam600NumberedPartForm::values(double (&Values)[5])
{
    for (int n = 0; n < kNumbered; ++n) {
        plat::Currency value;
        // An unchanged entry is passed over and its slot in Values is left unset, so the caller
        // has to repeat the changed() test before it reads a slot.
        if (!FLoaded.changed(edtValue[n]))
            continue;
        if (!valueTyped(n, value))
            return false;
        Values[n] = value.ToDouble();
    }
    return true;
}

void TSam600NumberedPartForm::btnOKClick(QObject *Sender)
{
    double v[kNumbered];
    // All changed entries are checked before any row is touched, so a refused one leaves the table
    // unwritten and the form open on that entry.
    if (!values(v))
        return;
    if (FPart) {
        db::Table &t = *FPart;
        t.CheckBrowseMode();
        // One transaction around the loop keeps the changed rows together, so a failure on a later
        // row doesn't leave the earlier ones stored alone.
        RunInTransaction(t.DatabaseName(), [&] {
            for (int n = 1; n <= kNumbered; ++n) {
                // The same test as in values(): only for a changed entry does v hold a number.
                if (!FLoaded.changed(edtValue[n - 1]))
                    continue;
                EditNumberedRow(t, n);
                t.FieldByName(FLimits.Column).SetAsFloat(v[n - 1]);
                t.Post();
            }
        });
        // The loop leaves the table on the last row written, so it goes back to the first before
        // the inherited handler runs.
        t.First();
    }
    TFrmEcrPrgMntCtrl::btnOKClick(Sender);
    closePart(*this, FPart);
}

void TSam600NumberedPartForm::btnCancelClick()
{
    TFrmEcrPrgMntCtrl::btnCancelClick();
    closePart(*this, FPart);
}

namespace {

// Three decimals make 9999 units the 9.999 of the message. The trailing blank of the label prefix
// separates it from the number, as in "Tare Weight 1".
const TSam600NumberedPartForm::TLimits tareLimits{
    "tEcrPrgSam600TareWt", "Tare Weight", "edtTare", "Tare Weight ", 3, 9999,
    "Tare Weight can not be greater than 9.999"};
// With 0 decimals a unit is a whole number, so 99 units are simply 99.
const TSam600NumberedPartForm::TLimits ageLimits{
    "tEcrPrgSam600AgeVerification", "Age", "edtAge", "Age Limit ", 0, 99,
    "Age Limit can not be greater than 99"};

} // namespace

TFrmEcrPrgSam600TareWt::TFrmEcrPrgSam600TareWt(QWidget *AOwner)
    : TSam600NumberedPartForm(AOwner, "FrmEcrPrgSam600TareWt", tareLimits)
{
}

TFrmEcrPrgSam600Age::TFrmEcrPrgSam600Age(QWidget *AOwner)
    : TSam600NumberedPartForm(AOwner, "FrmEcrPrgSam600Age", ageLimits)
{
}

// Miscellaneous ------------------------------------------------------------------

TFrmEcrPrgSam600Misc::TFrmEcrPrgSam600Misc(QWidget *AOwner)
    : TFrmEcrPrgMntCtrlDtl(AOwner, "FrmEcrPrgSam600Misc", 360, 220)
{
    auto *panel = new QWidget(ClientArea());
    panel->setObjectName("Panel1");
    auto *grid = new QGridLayout(panel);
    edtDrawerLimit = labelledEdit(grid, 0, "edtDrawerLimit", "Drawer Limit", 0);
    edtTrain = labelledEdit(grid, 1, "edtTrain", "Train Password", 0);
    edtCheckChange = labelledEdit(grid, 2, "edtCheckChange", "Check Change", 0);
    edtSchedule = labelledEdit(grid, 3, "edtSchedule", "Schedule Time (HHMM)", 5);
    grid->setRowStretch(4, 1);
    // The index is captured instead of the edit because it picks both the edit in numberEntries()
    // and its limits in miscNumbers.
    for (int i = 0; i < 3; ++i)
        CheckWhereTyped(numberEntries()[std::size_t(i)], FLoaded, [this, i] {
            plat::Currency value;
            numberTyped(i, value);
        });
    CheckWhereTyped(edtSchedule, FLoaded, [this] {
        plat::TDateTime time = 0;
        scheduleTyped(time);
    });
    auto *layout = new QVBoxLayout(ClientArea());
    layout->addWidget(panel);
}

void TFrmEcrPrgSam600Misc::FormActivate()
{
    // Not the inherited activation: an empty table gets its row from OK only.
    FPart = openPart(*this, "tEcrPrgSam600Misc", FPartPrg);
    if (!FPart)
        return;
    FPart->First();
    const bool row = !FPart->Eof();
    const auto shown = [&](const char *Column) {
        db::Field &f = FPart->FieldByName(Column);
        // A missing row or a null column shows as an empty entry, not as 0, matching btnOKClick,
        // which clears the column when a changed entry is empty.
        return !row || f.IsNull() ? std::string() : plat::FloatToStr(f.AsFloat());
    };
    ui::setTextOf(edtDrawerLimit, shown("Drawer Limit"));
    ui::setTextOf(edtTrain, shown("Train Password"));
    ui::setTextOf(edtCheckChange, shown("Check Change"));
    // No schedule shows as an empty entry.
    const bool active = row && FPart->FieldByName("Schedule Active").AsBoolean();
    ui::setTextOf(edtSchedule, active ? scheduleText(FPart->FieldByName("Schedule").AsDateTime()) : "");
    FLoaded.clear();
    if (row)
        FLoaded.loaded({edtDrawerLimit, edtTrain, edtCheckChange, edtSchedule});
    else
        FLoaded.loadedUnstored({edtDrawerLimit, edtTrain, edtCheckChange, edtSchedule});
}

std::array<QLineEdit *, 3> TFrmEcrPrgSam600Misc::numberEntries() const
{
    // The order must match miscNumbers, as both are read with the same index; a swap would check
    // and store one entry under another's column.
    return {edtDrawerLimit, edtTrain, edtCheckChange};
}

bool TFrmEcrPrgSam600Misc::numberTyped(int Entry, plat::Currency &Value)
{
    const auto &e = miscNumbers[Entry];
    QLineEdit *edit = numberEntries()[std::size_t(Entry)];
    // An empty entry passes with Value untouched, so the caller has to test for empty text before
    // it uses the value.
    if (ui::textOf(edit).empty())
        return true;
    const TTypedRule rule = partRule(FPartPrg, FPart, e.Column, e.Decimals);
    if (!typedNumber(edit, rule.Decimals, Value))
        return false;
    if (Value > plat::Currency::FromUnits(e.MaxUnits, e.Decimals))
        return refuse(edit, e.Message);
    return TypedNumberPasses(edit, e.Column, rule);
}

bool TFrmEcrPrgSam600Misc::scheduleTyped(plat::TDateTime &Time)
{
    const std::string schedule = ui::textOf(edtSchedule);
    // Evaluation stops at the first part that holds. An empty text passes and leaves Time as the
    // caller set it, and only a text that can't be read gets as far as refuse, whose false becomes
    // the result.
    return schedule.empty() || scheduleFromText(schedule, Time) ||
           refuse(edtSchedule, "'" + schedule + "' is not a valid time");
}

void TFrmEcrPrgSam600Misc::btnOKClick(QObject *Sender)
{
    plat::Currency values[3];
    // Every changed entry is checked before the row goes into edit. Unchanged ones are not
    // checked, so a stored value beyond a limit doesn't hold up OK.
    for (int i = 0; i < 3; ++i)
        if (FLoaded.changed(numberEntries()[std::size_t(i)]) && !numberTyped(i, values[i]))
            return;
    const std::string schedule = ui::textOf(edtSchedule);
    const bool scheduleChanged = FLoaded.changed(edtSchedule);
    // Stays 0 when the schedule was emptied; that 0 is then written together with a false
    // "Schedule Active".
    plat::TDateTime time = 0;
    if (scheduleChanged && !scheduleTyped(time))
        return;
    if (FPart) {
        EditSingleRow(*FPart);
        for (int i = 0; i < 3; ++i) {
            QLineEdit *edit = numberEntries()[std::size_t(i)];
            db::Field &f = FPart->FieldByName(miscNumbers[i].Column);
            if (!FLoaded.changed(edit))
                continue;
            if (ui::textOf(edit).empty())
                f.Clear();
            else
                f.SetAsFloat(values[i].ToDouble());
        }
        // A schedule entered is a schedule the register runs.
        if (scheduleChanged) {
            FPart->FieldByName("Schedule").SetAsDateTime(time);
            FPart->FieldByName("Schedule Active").SetAsBoolean(!schedule.empty());
        }
        FPart->Post();
    }
    TFrmEcrPrgMntCtrlDtl::btnOKClick(Sender);
}

// Date and time ------------------------------------------------------------------

TFrmEcrPrgSam600DTFM::TFrmEcrPrgSam600DTFM(QWidget *AOwner) : TFrmEcrPrgMntCtrl(AOwner, "FrmEcrPrgSam600DTFM", 460, 320)
{
    auto *layout = new QVBoxLayout(ClientArea());
    const TDateTimePickers pickers = NewDateTimePickers(ClientArea(), layout);
    dtDate = pickers.Date;
    dtTime = pickers.Time;
    dtSysDate = pickers.SysDate;
    dtSysTime = pickers.SysTime;
    // The item order matters, since the index itself is stored as the setting: 0 for the modified
    // date and time, 1 for the system's. The doubled ampersand shows as one, because Qt takes a
    // single one as a shortcut mark.
    rgSend = new ui::RadioGroup(ClientArea(), "rgSend", " Send Options ",
                                {"Use Modified Date && Time for Sends", "Use System Date && Time for Sends"});
    rgSend->setItemIndex(1);
    layout->addWidget(rgSend);
    layout->addStretch(1);
}

void TFrmEcrPrgSam600DTFM::FormActivate()
{
    // Not the inherited activation: the row is written by OK.
    const TIntegerSetting &sendType = SettingKeys::DateTime600SendType;
    FLoaded.clear();
    // The send option is a setting and not part of the row, so it is read before the part is
    // opened and shows even when the machine has no such program.
    rgSend->setItemIndex(int(OpenSettings(sendType.Section)->Read(sendType)));
    FLoaded.loaded(rgSend);
    // Read once, so that the date and the time belong to the same moment; two readings around
    // midnight could pair the old date with the new time.
    const plat::TDateTime now = plat::Now();
    dtSysDate->setDate(ui::toQDateTime(now).date());
    dtSysTime->setTime(ui::toQDateTime(now).time());
    FPart = openPart(*this, "tEcrPrgSam600DtTm", FPartPrg);
    if (!FPart)
        return;
    FPart->First();
    // Without a row the pickers start at the current moment and are recorded as unstored.
    const bool row = !FPart->Eof();
    dtDate->setDate(ui::toQDateTime(row ? FPart->FieldByName("Date").AsDateTime() : now).date());
    dtTime->setTime(ui::toQDateTime(row ? FPart->FieldByName("Time").AsDateTime() : now).time());
    if (row)
        FLoaded.loaded({dtDate, dtTime});
    else
        FLoaded.loadedUnstored({dtDate, dtTime});
}

void TFrmEcrPrgSam600DTFM::btnOKClick(QObject *Sender)
{
    // A stored choice no item stands for stays as it is.
    if (rgSend->ItemIndex() >= 0) {
        const TIntegerSetting &sendType = SettingKeys::DateTime600SendType;
        // Written whether or not there is a part table, just as it was read.
        OpenSettings(sendType.Section)->Write(sendType, rgSend->ItemIndex());
    }
    if (FPart)
        StoreModifiedDateTime(*FPart, dtDate, dtTime, FLoaded);
    TFrmEcrPrgMntCtrl::btnOKClick(Sender);
}
