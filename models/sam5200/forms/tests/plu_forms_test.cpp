// The PLU grid, its detail and defaults forms, and the sale-list editor.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "framework/block_file.h"
#include "framework/forms/merlow_edit.h"
#include "framework/ecr_prg.h"
#include "models/sam5200/forms/plu_forms.h"
#include "models/sam5200/forms/tests/forms_fixture.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/radio_group.h"
#include "testsupport/reference_text.h"
#include "testsupport/when_modal.h"

namespace {

// Most tests here fill and bind this program. The limits test names its programs itself, and the
// sale test needs this one alongside the sale list's own.
constexpr const char *kPlu = "tEcrPrgSam5200PLU";

// Chooses the fill option Index in the fill-options dialog, then runs Then.
void chooseFill(int Index, std::function<void()> Then = {})
{
    // Call this before the click that opens the dialog. That click blocks in the dialog's own
    // event loop, and the zero timer fires inside that loop, once the dialog is the active modal
    // widget. Index and Then are captured by value because chooseFill has returned by then.
    QTimer::singleShot(0, [Index, Then] {
        QWidget *options = QApplication::activeModalWidget();
        options->findChild<ui::RadioGroup *>("rgOpts")->setItemIndex(Index);
        // Then runs while the options dialog is still up, so a handler it arms with whenModal is
        // waiting when OK opens the next dialog.
        if (Then)
            Then();
        options->findChild<QPushButton *>("btnOK")->click();
    });
}

// Fixture for the PLU tests. grid() loads the table and binds the grid form to it. exported()
// casts the bound form_ to that grid and presses its export button, so it needs a grid() call
// first. plu() makes rows with nothing blank, and a test then blanks just the fields it is about.
class Sam5200PluForms : public Sam5200PrgForms {
protected:
    // A PLU row with every field filled.
    static Row plu(int Code, const char *Description, double Price, bool Negative = false, int Group = 0)
    {
        // The date stamps are left out on purpose: a row from here starts with DtModified null,
        // which lets a test tell the rows a fill has posted from those it has not touched.
        Row row{{"PLU Code", Code}, {"Description", Description}, {"Price", Price}, {"MixMatch", 0},
                {"Link PLU Code", 0}, {"Auto Tare", 0}, {"Group 1", Group}, {"Group 2", 0}, {"Group 3", 0}};
        // Each flag gets a real false rather than a null, because Verify reports a null flag as
        // blank. The flag name is wrapped in std::string so that the comparison is of text, not of
        // pointers.
        for (const char *flag : kSam5200PluFlags)
            row.emplace_back(flag, std::string(flag) == "Negative Item" && Negative);
        return row;
    }
    TfrmEcrPrgSam5200PluGrd &grid(const std::vector<Row> &Rows)
    {
        fill(kPlu, Rows);
        return static_cast<TfrmEcrPrgSam5200PluGrd &>(bind(new TfrmEcrPrgSam5200PluGrd, &prg(kPlu)));
    }
    std::vector<std::string> exported(int Layout)
    {
        // The layout is written to the settings and the file answer queued before the click, since
        // the export needs both while the click is running. The form is not rebuilt between
        // layouts, so a changed setting has to take effect at the next click.
        OpenSettings(SettingKeys::SamsungListingIndex.Section)->Write(SettingKeys::SamsungListingIndex, Layout);
        dialogs_.answerFile("C:\\listing.txt");
        static_cast<TfrmEcrPrgSam5200PluGrd &>(*form_).btnInvtExp->click();
        // Binary mode keeps the CR LF pairs as written, since the loop below checks for them.
        std::ifstream in(plat::hostPath("C:\\listing.txt"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::string> lines;
        std::string all = text.str();
        // Splits on CR LF without adding an empty last line: "a\r\nb\r\n" gives a at 0, moves to
        // 3, gives b, moves to 6 and stops. A last line without CR LF records a failure, is still
        // returned whole, and ends the loop. An empty file gives no lines.
        for (std::size_t at = 0; at < all.size();) {
            const std::size_t end = all.find("\r\n", at);
            EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
            lines.push_back(all.substr(at, end - at));
            at = end == std::string::npos ? all.size() : end + 2;
        }
        return lines;
    }
};

TEST_F(Sam5200PluForms, TheListingExportWritesEachLayout)
{
    // The three rows differ where a text layout can go wrong: a price with one decimal, a
    // description holding quotes with the negative flag set, and an empty description with a whole
    // price.
    grid({plu(300, "ABC", 1.5, false, 2), plu(301, "SAY \"HI\"", 2.50, true, 3), plu(302, "", 2)});
    for (int layout = 0; layout <= 2; ++layout) {
        SCOPED_TRACE(layout);
        EXPECT_REFERENCE(exported(layout), "sam5200_plu_export_" + std::to_string(layout) + ".txt");
    }
    OpenSettings(SettingKeys::SamsungHeaders.Section)->Write(SettingKeys::SamsungHeaders, false);
    // With headers off the first line is already the first row. The price comes out as 1.5,
    // without a currency sign or padding to two decimals.
    EXPECT_EQ(exported(1).front(), "300,\"ABC\",1.5");
}

TEST_F(Sam5200PluForms, NewGridRowsAreDescribedAndStamped)
{
    auto &g = grid({plu(1, "A", 1), plu(2, "B", 1)});
    // Taken before the append, so the stamps can be checked as not earlier than this without
    // stopping the clock.
    const double before = plat::Now();
    table_->Append();
    // Checked before the test sets the code: with codes 1 and 2 in the table, the new row is
    // already named PLU3.
    EXPECT_EQ(table_->FieldByName("Description").AsString(), "PLU3");
    EXPECT_GE(table_->FieldByName("DtAdded").AsDateTime(), before);
    EXPECT_EQ(table_->FieldByName("DtDeleted").AsDateTime(), 0);
    table_->FieldByName("PLU Code").SetAsInteger(3);
    table_->Post();
    EXPECT_GE(table_->FieldByName("DtModified").AsDateTime(), before);
    EXPECT_EQ(g.edtPluCode->AsFloat(), 3);

    // With the defaults setting off, a new row keeps its fields null but is still stamped with
    // DtAdded. Posting such a row is allowed, and it is Verify that reports it.
    OpenSettings(SettingKeys::SamsungDefault.Section)->Write(SettingKeys::SamsungDefault, false);
    table_->Append();
    EXPECT_TRUE(table_->FieldByName("Description").IsNull());
    EXPECT_TRUE(table_->FieldByName("Price").IsNull());
    EXPECT_TRUE(table_->FieldByName("Group 3").IsNull());
    EXPECT_FALSE(table_->FieldByName("DtAdded").IsNull());
    table_->FieldByName("PLU Code").SetAsInteger(4);
    table_->Post();
    dialogs_.clear();
    g.btnVerify->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Field Description is blank"});
    // Verify leaves the cursor on the row it complains about, so the user lands on the row to
    // mend.
    EXPECT_EQ(table_->FieldByName("PLU Code").AsInteger(), 4);
}

TEST_F(Sam5200PluForms, VerifyNamesTheFirstBlankFieldInItsOrder)
{
    // Column name and message, in the order Verify checks them, which is not the order plu()
    // builds the row in. Several messages do not use the column name, such as Scale for Scalable
    // and Non Add for NonAdd No Comp, and the one for Condiment Reqd lacks the word Field. A newly
    // checked field belongs at its place in this order.
    const std::pair<const char *, const char *> expected[] = {
        {"Description", "Field Description is blank"}, {"Price", "Field Price is blank"},
        {"MixMatch", "Field MixMatch is blank"},       {"Gallonage", "Field Gallonage is blank"},
        {"Single Item", "Field Single Item is blank"}, {"Food Stamp Item", "Field Food Stamp Item is blank"},
        {"Negative Item", "Field Negative is blank"},  {"Condiment", "Field Condiment is blank"},
        {"Hash", "Field Hash is blank"},               {"Scalable", "Field Scale is blank"},
        {"NonAdd No Comp", "Field Non Add is blank"},  {"Condiment Reqd", "Condiment Reqd is blank"},
        {"Print on Receipt", "Field Print on Receipt is blank"},
        {"Print on Display", "Field Print on Display is blank"},
        {"Print on Check", "Field Print on Check is blank"},
        {"Price on Receipt", "Field Price on Receipt is blank"},
        {"Price on Check", "Field Price on Check is blank"}, {"Non Reset Ctr", "Field Non Reset Ctr is blank"},
        {"Tax 1", "Field Tax 1 is blank"},             {"Tax 2", "Field Tax 2 is blank"},
        {"Tax 3", "Field Tax 3 is blank"},             {"Tax 4", "Field Tax 4 is blank"},
        {"Group 1", "Field Group 1 is blank"},         {"Group 2", "Field Group 2 is blank"},
        {"Group 3", "Field Group 3 is blank"},         {"Link PLU Code", "Field Link PLU Code is blank"},
        {"Preset", "Field Preset is blank"},           {"Preset Override", "Field Preset Override is blank"},
        {"Inventory", "Field Inventory is blank"},     {"Disable", "Field Disable is blank"},
        {"AutoScale", "Field AutoScale is blank"},     {"Disable Promo", "Field Disable Promo is blank"},
        {"Mgr Preset Over", "Field Mgr Preset Over is blank"},
        {"Print on Journal", "Field Print On Journal is blank"}, {"Auto Tare", "Field Auto Tare is blank"},
    };
    // Each field blank in the second row, with every later field blank too:
    // the message names the first.
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].first);
        Row row = plu(2, "B", 1);
        // The first pass blanks every listed field and expects Description, and the last blanks
        // Auto Tare alone. A field checked too early would be named in place of the expected one,
        // so the passes together pin the whole order.
        for (std::size_t j = i; j < std::size(expected); ++j)
            for (auto &[column, value] : row)
                if (std::string(column) == expected[j].first)
                    value = db::Value();
        // The blank row sits between two full ones, so a cursor on code 2 shows that Verify
        // stopped there and did not run on to the last row.
        auto &g = grid({plu(1, "A", 1), row, plu(3, "C", 1)});
        dialogs_.clear();
        g.btnVerify->click();
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{expected[i].second});
        EXPECT_EQ(table_->FieldByName("PLU Code").AsInteger(), 2);
        closeForm();
    }
    // These rows hold zeros and false flags throughout, and they pass: zero and false count as
    // filled, and null is what Verify calls blank. After a good run the cursor is on the last row.
    auto &g = grid({plu(1, "A", 1), plu(2, "B", 1)});
    dialogs_.clear();
    g.btnVerify->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"PLU file is verified"});
    EXPECT_EQ(table_->FieldByName("PLU Code").AsInteger(), 2);
}

