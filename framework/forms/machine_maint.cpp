/*
 * Shows one machine's data for editing and writes it back only on a save that passes the checks.
 * The constructor makes sure there is a model, build() creates and connects the entries, and
 * load() then fills them and records the set each program of the model belongs to. While the form
 * is open the entries are separate from the machine, but a changed Program ID goes straight to the
 * model's programs. FormClose therefore looks at the modal result and puts the recorded sets back
 * unless the form was saved.
 */
#include "framework/forms/machine_maint.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "foundation/global_values.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/errors.h"
#include "framework/forms/form_print.h"
#include "framework/forms/get_comm_port.h"
#include "framework/machine.h"
#include "platform/core/cp1252.h"
#include "platform/core/dialogs.h"
#include "platform/core/string_to_number.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/edit_mask.h"
#include "platform/ui/events.h"
#include "platform/ui/help.h"
#include "platform/ui/text.h"

namespace {

// load() looks the machine's rate up here by exact text. A rate that is not in the list leaves the
// box without a choice, and saving is refused until one is picked.
const std::vector<std::string> kBaudRates = {"1200", "2400", "4800", "9600", "19200", "38400", "57600"};
const std::vector<std::string> kSwitchTypes = {"None", "4 Port", "8 Port", "Distributed", "CAS-81"};
// In these masks the field after the first semicolon tells whether the literal characters belong
// to the value. The phone mask has 1 there, so its parentheses and dash are part of the stored
// text.
constexpr const char *kZipMask = "00000;0;_";
constexpr const char *kPhoneMask = "!\\(999\\)000-0000;1;_";
constexpr const char *kIdInUse = "This Machine ID is already being used";
// The form's help (context 48) is the machines page.
constexpr const char *kHelpTopic = "Setup__Machines";

QLineEdit *maskedEdit(QWidget *parent, const char *name, const char *mask)
{
    QLineEdit *edit = ui::newEdit(parent, name);
    edit->setInputMask(ui::toInputMask(mask).qtMask);
    return edit;
}

// The value of a masked edit; nothing typed gives an empty text.
std::string maskedText(const QLineEdit *edit, const char *mask)
{
    const std::string value = ui::maskedValue(mask, edit->displayText());
    // The phone mask keeps its literals, so a blank entry still yields parentheses and a dash.
    // Only a letter or digit counts as typed. The cast is needed because isalnum is undefined for
    // negative char values.
    const bool typed = std::any_of(value.begin(), value.end(), [](char c) { return std::isalnum(uint8_t(c)); });
    return typed ? value : std::string();
}

bool inList(const std::vector<std::string> &List, const std::string &Id)
{
    return std::any_of(List.begin(), List.end(), [&](const std::string &s) { return plat::sameTextNoCase(s, Id); });
}

} // namespace

TfmMachineMaint::TfmMachineMaint(tMachine &Machine, int Mode)
    : ui::Form(nullptr, "fmMachineMaint", "Machine Maintenance", 640, 460), FMachine(Machine), FMode(Mode)
{
    // load() and the handlers use GetEcr() without a null test, so the model must be settled
    // before anything is built. Throwing from the constructor means the caller never gets a form
    // without one.
    if (!FMachine.GetEcr()) {
        tEcr *ecr = nullptr;
        tEcr::CreateBySelection(nullptr, ecr);
        FMachine.SetEcr(ecr);
        if (!FMachine.GetEcr())
            throw EUserAbort();
    }
    setCentredOnScreen(true);
    build();
    load();
}

