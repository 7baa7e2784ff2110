/*
 * Lists the register's function keys, opens the form that edits a chosen key and edits the two
 * function look-ups. The data module turns catalogue rows into key components it owns. The list
 * form shows their titles, and Maintain runs the chosen key's OnMaintain, which leads back to the
 * module, where the key's pattern selects the form. The look-up form borrows the same key pointers
 * and keeps its choices as codes in the table's last row.
 */
#include "models/sam650/forms/function_keys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <string>
#include <utility>

#include "framework/forms/form_classes.h"
#include "framework/forms/key_list.h"
#include "framework/forms/sorted_names.h"
#include "keyboard/function_key.h"
#include "models/sam650/forms/key_patterns.h"
#include "models/sam650/programs/function_keys.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_source.h"
#include "platform/ui/events.h"

namespace {

// A look-up entry is the key number plus this.
constexpr int kKeyCodeBase = 92;
const char *const lookupNames[] = {"cbxOne", "cbxTwo", "cbxThree", "cbxFour", "cbxFive", "cbxSix", "cbxSeven", "cbxEight"};

// Both numbers count from 1, so look-up 2 and key 5 give "FL 2 Key 5"; callers looping from 0 add
// 1 first.
std::string lookupField(int Lookup, int Key)
{
    return "FL " + std::to_string(Lookup) + " Key " + std::to_string(Key);
}

} // namespace

TdmEcrPrgSam650FuncKey::TdmEcrPrgSam650FuncKey(std::span<const sam650::TFunctionKeyRow> Keys,
                                               TKeyPatternOf PatternOf)
    : FPatternOf(PatternOf)
{
    for (const sam650::TFunctionKeyRow &row : Keys) {
        // The component is made without an owner, and the unique_ptr in FKeys is what deletes it.
        FKeys.emplace_back(CreateComponent<TFunctionKey>(nullptr));
        TFunctionKey &key = *FKeys.back();
        key.Title = row.Title;
        key.KeyNumber = row.KeyNumber;
        key.Pattern = row.Pattern;
        // The handler holds a pointer to this module, so the module has to live as long as its
        // keys can be maintained.
        if (row.KeyNumber != 0)
            key.OnMaintain = [this](TObject *Sender) { FunctionKey1Maintain(Sender); };
    }
}

// Defined here because the header only declares TFunctionKey, and deleting the keys needs the
// complete type.
TdmEcrPrgSam650FuncKey::~TdmEcrPrgSam650FuncKey() = default;

void TdmEcrPrgSam650FuncKey::FunctionKey1Maintain(TObject *Sender)
{
    auto *key = dynamic_cast<TFunctionKey *>(Sender);
    if (!key || !KeyForm)
        return;
    // The look-up gives null for a pattern number it has no entry for, so the result is tested
    // before FormClass is read.
    const TKeyPattern *pattern = FPatternOf(key->Pattern);
    MaintainKeyRow(*KeyForm, pattern ? pattern->FormClass : "", KeyForm->Prg(), key->KeyNumber, key->Title);
}

TfrmEcrPrgSam650FuncKey::TfrmEcrPrgSam650FuncKey(QWidget *AOwner)
    : TfrmEcrPrgSam650FuncKey(AOwner, "frmEcrPrgSam650FuncKey",
                              std::make_unique<TdmEcrPrgSam650FuncKey>(
                                  sam650::FunctionKeys(), [](int Pattern) { return Sam650KeyPattern(Pattern, true); }))
{
}

TfrmEcrPrgSam650FuncKey::TfrmEcrPrgSam650FuncKey(QWidget *AOwner, const char *Name,
                                                 std::unique_ptr<TdmEcrPrgSam650FuncKey> Module)
    : TFrmEcrPrgMntCtrl(AOwner, Name, 460, 420), FModule(std::move(Module))
{
    setCaption("Function Key");
    std::vector<std::string> titles;
    // Reads the keys through FModule, because the Module parameter is empty after the move. The
    // titles go in catalogue order, which is the order a key index refers to.
    for (const auto &key : FModule->Keys())
        titles.push_back(key->Title);
    Button1 = ui::newButton(ClientArea(), "Button1", "Function Key Look Up 1");
    Button2 = ui::newButton(ClientArea(), "Button2", "Function Key Look Up 2");
    const TKeyListControls list = NewKeyList(*this, titles, [this] { btnMaintainClick(); }, {Button1, Button2});
    lbxFctnKeys = list.List;
    btnMaintain = list.Maintain;
    ui::onClick(Button1, [this] { LookupClick(1); });
    ui::onClick(Button2, [this] { LookupClick(2); });
}

TfrmEcrPrgSam650FuncKey::~TfrmEcrPrgSam650FuncKey() = default;

// A list line is not used as a catalogue index directly; NameIndexOf translates it first.
TFunctionKey *TfrmEcrPrgSam650FuncKey::keyOf(int Row) const
{
    return FModule->Keys()[std::size_t(NameIndexOf(*lbxFctnKeys, Row))].get();
}

