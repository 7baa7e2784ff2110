/*
 * These tests drive the dialogs for setting up machines as a clerk would: the machine list, the
 * model picks, the maintenance form, the port chooser, the program id form and the printed
 * listing. A callback armed with whenShown works each nested modal dialog, and it has to be armed
 * before the click or constructor that opens that dialog. Results are then checked in three
 * places: the tMachine the form was given, the machine file as read back through FindMachine, and
 * the messages recorded in dialogs_. The tests also lean on port settings and a device lister that
 * live outside the fixture, so its constructor sets them up for each test.
 */
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <fstream>
#include <gtest/gtest.h>

#include "foundation/global_values.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/forms/ecr_get.h"
#include "framework/forms/ecr_prg_opts.h"
#include "framework/forms/get_comm_port.h"
#include "framework/forms/mach_selct.h"
#include "framework/forms/machine_maint.h"
#include "framework/forms/qr_machine.h"
#include "framework/forms/tests/forms_fixture.h"
#include "framework/forms/tests/pick_helpers.h"
#include "framework/machine.h"
#include "platform/core/ports.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/serial/serial_devices.h"
#include "platform/ui/controls.h"
#include "platform/ui/desktop.h"
#include "platform/ui/help.h"
#include "platform/ui/text.h"
#include "testsupport/reference_text.h"

namespace fftest {
namespace {

// Holds the ports and helpers the tests share. Numbers 2, 3 and 4 are taken from the start, so the
// two devices present can only get COM1 and COM5; the expected port texts below depend on this.
struct MachineForms : FormsTest {
    MachineForms()
    {
        // Ports set up before whose devices are gone, and two devices present.
        plat::setComPortDevice(2, "/dev/tillhost-test/pts9");
        plat::setComPortDevice(4, "/dev/tillhost-test/usb0");
        // The modem occupies COM3 although no device path is set for that number, so a search for
        // a free port has to skip it.
        plat::setDialingDevice("Office Modem", "COM3");
        // The fixed lister makes the chooser's lines the same on every host. The first device has
        // a by-id link as well as its plain path; the second has an empty link, which covers the
        // fallback to the plain path.
        serial::SetSerialDeviceLister([] {
            return std::vector<serial::SerialDevice>{
                {"/dev/ttyUSB7", "/dev/serial/by-id/usb-FTDI_FT232R_A12345-if00-port0",
                 "FT232R USB UART (FTDI, serial A12345)"},
                {"/dev/ttyS0", "", "16550A"}};
        });
    }
    // The lister is set through a free function and would outlive the fixture, so an empty one
    // takes its place here.
    ~MachineForms() override { serial::SetSerialDeviceLister({}); }

    // The chooser's lines: connection | device | description.
    static std::vector<std::string> rowsOf(const TfmDeviceSelection &Dialog)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < Dialog.lvDevices->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = Dialog.lvDevices->topLevelItem(i);
            rows.push_back(ui::fromQt(item->text(0) + " | " + item->text(1) + " | " + item->text(2)));
        }
        return rows;
    }

    // A machine of the test model, stored in the machine file.
    std::unique_ptr<tMachine> machine(const std::string &id, int store = 1)
    {
        // The caller owns the machine. Tests change single fields afterwards to make the one fault
        // or difference they need.
        std::unique_ptr<tMachine> m(CreateComponent<tMachine>(nullptr));
        m->MachineId = id;
        m->ProgramID = "Store1";
        m->StoreNumber = store;
        m->MachineNumber = 2;
        m->CommPort = "Direct to COM2";
        m->BaudRate = 9600;
        m->SwitchType = "4 Port";
        m->SwitchNumber = 3;
        m->Zip = 12345;
        m->Phone = "(555)123-4567";
        // The release hands the model over to the machine, so nothing here may delete it
        // afterwards.
        m->SetEcr(newModel().release());
        return m;
    }
    // Makes m the file's current object and inserts it as a new row. Callers pass temporaries that
    // die at the end of the statement, so m must not be used through the file after this returns.
    void store(tMachine &m)
    {
        OpenMachineFile();
        MachineFile()->SetCurrent(&m);
        MachineFile()->Insert();
    }
    // Empties the field and types the text key by key, so input masks and handlers for edits take
    // part as they do for a clerk, which a plain setText would bypass. An empty text just leaves
    // the field empty.
    static void retype(QLineEdit *edit, const char *text)
    {
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
    }
};