void TfmMachineMaint::build()
{
    // The cast relies on the group having a QFormLayout, so groups passed here must come from the
    // group helper below.
    const auto row = [](QGroupBox *group, const char *label, QWidget *control) {
        static_cast<QFormLayout *>(group->layout())->addRow(ui::newLabel(group, "", label, control), control);
    };
    const auto group = [this](const char *name, const char *caption) {
        QGroupBox *g = ui::newGroupBox(this, name, caption);
        new QFormLayout(g);
        return g;
    };

    QGroupBox *ecrInfo = group("gbEcrInfo", "ECR Information");
    edtManufacturer = ui::newEdit(ecrInfo, "edtManufacturer");
    edtModel = ui::newEdit(ecrInfo, "edtModel");
    edtROMVersion = ui::newEdit(ecrInfo, "edtROMVersion");
    for (QLineEdit *e : {edtManufacturer, edtModel, edtROMVersion})
        e->setReadOnly(true);
    edtProgramID = ui::newEdit(ecrInfo, "edtProgramID");
    edtStoreNumber = ui::newEdit(ecrInfo, "edtStoreNumber");
    edtMachineNumber = ui::newEdit(ecrInfo, "edtMachineNumber");
    row(ecrInfo, "Manufacturer", edtManufacturer);
    row(ecrInfo, "Model", edtModel);
    row(ecrInfo, "ROM Version", edtROMVersion);
    row(ecrInfo, "Program ID", edtProgramID);
    row(ecrInfo, "Store Number", edtStoreNumber);
    row(ecrInfo, "Machine Number", edtMachineNumber);

    QGroupBox *comm = group("gbCommunications", "Communications");
    EdtComPort = ui::newEdit(comm, "EdtComPort");
    EdtComPort->setReadOnly(true);
    // A read-only line edit has no click signal, so eventFilter watches its mouse events and opens
    // the port chooser.
    EdtComPort->installEventFilter(this);
    cbBaudRate = ui::newComboBox(comm, "cbBaudRate", kBaudRates);
    cbSwtchTyp = ui::newComboBox(comm, "cbSwtchTyp", kSwitchTypes, true);
    // Text typed into the box is not added to its lines when Return is pressed.
    cbSwtchTyp->setInsertPolicy(QComboBox::NoInsert);
    edtSwitchNumber = ui::newEdit(comm, "edtSwitchNumber");
    edtDialStr = ui::newEdit(comm, "edtDialStr");
    row(comm, "Comm Port", EdtComPort);
    row(comm, "Baud Rate", cbBaudRate);
    row(comm, "Switch Type", cbSwtchTyp);
    row(comm, "Switch Number", edtSwitchNumber);
    row(comm, "Phone #", edtDialStr);

    QGroupBox *general = group("gbGeneralInfo", "General Info");
    edtMachineID = ui::newEdit(general, "edtMachineID", 24);
    edtAddress = ui::newEdit(general, "edtAddress");
    edtContact1 = ui::newEdit(general, "edtContact1");
    edtContact2 = ui::newEdit(general, "edtContact2");
    edtCity = ui::newEdit(general, "edtCity");
    edtState = ui::newEdit(general, "edtState");
    mskZip = maskedEdit(general, "mskZip", kZipMask);
    mskPhone = maskedEdit(general, "mskPhone", kPhoneMask);
    mskFax = maskedEdit(general, "mskFax", kPhoneMask);
    row(general, "Machine ID", edtMachineID);
    row(general, "Address", edtAddress);
    row(general, "Contact 1", edtContact1);
    row(general, "Contact 2", edtContact2);
    row(general, "City", edtCity);
    row(general, "State", edtState);
    row(general, "Zip", mskZip);
    row(general, "Phone", mskPhone);
    row(general, "Fax", mskFax);

    QGroupBox *international = group("gbInternational", "International");
    edtCurrency = ui::newEdit(international, "edtCurrency");
    row(international, "Currency Decimal Places", edtCurrency);

    btnSave = ui::newButton(this, "btnSave", "&Save");
    btnCancel = ui::newButton(this, "btnCancel", "&Cancel");
    btnEditECR = ui::newButton(this, "btnEditECR", "&Edit ECR");
    btnPrint = ui::newButton(this, "btnPrint", "&Print");
    btnHelp = ui::newButton(this, "btnHelp", "&Help");

    auto *layout = new QVBoxLayout(this);
    auto *groups = new QGridLayout;
    groups->addWidget(general, 0, 0, 2, 1);
    groups->addWidget(ecrInfo, 0, 1);
    groups->addWidget(comm, 1, 1);
    groups->addWidget(international, 2, 1);
    layout->addLayout(groups);
    ui::addButtonRow(layout, {btnSave, btnCancel, btnEditECR, btnPrint, btnHelp});
    setTabOrder(edtMachineID, edtAddress);

    // The connection exists before load() runs, so filling the entry also lands in
    // edtProgramIDChange. FLoading is what tells that first change from the user's.
    connect(edtProgramID, &QLineEdit::textChanged, this, [this] { ui::guarded([this] { edtProgramIDChange(); }); });
    ui::onClick(btnSave, [this] { btnSaveClick(); });
    ui::onClick(btnCancel, [this] { btnCancelClick(); });
    ui::onClick(btnEditECR, [this] { btnEditECRClick(); });
    ui::onClick(btnPrint, [this] { PrintFormScaled(*this); });
    ui::onClick(btnHelp, [] { ui::showHelp(kHelpTopic); });
}

