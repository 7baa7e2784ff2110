/*
 * Builds one key component per catalogue entry and opens the option form of the key chosen in a
 * list. A click on Maintain goes from the list row through FListed to the key's DoMaintain, whose
 * handler looks up the form class and hands over to MaintainKeyRow. The list form and its module
 * share KeyForm, which has to be set before a key is dispatched.
 */
#include "models/sam6500/forms/function_key_list.h"

#include <string>

#include "framework/forms/form_classes.h"
#include "framework/forms/key_list.h"
#include "keyboard/function_key.h"
#include "models/sam6500/programs/function_keys.h"

namespace {

// The keys whose form reads the firmware version from the program's model.
bool needsProgram(int KeyNumber)
{
    // Without the program object, romOptions() in the option form is false and its later-firmware
    // options stay hidden.
    return KeyNumber == 37 || KeyNumber == 60;
}

} // namespace

TdmEcrPrgSam6500FnctKys::TdmEcrPrgSam6500FnctKys(bool VII) : FVII(VII)
{
    for (const sam6500::TFunctionKeyEntry &entry : sam6500::FunctionKeyCatalogue()) {
        // The keys are held by pointer, so those in FListed stay valid however the vector grows.
        FKeys.emplace_back(CreateComponent<TFunctionKey>(nullptr));
        TFunctionKey &key = *FKeys.back();
        key.Title = entry.Title;
        key.KeyNumber = entry.KeyNumber;
        // Entries with another tag get no handler but keep their place, so FKeys matches the
        // catalogue index for index.
        if (entry.Tag == 0)
            key.OnMaintain = [this](TObject *Sender) { FunctionKey1Maintain(Sender); };
    }
}

TdmEcrPrgSam6500FnctKys::~TdmEcrPrgSam6500FnctKys() = default;

void TdmEcrPrgSam6500FnctKys::FunctionKey1Maintain(TObject *Sender)
{
    auto *key = dynamic_cast<TFunctionKey *>(Sender);
    if (!key || !KeyForm)
        return;
    const char *formClass = sam6500::FunctionKeyForm(key->KeyNumber, FVII);
    // A key without a form class goes on as an empty name, not as null.
    MaintainKeyRow(*KeyForm, formClass ? formClass : "", needsProgram(key->KeyNumber) ? KeyForm->Prg() : nullptr,
                   key->KeyNumber, key->Title);
}

tfrmEcrPrgSam6500FnctKys::tfrmEcrPrgSam6500FnctKys(QWidget *AOwner)
    : tfrmEcrPrgSam6500FnctKys(AOwner, "frmEcrPrgSam6500FnctKys", false)
{
}

tfrmEcrPrgSam6500FnctKys::tfrmEcrPrgSam6500FnctKys(QWidget *AOwner, const char *Name, bool VII)
    : TFrmEcrPrgMntCtrl(AOwner, Name, 420, 440), FModule(std::make_unique<TdmEcrPrgSam6500FnctKys>(VII))
{
    setCaption("Function Keys");
    std::vector<std::string> titles;
    const auto catalogue = sam6500::FunctionKeyCatalogue();
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        if (catalogue[i].Tag == 0) {
            // FListed and titles grow together, so a row of the list box is also an index into
            // FListed.
            FListed.push_back(FModule->Keys()[i].get());
            titles.push_back(catalogue[i].Title);
        }
    const TKeyListControls list = NewKeyList(*this, titles, [this] { btnMaintainClick(); });
    lbxFctnKeys = list.List;
    btnMaintain = list.Maintain;
}

tfrmEcrPrgSam6500FnctKys::~tfrmEcrPrgSam6500FnctKys() = default;

void tfrmEcrPrgSam6500FnctKys::btnMaintainClick()
{
    const int key = ChosenKey(*this, *lbxFctnKeys);
    if (key < 0)
        return;
    // Must come before DoMaintain, because the handler returns at once while KeyForm is null.
    FModule->KeyForm = this;
    FListed[std::size_t(key)]->DoMaintain();
}

tfrmEcrPrgSam6500FnctKysVII::tfrmEcrPrgSam6500FnctKysVII(QWidget *AOwner)
    : tfrmEcrPrgSam6500FnctKys(AOwner, "frmEcrPrgSam6500FnctKysVII", true)
{
}
