// The communication options forms: device list by ROM version, options
// stored as typed when they pass OK's checks, Cancel putting the ports back.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "framework/ecr_prg.h"
#include "models/sam5200/forms/comm_forms.h"
#include "models/sam5200/forms/tests/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

// Drives the forms as a user would and reads the result back from the program tables, so a test
// sees what was stored and not just what a control shows.
class Sam5200CommForms : public Sam5200PrgForms {
protected:
    void type(const char *Name, const char *Text)
    {
        QLineEdit *e = control<QLineEdit>(Name);
        e->setText(QString::fromLatin1(Text));
        // setText alone doesn't emit textEdited, which Qt keeps for user typing, so the helper
        // emits it for the form's handlers.
        emit e->textEdited(e->text());
    }
    void choose(const char *Name, int Index)
    {
        QComboBox *box = control<QComboBox>(Name);
        box->setCurrentIndex(Index);
        // Likewise, activated is a user signal that setCurrentIndex doesn't send.
        emit box->activated(Index);
    }
    db::Table &table(const char *Cls) { return prg(Cls).OpenPrgTable(); }
    // Reads an option from the first row of the time and date table of the chosen generation,
    // which is where the 5215 form's options are kept. It relies on m_, so open5215 must have run
    // before it.
    int block(const char *Column)
    {
        db::Table &t = table(m_ ? "tEcrPrgSam5200MTimeDateMisc" : "tEcrPrgSam5200TimeDateMisc");
        t.First();
        return t.FieldByName(Column).AsInteger();
    }
    // The model is chosen first, as the programs to fill belong to it, and the row is in place
    // before the form opens and loads it. Columns not named here, such as EndFeedLn2 and
    // ScaleType, are left out of the row on purpose of no test value.
    void open5215(const char *Rom, bool M)
    {
        useModel(Rom);
        m_ = M;
        fill(M ? "tEcrPrgSam5200MTimeDateMisc" : "tEcrPrgSam5200TimeDateMisc",
             {{{"Line Number", 1}, {"DeviceFunction", 3}, {"InitFeedLn", 1}, {"EndFeedLn", 2}, {"InitFeedOnSlip", 3},
               {"PrintLineOnCheck", 40}, {"PrinterType", 2}}});
        open("tEcrPrgSam5200CommOpts");
    }
    bool m_ = false;
};

TEST_F(Sam5200CommForms, TheDeviceListAndThePortsFollowTheRomVersion)
{
    const struct {
        const char *rom;
        bool m;
        // The stored DeviceFunction is 3 in every case. On the first ROM that entry has no text,
        // on the other two it is the journal printer, so the same record shows how the list
        // differs.
        const char *device3;
        bool twoPorts;
    } cases[] = {
        {"tEcrSam521525", false, "", false},
        {"tEcrSam521527", false, "REMOTE JOURNAL PRINTER", false},
        {"tEcrSam5215M43", true, "REMOTE JOURNAL PRINTER", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rom);
        open5215(c.rom, c.m);
        EXPECT_EQ(control<QComboBox>("cbDevice")->currentText().toStdString(), c.device3);
        EXPECT_FALSE(control<QComboBox>("cbDevice")->isEnabled());
        EXPECT_EQ(control<QComboBox>("cbPrinter")->currentText().toStdString(), "SAMSUNG SRP - 250");
        EXPECT_EQ(control<QLineEdit>("edtPrintGuest")->text().toStdString(), "40");
        // isHidden tells whether the box itself was hidden, whatever the state of its parents, so
        // the check doesn't depend on the form being on screen.
        EXPECT_EQ(!control<QGroupBox>("GroupBox3")->isHidden(), c.twoPorts);
        EXPECT_EQ(!control<QGroupBox>("GroupBox4")->isHidden(), c.twoPorts);
        if (c.twoPorts) {
            EXPECT_EQ(control<QComboBox>("cbDevice2")->itemText(3).toStdString(), "REMOTE JOURNAL PRINTER");
        }
        closeForm();
    }
}