void TfmMachineMaint::load()
{
    // Must be set before the Program ID is written below. Otherwise that write would move every
    // program to the machine's set before their own sets are recorded at the end of this method.
    FLoading = true;
    tEcr &ecr = *FMachine.GetEcr();
    ui::setTextOf(edtProgramID, FMachine.ProgramID);
    ui::setTextOf(edtStoreNumber, std::to_string(FMachine.StoreNumber));
    ui::setTextOf(edtMachineNumber, std::to_string(FMachine.MachineNumber));
    ui::setTextOf(EdtComPort, FMachine.CommPort);
    cbBaudRate->setCurrentIndex(cbBaudRate->findText(QString::number(FMachine.BaudRate), Qt::MatchExactly));
    // findText answers -1 for an unknown switch type, which becomes 0 and shows "None". Saving
    // then stores "None".
    cbSwtchTyp->setCurrentIndex(std::max(0, cbSwtchTyp->findText(ui::toQt(FMachine.SwitchType), Qt::MatchExactly)));
    ui::setTextOf(edtSwitchNumber, std::to_string(FMachine.SwitchNumber));
    ui::setTextOf(edtDialStr, FMachine.DialStr);
    ui::setTextOf(edtMachineID, FMachine.MachineId);
    ui::setTextOf(edtAddress, FMachine.Address);
    ui::setTextOf(edtContact1, FMachine.Contact1);
    ui::setTextOf(edtContact2, FMachine.Contact2);
    ui::setTextOf(edtCity, FMachine.City);
    ui::setTextOf(edtState, FMachine.State);
    ui::setTextOf(mskZip, std::to_string(FMachine.Zip));
    ui::setTextOf(mskPhone, FMachine.Phone);
    ui::setTextOf(mskFax, FMachine.Fax);
    ui::setTextOf(edtCurrency, std::to_string(FMachine.Currency));
    ui::setTextOf(edtManufacturer, ecr.MfgName());
    ui::setTextOf(edtModel, ecr.ModelName());
    ui::setTextOf(edtROMVersion, ecr.RomName());
    // Programs are numbered from 1, so the machine's own id fills slot 0 and slot i belongs to
    // program i. With three programs the vector has four entries.
    FProgramSets = {FMachine.ProgramID};
    for (int i = 1; i <= ecr.PrgCount(); ++i)
        FProgramSets.push_back(ecr.Prg(i)->GetProgramID());
    // Writing an empty Program ID into the empty entry sends no change signal, so the handler may
    // not have cleared the flag. Clearing it here keeps the user's first change from being
    // swallowed.
    FLoading = false;
}

void TfmMachineMaint::FormShow()
{
    edtMachineID->setFocus();
}

void TfmMachineMaint::edtProgramIDChange()
{
    // The change made by load() is skipped once and uses up the flag.
    if (FLoading) {
        FLoading = false;
        return;
    }
    const std::string id = ui::textOf(edtProgramID);
    tEcr &ecr = *FMachine.GetEcr();
    // The new set reaches the programs with each keystroke, not on saving. restoreProgramSets is
    // the way back.
    for (int i = 1; i <= ecr.PrgCount(); ++i)
        ecr.Prg(i)->SetProgramID(id);
}

void TfmMachineMaint::btnEditECRClick()
{
    // Passes on the Program ID as it stands in the entry, which may not have been saved to the
    // machine yet.
    FMachine.GetEcr()->MntPrgIds(ui::textOf(edtProgramID));
}

bool TfmMachineMaint::eventFilter(QObject *Watched, QEvent *Event)
{
    // The event still goes on to the base class below, so the entry keeps its normal mouse
    // handling.
    if (Watched == EdtComPort && Event->type() == QEvent::MouseButtonRelease)
        ui::guarded([this] { EdtComPortClick(); });
    return ui::Form::eventFilter(Watched, Event);
}

void TfmMachineMaint::EdtComPortClick()
{
    // The chooser starts from the port now shown. On cancel the entry is not touched.
    std::string port = ui::textOf(EdtComPort);
    TfmGetCommPort chooser;
    if (chooser.Selection(port))
        ui::setTextOf(EdtComPort, port);
}

bool TfmMachineMaint::refuse(const char *Message, bool Error, QWidget *Control)
{
    // The focus moves once the message has been answered, so the user lands on the entry to
    // correct. The result is constant, and btnSaveClick discards it with its casts to void.
    plat::dialogs().MessageDlg(Message, Error ? plat::MsgDlgType::Error : plat::MsgDlgType::Warning, plat::mbOK);
    Control->setFocus();
    return false;
}

