/*
 * Edits values that a machine keeps in another program's table: PLU codes linked to keys, the date
 * and time, tare weights and three miscellaneous entries. On activation each form passes its
 * FChain to openEdited, which picks the program class from the ROM version and leaves its table in
 * FEdited, or null when there is none. Numbered values are columns of a single row in the block
 * layout and numbered rows in the chain layout. The NLU form posts while the clerk types and needs
 * Snapshot and Restore for Cancel; the others write on OK and use FLoaded to leave untouched
 * entries as stored.
 */
#include "models/sam5200/forms/part_forms.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "foundation/settings.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/forms/date_time_pickers.h"
#include "framework/forms/nlu_panel.h"
#include "framework/forms/typed_entries.h"
#include "framework/table_staging.h"
#include "models/sam5200/forms/rom_label.h"
#include "platform/core/currency.h"
#include "platform/core/datetime.h"
#include "platform/core/dialogs.h"
#include "platform/core/number_format.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_date_time_edit.h"
#include "platform/ui/radio_group.h"

namespace {

constexpr int kNluPanelKeys = 117;

// Closes a table a form opened besides its own. A null Edited is skipped, and a table that is also
// the form's own stays open.
void closeUnlessOwn(db::Table *Edited, const db::Table *Own)
{
    if (Edited && Edited != Own)
        Edited->Close();
}

// The returned grid is installed as the layout of the new box, so its parentWidget() is that box;
// labelledEdit relies on this to find the parent of its controls.
QGridLayout *group(QWidget *Parent, QVBoxLayout *Into, const char *Name, const char *Caption)
{
    QGroupBox *box = ui::newGroupBox(Parent, Name, Caption);
    Into->addWidget(box);
    return new QGridLayout(box);
}

// Takes the parent from the grid, so the grid must already be installed on a widget. The label
// goes into column 0 and the edit into column 1 of Row.
QLineEdit *labelledEdit(QGridLayout *Grid, int Row, const char *Name, const char *Label, int Length)
{
    QWidget *parent = Grid->parentWidget();
    QLineEdit *edit = ui::newEdit(parent, Name, Length);
    Grid->addWidget(ui::newLabelFor(parent, edit, Label), Row, 0);
    Grid->addWidget(edit, Row, 1);
    return edit;
}

} // namespace

// The base ------------------------------------------------------------------------

TSam5200PartForm::TSam5200PartForm(QWidget *AOwner, const char *Name, int Width, int Height)
    : TFrmEcrPrgMntCtrlDtl(AOwner, Name, Width, Height)
{
}

// Builds the name of the program class from the layout, the part and the ROM version, then looks
// that class up on the machine. Part counts only when Chain is true; the block layout has one
// program for all its views.
bool TSam5200PartForm::openEdited(bool Chain, const char *Part)
{
    // Cleared first, so that after any failure FEdited is null and not the table of an earlier
    // activation. The handlers test FEdited before they touch the data.
    FEditedPrg = nullptr;
    FEdited = nullptr;
    auto *model = Prg() ? dynamic_cast<tEcr *>(Prg()->Owner()) : nullptr;
    if (!model)
        return false;
    const TSam5200Rom rom = Sam5200Rom(model->RomName());
    std::string cls;
    if (!Chain)
        cls = rom.M && rom.Line == 5215 ? "tEcrPrgSam5200MTimeDateMisc" : "tEcrPrgSam5200TimeDateMisc";
    else if (std::string_view(Part) == "NLU")
        cls = std::string(rom.M ? "tEcrPrgSam5200MNLU" : "tEcrPrgSam5200NLU") + (rom.At(3) == '4' ? "90" : "160");
    else
        cls = std::string("tEcrPrgSam5200") + Part + (rom.Line == 5200 ? "160" : "90");
    FEditedPrg = MachinePrg(cls);
    if (FEditedPrg)
        FEdited = &FEditedPrg->OpenPrgTable();
    return FEdited != nullptr;
}