TEST_F(Sam5200CommForms, OptionsOutOfRangeNeverReachTheTable)
{
    open5215("tEcrSam521527", false);
    type("edtInitFeed", "2");
    EXPECT_EQ(block("InitFeedLn"), 2);
    // The valid 2 was stored as it was typed. The 25 is refused at once, so the table still holds
    // 2 while the edit goes on showing 25.
    type("edtInitFeed", "25");
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Initial feeding line value can not be larger than 20"});
    EXPECT_EQ(block("InitFeedLn"), 2);
    dialogs_.clear();
    // OK checks the edits again: the 25 still standing there brings the same message and keeps the
    // form open.
    control<QPushButton>("btnOK")->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Initial feeding line value can not be larger than 20"});
    EXPECT_FALSE(form_.isNull());  // still open
    // The order matters. The first row replaces the leftover 25 with a valid 20, and each refused
    // value is compared with what the rows before it stored: 51 leaves the 40 from the fill, and
    // "5x" leaves the 50 typed just before.
    const struct {
        const char *edit, *column, *typed, *message;
    } limits[] = {
        {"edtInitFeed", "InitFeedLn", "20", ""},
        {"edtEndFeed", "EndFeedLn", "21", "End feeding line value can not be larger than 20"},
        {"edtEndFeed", "EndFeedLn", "20", ""},
        {"edtInitOnSlip", "InitFeedOnSlip", "21", "Initial feeding line on slip value can not be larger than 20"},
        {"edtInitOnSlip", "InitFeedOnSlip", "20", ""},
        {"edtPrintGuest", "PrintLineOnCheck", "51", "Print line on guest check value can not be larger than 50"},
        {"edtPrintGuest", "PrintLineOnCheck", "50", ""},
        {"edtPrintGuest", "PrintLineOnCheck", "5x", "'5x' is not a valid integer value"},
    };
    for (const auto &l : limits) {
        SCOPED_TRACE(std::string(l.edit) + " " + l.typed);
        const int before = block(l.column);
        dialogs_.clear();
        type(l.edit, l.typed);
        if (*l.message) {
            EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{l.message});
            EXPECT_EQ(block(l.column), before);
        } else {
            EXPECT_TRUE(dialogs_.messages().empty());
            EXPECT_EQ(block(l.column), std::stoi(l.typed));
        }
    }
    // The edit still shows "5x", which would make OK refuse, so a valid number is typed before
    // closing.
    type("edtPrintGuest", "50");
    choose("cbScale", 1);
    EXPECT_EQ(block("ScaleType"), 1);
    dialogs_.clear();
    control<QPushButton>("btnOK")->click();
    EXPECT_TRUE(dialogs_.messages().empty());
    EXPECT_EQ(block("PrintLineOnCheck"), 50);
}

TEST_F(Sam5200CommForms, CancelPutsThePortsBack)
{
    open5215("tEcrSam5215M46", true);
    type("edtEndFeed2", "7");
    choose("cbPrinter", 8);
    // Both changes are in the table before OK or Cancel is pressed, so Cancel has to write the old
    // values back; merely closing would keep 7 and 8.
    EXPECT_EQ(block("EndFeedLn2"), 7);
    EXPECT_EQ(block("PrinterType"), 8);
    type("edtInitFeed2", "21");  // the second port is checked too
    // Drops anything that typing 21 reported, so the message compared below comes from OK alone.
    dialogs_.clear();
    control<QPushButton>("btnOK")->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Initial feeding line value can not be larger than 20"});
    control<QPushButton>("btnCancel")->click();
    // Back to the state at opening: 0 for the column the fill didn't set, and 2 for the printer it
    // did.
    EXPECT_EQ(block("EndFeedLn2"), 0);
    EXPECT_EQ(block("PrinterType"), 2);
}