TEST_F(Sam5200PluForms, FillBlanksFromTheRegisterDefaultsPostsTheRestOfTheRun)
{
    // A full row, a row with nothing but its code, and another full row: what happens before, at
    // and after the first blank can be told apart.
    auto &g = grid({plu(1, "KEEP", 1), {{"PLU Code", 12}}, plu(13, "LATER", 2)});
    chooseFill(0);
    g.btnFill->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Fill Blanks is complete"});
    EXPECT_EQ(table_->FieldByName("PLU Code").AsInteger(), 13);
    table_->FindKey({12});
    // The name is built from the row's own code, 12, although it is the second row.
    EXPECT_EQ(table_->FieldByName("Description").AsString(), "PLU12");
    EXPECT_EQ(table_->FieldByName("Price").AsFloat(), 0);
    EXPECT_FALSE(table_->FieldByName("Print on Check").AsBoolean());
    // Needed beside the check above: it tells a stored false from a field that was left null.
    EXPECT_FALSE(table_->FieldByName("Print on Check").IsNull());
    EXPECT_EQ(table_->FieldByName("Group 3").AsInteger(), 0);
    EXPECT_FALSE(table_->FieldByName("DtModified").IsNull());
    // Row 1 comes before the first blank and is not posted, so its stamp stays null. Row 13 has
    // nothing to fill, yet it is stamped because the run posts the rows that follow the first
    // filled one. Its own values stay as they were.
    table_->FindKey({1});
    EXPECT_TRUE(table_->FieldByName("DtModified").IsNull());
    table_->FindKey({13});
    EXPECT_FALSE(table_->FieldByName("DtModified").IsNull());
    EXPECT_EQ(table_->FieldByName("Description").AsString(), "LATER");
}