// Copies every field of every row in table order. Restore pairs these copies with the rows by
// position, so the order matters.
void TSam5200PartForm::Snapshot()
{
    // A second activation must not take a new copy: by then the table may hold codes the clerk has
    // typed, and Cancel would put those back.
    if (FSnapshotTaken || !FEdited)
        return;
    // Set apart from the rows because an empty table gives an empty snapshot that still counts:
    // Restore then removes every row added since.
    FSnapshotTaken = true;
    for (FEdited->First(); !FEdited->Eof(); FEdited->Next()) {
        std::vector<db::Value> row;
        for (int i = 0; i < FEdited->FieldCount(); ++i)
            row.push_back(FEdited->Fields(i).AsValue());
        FSnapshot.push_back(std::move(row));
    }
    FEdited->First();
}

void TSam5200PartForm::DropSnapshot()
{
    FSnapshot.clear();
    FSnapshotTaken = false;
}

// Overwrites the rows from the first on with the copied values, then deletes the surplus. Does
// nothing without a snapshot, so a call after DropSnapshot leaves the table alone.
void TSam5200PartForm::Restore()
{
    if (!FEdited || !FSnapshotTaken)
        return;
    db::Table &t = *FEdited;
    t.CheckBrowseMode();
    // One transaction holds the rewriting and the deleting, so that the table is put back as a
    // unit.
    RunInTransaction(t.DatabaseName(), [&] {
        t.First();
        for (const auto &row : FSnapshot) {
            t.Edit();
            for (int i = 0; i < t.FieldCount(); ++i)
                t.Fields(i).SetValue(row[std::size_t(i)]);
            t.Post();
            t.Next();
        }
        // Rows beyond the copied count go from the end: with 3 rows copied and 5 present, the loop
        // deletes the last row twice.
        while (t.RecordCount() > int(FSnapshot.size())) {
            t.Last();
            t.Delete();
        }
    });
    t.First();
    // With the flag cleared, a later activation takes a fresh copy.
    DropSnapshot();
}

bool TSam5200PartForm::wholeNumber(const std::string &Text, std::int64_t &Value)
{
    // Only the characters 0 to 9 pass, so a sign, a blank or a decimal point is refused before the
    // conversion, as is an empty text. The conversion then still refuses a run of digits too long
    // for 64 bits.
    bool digits = !Text.empty();
    for (char c : Text)
        digits = digits && c >= '0' && c <= '9';
    if (digits && plat::TryStrToInt64(Text, Value))
        return true;
    plat::dialogs().ShowMessage("'" + Text + "' is not a valid integer value");
    return false;
}

// NLU keys ------------------------------------------------------------------------

TSam5200NluForm::TSam5200NluForm(QWidget *AOwner, const char *Name, bool Chain)
    : TSam5200PartForm(AOwner, Name, 420, 360), FChain(Chain)
{
    // The panel calls back into this form: lstNLUClick shows the code of a key and edtPLUNumKeyUp
    // stores the code typed for it.
    const TNluPanel panel =
        NewNluPanel(ClientArea(), kNluPanelKeys, 4, this, [this] { lstNLUClick(); }, [this] { edtPLUNumKeyUp(); });
    lstNLU = panel.List;
    edtPLUNum = panel.Code;
    edtPLUName = panel.Name;
}

void TSam5200NluForm::FormActivate()
{
    // Not the base activation: the program's own table is not edited here.
    auto *model = Prg() ? dynamic_cast<tEcr *>(Prg()->Owner()) : nullptr;
    if (!model || !openEdited(FChain, "NLU"))
        return;
    const TSam5200Rom rom = Sam5200Rom(model->RomName());
    // The M records hold codes of up to 15 digits, the 5215 block's as well.
    edtPLUNum->setMaxLength(rom.M ? 15 : 4);
    // FPlu serves only to show the linked PLU beside the code, and stays null when the machine has
    // no such program.
    tEcrPrg *plu = model->FindPrg(rom.M ? "tEcrPrgSam5200MPLU" : "tEcrPrgSam5200PLU");
    FPlu = plu ? &plu->OpenPrgTable() : nullptr;
    // Taken before the clerk can type, since edtPLUNumKeyUp posts straight into the table.
    Snapshot();
    // Selecting row 0 would otherwise signal the list's handlers; the direct call below shows key
    // 1 once, even if row 0 was already current.
    const QSignalBlocker quiet(lstNLU);
    lstNLU->setCurrentRow(0);
    lstNLUClick();
}

