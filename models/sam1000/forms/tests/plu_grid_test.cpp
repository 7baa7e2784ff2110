// The PLU grid (new rows, Verify, Fill blanks, Listing Export), its
// user-defaults dialog and the PLU detail form's code look-up.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "framework/forms/merlow_edit.h"
#include "models/sam1000/forms/plu_grid.h"
#include "models/sam1000/forms/tests/forms_fixture.h"
#include "models/sam1000/model.h"
#include "platform/ui/db_grid.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/radio_group.h"

namespace {

// Drives the PLU grid, its fill dialogs and the PLU detail form through their own buttons and
// handlers, then checks the table's fields and the messages shown. Each test seeds rows, opens a
// form on them and acts on it; the table, the form and the recorded messages are shared through
// the fixture. Fill Blanks opens modal dialogs that block the click, so their answers are queued
// with zero timers before the button is pressed. Messages are cleared before a step whose own
// messages are to be compared.
constexpr const char *kPlu = "tEcrPrgSam1000Plu";

// Runs Act on the user-defaults dialog once it is the modal form.
void whenUserDefaults(std::function<void(TfrmEcrPrgSam1000FillPLU *)> Act)
{
    // The timer fires only once an event loop runs, which is the modal dialog's own loop, so this
    // must be called before the click that opens it. While another dialog is still the active one,
    // such as the fill options, the function queues itself again. Act is captured by value because
    // each retry outlives the call that queued it.
    QTimer::singleShot(0, [Act] {
        if (auto *form = qobject_cast<TfrmEcrPrgSam1000FillPLU *>(QApplication::activeModalWidget()))
            Act(form);
        else
            whenUserDefaults(Act);
    });
}

// Chooses the fill option Index in the fill-options dialog.
void chooseFill(int Index)
{
    // Does not retry, so the options dialog must be the first modal window to open after this
    // call. Index 0 fills from the register's defaults and 1 from the user's.
    QTimer::singleShot(0, [Index] {
        QWidget *options = QApplication::activeModalWidget();
        options->findChild<ui::RadioGroup *>("rgOpts")->setItemIndex(Index);
        options->findChild<QPushButton *>("btnOK")->click();
    });
}

class Sam1000PluGrid : public Sam1000Forms {
protected:
    // A PLU row with every field filled.
    static Row plu(int Number, double Code, const char *Descriptor, double Price, int Group = 1)
    {
        // The column order matters: with the price and level pairs added below, it is the order in
        // which Verify checks the fields, and the Verify test relies on it to blank everything
        // after a given column. The date stamps are left out, so a DtModified that is still null
        // later shows the row was not posted.
        Row row{{"Number", Number},   {"Code", Code},     {"Descriptor", Descriptor}, {"Lnk Grp1", Group},
                {"Lnk Stat Grp", 1},  {"Lnk WLU", 0},     {"Count", 0},               {"Lnk Recipe", 0},
                {"Inactive", false},  {"Preset", true},   {"Override", false}};
        static const char *const prices[] = {"Price1", "Price2", "Price3", "Price4", "Price5"};
        static const char *const levels[] = {"Price Lvl1", "Price Lvl2", "Price Lvl3", "Price Lvl4", "Price Lvl5"};
        for (int level = 1; level <= 5; ++level) {
            // Only the first price takes the Price argument; the others are 0, which counts as
            // filled. Each level field holds its own level number.
            row.emplace_back(prices[level - 1], level == 1 ? Price : 0.0);
            row.emplace_back(levels[level - 1], level);
        }
        return row;
    }
    TfrmEcrPrgSam1000PluGrd &grid(const std::vector<Row> &Rows)
    {
        return static_cast<TfrmEcrPrgSam1000PluGrd &>(openMaint(kPlu, Rows));
    }
    std::string exported(int Layout)
    {
        // The layout setting and the file name answer must both be in place before the click,
        // since the export uses them while it runs. A grid must already be open.
        OpenSettings(SettingKeys::SamsungListingIndex.Section)->Write(SettingKeys::SamsungListingIndex, Layout);
        dialogs_.answerFile("C:\\listing.txt");
        static_cast<TfrmEcrPrgSam1000PluGrd &>(*form_).btnInvtExp->click();
        // Read in binary so that the CR LF line ends are compared exactly as written.
        std::ifstream in(plat::hostPath("C:\\listing.txt"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(Sam1000PluGrid, NewRowsTakeTheNextNumberAndTheDefaultsUnlessTheSettingIsOff)
{
    // The highest number is 7, so the new row gets 8. Its code is 8 as well, taken from the number
    // and not from the highest code, 30.
    auto &g = grid({plu(3, 30, "A", 1), plu(7, 12, "B", 1)});
    const double before = plat::Now();
    table_->Append();
    EXPECT_EQ(table_->FieldByName("Number").AsInteger(), 8);
    EXPECT_EQ(table_->FieldByName("Code").AsFloat(), 8);
    EXPECT_EQ(table_->FieldByName("Descriptor").AsString(), "PLU8");
    for (const char *one : {"Lnk Grp1", "Lnk Stat Grp", "Price Lvl1"})
        EXPECT_EQ(table_->FieldByName(one).AsInteger(), 1) << one;
    EXPECT_EQ(table_->FieldByName("Price Lvl5").AsInteger(), 5);
    EXPECT_TRUE(table_->FieldByName("Preset").AsBoolean());
    EXPECT_GE(table_->FieldByName("DtAdded").AsDateTime(), before);
    EXPECT_EQ(table_->FieldByName("DtDeleted").AsDateTime(), 0);
    // Together with the check above, this requires a stored zero date and not an empty field.
    EXPECT_FALSE(table_->FieldByName("DtDeleted").IsNull());
    table_->Post();
    EXPECT_GE(table_->FieldByName("DtModified").AsDateTime(), before);
    EXPECT_EQ(g.edtPLU->AsFloat(), 8);

    // With the setting off, a new row gets just its number, its code and the added date among the
    // fields checked here, and the descriptive and price fields stay null.
    OpenSettings(SettingKeys::SamsungDefault.Section)->Write(SettingKeys::SamsungDefault, false);
    table_->Append();
    EXPECT_EQ(table_->FieldByName("Number").AsInteger(), 9);
    EXPECT_EQ(table_->FieldByName("Code").AsFloat(), 9);
    for (const char *none : {"Descriptor", "Lnk Grp1", "Lnk Stat Grp", "Preset", "Price1", "Price Lvl5"})
        EXPECT_TRUE(table_->FieldByName(none).IsNull()) << none;
    EXPECT_FALSE(table_->FieldByName("DtAdded").IsNull());
    table_->Post();
    dialogs_.clear();
    // The code was filled with 9, so the first blank Verify meets is the descriptor, and it leaves
    // the table on that row.
    g.btnVerify->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Field Descriptor is blank"});
    EXPECT_EQ(table_->FieldByName("Number").AsInteger(), 9);
}

TEST_F(Sam1000PluGrid, CopyStartsWithTheSourcesValuesAndMovesTheCounter)
{
    auto &g = grid({plu(5, 55, "FIVE", 2.25, 4), plu(9, 99, "NINE", 1)});
    ASSERT_TRUE(table_->FindKey({5}));
    g.btnCopy->click();
    EXPECT_EQ(table_->State(), db::dsInsert);
    // The copy shows the source's number, 5, and not the next free one.
    EXPECT_EQ(table_->FieldByName("Number").AsInteger(), 5);
    EXPECT_EQ(table_->FieldByName("Code").AsFloat(), 55);
    EXPECT_EQ(table_->FieldByName("Descriptor").AsString(), "FIVE");
    EXPECT_EQ(table_->FieldByName("Price1").AsFloat(), 2.25);
    EXPECT_EQ(table_->FieldByName("Lnk Grp1").AsInteger(), 4);
    table_->Cancel();
    table_->Append();
    // The highest number is 9, yet the row after the cancelled copy gets 11: the copy's insert
    // used up 10, and cancelling does not give it back.
    EXPECT_EQ(table_->FieldByName("Number").AsInteger(), 11);
    table_->Cancel();
}

TEST_F(Sam1000PluGrid, VerifyNamesTheFirstBlankFieldInItsOrder)
{
    // Listed in the order Verify checks the fields, with the messages spelled exactly as the form
    // shows them.
    const std::pair<const char *, const char *> expected[] = {
        {"Code", "Field PLU Code is blank"},
        {"Descriptor", "Field Descriptor is blank"},
        {"Lnk Grp1", "Field Link Group 1 is blank"},
        {"Lnk Stat Grp", "Field Linked Status Group is blank"},
        {"Lnk WLU", "Field Linked WLU is blank"},
        {"Count", "Field Piece Count For PMix Group is blank"},
        {"Lnk Recipe", "Field Linked Recipe Table is blank"},
        {"Inactive", "Field Inactive is blank"},
        {"Preset", "Field Preset is blank"},
        {"Override", "Field Override is blank"},
        {"Price1", "Field PLU Price 1 is blank"},
        {"Price Lvl1", "Field PLU Pricel Level 1 is blank"},
        {"Price2", "Field PLU Price 2 is blank"},
        {"Price Lvl2", "Field PLU Pricel Level 2 is blank"},
        {"Price5", "Field PLU Price 5 is blank"},
        {"Price Lvl5", "Field PLU Pricel Level 5 is blank"},
    };
    // Each field blank in the second row, with every later field blank too:
    // the message names the first.
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].first);
        Row row = plu(2, 2, "B", 1);
        bool later = false;
        // Once the named column is reached, the flag stays on, so that field and all after it are
        // blanked. For "Preset" these are Preset, Override and every price and level, while
        // Inactive and those before it keep their values.
        for (auto &[column, value] : row) {
            later = later || std::string(column) == expected[i].first;
            if (later)
                value = db::Value();
        }
        // The blank row sits between two full ones, so Verify has to pass row 1 and stop on row 2.
        auto &g = grid({plu(1, 1, "A", 1), row, plu(3, 3, "C", 1)});
        dialogs_.clear();
        g.btnVerify->click();
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{expected[i].second});
        EXPECT_EQ(table_->FieldByName("Number").AsInteger(), 2);
        // The form is closed before the next pass opens a new grid on other rows.
        closeForm();
    }
    auto &g = grid({plu(1, 1, "A", 1), plu(2, 2, "B", 1)});
    dialogs_.clear();
    g.btnVerify->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"PLU Table verified."});
}