TEST_F(Sam5200PluForms, FillBlanksFromTheUsersDefaults)
{
    // Hash is already true on the blank row, and the user's form leaves it unchecked, so the test
    // can see that a fill does not overwrite a field that has a value.
    auto &g = grid({{{"PLU Code", 17}, {"Hash", true}}, plu(18, "FULL", 3)});
    dialogs_.clear();
    chooseFill(1, [this] {
        whenModal<TfrmEcrPrgSam5200FillPLU>([this](TfrmEcrPrgSam5200FillPLU *user) {
            EXPECT_EQ(user->Caption(), "User Defined Defaults");
            // Text that is no number and amounts above the limit get the same message. 1000000 is
            // the nearest of them to the limit. The dialog stays open after each refusal, which is
            // why the loop can go on with the same form and then enter a good price.
            for (const char *refused : {"abc", "99999999", "9999999", "1000000"}) {
                user->edtPrice->setText(refused);
                user->btnOK->click();
            }
            EXPECT_EQ(dialogs_.messages(), std::vector<std::string>(4, "The price can not exceed $999999.99"));
            // The limit itself is accepted.
            user->edtPrice->setText("999999.99");
            // The code is appended as it is, so the trailing space is what makes "ITEM 17".
            user->edtDescriptor->setText("ITEM ");
            user->Flags.at("Print on Check")->setChecked(true);
            user->Flags.at("Price on Check")->setChecked(true);
            user->edtGroup3->setText("7");
            user->btnOK->click();
        });
    });
    g.btnFill->click();
    table_->FindKey({17});
    EXPECT_EQ(table_->FieldByName("Description").AsString(), "ITEM 17");
    EXPECT_DOUBLE_EQ(table_->FieldByName("Price").AsFloat(), 999999.99);
    EXPECT_TRUE(table_->FieldByName("Print on Check").AsBoolean());
    EXPECT_TRUE(table_->FieldByName("Price on Check").AsBoolean());
    // A flag left unchecked in the user's form fills the blank with false, while the true that
    // Hash already held survives.
    EXPECT_FALSE(table_->FieldByName("Tax 1").AsBoolean());
    EXPECT_TRUE(table_->FieldByName("Hash").AsBoolean());
    EXPECT_EQ(table_->FieldByName("Group 3").AsInteger(), 7);
    table_->FindKey({18});
    EXPECT_EQ(table_->FieldByName("Description").AsString(), "FULL");
    EXPECT_FALSE(table_->FieldByName("DtModified").IsNull());
}