// Key counts from 1. For key 7 the block layout reads column "NLU7" of the first row, the chain
// layout "PLU Code" of the row with key 7. An empty or absent block value reads as "0", while a
// missing chain row gives an empty text.
std::string TSam5200NluForm::storedCode(int Key)
{
    if (!FChain) {
        FEdited->First();
        const std::string text = FEdited->Eof() ? "" : FEdited->FieldByName("NLU" + std::to_string(Key)).AsString();
        return text.empty() ? "0" : text;
    }
    return FEdited->FindKey({Key}) ? FEdited->FieldByName("PLU Code").AsString() : "";
}

// List rows count from 0 and keys from 1, so row 0 shows key 1. Without a table or a selected row
// the entries stay as they are.
void TSam5200NluForm::lstNLUClick()
{
    if (!FEdited || lstNLU->currentRow() < 0)
        return;
    ui::setTextOf(edtPLUNum, storedCode(lstNLU->currentRow() + 1));
    ShowLinkedPlu(edtPLUNum, edtPLUName, FPlu);
}

void TSam5200NluForm::edtPLUNumKeyUp()
{
    const std::string text = ui::textOf(edtPLUNum);
    const int key = lstNLU->currentRow() + 1;
    std::int64_t code = 0;
    // wholeNumber comes last because it shows a message: an empty entry or a list without a
    // selection is passed over silently, and the stored code stays.
    if (!FEdited || text.empty() || key < 1 || !wholeNumber(text, code))
        return;
    db::Table &t = *FEdited;
    if (FChain) {
        EditNumberedRow(t, key);
        // A double holds whole numbers exactly up to 2^53, about 9.007 * 10^15, so a code of 15
        // digits is stored without rounding.
        t.FieldByName("PLU Code").SetAsFloat(double(code));
    } else {
        EditSingleRow(t);
        t.FieldByName("NLU" + std::to_string(key)).SetAsFloat(double(code));
    }
    t.Post();
    ShowLinkedPlu(edtPLUNum, edtPLUName, FPlu);
}

void TSam5200NluForm::btnOKClick(QObject *Sender)
{
    // An OK that does not close the form keeps the snapshot, so a later Cancel still goes back to
    // the codes held at opening.
    if (!OKCloses(Sender)) {
        TSam5200PartForm::btnOKClick(Sender);
        return;
    }
    DropSnapshot();
    TSam5200PartForm::btnOKClick(Sender);
    closeUnlessOwn(FEdited, tblToUse);
    closeUnlessOwn(FPlu, tblToUse);
}

void TSam5200NluForm::btnCancelClick()
{
    // Must run before the tables are closed below, since it writes the old rows through FEdited.
    Restore();
    TSam5200PartForm::btnCancelClick();
    closeUnlessOwn(FEdited, tblToUse);
    closeUnlessOwn(FPlu, tblToUse);
}

TFrmEcrPrgSam5200NLU::TFrmEcrPrgSam5200NLU(QWidget *AOwner)
    : TSam5200NluForm(AOwner, "FrmEcrPrgSam5200NLU", false)
{
}

TFrmEcrPrgSam5200NLU160::TFrmEcrPrgSam5200NLU160(QWidget *AOwner)
    : TSam5200NluForm(AOwner, "FrmEcrPrgSam5200NLU160", true)
{
}

// Date and time ------------------------------------------------------------------

TSam5200DateTimeForm::TSam5200DateTimeForm(QWidget *AOwner, const char *Name, bool Chain)
    : TSam5200PartForm(AOwner, Name, 460, 320), FChain(Chain)
{
    auto *layout = new QVBoxLayout(ClientArea());
    // Qt shows the doubled ampersand in a caption as a single one. Item 1, the system date and
    // time, is the preset here and also the default when the setting is read.
    rgSend = new ui::RadioGroup(ClientArea(), "rgSend", " Send Options ",
                                {"Use Modified Date && Time for Sends", "Use System Date && Time for Sends"});
    rgSend->setItemIndex(1);
    layout->addWidget(rgSend);
    const TDateTimePickers pickers = NewDateTimePickers(ClientArea(), layout);
    dtDate = pickers.Date;
    dtTime = pickers.Time;
    dtSysDate = pickers.SysDate;
    dtSysTime = pickers.SysTime;
    layout->addStretch(1);
}

