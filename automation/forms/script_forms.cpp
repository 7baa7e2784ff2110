/*
 * Runs the script list window and the editor for a single script. The list leaves adding, editing,
 * duplicating and deleting to its TStoredListForm base, which reaches scripts through the
 * overrides findObject, maintain, idOf and addObject. The editor clones the script's actions when
 * it opens and works on those clones, so the script itself changes only on Accept. Throughout the
 * editor, row n of lbActns and FActions[n] stand for the same action, and whatever moves one must
 * move the other.
 */
#include "automation/forms/script_forms.h"

#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "automation/forms/listings.h"
#include "automation/scripts.h"
#include "comms/actions.h"
#include "foundation/global_values.h"
#include "foundation/obj_array.h"
#include "framework/ecr.h"
#include "framework/machine.h"
#include "platform/core/dialogs.h"
#include "platform/db/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/help.h"
#include "platform/ui/text.h"

namespace {

constexpr const char *kScriptHelpTopic = "Communicate__Script";

} // namespace

// Script List ------------------------------------------------------------------------

TfmScrptSelct::TfmScrptSelct(int Mode, tEcr &Ecr, tMachine &Machine, tScrptFile &File)
    : TStoredListForm("fmScrptSelct", "Script List", 420, 320, "ScrptList",
                      {File, ScrptFileBusy, "ScrptFileBusy", "ScrptId"}),
      FEcr(Ecr), FMachine(Machine)
{
    ScrptList = FList;
    btnAddScrpt = ui::newButton(this, "btnAddScrpt", "&Add Script");
    btnDeleteScrpt = ui::newButton(this, "btnDeleteScrpt", "&Delete Script");
    btnSelect = ui::newButton(this, "btnSelect", "&Select");
    btnEdit = ui::newButton(this, "btnEdit", "&Edit");
    btnDup = ui::newButton(this, "btnDup", "D&uplicate");
    btnListing = ui::newButton(this, "btnListing", "&Listing");
    btnHelp = ui::newButton(this, "btnHelp", "&Help");
    Button1 = ui::newButton(this, "Button1", "&Cancel");
    placeList(new QHBoxLayout(this),
              {btnAddScrpt, btnDeleteScrpt, btnSelect, btnEdit, btnDup, btnListing, btnHelp, Button1});
    // Mode 1 opens the list for upkeep only; any other mode leaves Select enabled.
    btnSelect->setEnabled(Mode != 1);
    ui::onClick(btnAddScrpt, [this] { btnAddScrptClick(); });
    ui::onClick(btnDeleteScrpt, [this] { btnDeleteScrptClick(); });
    ui::onClick(btnSelect, [this] { btnSelectClick(); });
    ui::onClick(btnEdit, [this] { btnEditClick(); });
    ui::onClick(btnDup, [this] { btnDupClick(); });
    ui::onClick(btnListing, [this] { btnListingClick(); });
    ui::onClick(btnHelp, [] { ui::showHelp(kScriptHelpTopic); });
    ui::onClick(Button1, [this] { Button1Click(); });
    // A double click does not pass through btnSelect, so it arrives even while that button is
    // disabled; btnSelectClick checks the button's state itself for this reason.
    connect(ScrptList, &QListWidget::itemDoubleClicked, this, [this] { ui::guarded([this] { btnSelectClick(); }); });

    LoadScriptList(FIds, &FEcr);
    showIds();
}

// Defined here because the header only forward-declares tScrpt, and destroying Result needs the
// complete type.
TfmScrptSelct::~TfmScrptSelct() = default;

std::unique_ptr<TObject> TfmScrptSelct::findObject(const std::string &Id)
{
    return FindScript(Id);
}

// The cast is unchecked: it relies on this list handling nothing but tScrpt objects, as findObject
// supplies.
bool TfmScrptSelct::maintain(TObject &Object)
{
    return static_cast<tScrpt &>(Object).Maint(FMachine);
}

// Returns a reference into the script, so an id assigned through it changes the script itself.
std::string &TfmScrptSelct::idOf(TObject &Object)
{
    return static_cast<tScrpt &>(Object).ScrptID;
}

void TfmScrptSelct::addObject(TObject &Object)
{
    AddScrpt(static_cast<tScrpt &>(Object));
}

void TfmScrptSelct::btnAddScrptClick()
{
    const std::unique_ptr<tScrpt> script = tScrpt::CreateScrpt(nullptr, &FEcr);
    addNew(*script);
}