void TfmMachineMaint::btnSaveClick()
{
    const std::string id = ui::textOf(edtMachineID);
    if (FMode == 1 && inList(IdsInUse, id))
        return (void)refuse(kIdInUse, true, edtMachineID);
    // IdsInUse may hold the edited machine's own id, so an unchanged id is not looked up: "A1"
    // saved again as "A1" passes, while a change to another machine's "B2" is refused.
    if (FMode == 0 && id != FMachine.MachineId && inList(IdsInUse, id))
        return (void)refuse(kIdInUse, true, edtMachineID);
    if (id.empty())
        return (void)refuse("Please enter a Machine ID", false, edtMachineID);
    if (ui::textOf(edtProgramID).empty())
        return (void)refuse("Please enter a Program ID", false, edtProgramID);
    if (ui::textOf(EdtComPort).empty())
        return (void)refuse("Please enter a Comm Port", false, EdtComPort);
    if (cbBaudRate->currentIndex() < 0)
        return (void)refuse("Please enter a Baud Rate", false, cbBaudRate);

    // Every number is converted before anything is stored, so a refused text
    // leaves the machine as it was.
    const std::int32_t storeNumber = plat::StrToInt(ui::textOf(edtStoreNumber));
    const std::int32_t machineNumber = plat::StrToInt(ui::textOf(edtMachineNumber));
    const std::int32_t switchNumber = plat::StrToInt(ui::textOf(edtSwitchNumber));
    const std::int32_t zip = plat::StrToInt(ui::maskedValue(kZipMask, mskZip->displayText()));
    const std::int32_t currency = plat::StrToInt(ui::textOf(edtCurrency));
    // Currency is stored in a single byte, and the cast further down would turn 256 into 0. The
    // check has to come before the first assignment so that a refused value leaves the machine
    // unchanged.
    CheckRange(currency, 0, 255);

    FMachine.MachineId = id;
    FMachine.ProgramID = ui::textOf(edtProgramID);
    FMachine.StoreNumber = storeNumber;
    FMachine.MachineNumber = machineNumber;
    FMachine.CommPort = ui::textOf(EdtComPort);
    // This number can be converted among the assignments: a line is known to be chosen, and the
    // lines of kBaudRates are all plain decimal numbers.
    FMachine.BaudRate = plat::StrToInt(ui::textOf(cbBaudRate));
    // A chosen line takes precedence over the text in the box, which is used only when the box has
    // no current line.
    const int switchLine = cbSwtchTyp->currentIndex();
    FMachine.SwitchType = switchLine >= 0 ? ui::fromQt(cbSwtchTyp->itemText(switchLine)) : ui::textOf(cbSwtchTyp);
    FMachine.SwitchNumber = switchNumber;
    FMachine.DialStr = ui::textOf(edtDialStr);
    FMachine.Address = ui::textOf(edtAddress);
    FMachine.Contact1 = ui::textOf(edtContact1);
    FMachine.Contact2 = ui::textOf(edtContact2);
    FMachine.City = ui::textOf(edtCity);
    FMachine.State = ui::textOf(edtState);
    FMachine.Zip = zip;
    FMachine.Phone = maskedText(mskPhone, kPhoneMask);
    FMachine.Fax = maskedText(mskFax, kPhoneMask);
    FMachine.Currency = std::uint8_t(currency);
    // The result must be set before Close(), because FormClose reads it. With any other value the
    // programs would go back to their old sets although the machine was saved.
    setModalResult(plat::mrOk);
    Close();
}

void TfmMachineMaint::restoreProgramSets()
{
    tEcr &ecr = *FMachine.GetEcr();
    // Both limits are needed: a program beyond the recorded ones has no earlier set to return to
    // and is left alone.
    for (int i = 1; i <= ecr.PrgCount() && size_t(i) < FProgramSets.size(); ++i)
        ecr.Prg(i)->SetProgramID(FProgramSets[size_t(i)]);
}

void TfmMachineMaint::btnCancelClick()
{
    // Nothing is undone here. FormClose does it for every close without mrOk, so this handler
    // needs no restore of its own.
    setModalResult(plat::mrCancel);
    Close();
}

void TfmMachineMaint::FormClose(ui::CloseAction &Action)
{
    // Program-set changes made through the Program ID are taken back unless saved.
    if (ModalResult() != plat::mrOk)
        restoreProgramSets();
    Action = ui::CloseAction::Hide;
}
