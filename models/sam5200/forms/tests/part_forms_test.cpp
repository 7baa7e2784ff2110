// The forms of the programs kept in the 5215 block and in the chains' parts:
// NLU keys, date and time, tare weights, miscellaneous values.
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimeEdit>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "foundation/settings.h"
#include "framework/block_file.h"
#include "framework/ecr_prg.h"
#include "models/sam5200/forms/part_forms.h"
#include "models/sam5200/forms/tests/forms_fixture.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/radio_group.h"

namespace {

// Checks forms whose values end up in tables shared with, or sent by, another program. A test
// selects a model, fills the tables, opens a form, types into its edits and reads the result from
// the table, the settings or a written block file. On the 5215 models the values are fields of one
// block record, while the chain models keep rows of their own. NLU codes are stored while typing,
// the other forms store on OK. A manual clock replaces the system's for each test, so dates and
// times are fixed.
class Sam5200PartForms : public Sam5200PrgForms {
protected:
    Sam5200PartForms() : clock_(plat::EncodeDate(2026, 12, 12) + plat::EncodeTime(10, 30, 0, 0))
    {
        // setClock() hands back the clock in use before, which is kept for the destructor.
        previous_ = plat::setClock(&clock_);
    }
    // Restored before clock_ is destroyed, so that no later test is left with a pointer to a dead
    // clock.
    ~Sam5200PartForms() override { plat::setClock(previous_); }

    // Sends textEdited after setText(), which does not emit it; the NLU form stores on that
    // signal.
    void type(const char *Name, const char *Text)
    {
        QLineEdit *e = control<QLineEdit>(Name);
        e->setText(QString::fromLatin1(Text));
        emit e->textEdited(e->text());
    }
    std::string text(const char *Name) const { return control<QLineEdit>(Name)->text().toStdString(); }
    void click(const char *Name) const { control<QPushButton>(Name)->click(); }
    // Tests ask for the table again after a form has closed rather than rely on the earlier
    // reference.
    db::Table &table(const char *Cls) { return prg(Cls).OpenPrgTable(); }

    plat::ManualClock clock_;
    plat::Clock *previous_ = nullptr;
};

TEST_F(Sam5200PartForms, The5215NluFormStoresEachKeyAsTyped)
{
    useModel("tEcrSam521531");
    // Code 300 gives the form a PLU whose name it can show; other codes show as unknown.
    fill("tEcrPrgSam5200PLU", {{{"PLU Code", 300}, {"Description", "ABC"}}});
    fill("tEcrPrgSam5200TimeDateMisc", {});
    auto &form = static_cast<TSam5200NluForm &>(open("tEcrPrgSam5200NLU"));
    EXPECT_EQ(form.lstNLU->count(), 117);
    EXPECT_EQ(text("edtPLUNum"), "0");
    EXPECT_EQ(text("edtPLUName"), "Unknown PLU");
    type("edtPLUNum", "3");
    // The block table started empty, so typing the first code has to create its record. OK has not
    // been pressed yet.
    db::Table &block = table("tEcrPrgSam5200TimeDateMisc");
    ASSERT_EQ(block.RecordCount(), 1);
    EXPECT_EQ(block.FieldByName("NLU1").AsInteger(), 3);
    type("edtPLUNum", "300");
    EXPECT_EQ(block.FieldByName("NLU1").AsInteger(), 300);
    EXPECT_EQ(text("edtPLUName"), "ABC");
    type("edtPLUNum", "30x");  // no PLU code: said, not stored
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"'30x' is not a valid integer value"});
    EXPECT_EQ(block.FieldByName("NLU1").AsInteger(), 300);
    // An emptied box stores nothing, so the last good code stays.
    type("edtPLUNum", "");
    EXPECT_EQ(block.FieldByName("NLU1").AsInteger(), 300);
    // Row 116 is the last of 117 keys and belongs to the field NLU117, as list rows count from 0.
    form.lstNLU->setCurrentRow(116);
    EXPECT_EQ(text("edtPLUNum"), "0");
    type("edtPLUNum", "12");
    EXPECT_EQ(table("tEcrPrgSam5200TimeDateMisc").FieldByName("NLU117").AsInteger(), 12);
    EXPECT_EQ(form.edtPLUNum->maxLength(), 4);
    click("btnOK");
    EXPECT_EQ(table("tEcrPrgSam5200TimeDateMisc").FieldByName("NLU117").AsInteger(), 12);

    // The M block takes codes of 15 digits.
    useModel("tEcrSam5215M43");
    fill("tEcrPrgSam5200MTimeDateMisc", {{{"Line Number", 1}}});
    auto &m = static_cast<TSam5200NluForm &>(open("tEcrPrgSam5200NLU"));
    EXPECT_EQ(m.edtPLUNum->maxLength(), 15);
    type("edtPLUNum", "123456789012345");
    // Fifteen digits don't fit a 32-bit integer. A double holds whole numbers exactly up to 2^53,
    // about 9.007e15, so the comparison is exact.
    EXPECT_DOUBLE_EQ(table("tEcrPrgSam5200MTimeDateMisc").FieldByName("NLU1").AsFloat(), 123456789012345.0);
}