// Walks the whole path of a new machine. The callbacks nest in the order the dialogs open, so the
// picks read from the bottom up: Samsung, then Forms Test, then FT 1, then the maintenance form.
// Each level arms the next callback before it makes its own pick.
TEST_F(MachineForms, TheListAddsAMachineThroughTheModelPickAndTheMaintenanceForm)
{
    std::vector<std::string> captions, listed;
    whenShown([&] {
        auto *list = modalForm<TfmMachSelct>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->Caption(), "Machine List");
        // With no machine stored there is nothing to select yet.
        EXPECT_FALSE(list->btnSelect->isEnabled());
        whenShown([&] {
            auto *mfg = modalForm<TfmEcrGet>();
            captions.push_back(mfg->Caption());
            whenShown([&] {
                auto *model = modalForm<TfmEcrGet>();
                captions.push_back(model->Caption());
                whenShown([&] {
                    auto *rom = modalForm<TfmEcrGet>();
                    captions.push_back(rom->Caption());
                    whenShown([&] {
                        auto *form = modalForm<TfmMachineMaint>();
                        ASSERT_NE(form, nullptr);
                        captions.push_back(form->Caption());
                        EXPECT_EQ(ui::textOf(form->edtModel), "Forms Test");
                        EXPECT_EQ(ui::textOf(form->edtROMVersion), "FT 1");
                        EXPECT_EQ(form->focusWidget(), form->edtMachineID);
                        retype(form->edtMachineID, "Front Till");
                        retype(form->edtProgramID, "Store1");
                        retype(form->edtStoreNumber, "12");
                        retype(form->edtMachineNumber, "3");
                        // Armed before the click on the port field, because that click opens the
                        // chooser and the callback has to be waiting for it.
                        whenShown([] {
                            auto *ports = modalForm<TfmDeviceSelection>();
                            ASSERT_NE(ports, nullptr);
                            ports->SetDeviceText("Direct to COM2");
                            ports->btnOK->click();
                        });
                        QTest::mouseClick(form->EdtComPort, Qt::LeftButton);
                        form->cbBaudRate->setCurrentText("9600");
                        form->cbSwtchTyp->setCurrentIndex(1);
                        // The zip is kept as a number, so the leading zero is lost: 02134 is read
                        // back as 2134 below.
                        retype(form->mskZip, "02134");
                        // Ten bare digits are typed and the field's mask supplies the punctuation,
                        // giving (555)123-4567 in the stored machine.
                        retype(form->mskPhone, "5551234567");
                        retype(form->edtCurrency, "2");
                        form->btnSave->click();
                    });
                    clickLine(rom->lbMfgGet, "FT 1");
                });
                clickLine(model->lbMfgGet, "Forms Test");
            });
            clickLine(mfg->lbMfgGet, "Samsung");
        });
        // The click comes back after the whole chain of dialogs has closed, so the list can be
        // read on the next line.
        list->btnAddMachine->click();
        listed = linesOf(list->MachineList);
        EXPECT_EQ(list->MachineList->currentItem()->text(), "Front Till");
        list->btnCancel->click();
    });
    // Leaving the list by Cancel yields no machine, yet the one added meanwhile stays stored, as
    // the lookup below shows.
    EXPECT_EQ(PickMachine(1), nullptr);
    EXPECT_EQ(captions, (std::vector<std::string>{"Select Manufacturer", "Select Model", "Select ROM Version",
                                                  "Machine Maintenance"}));
    EXPECT_EQ(listed, std::vector<std::string>{"Front Till"});

    // Closed first, so that the lookup does not lean on the file the list had open.
    CloseMachineFile();
    std::unique_ptr<tMachine> found(FindMachine("Front Till"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->ProgramID, "Store1");
    EXPECT_EQ(found->StoreNumber, 12);
    EXPECT_EQ(found->MachineNumber, 3);
    EXPECT_EQ(found->CommPort, "Direct to COM2");
    EXPECT_EQ(found->BaudRate, 9600);
    EXPECT_EQ(found->SwitchType, "4 Port");
    EXPECT_EQ(found->Zip, 2134);
    EXPECT_EQ(found->Phone, "(555)123-4567");
    EXPECT_EQ(found->Fax, "");
    EXPECT_EQ(found->Currency, 2);
    ASSERT_NE(found->GetEcr(), nullptr);
    EXPECT_EQ(found->GetEcr()->ClassName(), "tFormsEcr");
    // Without this the loop below would pass on a model that has no programs. Programs are
    // numbered from 1 up to and including PrgCount.
    ASSERT_GT(found->GetEcr()->PrgCount(), 0);
    for (int i = 1; i <= found->GetEcr()->PrgCount(); ++i)
        EXPECT_EQ(found->GetEcr()->Prg(i)->GetProgramID(), "Store1");

    // The stored row as another reader of Machine.DB sees it.
    db::Table table;
    table.SetDatabaseName(DataAlias);
    table.SetTableName("Machine");
    table.Open();
    ASSERT_EQ(table.RecordCount(), 1);
    EXPECT_EQ(table.FieldByName("MachineId").AsString(), "Front Till");
    // The object column holds a component stream: it starts with the signature TPF0 and carries
    // class names as plain text, which is why the model's class can be searched for in the raw
    // bytes.
    const std::string object = table.FieldByName("Object").AsBytes();
    EXPECT_EQ(object.substr(0, 4), "TPF0");
    EXPECT_NE(object.find("tFormsEcr"), std::string::npos);
}