void TSam5200DateTimeForm::FormActivate()
{
    const char *section = FChain ? "DateTime160" : "DateTime";
    FLoaded.clear();
    // The send option lives in the settings and not in the table, so it is shown even when
    // openEdited finds no table.
    rgSend->setItemIndex(int(OpenSettings(section)->ReadInteger("SendType", 1)));
    FLoaded.loaded(rgSend);
    // Read once, so that the date and time shown come from the same instant, even around midnight.
    const double now = plat::Now();
    dtSysDate->setDate(ui::toQDateTime(now).date());
    dtSysTime->setTime(ui::toQDateTime(now).time());
    if (!openEdited(FChain, "DateTime"))
        return;
    FEdited->First();
    const bool row = !FEdited->Eof();
    const double date = row ? FEdited->FieldByName("Date").AsDateTime() : 0;
    const double time = row ? FEdited->FieldByName("Time").AsDateTime() : 0;
    // A date or time of 0 (or none) shows today's, which OK stores.
    dtDate->setDate(ui::toQDateTime(date == 0 ? now : date).date());
    dtTime->setTime(ui::toQDateTime(time == 0 ? now : time).time());
    // Date and time are marked separately: a row with a date but a time of 0 keeps its stored date
    // while the time shown counts as not yet stored.
    if (date != 0)
        FLoaded.loaded(dtDate);
    else
        FLoaded.loadedUnstored({dtDate});
    if (time != 0)
        FLoaded.loaded(dtTime);
    else
        FLoaded.loadedUnstored({dtTime});
}

void TSam5200DateTimeForm::btnOKClick(QObject *Sender)
{
    // The section must be the one FormActivate reads, or the saved choice would not come back.
    // SendType is written on every OK, with or without a table.
    auto settings = OpenSettings(FChain ? "DateTime160" : "DateTime");
    settings->WriteInteger("SendType", rgSend->ItemIndex());
    settings->UpdateFile();
    if (FEdited)
        StoreModifiedDateTime(*FEdited, dtDate, dtTime, FLoaded);
    TSam5200PartForm::btnOKClick(Sender);
}

TFrmEcrPrgSam5200DateTime::TFrmEcrPrgSam5200DateTime(QWidget *AOwner)
    : TSam5200DateTimeForm(AOwner, "FrmEcrPrgSam5200DateTime", false)
{
}

TFrmEcrPrgSam5200DateTime160::TFrmEcrPrgSam5200DateTime160(QWidget *AOwner)
    : TSam5200DateTimeForm(AOwner, "FrmEcrPrgSam5200DateTime160", true)
{
}

// Tare weights -------------------------------------------------------------------

TSam5200TareForm::TSam5200TareForm(QWidget *AOwner, const char *Name, bool Chain)
    : TSam5200PartForm(AOwner, Name, 360, 280), FChain(Chain)
{
    auto *layout = new QVBoxLayout(ClientArea());
    QGridLayout *grid = group(ClientArea(), layout, "GroupBox1", " Tare Weights ");
    for (int n = 0; n < 5; ++n) {
        const std::string name = "edtTare" + std::to_string(n + 1);
        const std::string label = "Tare Weight " + std::to_string(n + 1);
        edtTare[n] = labelledEdit(grid, n, name.c_str(), label.c_str(), 5);
        edtTare[n]->setText("0");
        // The lambda copies n because it runs long after the loop has ended. The weight it gets is
        // discarded; leaving a box only checks it, and OK stores it.
        CheckWhereTyped(edtTare[n], FLoaded, [this, n] {
            double weight = 0;
            weightTyped(n, weight);
        });
    }
    layout->addStretch(1);
}

void TSam5200TareForm::FormActivate()
{
    FLoaded.clear();
    if (!openEdited(FChain, "Tare"))
        return;
    // In the chain layout each weight has its own row, so some may be stored and others not; in
    // the block layout all five share the first row. A weight without a row shows 0 and is marked
    // as unstored.
    for (int n = 1; n <= 5; ++n) {
        double weight = 0;
        bool stored = false;
        if (FChain) {
            if ((stored = FEdited->FindKey({n})))
                weight = FEdited->FieldByName("Tare Weight").AsFloat();
        } else {
            FEdited->First();
            if ((stored = !FEdited->Eof()))
                weight = FEdited->FieldByName("TareWt" + std::to_string(n)).AsFloat();
        }
        ui::setTextOf(edtTare[n - 1], plat::FloatToStr(weight));
        if (stored)
            FLoaded.loaded(edtTare[n - 1]);
        else
            FLoaded.loadedUnstored({edtTare[n - 1]});
    }
}