// Opened from the program list, as a clerk opens it: on the list's copy of
// the program and the table of its own that copy opens.
TEST_F(Sam5200PartForms, CancelledNluEditsLeaveTheTablesAsTheyWere)
{
    // One program for each NLU table layout tried, with the code length its form allows: 4 digits,
    // or 15 on the M model.
    const struct {
        const char *rom, *nlu;
        int limit;
    } cases[] = {
        {"tEcrSam524027", "tEcrPrgSam5200NLU90", 4},
        {"tEcrSam5200M43", "tEcrPrgSam5200MNLU160", 15},
        {"tEcrSam520027", "tEcrPrgSam5200NLU160", 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rom);
        useModel(c.rom);
        // Keys 1 and 2 have rows before the form opens; this is the state Cancel must bring back.
        fill(c.nlu, {{{"Number", 1}, {"PLU Code", 7}}, {{"Number", 2}, {"PLU Code", 8}}});
        auto &form = static_cast<TSam5200NluForm &>(openListed(c.nlu));
        EXPECT_EQ(form.edtPLUNum->maxLength(), c.limit);
        EXPECT_EQ(text("edtPLUNum"), "7");
        type("edtPLUNum", "99");
        form.lstNLU->setCurrentRow(4);  // no row 5 yet
        EXPECT_EQ(text("edtPLUNum"), "");
        EXPECT_EQ(text("edtPLUName"), "Unknown PLU");
        // Typing a code for a key without a row adds one, which Cancel has to take out again.
        type("edtPLUNum", "5");
        form.FormActivate();  // as after a message box: the form still knows what to put back
        // A Save and a Next accept what is typed and go on: the form still
        // knows what to put back, its tables stay open, and a key typed
        // after them is stored as well.
        form.RecordSave();
        form.NextButtonClick();
        form.lstNLU->setCurrentRow(1);
        type("edtPLUNum", "55");
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
        // The edits are in the table before OK or Cancel: 99 and 55 replace 7 and 8, and the new
        // row for key 5 makes three.
        db::Table &t = table(c.nlu);
        ASSERT_TRUE(t.FindKey({1}));
        EXPECT_EQ(t.FieldByName("PLU Code").AsInteger(), 99);
        ASSERT_TRUE(t.FindKey({2}));
        EXPECT_EQ(t.FieldByName("PLU Code").AsInteger(), 55);
        EXPECT_EQ(t.RecordCount(), 3);
        click("btnCancel");
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{});
        EXPECT_FALSE(form.isVisible()) << "Cancel closes the form";
        // Cancel undoes changed rows and the added one, including what was typed before
        // RecordSave() and the Next.
        db::Table &after = table(c.nlu);
        EXPECT_EQ(after.RecordCount(), 2);
        ASSERT_TRUE(after.FindKey({1}));
        EXPECT_EQ(after.FieldByName("PLU Code").AsInteger(), 7);
        ASSERT_TRUE(after.FindKey({2}));
        EXPECT_EQ(after.FieldByName("PLU Code").AsInteger(), 8);
        closeForm();
    }
}