// A register of two price levels: the grid, the detail and the user's
// defaults offer the first two prices and levels alone, Verify asks for no
// other and Fill Blanks fills none, whatever the row holds there. Before
// the register's levels are known the grid offers all five and says that
// the levels the register does not keep are not sent.
TEST_F(Sam1000PluGrid, ThePluFormsOfferTheRegistersPriceLevelsAlone)
{
    // Two levels stand for a register whose memory is known, and 0 for one whose levels are not
    // known yet.
    for (const int levels : {2, 0}) {
        SCOPED_TRACE(levels);
        useModel("tEcrSam1000V388");
        TSam1000MemoryParams params;
        params.LinesWLU = 10;
        params.PriceLvls = levels;
        // Set before any form is opened, so that the grid, the detail and the defaults dialog are
        // all built for this number of levels.
        dynamic_cast<tEcrSam1000 &>(*model_).SetMemoryParams(params);
        // Level 3 is blank on purpose: it is outside a two-level register but inside the five
        // offered when the levels are unknown.
        Row blankThird = plu(1, 1, "A", 1);
        for (auto &[column, value] : blankThird)
            if (std::string(column) == "Price3" || std::string(column) == "Price Lvl3")
                value = db::Value();
        auto &g = grid({blankThird});
        EXPECT_EQ(g.lblPriceLevels->isVisibleTo(&g), levels == 0);
        EXPECT_EQ(g.lblPriceLevels->text().toStdString(),
                  "The register's price levels are not known yet: the levels it does not keep are not sent.");
        // The names end in their level digit, so the last character is compared with '2'. With two
        // levels "Price Lvl2" must be a column and "Price3" must not; with 0 all of them must be.
        for (const char *column : {"Price2", "Price Lvl2", "Price3", "Price Lvl5"})
            EXPECT_EQ(g.DBGrid1->ColumnOf(column) >= 0, levels == 0 || column[std::strlen(column) - 1] <= '2')
                << column;
        dialogs_.clear();
        g.btnVerify->click();
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{levels == 0 ? "Field PLU Price 3 is blank"
                                                                            : "PLU Table verified."});
        chooseFill(0);
        g.btnFill->click();
        table_->First();
        // With two levels the fill leaves the third level null; with unknown levels it is filled.
        EXPECT_EQ(table_->FieldByName("Price Lvl3").IsNull(), levels != 0);

        TFrmEcrPrgMnt &detail = openDetail(kPlu, {plu(1, 1, "A", 1)});
        // isVisibleTo asks whether a control would show if its form did, so the check does not
        // depend on the form being on screen.
        for (const char *name : {"dbePrice2", "lblPrice2", "dbePrice3", "dbePriceLvl3", "lblPrice3", "lblPrice5"})
            EXPECT_EQ(detail.findChild<QWidget *>(name)->isVisibleTo(&detail),
                      levels == 0 || name[std::strlen(name) - 1] <= '2')
                << name;
        // Built directly on the table and never run, since only which edits it offers is checked.
        TfrmEcrPrgSam1000FillPLU user(nullptr, table_);
        for (int level = 1; level <= 5; ++level) {
            const bool offered = levels == 0 || level <= levels;
            EXPECT_EQ(user.edtPrice[level - 1]->isVisibleTo(&user), offered) << level;
            EXPECT_EQ(user.edtPriceLvl[level - 1]->isVisibleTo(&user), offered) << level;
        }
    }
}