TEST_F(Sam5200PluForms, TheDetailFormsLimitsFollowTheFileAndTheRom)
{
    const struct {
        const char *rom;
        const char *program;
        int description, link;
    } cases[] = {
        {"tEcrSam520027", "tEcrPrgSam5200PLU", 13, 4},
        {"tEcrSam5215M43", "tEcrPrgSam5200MPLU", 18, 15},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rom);
        useModel(c.rom);
        fill(c.program, {plu(5, "FIVE", 1), plu(6, "SIX", 1)});
        bind(new TfrmEcrPrgSam5200PLUFm, &prg(c.program));
        EXPECT_EQ(control<QLineEdit>("dbeDescription")->maxLength(), c.description);
        EXPECT_EQ(control<QLineEdit>("dbeLinkPLU")->maxLength(), c.link);
        EXPECT_EQ(control<QLineEdit>("dbePLUCode")->text().toStdString(), "5");
        // The limits hold on the next row the edits show, and for what is typed.
        table_->Next();
        EXPECT_EQ(control<QLineEdit>("dbePLUCode")->text().toStdString(), "6");
        EXPECT_EQ(control<QLineEdit>("dbeDescription")->maxLength(), c.description);
        EXPECT_EQ(control<QLineEdit>("dbeLinkPLU")->maxLength(), c.link);
        auto *link = control<QLineEdit>("dbeLinkPLU");
        link->selectAll();
        // Eighteen digits are more than either link limit, and selecting all first makes them
        // replace the old text, so exactly 4 or 15 characters must remain.
        QTest::keyClicks(link, "123456789012345678");
        EXPECT_EQ(link->text().size(), c.link);
        QTest::keyClick(link, Qt::Key_Escape);
        table_->First();
        ASSERT_NE(control<QCheckBox>("dbcPreset"), nullptr);
        EXPECT_EQ(control<QCheckBox>("dbcPreset")->text().toStdString(), "Preset Price");
        table_->Cancel();
        table_->Append();
        // The cursor is on code 5 when the row is appended, and the detail form writes "PLU 5"
        // with a space, where the grid writes "PLU3" without one.
        EXPECT_EQ(table_->FieldByName("Description").AsString(), "PLU 5");
        // Drops the appended row so that the form closes with nothing pending.
        table_->Cancel();
        closeForm();
    }
}