// Box counts from 0 and the columns from 1, so box 2 is checked against "TareWt3". The column's
// own check comes first, then the limit of 9999 thousandths, that is 9.999. Without a table only
// the limit applies.
bool TSam5200TareForm::weightTyped(int Box, double &Weight)
{
    const std::string column = FChain ? "Tare Weight" : "TareWt" + std::to_string(Box + 1);
    if (FEdited && !TypedEntryPasses(edtTare[Box], FEdited->FieldByName(column)))
        return false;
    return AmountEntryPasses(edtTare[Box], plat::Currency::FromUnits(9999, 3),
                             "'" + ui::textOf(edtTare[Box]) + "' is not a valid floating point value",
                             "Tare Weight can not be greater than 9.999", &Weight);
}

// Stops at the first box that fails, so the clerk gets one message at a time. Elements of
// untouched boxes are not set, and a caller may read only those whose box has changed.
bool TSam5200TareForm::weights(double (&Weights)[5])
{
    for (int n = 0; n < 5; ++n)
        if (FLoaded.changed(edtTare[n]) && !weightTyped(n, Weights[n]))
            return false;
    return true;
}

void TSam5200TareForm::btnOKClick(QObject *Sender)
{
    double w[5];
    // All changed boxes are checked before the base handling of OK and before any write, so a
    // refused weight leaves the table as it was.
    if (!weights(w))
        return;
    TSam5200PartForm::btnOKClick(Sender);
    if (!FEdited)
        return;
    db::Table &t = *FEdited;
    RunInTransaction(t.DatabaseName(), [&] {
        for (int n = 1; n <= 5; ++n) {
            // The same test as in weights(): it keeps the unset elements of w from being stored.
            const bool typed = FLoaded.changed(edtTare[n - 1]);
            if (FChain) {
                if (!typed)
                    continue;
                EditNumberedRow(t, n);
                t.FieldByName("Tare Weight").SetAsFloat(w[n - 1]);
                t.Post();
            } else {
                // The five block columns share one row, so it is put into edit on the first pass
                // and posted on the last. The chain branch posts a row for each changed weight.
                if (n == 1)
                    EditSingleRow(t);
                if (typed)
                    t.FieldByName("TareWt" + std::to_string(n)).SetAsFloat(w[n - 1]);
                if (n == 5)
                    t.Post();
            }
        }
    });
    if (OKCloses(Sender))
        closeUnlessOwn(FEdited, tblToUse);
}

void TSam5200TareForm::btnCancelClick()
{
    // Nothing needs restoring, since typed weights reach the table only through OK.
    TSam5200PartForm::btnCancelClick();
    closeUnlessOwn(FEdited, tblToUse);
}

TFrmEcrPrgSam5200Tare::TFrmEcrPrgSam5200Tare(QWidget *AOwner)
    : TSam5200TareForm(AOwner, "FrmEcrPrgSam5200Tare", false)
{
}

TFrmEcrPrgSam5200Tare160::TFrmEcrPrgSam5200Tare160(QWidget *AOwner)
    : TSam5200TareForm(AOwner, "FrmEcrPrgSam5200Tare160", true)
{
}

// Miscellaneous ------------------------------------------------------------------

TSam5200MiscForm::TSam5200MiscForm(QWidget *AOwner, const char *Name, bool Chain)
    : TSam5200PartForm(AOwner, Name, 360, 220), FChain(Chain)
{
    auto *layout = new QVBoxLayout(ClientArea());
    auto *panel = new QWidget(ClientArea());
    panel->setObjectName("Panel1");
    auto *grid = new QGridLayout(panel);
    layout->addWidget(panel);
    // Each as long as the greatest value its check takes: 999999.99, 99999.
    edtDrawerLimit = labelledEdit(grid, 0, "edtDrawerLimit", "Drawer Limit", Chain ? 9 : 0);
    edtMachineNumber = labelledEdit(grid, 1, "edtMachineNumber", "Machine Number", Chain ? 5 : 0);
    edtCheckChange = labelledEdit(grid, 2, "edtCheckChange", "Check Change", Chain ? 9 : 0);
    layout->addStretch(1);
    // boxes() reads the three members, so this loop must come after they are assigned.
    for (int i = 0; i < 3; ++i)
        CheckWhereTyped(boxes()[i], FLoaded, [this, i] { boxTyped(i); });
}