// Starts with several fields missing at once and mends one per step, so each save gets exactly one
// check further. The order is id in use, id empty, program id, port, baud rate.
TEST_F(MachineForms, SaveChecksRunInOrderEachWithItsMessage)
{
    std::unique_ptr<tMachine> m = machine("");
    m->ProgramID.clear();
    m->CommPort.clear();
    m->BaudRate = 0;
    TfmMachineMaint form(*m, 1);
    // The typed "till a" collides with this entry, so ids are compared without regard to letter
    // case.
    form.IdsInUse = {"Till A"};
    form.Show();
    struct Step {
        std::function<void()> change;
        const char *message;
        plat::MsgDlgType type;
        QWidget *focus;
    } steps[] = {
        {[&] { retype(form.edtMachineID, "till a"); }, "This Machine ID is already being used",
         plat::MsgDlgType::Error, form.edtMachineID},
        {[&] { form.edtMachineID->clear(); }, "Please enter a Machine ID", plat::MsgDlgType::Warning,
         form.edtMachineID},
        {[&] { retype(form.edtMachineID, "Till B"); }, "Please enter a Program ID", plat::MsgDlgType::Warning,
         form.edtProgramID},
        {[&] { retype(form.edtProgramID, "Store3"); }, "Please enter a Comm Port", plat::MsgDlgType::Warning,
         form.EdtComPort},
        {[&] { ui::setTextOf(form.EdtComPort, "Office Modem"); }, "Please enter a Baud Rate",
         plat::MsgDlgType::Warning, form.cbBaudRate},
    };
    // The steps build on one another and can't be reordered: each relies on the fields filled in
    // by those before it.
    for (const Step &s : steps) {
        dialogs_.clear();
        s.change();
        form.btnSave->click();
        // Exactly one message means that saving stops at the first failed check instead of
        // reporting the rest too.
        ASSERT_EQ(dialogs_.calls().size(), 1u) << s.message;
        EXPECT_EQ(dialogs_.calls()[0].text, s.message);
        EXPECT_EQ(dialogs_.calls()[0].type, s.type) << s.message;
        // The field at fault gets the focus, ready for the clerk to correct it.
        EXPECT_EQ(form.focusWidget(), s.focus) << s.message;
        EXPECT_TRUE(form.isVisible());
    }
    // Five refused saves have written nothing to the machine; its fields are filled in only by the
    // save that succeeds below.
    EXPECT_EQ(m->MachineId, "");
    form.cbBaudRate->setCurrentText("57600");
    form.btnSave->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.ModalResult(), plat::mrOk);
    EXPECT_EQ(m->MachineId, "Till B");
    EXPECT_EQ(m->ProgramID, "Store3");
    EXPECT_EQ(m->CommPort, "Office Modem");
    EXPECT_EQ(m->BaudRate, 57600);
}

