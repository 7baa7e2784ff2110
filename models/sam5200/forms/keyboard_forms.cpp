#include "models/sam5200/forms/keyboard_forms.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/table_staging.h"
#include "keyboard/button_props.h"
#include "keyboard/forms/pep.h"
#include "keyboard/function_key.h"
#include "keyboard/key_catalogue.h"
#include "keyboard/key_records.h"
#include "keyboard/string_list.h"
#include "models/sam5200/forms/rom_label.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/radio_group.h"

namespace {

constexpr int kNluKeys = 117;
constexpr int kFirstNumeral = 120;
constexpr int kDecimalPoint = 131;
constexpr int kLastCode = 215;

// The titles of codes 120 to 215, in code order.
const char *const kFixedKeys[] = {
    "Numeric 1",     "Numeric 2",     "Numeric 3",     "Numeric 4",     "Numeric 5",     "Numeric 6",
    "Numeric 7",     "Numeric 8",     "Numeric 9",     "Numeric 0",     "Numeric 00",    "DECIMAL",
    "#/NS",          "%1",            "%2",            "%3",            "%4",            "%5",
    "XTIME",         "ADD CHECK",     "CANCEL",        "CASH",          "CHARGE 1",      "CHARGE 2",
    "CHARGE 3",      "CHARGE 4",      "CHARGE 5",      "CHARGE 6",      "CHARGE 7",      "CHARGE 8",
    "CHECK CASHING", "CHECK ENDORSE", "CHECK",         "CHECK #",       "CLEAR",         "CLERK",
    "CURR. CONV.1",  "CURR. CONV.2",  "CURR. CONV.3",  "CURR. CONV.4",  "DRIVE THRU",    "EAT-IN",
    "ERROR CORR",    "F/S SHIFT",     "F/S SUB",       "F/S TEND",      "GUEST #",       "PLU",
    "MACRO 1",       "MACRO 2",       "MACRO 3",       "MACRO 4",       "MACRO 5",       "MACRO 6",
    "MACRO 7",       "MACRO 8",       "MACRO 9",       "MACRO 10",      "MDSE RETURN",   "MODIFIER 1",
    "MODIFIER 2",    "MODIFIER 3",    "MODIFIER 4",    "MODIFIER 5",    "P/BAL",         "PAID OUT 1",
    "PAID OUT 2",    "PAID OUT 3",    "RECT FEED",     "PRINT CHECK",   "PROMO",         "REC ON ACCT 1",
    "REC ON ACCT 2", "REC ON ACCT 3", "SBTL",          "SCALE",         "SERVICE",       "TABLE #",
    "TARE",          "TAKE OUT",      "TAX EXEMPT",    "TAX SHIFT 1",   "TAX SHIFT 2",   "TAX SHIFT 3",
    "TAX SHIFT 4",   "TIP",           "VOID",          "WASTE",         "VALIDATION",    "RCPT ON/OFF",
    "DETAIL FEED",   "INACTIVE",      "NON ADD",       "FINALIZE",      "PAYMENT",       "PAY TEND",
};
static_assert(std::size(kFixedKeys) == kLastCode - kFirstNumeral + 1);

// The keyboards: 60 keys (5215), 160 keys (5200) and 90 keys (5240), on
// Letter and Legal paper.
const TKeyboardSheets kSixty = {false, 10, 6, 0, 0, 0.5, 0.5, 0.25, 0.25, 0.25, false};
const TKeyboardSheets kGrid160Letter = {true, 8, 10, 8, 10, 1.71, 1.4, 0.08, 0.09, 0.7, true};
const TKeyboardSheets kGrid160Legal = {false, 16, 10, 0, 0, 1.71, 1.4, 0.08, 0.09, 0.7, true};
const TKeyboardSheets kGrid90Letter = {true, 8, 6, 7, 6, 0.5, 0.5, 0.18, 0.18, 0.18, false};
const TKeyboardSheets kGrid90Legal = {false, 15, 6, 0, 0, 0.5, 0.5, 0.18, 0.18, 0.18, false};

std::string codeText(double Code)
{
    return std::to_string(static_cast<long long>(Code));
}

// Every position needs a row of its own, numbered as the position.
void addMissingRows(db::Table &Table, int Count)
{
    for (int p = 1; p <= Count; ++p) {
        if (Table.FindKey({p}))
            continue;
        Table.Append();
        Table.FieldByName("Number").SetAsInteger(p);
        Table.Post();
    }
}

} // namespace

struct TSam5200KeyboardForm::TPosition {
    std::unique_ptr<TButtonProps> Key;
    int StoredCode;
    bool Matched;
};