// Each pass reopens maintenance on the same Script object, so after an id clash the user goes on
// from what was already entered. The loop ends when the script is stored, when Maint answers
// false, or on EUserAbort. A database error other than a key violation is passed on to the caller.
void TfmScrptSelct::AddScrpt(tScrpt &Script)
{
    while (true) {
        try {
            if (Script.Maint(FMachine))
                storeNew(Script);
            return;
        } catch (const EUserAbort &) {
            return;
        } catch (const db::EDBEngineError &e) {
            if (e.ErrorCode() != db::err::kKeyViolation)
                throw;
            plat::dialogs().MessageDlg("Script ID Already In Use, Please Use A Different ID", plat::MsgDlgType::Warning,
                                       plat::mbOK);
        }
    }
}

void TfmScrptSelct::btnDeleteScrptClick()
{
    deleteSelected();
}

void TfmScrptSelct::btnEditClick()
{
    editSelected();
}

void TfmScrptSelct::btnSelectClick()
{
    // Passes on whether selecting is allowed; an empty id means there is nothing to pick and the
    // window stays open.
    const std::string id = chosenId(btnSelect->isEnabled());
    if (id.empty())
        return;
    const ui::FormWork work(*this);
    if (!work.Started())
        return;
    std::unique_ptr<tScrpt> script = FindScript(id);
    if (work.Ended())
        return;
    // The script found waits in a local until Ended has been checked, so Result and the modal
    // result are set only while the form's work still stands.
    Result = std::move(script);
    setModalResult(plat::mrOk);
}

void TfmScrptSelct::btnDupClick()
{
    duplicateSelected();
}

void TfmScrptSelct::btnListingClick()
{
    PreviewScriptListing(FIds);
}

void TfmScrptSelct::Button1Click()
{
    // Drops any earlier choice, so a caller that reads Result after Cancel finds null.
    Result.reset();
    setModalResult(plat::mrCancel);
}

// Script Maintenance ------------------------------------------------------------------

TfrmScrptMaint::TfrmScrptMaint(tScrpt &Script, tMachine &Machine)
    : ui::Form(nullptr, "frmScrptMaint", "Script Maintenance", 480, 360), FScript(Script), FMachine(Machine)
{
    auto *layout = new QVBoxLayout(this);
    auto *idRow = new QHBoxLayout;
    edScrptId = ui::newEdit(this, "edScrptId");
    idRow->addWidget(ui::newLabel(this, "Label1", "Script ID", edScrptId));
    idRow->addWidget(edScrptId, 1);
    edEcrType = ui::newEdit(this, "edEcrType");
    edEcrType->setReadOnly(true);
    idRow->addWidget(ui::newLabel(this, "Label2", "ECR Type", edEcrType));
    idRow->addWidget(edEcrType, 1);
    layout->addLayout(idRow);
    lbActns = new QListWidget(this);
    lbActns->setObjectName("lbActns");
    layout->addWidget(ui::newLabel(this, "Label3", "Actions", lbActns));
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(lbActns, 1);
    auto *updown = new QVBoxLayout;
    UpDown1Up = new QToolButton(this);
    UpDown1Up->setObjectName("UpDown1Up");
    UpDown1Up->setArrowType(Qt::UpArrow);
    UpDown1Down = new QToolButton(this);
    UpDown1Down->setObjectName("UpDown1Down");
    UpDown1Down->setArrowType(Qt::DownArrow);
    updown->addWidget(UpDown1Up);
    updown->addWidget(UpDown1Down);
    updown->addStretch();
    listRow->addLayout(updown);
    layout->addLayout(listRow);
    btnAdd = ui::newButton(this, "btnAdd", "&Add Action");
    btnEdtActn = ui::newButton(this, "btnEdtActn", "&Edit Action");
    btnDel = ui::newButton(this, "btnDel", "&Delete Action");
    btnAcpt = ui::newButton(this, "btnAcpt", "Accep&t");
    btnCncl = ui::newButton(this, "btnCncl", "&Cancel");
    btnHelp = ui::newButton(this, "btnHelp", "&Help");
    ui::addButtonRow(layout, {btnAdd, btnEdtActn, btnDel, btnAcpt, btnCncl, btnHelp});
    ui::onClick(btnAdd, [this] { btnAddClick(); });
    ui::onClick(btnEdtActn, [this] { btnEdtActnClick(); });
    ui::onClick(btnDel, [this] { btnDelClick(); });
    ui::onClick(btnAcpt, [this] { btnAcptClick(); });
    setButtonModalResult(btnCncl, plat::mrCancel);
    ui::onClick(btnHelp, [] { ui::showHelp(kScriptHelpTopic); });
    ui::onClick(UpDown1Up, [this] { UpDown1Click(true); });
    ui::onClick(UpDown1Down, [this] { UpDown1Click(false); });

    // Passes no model, unlike the list window; the ids serve the check of the entered id on
    // Accept.
    LoadScriptList(FIds, nullptr);
    // A script without an EcrClass gets a plain tEcr, so the type line below and the action
    // selection always have an object to ask.
    FEcr.reset(static_cast<tEcr *>(CreateComponent(FScript.EcrClass ? FScript.EcrClass : tEcr::ClassRef(), &FScript)));
    edEcrType->setText(ui::toQt(FEcr->MfgName() + ", " + FEcr->ModelName() + ", " + FEcr->RomName()));
    edScrptId->setText(ui::toQt(FScript.ScrptID));
    // Actions count from 1 while rows count from 0: with three actions, i runs 1, 2, 3 and the
    // lines land in rows 0, 1, 2.
    for (std::int32_t i = 1; i <= FScript.ActionCount(); ++i)
        insertLine(lbActns->count(),
                   static_cast<tActn &>(*FScript.Actions->At(i)).CloneFor(FMachine.MachineId));
}

