#include "models/sam6500/forms/function_key_list.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "framework/forms/form_classes.h"
#include "framework/forms/sorted_names.h"
#include "keyboard/function_key.h"
#include "models/sam6500/programs/function_keys.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"

namespace {

// The keys whose form reads the firmware version from the program's model.
bool needsProgram(int KeyNumber)
{
    return KeyNumber == 37 || KeyNumber == 60;
}

} // namespace

TdmEcrPrgSam6500FnctKys::TdmEcrPrgSam6500FnctKys(bool VII) : FVII(VII)
{
    for (const sam6500::TFunctionKeyEntry &entry : sam6500::FunctionKeyCatalogue()) {
        FKeys.emplace_back(CreateComponent<TFunctionKey>(nullptr));
        TFunctionKey &key = *FKeys.back();
        key.Title = entry.Title;
        key.KeyNumber = entry.KeyNumber;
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
    auto *layout = new QHBoxLayout(ClientArea());
    lbxFctnKeys = new QListWidget(ClientArea());
    lbxFctnKeys->setObjectName("lbxFctnKeys");
    std::vector<std::string> titles;
    const auto catalogue = sam6500::FunctionKeyCatalogue();
    for (std::size_t i = 0; i < catalogue.size(); ++i)
        if (catalogue[i].Tag == 0) {
            FListed.push_back(FModule->Keys()[i].get());
            titles.push_back(catalogue[i].Title);
        }
    FillSortedList(*lbxFctnKeys, titles);
    layout->addWidget(lbxFctnKeys, 1);
    auto *side = new QVBoxLayout;
    btnMaintain = ui::newButton(ClientArea(), "btnMaintain", "Maintain");
    side->addWidget(btnMaintain);
    side->addStretch(1);
    layout->addLayout(side);
    btnOK->hide();
    ui::onClick(btnMaintain, [this] { btnMaintainClick(); });
    QObject::connect(lbxFctnKeys, &QListWidget::itemDoubleClicked, this, [this] { btnMaintainClick(); });
}

tfrmEcrPrgSam6500FnctKys::~tfrmEcrPrgSam6500FnctKys() = default;

void tfrmEcrPrgSam6500FnctKys::btnMaintainClick()
{
    if (!tblToUse || !dtsToUse)
        return;
    if (!tblToUse->Active())
        tblToUse->Open();
    const int row = lbxFctnKeys->currentRow();
    if (row < 0 || !lbxFctnKeys->currentItem()->isSelected())
        return;
    FModule->KeyForm = this;
    FListed[std::size_t(NameIndexOf(*lbxFctnKeys, row))]->DoMaintain();
}

tfrmEcrPrgSam6500FnctKysVII::tfrmEcrPrgSam6500FnctKysVII(QWidget *AOwner)
    : tfrmEcrPrgSam6500FnctKys(AOwner, "frmEcrPrgSam6500FnctKysVII", true)
{
}
