// The SAM6500 communication option forms: the general options and tare
// forms, and the port and device forms that show one row at a time.
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <string>
#include <utility>

#include "framework/forms/merlow_edit.h"
#include "models/sam6500/forms/comm_forms.h"
#include "models/sam6500/forms/tests/editing_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

// Fills a table with rows that can be told apart, opens its form and reads the result back with
// port(), which looks in the table set up last. A test therefore works with one table at a time.
class Sam6500CommForms : public Sam6500Editing {
protected:
    // Device equals the port number and Parity runs 1, 2, 0, 1, so a control shows which port it
    // was loaded from. MaxLines and PrinterType are not 0, which lets a test tell a kept value
    // from a cleared one.
    TfmEcrPrgSamCommPorts &ports()
    {
        std::vector<Row> rows;
        for (int port = 1; port <= 4; ++port)
            rows.push_back({{"PortNum", port},  {"BaudRate", 0},     {"Seven Bit Chars", false},
                            {"Two Stop Bits", false}, {"Parity", port % 3}, {"Device", port},
                            {"RetrySeconds", 3}, {"PrinterType", 1}, {"PreFeeds", 0},
                            {"PostFeeds", 2},    {"MaxLines", 40}});
        fill("tEcrPrgSamCommPorts", rows);
        return static_cast<TfmEcrPrgSamCommPorts &>(open("tEcrPrgSamCommPorts"));
    }
    // Register and Port are remainders of the device number, so the expected values can be
    // computed: device 19 has register 2 (19 % 17) and port 4 (19 % 5).
    TfmEcrPrgSamKPKVDev &devices()
    {
        std::vector<Row> rows;
        for (int device = 1; device <= 24; ++device)
            rows.push_back({{"Device Number", device},
                            {"Descriptor", "DEV " + std::to_string(device)},
                            {"Register", device % 17},
                            {"Port", device % 5},
                            {"Backup Register", 1},
                            {"Backup Port", 0}});
        fill("tEcrPrgSamKpKvDevices", rows);
        return static_cast<TfmEcrPrgSamKPKVDev &>(open("tEcrPrgSamKpKvDevices"));
    }
    // Serves the device table as well, Number being the key of either. CheckBrowseMode settles a
    // pending edit before the cursor moves. The row has to exist, as the result of FindKey is not
    // looked at.
    db::Field &port(int Number, const char *Column)
    {
        table_->CheckBrowseMode();
        table_->FindKey({Number});
        return table_->FieldByName(Column);
    }
    // setCurrentIndex does not send the activated signal a user's choice does, so tests that move
    // a chooser this way call the form's handlers themselves.
    void pick(QComboBox *Box, int Index) { Box->setCurrentIndex(Index); }
};

TEST_F(Sam6500CommForms, APortIsStoredWhenAnotherIsPickedAndCancelKeepsIt)
{
    auto &form = ports();
    EXPECT_EQ(form.cbxGetPort->currentIndex(), 0);
    EXPECT_EQ(form.cbxDevice->currentText().toStdString(), "Merlowing");
    pick(form.cbxBaudRate, 2);
    // The first item stands for seven bits and the second stop bits item for two, so both columns
    // turn from false to true.
    pick(form.cbxSevenBitChars, 0);
    pick(form.cbxStopBits, 1);
    // The drop-down handler has to run while port 1 is still the chosen one, as it stores the port
    // shown. The change handler then loads the port picked.
    form.cbxGetPortDropDown();
    pick(form.cbxGetPort, 1);
    form.cbxGetPortChange();
    EXPECT_EQ(form.cbxDevice->currentText().toStdString(), "R/P");
    // Port 2 shows its own baud rate of 0, not the item 2 picked for port 1.
    EXPECT_EQ(form.cbxBaudRate->currentIndex(), 0);
    // Cancel comes after port 1 was stored by the move to port 2, so its new values are expected
    // to stay.
    click("btnCancel");
    EXPECT_EQ(port(1, "BaudRate").AsInteger(), 2);
    EXPECT_TRUE(port(1, "Seven Bit Chars").AsBoolean());
    EXPECT_TRUE(port(1, "Two Stop Bits").AsBoolean());
}

TEST_F(Sam6500CommForms, OKStoresTheShownPortAndAListWithoutAChoiceKeepsItsColumn)
{
    auto &form = ports();
    // An index of -1 means no choice. PrinterType was filled with 1, so finding 1 afterwards
    // proves the column was kept and not zeroed.
    form.cbxBaudRate->setCurrentIndex(-1);
    form.cbxPrinterType->setCurrentIndex(-1);
    pick(form.cbxParity, 2);
    form.edtMaxLines->setText("33");
    click("btnOK");
    EXPECT_EQ(form.ModalResult(), plat::mrOk);
    EXPECT_EQ(port(1, "BaudRate").AsInteger(), 0);
    EXPECT_EQ(port(1, "PrinterType").AsInteger(), 1);
    EXPECT_EQ(port(1, "Parity").AsInteger(), 2);
    EXPECT_EQ(port(1, "MaxLines").AsInteger(), 33);
}

