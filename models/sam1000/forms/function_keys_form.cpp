/*
 * Lists the function keys of a catalogue and opens the detail form of the one chosen. The list
 * form owns a module holding one key component per catalogue entry. Choosing a title hands the
 * list form to the module and triggers the key's maintain event, which comes back to the module to
 * find or create the key's table row and run the detail form on it. One flag, fixed at
 * construction, selects the catalogue, the details and the default descriptors alike.
 */
#include "models/sam1000/forms/function_keys_form.h"

#include <QPointer>

#include "framework/forms/form_classes.h"
#include "framework/forms/key_list.h"
#include "framework/table_staging.h"
#include "keyboard/function_key.h"
#include "models/sam1000/forms/key_forms.h"
#include "models/sam1000/programs/function_keys.h"
#include "platform/core/dialogs.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

TdmEcrPrgSam1000FunctionKeys::TdmEcrPrgSam1000FunctionKeys(bool V324) : FV324(V324)
{
    for (const sam1000::TFunctionKeyEntry &entry : sam1000::FunctionKeyCatalogue(V324)) {
        FKeys.emplace_back(CreateComponent<TFunctionKey>(nullptr));
        TFunctionKey &key = *FKeys.back();
        key.Title = entry.Title;
        key.KeyNumber = entry.KeyNumber;
        // A key not marked as maintained gets no handler. Capturing this is sound because the
        // module owns the keys, so they cannot outlive it.
        if (entry.Maintained)
            key.OnMaintain = [this](TObject *Sender) { FunctionKey1Maintain(Sender); };
    }
}

// Defined here because the header only forward-declares TFunctionKey, and destroying the
// unique_ptrs needs the complete type.
TdmEcrPrgSam1000FunctionKeys::~TdmEcrPrgSam1000FunctionKeys() = default;

void TdmEcrPrgSam1000FunctionKeys::FunctionKey1Maintain(TObject *Sender)
{
    auto *key = dynamic_cast<TFunctionKey *>(Sender);
    if (!key || !KeyForm || !KeyForm->tblToUse || !KeyForm->dtsToUse)
        return;
    // Components count keys from 0 and the table from 1, so KeyNumber 4 is row 5.
    const int tableKey = key->KeyNumber + 1;
    const sam1000::TFunctionKeyDetail detail = sam1000::FunctionKeyDetail(tableKey, FV324);
    if (!detail.Form) {
        plat::dialogs().ShowMessage(detail.Message);
        return;
    }
    db::Table &table = *KeyForm->tblToUse;
    table.CheckBrowseMode();
    if (!table.FindKey({tableKey})) {
        // A program received short of this key: its row is made first, never
        // another key's edited. The register numbers the keys by their place,
        // so every key before it that has no row gets its default one too.
        RunInTransaction(table.DatabaseName(), [&] {
            // With rows 1 and 2 present and key 5 chosen, this adds 3, 4 and 5. Existing rows are
            // skipped and keep their contents.
            for (int key = 1; key <= tableKey; ++key) {
                if (table.FindKey({key}))
                    continue;
                table.Append();
                table.FieldByName("Key Number").SetAsInteger(key);
                table.FieldByName("Descriptor").SetAsString(sam1000::FunctionKeyDescriptors(FV324)[std::size_t(key)]);
                table.FieldByName("Halo").SetAsFloat(0);
                table.Post();
            }
        });
        // The loop moved the cursor, and the detail form works on the current row, so the chosen
        // key is located again.
        table.FindKey({tableKey});
    }
    const TPrgFormClass *make = FindPrgFormClass(detail.Form);
    if (!make) {
        plat::dialogs().ShowMessage("Unsupported Option");
        return;
    }
    // The pointer becomes null if the form is destroyed while it is open, which makes the delete
    // below harmless.
    QPointer<TFrmEcrPrgMnt> form = (*make)(KeyForm);
    form->CreateForPrg(KeyForm->Prg(), table, *KeyForm->dtsToUse);
    form->setCaption(key->Title);
    if (auto *keyForm = qobject_cast<TfrmEcrPrgSam1000FnctKeyDtl1 *>(form.data()))
        keyForm->setKey(tableKey);
    form->ShowModal();
    delete form.data();
    // A form closed without OK (its close box) keeps no half-saved key.
    if (table.State() == db::dsEdit || table.State() == db::dsInsert)
        table.Cancel();
}

TfrmEcrPrgSam1000FunctionKeys::TfrmEcrPrgSam1000FunctionKeys(QWidget *AOwner)
    : TfrmEcrPrgSam1000FunctionKeys(AOwner, "frmEcrPrgSam1000FunctionKeys", false)
{
}

TfrmEcrPrgSam1000FunctionKeys::TfrmEcrPrgSam1000FunctionKeys(QWidget *AOwner, const char *Name, bool V324)
    : TFrmEcrPrgMntCtrl(AOwner, Name, 360, 420), FModule(std::make_unique<TdmEcrPrgSam1000FunctionKeys>(V324))
{
    setCaption("Function Keys");
    std::vector<std::string> titles;
    for (const auto &key : FModule->Keys())
        titles.push_back(key->Title);
    const TKeyListControls list = NewKeyList(*this, titles, [this] { btnMaintainClick(); });
    lbxFctnKeys = list.List;
    btnMaintain = list.Maintain;
}

TfrmEcrPrgSam1000FunctionKeys::~TfrmEcrPrgSam1000FunctionKeys() = default;

void TfrmEcrPrgSam1000FunctionKeys::btnMaintainClick()
{
    // Titles were added in the order of Keys(), so the chosen position is also the index there; a
    // negative one means no choice.
    const int key = ChosenKey(*this, *lbxFctnKeys);
    if (key < 0)
        return;
    // Must be set before DoMaintain, since the handler returns silently without a form.
    FModule->KeyForm = this;
    FModule->Keys()[std::size_t(key)]->DoMaintain();
}

TfrmEcrPrgSam1000FunctionKeys324::TfrmEcrPrgSam1000FunctionKeys324(QWidget *AOwner)
    : TfrmEcrPrgSam1000FunctionKeys(AOwner, "frmEcrPrgSam1000FunctionKeys324", true)
{
}