TfrmScrptMaint::~TfrmScrptMaint() = default;

// Row may run from 0 to the current line count, the latter appending. The title is read before the
// move, which leaves Actn null.
void TfrmScrptMaint::insertLine(int Row, std::unique_ptr<tActn> Actn)
{
    lbActns->insertItem(Row, ui::toQt(Actn->DispTitle()));
    FActions.insert(FActions.begin() + Row, std::move(Actn));
}

// Adds actions one after another until SelectActn leaves actn null. From the second round on, the
// selection starts from a clone of the action just added.
void TfrmScrptMaint::btnAddClick()
{
    std::unique_ptr<tActn> last;
    while (true) {
        std::unique_ptr<tActn> actn = last ? last->CloneFor(FMachine.MachineId) : nullptr;
        tActn::SelectActn(&FMachine, actn, *FEcr);
        if (!actn)
            return;
        // Cloned before the insert, because actn is moved into FActions below.
        last = actn->CloneFor(FMachine.MachineId);
        const int selected = lbActns->currentRow();
        // An empty list also takes this branch, as currentRow() and count() - 1 are both -1; the
        // new line becomes row 0 and is selected. With five lines and row 1 selected, the action
        // goes to row 2 and the selection stays put.
        if (selected == lbActns->count() - 1) {
            insertLine(lbActns->count(), std::move(actn));
            lbActns->setCurrentRow(lbActns->count() - 1);
        } else {
            insertLine(selected + 1, std::move(actn));
        }
    }
}

void TfrmScrptMaint::btnEdtActnClick()
{
    const int row = lbActns->currentRow();
    if (row >= 0)
        FActions[std::size_t(row)]->EditActn();
}

void TfrmScrptMaint::btnDelClick()
{
    const int row = lbActns->currentRow();
    if (row < 0)
        return;
    FActions.erase(FActions.begin() + row);
    RemoveListLine(lbActns, row);
}

void TfrmScrptMaint::UpDown1Click(bool Up)
{
    const int row = lbActns->currentRow();
    const int other = Up ? row - 1 : row + 1;
    // Stops at both ends and without a selection: Up on row 0 gives -1, Down on the last row gives
    // count(). With nothing selected, Down gives 0, which only the test of row catches.
    if (row < 0 || other < 0 || other >= lbActns->count())
        return;
    std::swap(FActions[std::size_t(row)], FActions[std::size_t(other)]);
    const QString text = lbActns->item(row)->text();
    lbActns->item(row)->setText(lbActns->item(other)->text());
    lbActns->item(other)->setText(text);
    // The selection follows the moved action, so repeated clicks carry the same one further.
    lbActns->setCurrentRow(other);
}

// Both checks come before the first write to FScript, so a refusal leaves the script as it was and
// the window open.
void TfrmScrptMaint::btnAcptClick()
{
    const std::string id = ui::textOf(edScrptId);
    if (FActions.empty()) {
        plat::dialogs().ShowMessage("This script contains no actions.  You can not save a script with no actions.  "
                                    "If you wish to delete this script, please click Cancel and delete the script "
                                    "from the script list window.");
        return;
    }
    if (!CheckAutomationId("Script", id, FScript.ScrptID, FIds))
        return;
    FScript.ScrptID = id;
    FScript.Actions->Clear();
    // The script receives fresh clones, released into its list, while FActions keeps its own;
    // LineActions() therefore stays valid after Accept.
    for (const std::unique_ptr<tActn> &actn : FActions)
        FScript.Actions->Add(actn->CloneFor(FMachine.MachineId).release());
    setModalResult(plat::mrOk);
}