TEST_F(Sam6500CommForms, ANumberThatIsNoWholeNumberKeepsThePortFormOpen)
{
    auto &form = ports();
    form.edtPreFeeds->setText("two");
    click("btnOK");
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"'two' is not a valid integer value."});
    EXPECT_NE(form.ModalResult(), plat::mrOk);
    // The column still holds the 0 it was filled with, so the refused text did not reach the row.
    EXPECT_EQ(port(1, "PreFeeds").AsInteger(), 0);
}

// Every way the clerk moves a chooser to another row (dropping it down to
// pick one, Down, the wheel, an item's first character) stores the row it
// shows first. A value typed that the register's field cannot hold keeps
// the chooser on its row, the list closed, with what was typed and nothing
// stored: one box, naming the field's range. One it holds is stored for that
// row, and the next row is shown.
TEST_F(Sam6500CommForms, AChooserStoresTheRowItShowsBeforeItShowsAnother)
{
    enum class Move { DropDown, Down, Wheel, FirstCharacter };
    const std::pair<Move, const char *> moves[] = {{Move::DropDown, "a pick in the list dropped down"},
                                                   {Move::Down, "Down"},
                                                   {Move::Wheel, "the wheel"},
                                                   {Move::FirstCharacter, "the second item's first character"}};
    const struct {
        const char *what;
        bool devices;            // the KP/KV Devices' kitchen printers, else the Comm Ports
        const char *entry;
        const char *refused, *refusal;
        const char *taken, *column;
        const char *secondShown; // what the entry shows of the second row
    } cases[] = {
        {"Comm Ports: Max Lines", false, "edtMaxLines", "150", "MaxLines must be between 0 and 99", "33", "MaxLines",
         "40"},
        {"KP/KV Devices: a kitchen printer's Descriptor", true, "edtPrintDesc", "A\tB",
         "A register text cannot hold a tab (09 hex)", "GRILL", "Descriptor", "DEV 2"},
    };
    // Two forms, four moves and two outcomes make 16 passes, each with a freshly filled table and
    // a newly opened form, so no pass builds on what another stored.
    for (const auto &c : cases) {
        for (const auto &[move, moveName] : moves) {
            for (const bool refused : {true, false}) {
                SCOPED_TRACE(std::string(c.what) + ", " + moveName + (refused ? ", refused" : ", taken"));
                // Only the chosen branch is evaluated, so a single form is opened. The entry is
                // looked up after this, because it belongs to that form.
                TDropDownComboBox *chooser = c.devices ? devices().Panels[0].Chooser : ports().cbxGetPort;
                auto *entry = control<QLineEdit>(c.entry);
                ASSERT_NE(entry, nullptr);
                // Read before anything is typed, as the value a refusal must leave in place.
                const std::string before = port(1, c.column).AsString();
                const char *typed = refused ? c.refused : c.taken;
                entry->setText(QString::fromUtf8(typed));
                dialogs_.clear();
                switch (move) {
                case Move::DropDown:
                    chooser->showPopup();
                    // A refused value keeps the list from opening, so the keys are sent only if it
                    // did. Down and Return then pick the second item.
                    if (chooser->view()->isVisible()) {
                        QTest::keyClick(chooser->view(), Qt::Key_Down);
                        QTest::keyClick(chooser->view(), Qt::Key_Return);
                    }
                    break;
                case Move::Down:
                    QTest::keyClick(chooser, Qt::Key_Down);
                    break;
                case Move::Wheel: {
                    const QPointF at = chooser->rect().center();
                    // A negative vertical turn of one standard step moves the chooser one item
                    // down.
                    QWheelEvent turn(at, chooser->mapToGlobal(at), {}, {0, -QWheelEvent::DefaultDeltasPerStep},
                                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                    QCoreApplication::sendEvent(chooser, &turn);
                    break;
                }
                case Move::FirstCharacter:
                    // The second item's text starts with "2", so the combo box's keyboard search
                    // selects it.
                    QTest::keyClicks(chooser, "2");
                    break;
                }
                // Lets queued events run, so that the checks see the settled state of the chooser
                // and its list.
                QCoreApplication::processEvents();
                EXPECT_FALSE(chooser->view()->isVisible());
                if (refused) {
                    // Comparing the whole list also fails on a second box.
                    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{c.refusal});
                    EXPECT_EQ(chooser->currentIndex(), 0);
                    EXPECT_EQ(entry->text().toStdString(), typed) << "what was typed is kept";
                    EXPECT_EQ(port(1, c.column).AsString(), before) << "nothing stored";
                } else {
                    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
                    EXPECT_EQ(chooser->currentIndex(), 1);
                    EXPECT_EQ(entry->text().toStdString(), c.secondShown);
                    EXPECT_EQ(port(1, c.column).AsString(), c.taken);
                }
                click("btnCancel");
            }
        }
    }
}