// The ids in use include the machine's own. That one is let through when it is typed exactly as
// before, while any other match is refused regardless of case: TILL A matches Till A without being
// equal to it, so it counts as taken.
TEST_F(MachineForms, EditingRefusesAnIdOnlyItsLetterCaseChanged)
{
    struct Case {
        const char *id;
        bool saved;
    } cases[] = {{"TILL A", false}, {"Till B", false}, {"Till A", true}, {"Till C", true}};
    for (const Case &c : cases) {
        std::unique_ptr<tMachine> m = machine("Till A");
        TfmMachineMaint form(*m, 0);
        form.IdsInUse = {"Till A", "Till B"};
        form.Show();
        dialogs_.clear();
        retype(form.edtMachineID, c.id);
        form.btnSave->click();
        EXPECT_EQ(form.isVisible(), !c.saved) << c.id;
        EXPECT_EQ(dialogs_.messages(), c.saved ? std::vector<std::string>{}
                                               : std::vector<std::string>{"This Machine ID is already being used"})
            << c.id;
    }
}

// Each row spoils one number field and expects the save to fail with the conversion's own message.
TEST_F(MachineForms, NumbersThatAreNoIntegersOrOutOfRangeKeepTheFormOpenAndTheMachineUnchanged)
{
    // An empty number is an error and not a zero. The currency takes 0 to 255, so 256 and -1 are
    // the nearest values on either side that fail.
    const std::vector<std::pair<std::string, std::pair<const char *, const char *>>> cases = {
        {"edtStoreNumber", {"abc", "'abc' is not a valid integer value"}},
        {"edtSwitchNumber", {"", "'' is not a valid integer value"}},
        {"edtCurrency", {"256", "Range check error"}},
        {"edtCurrency", {"-1", "Range check error"}},
    };
    for (const auto &[name, input] : cases) {
        std::unique_ptr<tMachine> m = machine("Till A", 7);
        TfmMachineMaint form(*m, 0);
        form.Show();
        dialogs_.clear();
        // Fields are looked up by object name so that the table can name them; renaming a widget
        // breaks the test at the assertion that follows.
        auto *edit = form.findChild<QLineEdit *>(QString::fromStdString(name));
        ASSERT_NE(edit, nullptr) << name;
        retype(edit, input.first);
        // A valid new id goes in beside the bad number. That the machine still has its old id
        // afterwards shows that no field is written until all of them have been converted.
        retype(form.edtMachineID, "Renamed");
        form.btnSave->click();
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{input.second}) << name << " " << input.first;
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(m->MachineId, "Till A");
        EXPECT_EQ(m->StoreNumber, 7);
    }
}

// The two unknown values fall back differently. A baud rate that isn't offered leaves the box
// without a choice, while an unknown switch type shows as None.
TEST_F(MachineForms, LoadingShowsTheMachineAndUnknownChoicesFallBack)
{
    std::unique_ptr<tMachine> m = machine("Till A");
    m->BaudRate = 1234;
    m->SwitchType = "Daisy";
    TfmMachineMaint form(*m, 0);
    EXPECT_EQ(form.cbBaudRate->currentIndex(), -1);
    EXPECT_EQ(ui::textOf(form.cbSwtchTyp), "None");
    EXPECT_EQ(form.cbBaudRate->count(), 7);
    EXPECT_EQ(form.cbSwtchTyp->itemText(4), "CAS-81");
    EXPECT_EQ(ui::textOf(form.edtManufacturer), "Samsung");
    EXPECT_EQ(ui::textOf(form.edtModel), "Forms Test");
    EXPECT_EQ(ui::textOf(form.edtROMVersion), "FT 1");
    EXPECT_TRUE(form.edtROMVersion->isReadOnly());
    EXPECT_TRUE(form.EdtComPort->isReadOnly());
    EXPECT_EQ(ui::textOf(form.EdtComPort), "Direct to COM2");
    EXPECT_EQ(ui::textOf(form.edtSwitchNumber), "3");
    EXPECT_EQ(form.mskPhone->displayText(), "(555)123-4567");
    EXPECT_EQ(form.edtMachineID->maxLength(), 24);

    form.Show();
    // The empty baud box counts as missing, so the machine can't be saved until a rate is chosen.
    // Index 0 is 1200.
    form.btnSave->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Please enter a Baud Rate"});
    form.cbBaudRate->setCurrentIndex(0);
    form.btnSave->click();
    EXPECT_EQ(m->BaudRate, 1200);
    // The fallback shown is also what gets saved: Daisy is lost once the form is saved, even
    // though nobody touched the switch box.
    EXPECT_EQ(m->SwitchType, "None");
}