TEST_F(Sam5200PartForms, TheStoredDateAndTimeGoOutWhenChosen)
{
    auto &form = static_cast<TSam5200DateTimeForm &>(open("tEcrPrgSam5200DateTime160"));
    // With nothing stored yet the second choice is preselected.
    EXPECT_EQ(form.rgSend->ItemIndex(), 1);
    EXPECT_EQ(form.dtDate->date(), QDate(2026, 12, 12));  // a date of 0 shows today
    EXPECT_EQ(form.dtSysTime->time(), QTime(10, 30));
    // The first choice sends the date and time entered here instead of the clock's.
    form.rgSend->setItemIndex(0);
    form.dtDate->setDate(QDate(2024, 12, 25));
    form.dtTime->setTime(QTime(10, 30));
    click("btnOK");
    // The default passed is 1, so reading 0 proves that OK wrote the setting.
    EXPECT_EQ(OpenSettings("DateTime160")->ReadInteger("SendType", 1), 0);

    // The clock moves on before the file is written, so the bytes below can only come from the
    // stored values.
    clock_.set(plat::EncodeDate(2027, 3, 4) + plat::EncodeTime(8, 15, 0, 0));
    prg("tEcrPrgSam5200TimeDateMisc160").PrgFlFromTbl("C:\\chain.prg", true);
    const TBlockFileData data = ReadBlockFile("C:\\chain.prg");
    ASSERT_EQ(data.Blocks.size(), 1u);
    // Two numbers of four bytes, low byte first: 0x0003AE49 is 241225, the date 2024-12-25 as
    // year, month and day, and 0x0406 is 1030, the time 10:30. The length is given because of the
    // zero bytes.
    EXPECT_EQ(data.Blocks[0].substr(452, 8), std::string("\x49\xAE\x03\x00\x06\x04\x00\x00", 8));

    // Cancel leaves the option as it was; the 5215 form keeps its own section.
    auto &again = static_cast<TSam5200DateTimeForm &>(open("tEcrPrgSam5200DateTime160"));
    EXPECT_EQ(again.dtDate->date(), QDate(2024, 12, 25));
    again.rgSend->setItemIndex(1);
    click("btnCancel");
    EXPECT_EQ(OpenSettings("DateTime160")->ReadInteger("SendType", 1), 0);
    useModel("tEcrSam521531");
    fill("tEcrPrgSam5200TimeDateMisc", {});
    open("tEcrPrgSam5200DateTime");
    // Nothing was entered, so OK stores the date the form shows, which is the clock's new day.
    click("btnOK");
    db::Table &block = table("tEcrPrgSam5200TimeDateMisc");
    ASSERT_EQ(block.RecordCount(), 1);
    EXPECT_EQ(block.FieldByName("Date").AsDateTime(), plat::EncodeDate(2027, 3, 4));
    // The default here is 7, so a 1 must have been written by OK and can't be the default.
    EXPECT_EQ(OpenSettings("DateTime")->ReadInteger("SendType", 7), 1);
}

TEST_F(Sam5200PartForms, TareWeightsAreAtMostThreeDecimalsBelowTen)
{
    const struct {
        const char *typed;
        const char *message;  // "" when stored
    } cases[] = {{"9.999", ""},
                 {"9.9991", ""},  // five characters: the box holds 9.999
                 {"10", "Tare Weight can not be greater than 9.999"},
                 {"99.5", "Tare Weight can not be greater than 9.999"},
                 {"", "'' is not a valid floating point value"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        useModel("tEcrSam524027");
        fill("tEcrPrgSam5200Tare90", {{{"Number", 1}, {"Tare Weight", 0.5}}});
        open("tEcrPrgSam5200Tare90");
        EXPECT_EQ(text("edtTare1"), "0.5");
        // A tare without a row shows as 0.
        EXPECT_EQ(text("edtTare2"), "0");
        type("edtTare3", c.typed);
        // Cleared after typing, so that only what OK says is compared.
        dialogs_.clear();
        click("btnOK");
        db::Table &t = table("tEcrPrgSam5200Tare90");
        if (*c.message) {
            EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{c.message});
            // A refusal stores none of the five weights, and the form stays open for another try.
            EXPECT_EQ(t.RecordCount(), 1);
            // Cancel checks nothing and stores nothing.
            click("btnCancel");
            EXPECT_EQ(dialogs_.messages().size(), 1u);
            EXPECT_EQ(table("tEcrPrgSam5200Tare90").RecordCount(), 1);
        } else {
            EXPECT_TRUE(dialogs_.messages().empty());
            // OK writes a row for each of the five weights, though only the first had one.
            EXPECT_EQ(t.RecordCount(), 5);
            ASSERT_TRUE(t.FindKey({3}));
            EXPECT_DOUBLE_EQ(t.FieldByName("Tare Weight").AsFloat(), 9.999);
        }
        closeForm();
    }
    useModel("tEcrSam521531");
    fill("tEcrPrgSam5200TimeDateMisc", {});
    open("tEcrPrgSam5200Tare");
    type("edtTare5", "1.25");
    click("btnOK");
    // On the 5215 the weights are fields of the block record instead of rows.
    EXPECT_DOUBLE_EQ(table("tEcrPrgSam5200TimeDateMisc").FieldByName("TareWt5").AsFloat(), 1.25);
}