TEST_F(Sam1000PluGrid, FillBlanksFromTheRegisterDefaultsPostsOnlyTheRowsItFilled)
{
    // Three cases: row 1 lacks nothing, row 2 lacks one field and row 12 has nothing but its
    // number.
    Row onlyOverride = plu(2, 2, "B", 1);
    for (auto &[column, value] : onlyOverride)
        if (std::string(column) == "Override")
            value = db::Value();
    auto &g = grid({plu(1, 1, "FULL", 1), onlyOverride, {{"Number", 12}}});
    chooseFill(0);
    g.btnFill->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Fill Blanks is complete."});
    table_->FindKey({1});
    // The seeded rows carry no DtModified and posting stamps it, so null here proves that the full
    // row was not posted.
    EXPECT_TRUE(table_->FieldByName("DtModified").IsNull());
    table_->FindKey({2});
    // Null and false are checked apart, because the fill must store a real false and not leave the
    // field empty.
    EXPECT_FALSE(table_->FieldByName("Override").IsNull());
    EXPECT_FALSE(table_->FieldByName("Override").AsBoolean());
    EXPECT_FALSE(table_->FieldByName("DtModified").IsNull());
    table_->FindKey({12});
    // The code and descriptor come from the row's number, 12, not from its position as the third
    // row.
    EXPECT_EQ(table_->FieldByName("Code").AsFloat(), 12);
    EXPECT_EQ(table_->FieldByName("Descriptor").AsString(), "PLU12");
    // A level's default is its own number, so level 3 gets 3, while links and counts other than
    // the two groups get 0.
    const std::pair<const char *, int> numbers[] = {{"Lnk Grp1", 1}, {"Lnk Stat Grp", 1}, {"Lnk WLU", 0},
                                                    {"Count", 0},    {"Lnk Recipe", 0},   {"Price Lvl1", 1},
                                                    {"Price Lvl3", 3}, {"Price Lvl5", 5}};
    for (const auto &[column, value] : numbers)
        EXPECT_EQ(table_->FieldByName(column).AsInteger(), value) << column;
    EXPECT_EQ(table_->FieldByName("Price4").AsFloat(), 0);
    EXPECT_FALSE(table_->FieldByName("Price4").IsNull());
    EXPECT_FALSE(table_->FieldByName("Inactive").AsBoolean());
    EXPECT_TRUE(table_->FieldByName("Preset").AsBoolean());
    EXPECT_FALSE(table_->FieldByName("Override").IsNull());
    dialogs_.clear();
    // Verify serves as a cross-check that the fill left no field it asks for blank.
    g.btnVerify->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"PLU Table verified."});
}