TSam5200KeyboardForm::TSam5200KeyboardForm(QWidget *AOwner, const char *Name, bool SixtyKeys)
    : TFrmEcrPrgMntCtrl(AOwner, Name, 460, 300), MyKey(CreateComponent<TFunctionKey>(nullptr)),
      FSixtyKeys(SixtyKeys)
{
    setCaption("Keyboard");
    auto *layout = new QVBoxLayout(ClientArea());
    rgSize = new ui::RadioGroup(ClientArea(), "rgSize", "Size of Paper",
                                {"2 - 8 1/2 x 11 Sheets  ( Letter )", "1 - 8 1/2 x 14 Sheet  ( Legal )"});
    rgSize->setItemIndex(0);
    layout->addWidget(rgSize);
    Panel1 = new QWidget(ClientArea());
    Panel1->setObjectName("Panel1");
    auto *panel = new QVBoxLayout(Panel1);
    Button1 = ui::newButton(Panel1, "Button1", "Keyboard");
    Label1 = ui::newLabel(Panel1, "Label1",
                          "NOTE:  To send and save the keyboard from the register, the Date/Time Miscellaneous "
                          "program needs to be sent/saved");
    Label1->setWordWrap(true);
    panel->addWidget(Button1, 0, Qt::AlignLeft);
    panel->addWidget(Label1);
    layout->addWidget(Panel1);
    layout->addStretch(1);
    PEP1 = NewFormEditor(this, RunEditor);
    MyKey->Title = "No Function";
    MyKey->KeyNumber = 1;
    MyKey->Pattern = 0;
    ui::onClick(Button1, [this] { Button1Click(); });
}

TSam5200KeyboardForm::~TSam5200KeyboardForm() = default;

void TSam5200KeyboardForm::FormActivate()
{
    // The keyboard table itself is not put into edit state.
    Button1->setEnabled(false);
    auto *model = Prg() ? dynamic_cast<tEcr *>(Prg()->Owner()) : nullptr;
    if (!model || !tblToUse)
        return;
    const TSam5200Rom rom = Sam5200Rom(model->RomName());
    const char *plu = rom.M ? "tEcrPrgSam5200MPLU" : "tEcrPrgSam5200PLU";
    const char *keys = rom.M ? "tEcrPrgSam5200MFunctionKeys" : "tEcrPrgSam5200FunctionKeys";
    const char *codes = nullptr;
    if (FSixtyKeys)
        codes = rom.M && rom.Line == 5215 ? "tEcrPrgSam5200MTimeDateMisc" : "tEcrPrgSam5200TimeDateMisc";
    else if (!rom.M)
        codes = rom.Line == 5200 ? "tEcrPrgSam5200NLU160" : "tEcrPrgSam5200NLU90";
    else
        codes = rom.At(3) == '4' ? "tEcrPrgSam5200MNLU90" : "tEcrPrgSam5200MNLU160";
    tEcrPrg *pluPrg = model->FindPrg(plu);
    tEcrPrg *keysPrg = model->FindPrg(keys);
    tEcrPrg *codesPrg = model->FindPrg(codes);
    if (!pluPrg || !keysPrg || !codesPrg)
        return;
    FPlu = &pluPrg->OpenPrgTable();
    FKeys = &keysPrg->OpenPrgTable();
    FCodes = &codesPrg->OpenPrgTable();
    Button1->setEnabled(true);
}

void TSam5200KeyboardForm::buildCatalogue()
{
    FCatalogue.clear();
    AddKeySeries(FCatalogue, {"NLU ", kNluKeys, 1, 1, 0});
    if (FSixtyKeys) {
        AddCatalogueKey(FCatalogue, "Blank", 0);
        AddCatalogueKey(FCatalogue, "Blank", 0);
    }
    for (int code = kFirstNumeral; code <= kLastCode; ++code)
        AddCatalogueKey(FCatalogue, kFixedKeys[code - kFirstNumeral], code);
}

// The catalogue position of a code (MyKey is position 0); -1 for a code no entry has.
int TSam5200KeyboardForm::catalogueIndex(int Code) const
{
    if (Code >= 0 && Code <= kNluKeys)
        return Code;
    if (FSixtyKeys)
        return Code <= kLastCode ? Code : -1;
    return Code >= kFirstNumeral && Code <= kLastCode ? Code - 2 : -1;
}

int TSam5200KeyboardForm::codeOf(int Index) const
{
    return FSixtyKeys || Index <= kNluKeys ? Index : Index + 2;
}