TEST_F(Sam5200PartForms, MiscellaneousValuesHaveTheirLimits)
{
    // The first case takes each value at its upper limit; the following ones go past one limit at
    // a time. 42949672.95 is 4294967295 hundredths, the greatest unsigned 32-bit number.
    const struct {
        const char *drawer, *machine, *change, *message;
    } cases[] = {
        {"999999.99", "99999", "999999.99", ""},
        {"1000000", "1", "1", "The drawer limit can not exceed $999,999.99"},
        {"1", "100000", "1", "The machine number can not exceed 99999"},
        {"1", "1", "1000000", "The check change can not exceed $999,999.99"},
        {"12x", "1", "1", "'12x' is not a valid floating point value"},
        // Below what the send's unsigned bytes write.
        {"-0.01", "1", "1", "DrawerLimit must be between 0.00 and 42949672.95"},
        {"1", "-1", "1", "MachineNumber must be between 0 and 4294967295"},
        {"", "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.drawer) + "/" + c.machine + "/" + c.change);
        useModel("tEcrSam521531");
        fill("tEcrPrgSam5200TimeDateMisc", {{{"DrawerLimit", 5}, {"MachineNumber", 2}, {"CheckChange", 1}}});
        open("tEcrPrgSam5200Misc");
        EXPECT_EQ(text("edtDrawerLimit"), "5");
        type("edtDrawerLimit", c.drawer);
        type("edtMachineNumber", c.machine);
        type("edtCheckChange", c.change);
        dialogs_.clear();
        click("btnOK");
        db::Table &t = table("tEcrPrgSam5200TimeDateMisc");
        t.First();
        if (*c.message) {
            EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{c.message});
            // The 5 is still there even where the drawer limit typed was a valid 1 and another
            // value was refused, so OK stores all three or none.
            EXPECT_DOUBLE_EQ(t.FieldByName("DrawerLimit").AsFloat(), 5);
        } else if (*c.drawer) {
            EXPECT_DOUBLE_EQ(t.FieldByName("DrawerLimit").AsFloat(), 999999.99);
            EXPECT_EQ(t.FieldByName("MachineNumber").AsInteger(), 99999);
        } else {
            // An empty box is accepted and clears the field to null, not to 0.
            EXPECT_TRUE(t.FieldByName("DrawerLimit").IsNull());
        }
        // After a refusal the form is still open and must go before the next case.
        closeForm();
    }
    useModel("tEcrSam520027");
    // This program has a table of its own, whose field names contain spaces, unlike those of the
    // 5215 block.
    fill("tEcrPrgSam5200Misc160", {{{"Drawer Limit", 5}, {"Machine Number", 2}, {"Check Change", 1}}});
    open("tEcrPrgSam5200Misc160");
    // As long as the greatest value each takes: 999999.99, 99999, 999999.99.
    EXPECT_EQ(control<QLineEdit>("edtDrawerLimit")->maxLength(), 9);
    EXPECT_EQ(control<QLineEdit>("edtMachineNumber")->maxLength(), 5);
    EXPECT_EQ(control<QLineEdit>("edtCheckChange")->maxLength(), 9);
    type("edtMachineNumber", "42");
    click("btnOK");
    db::Table &t = table("tEcrPrgSam5200Misc160");
    t.First();
    EXPECT_EQ(t.FieldByName("Machine Number").AsInteger(), 42);
}

} // namespace