// The form works on the machine's own model while the clerk types, so Cancel has to put ids back
// and not merely discard what was typed.
TEST_F(MachineForms, AProgramIdChangeMovesEveryProgramAndCancelTakesItBack)
{
    std::unique_ptr<tMachine> m = machine("Till A");
    tEcr &ecr = *m->GetEcr();
    // One program gets an id of its own, so taking the change back must restore each program's
    // former id. Writing one common id to every program would fail here.
    ecr.FindPrg("tFormsPlu")->SetProgramID("Special");
    {
        TfmMachineMaint form(*m, 0);
        // Opening the form moves nothing: the program keeps Default although the machine's own
        // program id is Store1.
        EXPECT_EQ(ecr.FindPrg("tFormsPrg")->GetProgramID(), "Default");
        form.Show();
        retype(form.edtProgramID, "Store9");
        // The programs follow the typed text at once, before any save.
        EXPECT_EQ(ecr.FindPrg("tFormsPrg")->GetProgramID(), "Store9");
        EXPECT_EQ(ecr.FindPrg("tFormsPlu")->GetProgramID(), "Store9");
        form.btnCancel->click();
        EXPECT_EQ(form.ModalResult(), plat::mrCancel);
    }
    // Checked after the form is destroyed, so the restored ids are what remains in the model for
    // good.
    EXPECT_EQ(ecr.FindPrg("tFormsPrg")->GetProgramID(), "Default");
    EXPECT_EQ(ecr.FindPrg("tFormsPlu")->GetProgramID(), "Special");
    EXPECT_EQ(m->ProgramID, "Store1");

    TfmMachineMaint form(*m, 0);
    form.Show();
    retype(form.edtProgramID, "Store9");
    form.btnSave->click();
    EXPECT_EQ(m->ProgramID, "Store9");
    EXPECT_EQ(ecr.FindPrg("tFormsPlu")->GetProgramID(), "Store9");
}

// The callback types no id of its own. It activates the id form, applies the set offered there and
// leaves, and the program ends up with the id typed in the machine form.
TEST_F(MachineForms, EditEcrOpensTheProgramIdFormWithTheTypedSetAsDefault)
{
    std::unique_ptr<tMachine> m = machine("Till A");
    TfmMachineMaint form(*m, 0);
    form.Show();
    retype(form.edtProgramID, "Store4");
    whenShown([] {
        auto *ids = modalForm<TfmEcrPrgOpts>();
        ASSERT_NE(ids, nullptr);
        ids->FormActivate();
        ids->btnSetPrgId->click();
        ids->btnExit->click();
    });
    form.btnEditECR->click();
    EXPECT_EQ(m->GetEcr()->FindPrg("tFormsPrg")->GetProgramID(), "Store4");
}

// A machine without a model makes the form's constructor open the model pick. Closing the pick
// throws EUserAbort out of the constructor, so no form comes into being and the machine stays
// without a model.
TEST_F(MachineForms, NoModelChosenAbortsTheMaintenance)
{
    std::unique_ptr<tMachine> m(CreateComponent<tMachine>(nullptr));
    // Must be armed before the constructor runs, since the pick opens inside it.
    whenShown([] { modalForm<TfmEcrGet>()->Close(); });
    EXPECT_THROW(TfmMachineMaint(*m, 1), EUserAbort);
    EXPECT_EQ(m->GetEcr(), nullptr);
}