// This program keeps one row per port, keyed by Number, and cbPortNo picks the row being edited:
// index 0 is row 1, index 1 is row 2. The two rows start with different feed values, 3 and 4, so
// the edit shows which one is loaded.
TEST_F(Sam5200CommForms, TheChainFormEditsOnePortAtATime)
{
    useModel("tEcrSam524027");
    fill("tEcrPrgSam5200CommOpts90", {{{"Number", 1}, {"Printer Type", 1}, {"Initial Feeding Line", 3},
                                       {"Ending Feeding Line", 0}, {"Initial Feeding Line 2", 0},
                                       {"Print Line On Quest Check", 0}, {"Device Function", 3}},
                                      {{"Number", 2}, {"Printer Type", 0}, {"Initial Feeding Line", 4},
                                       {"Ending Feeding Line", 0}, {"Initial Feeding Line 2", 0},
                                       {"Print Line On Quest Check", 0}}});
    auto &form = static_cast<TFrmEcrPrgSam5200CommOpts160 &>(open("tEcrPrgSam5200CommOpts90"));
    EXPECT_EQ(control<QComboBox>("cbDevice")->currentText().toStdString(), "REMOTE JOURNAL PRINTER");
    EXPECT_EQ(control<QLineEdit>("edtInitFeed")->text().toStdString(), "3");
    choose("cbPortNo", 1);
    EXPECT_EQ(control<QLineEdit>("edtInitFeed")->text().toStdString(), "4");
    choose("cbPrinter", 8);
    db::Table &t = table("tEcrPrgSam5200CommOpts90");
    // Printer 8 was chosen while port 2 was showing, so it must land in row 2 and leave row 1 at
    // its 1.
    ASSERT_TRUE(t.FindKey({2}));
    EXPECT_EQ(t.FieldByName("Printer Type").AsInteger(), 8);
    ASSERT_TRUE(t.FindKey({1}));
    EXPECT_EQ(t.FieldByName("Printer Type").AsInteger(), 1);
    choose("cbPortNo", 0);
    // Going back to port 1 must load that port's printer again and not carry over the 8.
    EXPECT_EQ(form.findChild<QComboBox *>("cbPrinter")->currentIndex(), 1);
    control<QPushButton>("btnOK")->click();
    db::Table &after = table("tEcrPrgSam5200CommOpts90");
    ASSERT_TRUE(after.FindKey({2}));
    EXPECT_EQ(after.FieldByName("Printer Type").AsInteger(), 8);
}

// Opened from the program list (on the list's copy of the program and the
// table of its own that copy opens): an option chosen, Next, another chosen,
// then Cancel closes the form with no box and puts both ports back.
TEST_F(Sam5200CommForms, CancelAfterNextPutsThePortsBack)
{
    for (const char *last : {"btnCancel", "btnOK"}) {
        SCOPED_TRACE(last);
        // Model and rows are set up again in each pass, so the OK pass doesn't start from what the
        // Cancel pass left.
        useModel("tEcrSam524027");
        fill("tEcrPrgSam5200CommOpts90", {{{"Number", 1}, {"Printer Type", 1}, {"Initial Feeding Line", 3}},
                                           {{"Number", 2}, {"Printer Type", 0}, {"Initial Feeding Line", 4}}});
        auto &form = static_cast<TFrmEcrPrgSam5200CommOpts160 &>(openListed("tEcrPrgSam5200CommOpts90"));
        choose("cbPrinter", 5);
        // Next comes between the two changes, so Cancel has to undo one made before it as well as
        // one made after it.
        form.NextButtonClick();
        choose("cbPortNo", 1);
        choose("cbPrinter", 8);
        control<QPushButton>(last)->click();
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
        EXPECT_FALSE(form.isVisible());
        // With OK the rows end at 5 and 8; with Cancel they return to the filled 1 and 0.
        const bool kept = std::string(last) == "btnOK";
        db::Table &after = table("tEcrPrgSam5200CommOpts90");
        ASSERT_TRUE(after.FindKey({1}));
        EXPECT_EQ(after.FieldByName("Printer Type").AsInteger(), kept ? 5 : 1);
        ASSERT_TRUE(after.FindKey({2}));
        EXPECT_EQ(after.FieldByName("Printer Type").AsInteger(), kept ? 8 : 0);
    }
}

} // namespace