TEST_F(Sam1000PluGrid, FillBlanksFromTheUsersDefaultsRefusesAPriceAboveTheLimit)
{
    auto &g = grid({{{"Number", 4}}, plu(5, 5, "FULL", 1)});
    // Holds the messages as they stood after the first OK, before the corrected values are
    // accepted and the fill adds its own.
    std::vector<std::string> whileOpen;
    chooseFill(1);
    // Capturing locals by reference works because the click below does not return until the dialog
    // has closed.
    whenUserDefaults([&](TfrmEcrPrgSam1000FillPLU *user) {
        EXPECT_EQ(user->Caption(), "User Defined Defaults");
        user->findChild<QLineEdit *>("edtDescriptor")->setText("ITEM");
        // Prices 2 and 3 are both over the limit, but just price 2 is reported: the check stops at
        // the first one and keeps the dialog open for correction.
        user->findChild<QLineEdit *>("edtPrice2")->setText("1000000");
        user->findChild<QLineEdit *>("edtPrice3")->setText("1000000");
        user->findChild<QLineEdit *>("edtLinkWLU")->setText("7");
        user->findChild<QCheckBox *>("chkOverride")->setChecked(true);
        user->findChild<QCheckBox *>("chkLeaveCodeBlank")->setChecked(true);
        user->findChild<QPushButton *>("btnOK")->click();
        whileOpen = dialogs_.messages();
        // Exactly 999999.99 is accepted, so the limit itself is allowed.
        user->findChild<QLineEdit *>("edtPrice2")->setText("999999.99");
        user->findChild<QLineEdit *>("edtPrice3")->setText("2.5");
        user->findChild<QPushButton *>("btnOK")->click();
    });
    g.btnFill->click();
    EXPECT_EQ(whileOpen, std::vector<std::string>{"Price2 can not exceed $999999.99"});
    table_->FindKey({4});
    // The box to leave the code blank was ticked, so the code stays null although the other blanks
    // are filled. That is also why Verify complains about it at the end.
    EXPECT_TRUE(table_->FieldByName("Code").IsNull());
    // The user's text is a prefix to which the row's number is added: ITEM and 4 give ITEM4.
    EXPECT_EQ(table_->FieldByName("Descriptor").AsString(), "ITEM4");
    EXPECT_EQ(table_->FieldByName("Lnk WLU").AsInteger(), 7);
    EXPECT_TRUE(table_->FieldByName("Override").AsBoolean());
    EXPECT_EQ(table_->FieldByName("Price2").AsFloat(), 999999.99);
    EXPECT_EQ(table_->FieldByName("Price3").AsFloat(), 2.5);
    EXPECT_FALSE(table_->FieldByName("DtModified").IsNull());
    table_->FindKey({5});
    // Row 5 had no blanks, so the user's defaults neither change nor stamp it.
    EXPECT_TRUE(table_->FieldByName("DtModified").IsNull());
    dialogs_.clear();
    g.btnVerify->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Field PLU Code is blank"});
}