// Dialing devices come first, then the ports by number. The USB device takes COM1; for ttyS0 the
// numbers 2, 3 and 4 are taken, so it becomes COM5. A port whose device is gone stays on offer,
// marked as not present.
TEST_F(MachineForms, ThePortChooserListsDialingDevicesDevicesPresentAndConfiguredPorts)
{
    TfmDeviceSelection dialog;
    EXPECT_EQ(rowsOf(dialog), (std::vector<std::string>{
                                  "Office Modem | Dialing device on COM3 | ",
                                  "Direct to COM1 | /dev/serial/by-id/usb-FTDI_FT232R_A12345-if00-port0 | "
                                  "FT232R USB UART (FTDI, serial A12345)",
                                  "Direct to COM2 | /dev/tillhost-test/pts9 | not present",
                                  "Direct to COM4 | /dev/tillhost-test/usb0 | not present",
                                  "Direct to COM5 | /dev/ttyS0 | 16550A",
                              }))
        << "a device present gets the lowest free number, kept in the registry";
    // Building the dialog was enough to store the number; nothing has been chosen or confirmed
    // yet.
    EXPECT_EQ(plat::comPortDevice(1), "/dev/serial/by-id/usb-FTDI_FT232R_A12345-if00-port0");
    dialog.show();
    // Delivers the pending layout requests, so that the header and the viewport have their final
    // sizes when they are measured.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The window is wide enough for every column, the long by-id names too.
    const QHeaderView *header = dialog.lvDevices->header();
    // The columns together fit the visible width, so there is no need to scroll sideways.
    EXPECT_LE(header->length(), dialog.lvDevices->viewport()->width());
    for (int row = 0; row < dialog.lvDevices->topLevelItemCount(); ++row)
        for (int column = 0; column < 3; ++column) {
            const QString text = dialog.lvDevices->topLevelItem(row)->text(column);
            EXPECT_LT(dialog.lvDevices->fontMetrics().horizontalAdvance(text), header->sectionSize(column))
                << text.toStdString();
        }
    // With false as second argument the modem's line is left out and COM1 moves to the top. The 14
    // characters compared are the length of Direct to COM1.
    EXPECT_EQ(rowsOf(TfmDeviceSelection(nullptr, false)).front().substr(0, 14), "Direct to COM1")
        << "a dialing device's own port is no dialing device";

    std::string port = "Direct to COM4";
    whenShown([] {
        auto *d = modalForm<TfmDeviceSelection>();
        EXPECT_EQ(d->Caption(), "Device Selection");
        EXPECT_EQ(d->DeviceText(), "Direct to COM4");
        d->btnCancel->click();
    });
    // The port passed in is the line chosen at the start. Cancel returns false and leaves the
    // string as it was; OK overwrites it with the text of the chosen line, for a modem its name
    // and not its COM number.
    EXPECT_FALSE(TfmGetCommPort().Selection(port));
    EXPECT_EQ(port, "Direct to COM4");
    whenShown([] {
        auto *d = modalForm<TfmDeviceSelection>();
        d->lvDevices->setCurrentItem(d->lvDevices->topLevelItem(0));
        d->btnOK->click();
    });
    EXPECT_TRUE(TfmGetCommPort().Selection(port));
    EXPECT_EQ(port, "Office Modem");
}