TEST_F(Sam6500CommForms, AMissingPortIsAddedWithANewRowsDefaultsAndWhatTheUserGave)
{
    // With no rows there is no port 1 to show, so the lists start without a choice.
    fill("tEcrPrgSamCommPorts", {});
    auto &form = static_cast<TfmEcrPrgSamCommPorts &>(open("tEcrPrgSamCommPorts"));
    EXPECT_EQ(form.cbxBaudRate->currentIndex(), -1);
    pick(form.cbxDevice, 2);
    click("btnOK");
    EXPECT_EQ(form.ModalResult(), plat::mrOk);
    EXPECT_EQ(port(1, "Device").AsInteger(), 2);
    // None of these were given by the user, so they show what a new row is stored with.
    for (const char *zero : {"BaudRate", "Parity", "RetrySeconds", "MaxLines"})
        EXPECT_EQ(port(1, zero).AsInteger(), 0) << zero;
    EXPECT_FALSE(port(1, "Two Stop Bits").AsBoolean());
    EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(Sam6500CommForms, EachDevicePanelShowsItsOwnRows)
{
    auto &form = devices();
    struct PanelCase {
        int Panel;
        int Item;
        int Device;
        const char *Descriptor;   // nullptr: the panel has none
    };
    // An item's device is the panel's first device plus its position. Panel 1 starts at device 8,
    // so item 6 is device 14; panel 2 starts at 15, so item 4 is device 19.
    const PanelCase cases[] = {{0, 0, 1, "edtPrintDesc"}, {1, 6, 14, "edtVideoDesc"}, {2, 4, 19, nullptr},
                               {3, 0, 20, nullptr}};
    for (const PanelCase &c : cases) {
        SCOPED_TRACE(c.Device);
        const auto &panel = form.Panels[std::size_t(c.Panel)];
        pick(panel.Chooser, c.Item);
        form.ChooserChange(c.Panel);
        EXPECT_EQ(panel.Register->AsInteger(), c.Device % 17);
        EXPECT_EQ(panel.Port->AsInteger(), c.Device % 5);
        if (c.Descriptor) {
            EXPECT_EQ(control<QLineEdit>(c.Descriptor)->text().toStdString(), "DEV " + std::to_string(c.Device));
        }
        // The rows were filled with a backup port of 0, so reading 3 below proves that the
        // drop-down handler stored the row shown.
        panel.BackupPort->setText("3");
        form.ChooserDropDown(c.Panel);
        EXPECT_EQ(port(c.Device, "Backup Port").AsInteger(), 3);
    }
    // The last panel's list starts at "6": its first device, 20, is the sixth counted from device
    // 15, where panel 2 starts.
    EXPECT_EQ(form.Panels[3].Chooser->itemText(0).toStdString(), "6");
}

TEST_F(Sam6500CommForms, OKWithTheDeviceFormUntouchedRewritesTheShownRowsUnchanged)
{
    devices();
    click("btnOK");
    // These are the first devices of the four panels, the rows shown when the form opens.
    for (const int device : {1, 8, 15, 20}) {
        EXPECT_EQ(port(device, "Register").AsInteger(), device % 17) << device;
        EXPECT_EQ(port(device, "Port").AsInteger(), device % 5) << device;
        EXPECT_EQ(port(device, "Backup Register").AsInteger(), 1) << device;
    }
    EXPECT_EQ(port(8, "Descriptor").AsString(), "DEV 8");
    // The panel of device 15 has no descriptor entry, so storing its row must leave that column
    // alone.
    EXPECT_EQ(port(15, "Descriptor").AsString(), "DEV 15");
}

TEST_F(Sam6500CommForms, TheOptionAndTareFormsEditTheirColumns)
{
    // The table has to be set up before open, which shows the form on the table of the last such
    // call.
    table("tEcrPrgSamCommOptns");
    open("tEcrPrgSamCommOptns");
    type("edtStoreNo", "1234");
    control<QCheckBox>("SatPrntGrp")->click();
    click("btnOK");
    table_->First();
    EXPECT_EQ(table_->FieldByName("Store_Num").AsInteger(), 1234);
    EXPECT_TRUE(table_->FieldByName("SatPrntGrp").AsBoolean());
    // Clicking one box must not set the column of another.
    EXPECT_FALSE(table_->FieldByName("MastPrntGrp").AsBoolean());

    table("tEcrPrgSamTareTbl");
    open("tEcrPrgSamTareTbl");
    type("edtTareWeight20", "0.25");
    click("btnOK");
    table_->First();
    EXPECT_DOUBLE_EQ(table_->FieldByName("Tare Weight 20").AsFloat(), 0.25);
}

} // namespace