TEST_F(Sam1000PluGrid, AUserValueAFieldCannotTakeEndsTheFillAtItsRow)
{
    // Row 1 already has a linked WLU, so the unusable "X" is not needed there. Row 2 has none and
    // is where the fill fails.
    auto &g = grid({{{"Number", 1}, {"Lnk WLU", 3}}, {{"Number", 2}}});
    chooseFill(1);
    whenUserDefaults([](TfrmEcrPrgSam1000FillPLU *user) {
        user->findChild<QLineEdit *>("edtLinkWLU")->setText("X");
        user->findChild<QPushButton *>("btnOK")->click();
    });
    dialogs_.clear();
    g.btnFill->click();
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    // One message appears and it is not the completion text, as the fill ended early.
    EXPECT_NE(dialogs_.messages().front(), "Fill Blanks is complete.");
    // The failed row must not be left in edit.
    EXPECT_EQ(table_->State(), db::dsBrowse);
    table_->FindKey({1});
    // Row 1 was filled before the failure and keeps its values, including its own WLU of 3.
    EXPECT_EQ(table_->FieldByName("Descriptor").AsString(), "PLU1");
    EXPECT_EQ(table_->FieldByName("Lnk WLU").AsInteger(), 3);
    table_->FindKey({2});
    // The whole of row 2 is dropped, so even the descriptor, which could have been filled, stays
    // null.
    EXPECT_TRUE(table_->FieldByName("Descriptor").IsNull());
    EXPECT_TRUE(table_->FieldByName("Lnk WLU").IsNull());
}

