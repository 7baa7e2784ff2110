/*
 * Exercises the detail forms, the clerk grid and the group listing against real program tables. A
 * test fills a table through the fixture, opens the form its program names, sets controls, then
 * calls Validate or clicks OK. What came of it is read back from the same table_ the form edits
 * and from the messages gathered in dialogs_. Both outlive a single step, so a test that goes on
 * after an error clears the messages or cancels the pending edit first.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "framework/forms/form_classes.h"
#include "framework/forms/prg_mnt_grd_qr.h"
#include "models/sam650/forms/detail_forms.h"
#include "models/sam650/forms/tests/forms_fixture.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/db_navigator.h"
#include "testsupport/reference_text.h"

namespace {

using Sam650DetailForms = Sam650Forms;

// The rule is held twice: the navigator offers no insert or delete button, and the table itself
// turns down an Insert made in code.
TEST_F(Sam650DetailForms, TheClerkGridNeitherAddsNorDeletesClerks)
{
    open("tEcrPrgSam650Clrk", {{{"Number", 1}, {"Description", "ANN"}}, {{"Number", 2}, {"Description", "BOB"}}});
    auto *nav = control<ui::DBNavigator>("DBNavigator1");
    ASSERT_NE(nav, nullptr);
    EXPECT_FALSE(nav->VisibleButtons() & ui::navButton(ui::nbInsert));
    EXPECT_FALSE(nav->VisibleButtons() & ui::navButton(ui::nbDelete));
    // Starting from clerk 2 makes the last check count: after the refused Insert the cursor stands
    // on clerk 1, with no row added and no edit left open.
    table_->Last();
    table_->Insert();
    EXPECT_EQ(table_->State(), db::dsBrowse);
    EXPECT_EQ(table_->RecordCount(), 2);
    EXPECT_EQ(table_->FieldByName("Number").AsInteger(), 1);
}

TEST_F(Sam650DetailForms, TheClerkDetailEditsDescriptorCodeAndDrawer)
{
    TFrmEcrPrgMnt &form = open("tEcrPrgSam650Clrk", {{{"Number", 3}, {"Description", "ANN"}, {"Code", 1234},
                                                      {"Drawer Assign", 1}}},
                               true);
    EXPECT_EQ(control<QLineEdit>("dbeNumber")->text(), "3");
    EXPECT_TRUE(control<QLineEdit>("dbeNumber")->isReadOnly());
    EXPECT_EQ(control<QLineEdit>("dbeCode")->maxLength(), 9);
    auto *drawer = control<QComboBox>("cbxDrawerAssign");
    EXPECT_EQ(drawer->currentText(), "1");
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is emitted by hand.
    drawer->setCurrentIndex(2);
    emit drawer->activated(2);
    form.findChild<QPushButton *>("btnOK")->click();
    EXPECT_EQ(table_->FieldByName("Drawer Assign").AsInteger(), 2);
}

// A new row takes the number after the last one, and the limit is enforced by an exception from
// Append that leaves the table browsing.
TEST_F(Sam650DetailForms, GroupsAreLimitedTo99AndNumberedAfterTheLast)
{
    std::vector<Row> rows;
    // 98 rows leave room for exactly one more: the first Append gets 99, the second has to fail.
    for (int n = 1; n <= 98; ++n)
        rows.push_back({{"Number", n}, {"Description", "G"}});
    open("tEcrPrgSam650Grp020", rows);
    table_->Append();
    EXPECT_EQ(table_->FieldByName("Number").AsInteger(), 99);
    table_->Post();
    EXPECT_EQ(table_->RecordCount(), 99);
    EXPECT_THROW(table_->Append(), std::exception);
    EXPECT_EQ(table_->RecordCount(), 99);
    EXPECT_EQ(table_->State(), db::dsBrowse);
}

TEST_F(Sam650DetailForms, TheGroupDetailCorrectsKitchenVideoAndAgeValues)
{
    const struct {
        const char *rom, *cls;
        bool ageShown;
    } machines[] = {{"tEcrSam650V016", "tEcrPrgSam650Grp", false}, {"tEcrSam650V081", "tEcrPrgSam650Grp020", true}};
    for (const auto &m : machines) {
        SCOPED_TRACE(m.cls);
        // The model is switched before the form is opened, because the form and its program belong
        // to the machine in use.
        useModel(m.rom);
        auto &form = static_cast<TfrmEcrPrgSam650Grp &>(open(m.cls, {{{"Number", 1}, {"KV Color", 2}}}, true));
        // isVisibleTo asks whether the box would show if the form did, so a form not on screen
        // gives the same answer.
        EXPECT_EQ(control<QLineEdit>("dbeAgeVerification")->isVisibleTo(&form), m.ageShown);
        // A null message marks a value that must pass without a dialog: 8 is the highest colour
        // allowed, and an age value of 6 draws no message where its box is hidden.
        const struct {
            const char *edit, *column, *text;
            const char *message;
        } cases[] = {
            {"dbeKVColor", "KV Color", "9", "Valid Values are 0-8"},
            {"dbeKVGroupNum", "KV Group Num", "9", "Valid Values are 0-8"},
            {"dbeAgeVerification", "Age Verification", "6", m.ageShown ? "Valid Values are 0-5" : nullptr},
            {"dbeKVColor", "KV Color", "8", nullptr},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.edit);
            dialogs_.clear();
            control<QLineEdit>(c.edit)->setText(c.text);
            form.Validate();
            if (c.message) {
                EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{c.message});
                // A value out of range becomes 0 instead of going back to the earlier one: the row
                // was opened with KV Color 2, and after typing 9 it holds 0.
                EXPECT_EQ(table_->FieldByName(c.column).AsInteger(), 0);
            } else {
                EXPECT_TRUE(dialogs_.messages().empty());
            }
            // Back to a valid value, so that the next case's Validate can complain only about its
            // own box.
            control<QLineEdit>(c.edit)->setText("0");
        }
    }
}

// The group listing prints what the group's windows show: the age
// verification of the 16-byte record, none of the 15-byte one, whatever its
// table holds.
TEST_F(Sam650DetailForms, TheGroupListingPrintsTheAgeVerificationWhereTheRecordCarriesIt)
{
    // The listing is compared with a stored text, so whatever it takes from the clock has to be
    // the same on every run.
    plat::ManualClock clock(plat::EncodeDate(2005, 3, 4) + plat::EncodeTime(10, 30, 0, 0));
    plat::Clock *previous = plat::setClock(&clock);
    const struct {
        const char *rom, *cls, *reference;
    } machines[] = {{"tEcrSam650V016", "tEcrPrgSam650Grp", "sam650_group_listing_15.txt"},
                    {"tEcrSam650V081", "tEcrPrgSam650Grp020", "sam650_group_listing_16.txt"}};
    for (const auto &m : machines) {
        SCOPED_TRACE(m.cls);
        useModel(m.rom);
        db::Table &groups = fill(m.cls, {{{"Number", 1}, {"Description", "DRINKS"}, {"Age Verification", 3}}});
        std::unique_ptr<TFrmEcrPrgMntGrdQr> listing = (*FindGrdRptFormClass(prg(m.cls).GetGrdRptForm()))();
        listing->UseGridTable(groups);
        EXPECT_REFERENCE(listing->Prepare().lines(), m.reference);
    }
    // The clock is a local object set globally; the previous one must be back before it goes out
    // of scope.
    plat::setClock(previous);
}

TEST_F(Sam650DetailForms, TheStockDetailShowsThePluDescriptionAndCapsTheTotal)
{
    // The PLU table is filled before the stock form opens, since the form finds the description
    // there by code: 4711 gives COFFEE.
    fill("tEcrPrgSam650Plu", {{{"Number", 1}, {"PLU Code", 4711}, {"Description", "COFFEE"}}});
    auto &form = static_cast<TfrmEcrPrgSam650Stk &>(
        open("tEcrPrgSam650Stk", {{{"Number", 1}, {"Code", 4711}, {"Total", 5}}, {{"Number", 2}, {"Code", 99}}}, true));
    EXPECT_EQ(form.lblDescription->text(), "COFFEE");
    auto *total = control<QLineEdit>("DBEdit3");
    TypeText(total, "12345.5");
    // Validate caps the total itself, 12345.5 becoming 9999.99, whereas OK below answers 10000
    // with a different message.
    form.Validate();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Max Value is 9999.99"});
    EXPECT_DOUBLE_EQ(table_->FieldByName("Total").AsFloat(), 9999.99);
    dialogs_.clear();
    TypeText(total, "10000");
    form.findChild<QPushButton *>("btnOK")->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Total can;t be greater than 9999.99"});
    EXPECT_TRUE(form.isVisible() || table_->State() != db::dsBrowse);

    // The refused total is dropped before moving to row 2. Its code 99 matches no PLU, so showing
    // the row again must clear the description left from row 1.
    table_->Cancel();
    table_->Last();
    form.FormActivate();
    EXPECT_EQ(form.lblDescription->text(), "");
}

TEST_F(Sam650DetailForms, TheBroadcastFormStoresTheRegistersTicked)
{
    TFrmEcrPrgMnt &form = open("tEcrPrgSam650IRCBroadcast", {});
    EXPECT_EQ(control<QCheckBox>("chkRegister1")->text(), "Register 01");
    // One box is ticked and its neighbour left alone, which shows that a tick lands in its own
    // column only.
    control<QCheckBox>("chkRegister3")->click();
    form.findChild<QPushButton *>("btnOK")->click();
    table_->First();
    EXPECT_TRUE(table_->FieldByName("Register3").AsBoolean());
    EXPECT_FALSE(table_->FieldByName("Register2").AsBoolean());
}

} // namespace