TEST_F(Sam5200PluForms, ASalePriceIsStoredAsCurrencyTextAndSentWithThePlu)
{
    fill(kPlu, {plu(300, "ABC", 1.5)});
    // The sale runs from a day before now to a day after, so it is in force when the program file
    // is written below.
    const double now = plat::Now();
    fill("tEcrPrgSam5200PLUSale", {{{"List Num", 1}, {"List Name", "WEEK"}, {"List Begin Date", now - 1},
                                    {"List End Date", now + 1}, {"List Items", db::Value::Bytes("0")}}});
    bind(new TfrmEcrPrgSam5200PLUSale, &prg("tEcrPrgSam5200PLUSale"));
    for (const char *name : {"btnSearch", "btnSearchNext", "edtSalePrice", "edtRegPrice", "grdPLU", "grdItems"})
        EXPECT_NE(control<QWidget>(name), nullptr) << name;
    control<QLineEdit>("edtSalePrice")->setText("1500");
    control<QPushButton>("btnAdd")->click();
    control<QPushButton>("btnOK")->click();
    EXPECT_TRUE(dialogs_.messages().empty());
    const std::string items = table_->FieldByName("List Items").AsBytes();
    // Typed as 1500, the price is stored as text with a currency sign, a thousands separator and
    // two decimals. The CR LF in front shows that it starts a line of its own.
    EXPECT_NE(items.find("\r\n$1,500.00"), std::string::npos) << items;

    prg(kPlu).PrgFlFromTbl("C:\\plu.prg", true);
    const TBlockFileData data = ReadBlockFile("C:\\plu.prg");
    ASSERT_EQ(data.Blocks.size(), 1u);
    // The price is four bytes, low byte first, in cents: F0 49 02 00 is 0x000249F0, or 150000,
    // which is the sale price of 1500.00 and not the regular 1.50. The explicit length of 4 keeps
    // the closing zero byte, which a plain string literal would lose.
    EXPECT_EQ(data.Blocks[0].substr(2 + 26, 4), std::string("\xF0\x49\x02\x00", 4));
}

} // namespace