// The order here is shared by column() and by the limits in boxTyped: 0 drawer limit, 1 machine
// number, 2 check change. Change all three together.
std::array<QLineEdit *, 3> TSam5200MiscForm::boxes() const
{
    return {edtDrawerLimit, edtMachineNumber, edtCheckChange};
}

const char *TSam5200MiscForm::column(int Box) const
{
    static const char *const block[] = {"DrawerLimit", "MachineNumber", "CheckChange"};
    static const char *const chain[] = {"Drawer Limit", "Machine Number", "Check Change"};
    return (FChain ? chain : block)[Box];
}

// Unlike the tare weights, these values sit in a single row in both layouts; only the column names
// differ. A missing row or a null field shows an empty box.
void TSam5200MiscForm::FormActivate()
{
    if (!openEdited(FChain, "Misc"))
        return;
    FEdited->First();
    for (int i = 0; i < 3; ++i) {
        db::Field &f = FEdited->FieldByName(column(i));
        // Money shows as a plain number, as it is typed.
        ui::setTextOf(boxes()[i], FEdited->Eof() || f.IsNull() ? "" : plat::FloatToStr(f.AsFloat()));
    }
    FLoaded.clear();
    if (!FEdited->Eof())
        FLoaded.loaded({edtDrawerLimit, edtMachineNumber, edtCheckChange});
    else
        FLoaded.loadedUnstored({edtDrawerLimit, edtMachineNumber, edtCheckChange});
}

// An empty text passes the limit check, because OK stores it as null. The limits are given in
// units and decimals: 99999999 with 2 decimals is 999999.99.
bool TSam5200MiscForm::boxTyped(int Box)
{
    static const struct {
        plat::Currency Limit;
        const char *Message;
    } limits[] = {
        {plat::Currency::FromUnits(99999999, 2), "The drawer limit can not exceed $999,999.99"},
        {plat::Currency::FromUnits(99999, 0), "The machine number can not exceed 99999"},
        {plat::Currency::FromUnits(99999999, 2), "The check change can not exceed $999,999.99"},
    };
    QLineEdit *box = boxes()[Box];
    if (FEdited && !TypedEntryPasses(box, FEdited->FieldByName(column(Box))))
        return false;
    const std::string text = ui::textOf(box);
    return text.empty() ||
           AmountEntryPasses(box, limits[Box].Limit, "'" + text + "' is not a valid floating point value",
                             limits[Box].Message);
}

void TSam5200MiscForm::btnOKClick(QObject *Sender)
{
    // Every changed box must pass before the row is put into edit, so a refusal never leaves a
    // half-written row.
    for (int i = 0; i < 3; ++i)
        if (FLoaded.changed(boxes()[i]) && !boxTyped(i))
            return;
    if (FEdited) {
        EditSingleRow(*FEdited);
        for (int i = 0; i < 3; ++i) {
            QLineEdit *box = boxes()[i];
            if (!FLoaded.changed(box))
                continue;
            db::Field &f = FEdited->FieldByName(column(i));
            const std::string text = ui::textOf(box);
            // An emptied box clears the field to null instead of storing 0, and FormActivate shows
            // it empty again.
            if (text.empty())
                f.Clear();
            else
                f.SetAsFloat(plat::StrToFloat(text));
        }
        FEdited->Post();
    }
    TSam5200PartForm::btnOKClick(Sender);
}

TFrmEcrPrgSam5200Misc::TFrmEcrPrgSam5200Misc(QWidget *AOwner)
    : TSam5200MiscForm(AOwner, "FrmEcrPrgSam5200Misc", false)
{
}

TFrmEcrPrgSam5200Misc160::TFrmEcrPrgSam5200Misc160(QWidget *AOwner)
    : TSam5200MiscForm(AOwner, "FrmEcrPrgSam5200Misc160", true)
{
}