void TfrmEcrPrgSam650FuncKey::btnMaintainClick()
{
    const int key = ChosenKey(*this, *lbxFctnKeys);
    if (key < 0)
        return;
    // Must be set before DoMaintain: the handler returns without opening a form while KeyForm is
    // null.
    FModule->KeyForm = this;
    FModule->Keys()[std::size_t(key)]->DoMaintain();
}

// Runs the look-up form modally on this form's own program, table and data source, and does
// nothing while the table or the source is missing.
void TfrmEcrPrgSam650FuncKey::LookupClick(int LookupNumber)
{
    if (!tblToUse || !dtsToUse)
        return;
    // The new form is a child of this one. Should it be destroyed while it is shown, the QPointer
    // turns null and the delete below does nothing.
    QPointer<TfrmEcrPrgSam650FuncLookup> form = new TfrmEcrPrgSam650FuncLookup(this);
    // Collected line by line, so the look-up's boxes show the keys in the same order as the list.
    // The pointers stay owned by FModule, which outlasts the modal form.
    std::vector<TFunctionKey *> keys;
    for (int row = 0; row < lbxFctnKeys->count(); ++row)
        keys.push_back(keyOf(row));
    // Keys and look-up number are set before the form is shown, because FormShow needs both to
    // find the stored choices.
    form->SetKeys(keys);
    form->LookupNumber = LookupNumber;
    form->CreateForPrg(Prg(), *tblToUse, *dtsToUse);
    form->ShowModal();
    delete form.data();
}

// Differs from the base list in its catalogue and in asking for the newer pattern forms, by
// passing false to Sam650KeyPattern.
TfrmEcrPrgSam650FuncKey33::TfrmEcrPrgSam650FuncKey33(QWidget *AOwner)
    : TfrmEcrPrgSam650FuncKey(AOwner, "frmEcrPrgSam650FuncKey33",
                              std::make_unique<TdmEcrPrgSam650FuncKey>(
                                  sam650::FunctionKeys33(), [](int Pattern) { return Sam650KeyPattern(Pattern, false); }))
{
}

TfrmEcrPrgSam650FuncLookup::TfrmEcrPrgSam650FuncLookup(QWidget *AOwner)
    : TFrmEcrPrgMntCtrl(AOwner, "frmEcrPrgSam650FuncLookup", 360, 320)
{
    setCaption("Function Key Lookup");
    btnExport->hide();
    btnImport->hide();
    auto *grid = new QGridLayout(ClientArea());
    for (int n = 0; n < 8; ++n) {
        cbx[n] = ui::newComboBox(ClientArea(), lookupNames[n], {});
        const std::string label = "Key " + std::to_string(n + 1);
        grid->addWidget(ui::newLabel(ClientArea(), ("lblKey" + std::to_string(n + 1)).c_str(), label, cbx[n]), n, 0);
        grid->addWidget(cbx[n], n, 1);
    }
}

// The boxes are filled in the order of FKeys, so an index chosen in a box is also the index of its
// key; FormShow and btnOKClick rely on that.
void TfrmEcrPrgSam650FuncLookup::SetKeys(const std::vector<TFunctionKey *> &Keys)
{
    FKeys = Keys;
    for (QComboBox *box : cbx) {
        box->clear();
        for (const TFunctionKey *key : FKeys)
            box->addItem(QString::fromStdString(key->Title));
    }
}

void TfrmEcrPrgSam650FuncLookup::FormShow()
{
    TFrmEcrPrgMntCtrl::FormShow();
    if (!tblToUse)
        return;
    if (!tblToUse->Active())
        tblToUse->Open();
    // Any edit under way is dealt with before the cursor leaves its row for the last one.
    tblToUse->CheckBrowseMode();
    tblToUse->Last();
    for (int n = 0; n < 8; ++n) {
        const std::int32_t code = tblToUse->FieldByName(lookupField(LookupNumber, n + 1)).AsInteger();
        int found = -1;
        // A stored code of 95 selects the key with number 3, since 3 + 92 = 95. The search ends at
        // the first match, so of two keys with equal numbers the earlier is shown.
        for (std::size_t i = 0; i < FKeys.size() && found < 0; ++i)
            if (FKeys[i]->KeyNumber + kKeyCodeBase == code)
                found = int(i);
        cbx[n]->setCurrentIndex(found);
    }
}

void TfrmEcrPrgSam650FuncLookup::btnOKClick(QObject *Sender)
{
    if (tblToUse && tblToUse->Active()) {
        db::Table &t = *tblToUse;
        t.CheckBrowseMode();
        // The cursor is put on the last row again, because it may have moved since the form was
        // shown.
        t.Last();
        t.Edit();
        // A box at -1 is skipped, so a stored code that matches no listed key survives an OK.
        // Nothing is posted here; the edit is still open when the base handler takes over.
        for (int n = 0; n < 8; ++n)
            if (const int chosen = cbx[n]->currentIndex(); chosen >= 0)
                t.FieldByName(lookupField(LookupNumber, n + 1)).SetAsInteger(FKeys[std::size_t(chosen)]->KeyNumber + kKeyCodeBase);
    }
    TFrmEcrPrgMntCtrl::btnOKClick(Sender);
}