TEST_F(Sam1000PluGrid, TheListingExportWritesEachLayout)
{
    // The rows cover a 14-digit code that must print in full without an exponent, quotes that must
    // be doubled, and an empty name that must still be written as a quoted pair.
    grid({plu(1, 300, "ABC", 1.5, 2), plu(2, 12345678901234, "SAY \"HI\"", 1234.56, 3), plu(3, 302, "", 2)});
    // Indexed by the layout setting: 0 has a running number in front, 1 has just code, name and
    // price, and 2 adds the group at the end.
    const std::string expected[] = {
        "\"AutoNum\",\"PLU Num\",\"PLU Name\",\"Price 1\"\r\n"
        "1,300,\"ABC\",1.50\r\n"
        "2,12345678901234,\"SAY \"\"HI\"\"\",1234.56\r\n"
        "3,302,\"\",2.00\r\n",
        "\"PLU Num\",\"PLU Name\",\"Price 1\"\r\n"
        "300,\"ABC\",1.50\r\n"
        "12345678901234,\"SAY \"\"HI\"\"\",1234.56\r\n"
        "302,\"\",2.00\r\n",
        "\"PLU Num\",\"PLU Name\",\"Price 1\",\"Group Num\"\r\n"
        "300,\"ABC\",1.50,2\r\n"
        "12345678901234,\"SAY \"\"HI\"\"\",1234.56,3\r\n"
        "302,\"\",2.00,1\r\n",
    };
    for (int layout = 0; layout <= 2; ++layout)
        EXPECT_EQ(exported(layout), expected[layout]) << layout;
    // Without headers the first line is dropped and the data lines stay the same.
    OpenSettings(SettingKeys::SamsungHeaders.Section)->Write(SettingKeys::SamsungHeaders, false);
    EXPECT_EQ(exported(1), "300,\"ABC\",1.50\r\n12345678901234,\"SAY \"\"HI\"\"\",1234.56\r\n302,\"\",2.00\r\n");
}

TEST_F(Sam1000PluGrid, TheDetailFormsCodeMovesToItsPluOrAppendsOne)
{
    auto &form = static_cast<TfrmEcrPrgSam1000PLU &>(
        openDetail(kPlu, {plu(1, 50, "FIFTY", 1), plu(2, 70, "SEVENTY", 1), plu(3, 10, "TEN", 1)}));
    EXPECT_EQ(form.Caption(), "PLU");
    EXPECT_EQ(form.edtCode->text().toStdString(), "50");
    const auto typeCode = [&](const char *Code) {
        form.edtCode->setText(Code);
        // Setting the text of a Qt line edit clears its modified flag, so the flag has to be set
        // afterwards for the exit handler to take the code as typed.
        form.edtCode->setModified(true);
        form.edtCodeExit();
    };
    typeCode("10");
    EXPECT_EQ(table_->FieldByName("Number").AsInteger(), 3);
    EXPECT_EQ(table_->FieldByName("Descriptor").AsString(), "TEN");
    // A known code moves to its row, number 3, and puts it into edit at once.
    EXPECT_EQ(table_->State(), db::dsEdit);

    // The highest-coded PLU is number 2; 3 is taken, so the new PLU is 4.
    typeCode("99");
    // An unknown code starts a new row that stays pending until the form moves off it.
    EXPECT_EQ(table_->State(), db::dsInsert);
    EXPECT_EQ(table_->FieldByName("Number").AsInteger(), 4);
    EXPECT_EQ(table_->FieldByName("Code").AsFloat(), 99);
    // The name follows the new number, 4, and not the typed code, 99.
    EXPECT_EQ(table_->FieldByName("Descriptor").AsString(), "PLU4");
    EXPECT_EQ(table_->FieldByName("Price Lvl3").AsInteger(), 3);
    EXPECT_FALSE(table_->FieldByName("DtAdded").IsNull());

    // Leaving the pending row posts it (its code is above 0), stamped.
    typeCode("70");
    EXPECT_EQ(table_->FieldByName("Number").AsInteger(), 2);
    // The form is now on number 2, so the new row has to be found again by its code to see its
    // stamp.
    ASSERT_TRUE(table_->Locate("Code", {99}));
    EXPECT_FALSE(table_->FieldByName("DtModified").IsNull());
    EXPECT_EQ(table_->RecordCount(), 4);

    // Unchanged, the code does nothing.
    const int before = table_->RecordCount();
    form.edtCodeExit();
    EXPECT_EQ(table_->RecordCount(), before);
}

} // namespace