// The cases share the stored ports and so depend on their order: the first new path takes COM6,
// the same path with blanks around it finds COM6 again, and the next new one gets COM7. Refused
// are a bare name, a path outside /dev and one that leaves /dev through its dots.
TEST_F(MachineForms, APortChosenByTypingItsDevicePath)
{
    struct Case {
        const char *typed;
        const char *port;    // the text chosen; nullptr: refused, the dialog stays open
    } cases[] = {
        // COM1 and COM5 went to the devices present, COM3 is the modem's.
        {"/dev/ttyUSB97", "Direct to COM6"},
        {"  /dev/ttyUSB97 ", "Direct to COM6"}, // the same device keeps its port
        {"/dev/ttyACM3", "Direct to COM7"},
        {"ttyACM3", nullptr},
        {"/tmp/ttyACM3", nullptr},
        {"/dev/../etc/passwd", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Messages add up over the cases, so each case compares with the count from before its own
        // dialog.
        const std::size_t shown = dialogs_.messages().size();
        TfmDeviceSelection dialog;
        // A line is chosen as well, so the cases also settle which of the two counts.
        dialog.SetDeviceText("Direct to COM2");
        dialog.edtDevicePath->setText(c.typed);
        EXPECT_EQ(dialog.Accept(), c.port != nullptr);
        if (c.port) {
            EXPECT_EQ(dialog.DeviceText(), c.port) << "a typed path wins over the line chosen";
            EXPECT_EQ(dialogs_.messages().size(), shown);
        } else {
            ASSERT_EQ(dialogs_.messages().size(), shown + 1);
            EXPECT_EQ(dialogs_.messages().back(), "Please type the path of a device under /dev, such as /dev/ttyUSB0.");
        }
    }
    EXPECT_EQ(plat::comPortDevice(6), "/dev/ttyUSB97");
    EXPECT_EQ(plat::comPortDevice(7), "/dev/ttyACM3");
    // Row 5 is the sixth line: the modem comes first, followed by COM1, COM2, COM4, COM5 and then
    // COM6.
    EXPECT_EQ(rowsOf(TfmDeviceSelection()).at(5), "Direct to COM6 | /dev/ttyUSB97 | not present")
        << "a typed port is offered from then on";
}

// Runs one list through all its buttons; the row numbers used at each stage follow from the lines
// left by the stage before.
TEST_F(MachineForms, DuplicateEditSelectAndDeleteInTheList)
{
    // Stored in reverse order, so the list below shows that it sorts by id.
    store(*machine("Till B", 2));
    store(*machine("Till A", 1));
    OpenMachineFile();
    TfmMachSelct list(0, *MachineFile());
    EXPECT_EQ(linesOf(list.MachineList), (std::vector<std::string>{"Till A", "Till B"}));
    EXPECT_EQ(list.MachineList->currentRow(), 0);

    // Duplicate: the copy opens with an empty id and the values of Till A.
    whenShown([&] {
        auto *form = modalForm<TfmMachineMaint>();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(ui::textOf(form->edtMachineID), "");
        EXPECT_EQ(ui::textOf(form->edtStoreNumber), "1");
        EXPECT_EQ(ui::textOf(form->EdtComPort), "Direct to COM2");
        retype(form->edtMachineID, "Back Till");
        form->btnSave->click();
    });
    list.btnDup->click();
    EXPECT_EQ(linesOf(list.MachineList), (std::vector<std::string>{"Back Till", "Till A", "Till B"}));
    EXPECT_EQ(list.MachineList->currentRow(), 0);
    // FindMachine hands over an object the caller must delete, hence the unique_ptr around each
    // lookup, even where null is expected.
    std::unique_ptr<tMachine> copy(FindMachine("Back Till"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->StoreNumber, 1);

    // Edit: a new id replaces the line in place.
    list.MachineList->setCurrentRow(2);
    whenShown([&] {
        auto *form = modalForm<TfmMachineMaint>();
        retype(form->edtMachineID, "Annex");
        retype(form->edtStoreNumber, "44");
        form->btnSave->click();
    });
    list.btnEdit->click();
    // The edited line keeps its row and the list is not sorted again: Annex stays last although it
    // would sort first.
    EXPECT_EQ(linesOf(list.MachineList), (std::vector<std::string>{"Back Till", "Till A", "Annex"}));
    // The old id no longer finds anything, so the edit renamed the stored machine and did not add
    // a second one.
    EXPECT_EQ(std::unique_ptr<tMachine>(FindMachine("Till B")), nullptr);
    std::unique_ptr<tMachine> annex(FindMachine("Annex"));
    ASSERT_NE(annex, nullptr);
    EXPECT_EQ(annex->StoreNumber, 44);

    // Delete asks first; afterwards the machine is gone, cache included.
    list.MachineList->setCurrentRow(1);
    // The result is thrown away at once. This lookup is here so that Till A has been read before
    // it is deleted; a remembered copy would make the lookup after the deletion find it.
    std::unique_ptr<tMachine>(FindMachine("Till A"));
    // This answer serves one question. The second click on Delete is asked again without a
    // prepared answer, and the deletion then goes ahead.
    dialogs_.answer(plat::mrCancel);
    list.btnDeleteMachine->click();
    EXPECT_EQ(dialogs_.messages(),
              std::vector<std::string>{"Deleting this machine will also delete schedules associated with it"});
    ASSERT_FALSE(dialogs_.calls().empty());
    EXPECT_EQ(dialogs_.calls()[0].type, plat::MsgDlgType::Warning);
    EXPECT_EQ(list.MachineList->count(), 3);
    list.btnDeleteMachine->click();
    EXPECT_EQ(linesOf(list.MachineList), (std::vector<std::string>{"Back Till", "Annex"}));
    EXPECT_EQ(std::unique_ptr<tMachine>(FindMachine("Till A")), nullptr);
    EXPECT_NE(std::unique_ptr<tMachine>(FindMachine("Annex")), nullptr);

    // Select hands out a copy of the chosen machine.
    list.MachineList->setCurrentRow(1);
    list.btnSelect->click();
    // Taking the machine passes its ownership to the caller.
    std::unique_ptr<tMachine> chosen(list.TakeMachine());
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->MachineId, "Annex");
}

// The pick closed without a choice aborts the addition. The list absorbs that without a message,
// and neither a line nor a stored row is left behind.
TEST_F(MachineForms, AddEndsQuietlyWhenNoModelIsChosen)
{
    OpenMachineFile();
    TfmMachSelct list(0, *MachineFile());
    whenShown([] { modalForm<TfmEcrGet>()->Close(); });
    list.btnAddMachine->click();
    EXPECT_EQ(list.MachineList->count(), 0);
    EXPECT_TRUE(dialogs_.calls().empty());
    EXPECT_TRUE(MachineFile()->IsEmpty());
}

// The listing follows the order of the ids it is given, so Till B is printed before Till A. The
// four lines are the title, the column header and one detail line for each machine.
TEST_F(MachineForms, TheListingPrintsEveryListedMachineAndNothingForAnEmptyList)
{
    store(*machine("Till A", 1));
    std::unique_ptr<tMachine> b = machine("Till B", 2);
    // Replaces the test model with a plain tEcr, so the listing also has to cope with a machine of
    // no particular model.
    b->SetEcr(CreateComponent<tEcr>(nullptr));
    store(*b);
    TQrMachine listing({"Till B", "Till A"});
    const std::vector<std::string> lines = listing.Prepare().lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("Machine Listing"), std::string::npos);
    EXPECT_EQ(lines[1],
              "ColumnHeader: Id | Store | Machine | ROM  | Prog Id | Mfg. | Model | Port | Baud | Switch | Switch Type");
    EXPECT_EQ(lines[3], "Detail: Till A | 1 | 2 | FT 1 | Store1 | Samsung | Forms Test | Direct to COM2 | 9600 | 3 | 4 Port");
    // The first 22 characters end after the machine number, before the columns that depend on the
    // model. The reference text covers the whole line.
    EXPECT_EQ(lines[2].substr(0, 22), "Detail: Till B | 2 | 2");
    EXPECT_REFERENCE(lines, "machine_listing.txt");
    // An empty list gives no page at all, not even one with the title.
    EXPECT_TRUE(TQrMachine({}).Prepare().pages.empty());

    // Has to exist before the click, as it records what the listing button sends to the preview.
    RecordingPreviewer previewer;
    OpenMachineFile();
    TfmMachSelct list(0, *MachineFile());
    list.btnListing->click();
    ASSERT_EQ(previewer.shown.size(), 1u);
    EXPECT_EQ(previewer.shown[0].size(), 4u);
}

TEST_F(MachineForms, HelpOpensTheMachinesPage)
{
    // The temporary stream is closed at the end of the statement, so the page is complete on disk
    // before help looks for it.
    std::ofstream(root_.host("Setup__Machines.html")) << "<html></html>";
    ui::setHelpFolder(root_.path());
    std::vector<std::string> opened;
    ui::setDesktopOpener([&](const std::string &page) {
        opened.push_back(page);
        return true;
    });
    OpenMachineFile();
    TfmMachSelct list(0, *MachineFile());
    list.btnHelp->click();
    std::unique_ptr<tMachine> m = machine("Till A");
    TfmMachineMaint form(*m, 0);
    form.btnHelp->click();
    // The opener holds a reference to the local vector, so it must be taken out before the test
    // returns.
    ui::setDesktopOpener(nullptr);
    ui::setHelpFolder({});
    EXPECT_EQ(opened, (std::vector<std::string>{root_.host("Setup__Machines.html"), root_.host("Setup__Machines.html")}));
}

} // namespace
} // namespace fftest