std::string TSam5200KeyboardForm::titleOf(int Code, const std::string &Stored)
{
    if (Code == 0)
        return "Unused";
    if (Code >= kFirstNumeral && Code <= kFirstNumeral + 8)
        return std::to_string(Code - kFirstNumeral + 1);
    if (Code == kFirstNumeral + 9)
        return "0";
    if (Code == kFirstNumeral + 10)
        return "00";
    if (Code == kDecimalPoint)
        return ".";
    const int nluKeys = FSixtyKeys ? kNluKeys : kNluKeys + 2;
    if (Code >= 1 && Code <= nluKeys) {
        double plu = 0;
        if (FSixtyKeys) {
            plu = FCodes->FieldByName("NLU" + std::to_string(Code)).AsFloat();
        } else {
            if (!FCodes->FindKey({Code}))
                return "NLU " + std::to_string(Code);
            plu = FCodes->FieldByName("PLU Code").AsFloat();
        }
        if (!FPlu->FindKey({plu}))
            return "";
        if (!FSixtyKeys && !Stored.empty())
            return Stored;
        const std::string description = FPlu->FieldByName("Description").AsString();
        return !description.empty() ? description : "PLU " + codeText(plu);
    }
    if (!FSixtyKeys && !Stored.empty())
        return Stored;
    // A code no function key has (the "Blank" entries, codes out of range)
    // takes no other key's description.
    if (Code > kDecimalPoint && FKeys->FindKey({Code - kDecimalPoint}))
        return FKeys->FieldByName("Description").AsString();
    return FSixtyKeys && (Code == kNluKeys + 1 || Code == kNluKeys + 2) ? "Blank" : "Unused";
}

void TSam5200KeyboardForm::Button1Click()
{
    if (!tblToUse || !FPlu || !FKeys || !FCodes)
        return;
    db::Table &table = *tblToUse;
    auto *model = dynamic_cast<tEcr *>(Prg()->Owner());
    const TSam5200Rom rom = Sam5200Rom(model ? model->RomName() : "");
    const int count = FSixtyKeys ? 60 : rom.Line == 5200 ? 160 : 90;
    const bool letter = rgSize->ItemIndex() == 0;
    const TKeyboardSheets &sheets = FSixtyKeys     ? kSixty
                                    : count == 160 ? (letter ? kGrid160Letter : kGrid160Legal)
                                                   : (letter ? kGrid90Letter : kGrid90Legal);
    for (db::Table *t : {&table, FCodes})
        t->CheckBrowseMode();
    RunInTransaction(table.DatabaseName(), [&] { addMissingRows(table, count); });

    buildCatalogue();
    TStringList catalogue;
    catalogue.AddObject(MyKey->Title, MyKey.get());
    for (const auto &key : FCatalogue)
        catalogue.AddObject(key->Title, key.get());

    std::vector<TPosition> positions;
    TStringList keys;
    FCodes->First();
    table.First();
    for (int p = 1; p <= count && !table.Eof(); ++p, table.Next()) {
        const int code = FSixtyKeys ? FCodes->FieldByName("PGMKey" + std::to_string(p)).AsInteger()
                                    : table.FieldByName("Data").AsInteger();
        const int index = catalogueIndex(code);
        std::unique_ptr<TButtonProps> key = KeyFromRow(table, index, "");
        key->Title = titleOf(code, key->Title);
        keys.AddObject("Button", key.get());
        positions.push_back({std::move(key), code, index >= 0});
    }

    RunEditor(sheets, catalogue, keys);

    RunInTransaction(table.DatabaseName(), [&] {
        table.First();
        FCodes->First();
        for (std::size_t p = 0; p < positions.size(); ++p) {
            const TPosition &position = positions[p];
            const TButtonProps &key = *position.Key;
            int code = 0;
            if (key.FuncIndex >= 0 && key.FuncIndex <= int(FCatalogue.size()))
                code = codeOf(key.FuncIndex);
            else if (key.BtnType >= 0 && !position.Matched)
                code = position.StoredCode;  // kept until the user gives the key a function
            table.Edit();
            table.FieldByName(FSixtyKeys ? "Key Code" : "Data").SetAsInteger(code);
            KeyToRow(table, key, true);
            if (FSixtyKeys) {
                FCodes->Edit();
                FCodes->FieldByName("PGMKey" + std::to_string(p + 1)).SetAsInteger(code);
                FCodes->Post();
            }
            table.Post();
            table.Next();
        }
    });
    table.First();
}

void TSam5200KeyboardForm::closeTables()
{
    for (db::Table *t : {FPlu, FKeys, FCodes})
        if (t && t != tblToUse)
            t->Close();
    FPlu = FKeys = FCodes = nullptr;
}

void TSam5200KeyboardForm::btnOKClick(QObject *)
{
    closeTables();
    setModalResult(plat::mrOk);
    Close();
}

void TSam5200KeyboardForm::btnCancelClick()
{
    closeTables();
    Close();
}

TfrmEcrPrgSam5200Keyboard::TfrmEcrPrgSam5200Keyboard(QWidget *AOwner)
    : TSam5200KeyboardForm(AOwner, "frmEcrPrgSam5200Keyboard", true)
{
}

TfrmEcrPrgSam5200Keyboard160::TfrmEcrPrgSam5200Keyboard160(QWidget *AOwner)
    : TSam5200KeyboardForm(AOwner, "frmEcrPrgSam5200Keyboard160", false)
{
}
