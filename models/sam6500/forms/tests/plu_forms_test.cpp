// The SAM6500 PLU forms: the detail form, the sale list, the grid with its
// Verify, Fill Blanks, searches and listing export, and the PLU listing.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>

#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "framework/block_file.h"
#include "framework/ecr_prg.h"
#include "framework/forms/merlow_edit.h"
#include "models/sam6500/forms/plu_forms.h"
#include "models/sam6500/forms/tests/editing_fixture.h"
#include "models/sam6500/print/program_listings.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/print/document.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/string_grid.h"
#include "testsupport/reference_text.h"

namespace {

// Drives the PLU forms the way a clerk would, by typing, clicking and answering dialogs, and then
// checks the table behind them, the dialog messages, an exported file or the bytes prepared for
// the register. A test builds rows with the helpers, fills the table and opens a form on it; from
// then on form and test share one table and its current row, so a check reads whatever row the
// last action left current. Answers to modal dialogs and file prompts must be queued before the
// click that raises them, because that click returns only once the dialog has closed.
constexpr const char *kPlu = "tEcrPrgSamPLU";

// These are the table's own column names, so the spelling "Compulsary" must stay: a corrected name
// would no longer match its column. Rows from plu() hold false in these columns, while rows from
// blank() hold null.
const char *const kFlags[] = {"Taxable by Rate1", "Taxable by Rate2", "Taxable by Rate3", "Taxable by Rate4",
                              "FD Stampable", "Condiment Item", "Negative Item", "Single Item", "Hash PLU",
                              "Gallonage PLU", "Discountable", "Compulsory Scale", "Compulsary NonAdd",
                              "Compulsary Valid", "Condiment Msg Rqrd", "Print Red on KP", "PLU No Print Receipt",
                              "PLU No Print Detail", "No Print on Check Printer", "Price Print", "Disable Promo",
                              "Modify Before Z Flag"};

// Chooses the fill option (0 the register's defaults, 1 the user's) in the options dialog.
void chooseFillOption(int Option)
{
    // The zero timer fires only once an event loop runs, which is the loop of the options dialog
    // itself. The function must therefore be called before the click on Fill; called later, the
    // dialog would wait with nobody to answer it.
    QTimer::singleShot(0, [Option] {
        QWidget *w = QApplication::activeModalWidget();
        w->findChild<ui::RadioGroup *>("rgOpts")->setItemIndex(Option);
        w->findChild<QPushButton *>("btnOK")->click();
    });
}

class Sam6500PluForms : public Sam6500Editing {
protected:
    // A PLU row with every field filled.
    static Row plu(double Code, double Index, const char *Descriptor, double Price)
    {
        // Type 1 is the word "Preset" and the only link group set is the first. A case that needs
        // one column different wraps the row in with() instead of repeating these values.
        Row row{{"PLU_Code", Code},         {"Index", Index},          {"Descriptor", Descriptor},
                {"Price", Price},           {"Link_PLU_Code", 0},      {"Link_Group_1", 1},
                {"Link_Group_2", 0},        {"Link_Group_3", 0},       {"PluType", 1}};
        for (const char *flag : kFlags)
            row.emplace_back(flag, false);
        return row;
    }
    // A PLU row with only its code and index.
    static Row blank(double Code, double Index)
    {
        // Null is different from 0 or false here: Verify and Fill Blanks act on columns that have
        // no value, and a false flag counts as filled.
        Row row{{"PLU_Code", Code}, {"Index", Index}, {"Descriptor", nullptr}, {"Price", nullptr},
                {"Link_PLU_Code", nullptr}, {"PluType", nullptr}};
        for (const char *group : {"Link_Group_1", "Link_Group_2", "Link_Group_3"})
            row.emplace_back(group, nullptr);
        for (const char *flag : kFlags)
            row.emplace_back(flag, nullptr);
        return row;
    }
    static Row with(Row R, const char *Column, db::Value Value)
    {
        // The old entry goes first so that the row never names a column twice. The text is
        // compared, not the pointers, and as the row is passed by value, the caller's row can be
        // reused for the next case.
        std::erase_if(R, [&](const auto &p) { return std::string(p.first) == Column; });
        R.emplace_back(Column, std::move(Value));
        return R;
    }
    TfrmEcrPrgSam6500PluGrd &grid(const std::vector<Row> &Rows)
    {
        fill(kPlu, Rows);
        // Without the second argument open() gives the grid form for this program; with true it
        // gives the detail form, so this cast is right only for the plain call.
        return static_cast<TfrmEcrPrgSam6500PluGrd &>(open(kPlu));
    }
    std::string column(const char *Name) const { return table_->FieldByName(Name).AsString(); }
    std::string exported(int Layout, bool Headers)
    {
        // The layout, the header switch and the file name must all be in place before the click,
        // since the export runs to its end inside it.
        OpenSettings(SettingKeys::SamsungListingIndex.Section)->Write(SettingKeys::SamsungListingIndex, Layout);
        OpenSettings(SettingKeys::SamsungHeaders.Section)->Write(SettingKeys::SamsungHeaders, Headers);
        dialogs_.answerFile("C:\\listing.txt");
        click("btnInvtExp");
        // Binary mode keeps the \r\n pairs as written, so the tests can check the line ends. A
        // file that cannot be opened reads as an empty string.
        std::ifstream in(plat::hostPath("C:\\listing.txt"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(Sam6500PluForms, TypingACodeFindsThatPluOrAppendsOne)
{
    fill(kPlu, {plu(11, 1, "ELEVEN", 1), plu(22, 4, "TWENTY TWO", 2)});
    open(kPlu, true);
    type("edtPLU_Code", "22");
    // The exit handler is called directly, so the lookup does not depend on focus really moving.
    // The next code goes in with the Return key instead, which covers the second way to start the
    // same lookup.
    static_cast<TfrmEcrPrgSamPLU &>(*form_).edtPLU_CodeExit();
    EXPECT_EQ(column("Descriptor"), "TWENTY TWO");
    EXPECT_EQ(table_->State(), db::dsEdit);

    type("edtPLU_Code", "77");
    QTest::keyClick(control<QLineEdit>("edtPLU_Code"), Qt::Key_Return);
    // Code 77 is not in the table, so the lookup starts a new row with the defaults already in it.
    EXPECT_EQ(table_->State(), db::dsInsert);
    EXPECT_EQ(column("PLU_Code"), "77");
    EXPECT_EQ(column("Descriptor"), "PLU 77");
    // The new index is one above the highest in use, not the number of rows plus one: indexes 1
    // and 4 give 5, where counting would give 3.
    EXPECT_EQ(table_->FieldByName("Index").AsInteger(), 5);
    EXPECT_TRUE(table_->FieldByName("Taxable by Rate1").AsBoolean());
    EXPECT_EQ(table_->FieldByName("PluType").AsInteger(), 1);
    EXPECT_GT(table_->FieldByName("DtAdded").AsDateTime(), 0);
    EXPECT_EQ(control<QComboBox>("dbcPluType")->currentText().toStdString(), "Preset");

    // The new row, its code cleared, is dropped when another code is typed.
    table_->FieldByName("PLU_Code").SetAsFloat(0);
    type("edtPLU_Code", "11");
    static_cast<TfrmEcrPrgSamPLU &>(*form_).edtPLU_CodeExit();
    EXPECT_EQ(column("Descriptor"), "ELEVEN");
    EXPECT_EQ(table_->RecordCount(), 2);

    // Text that is no number leaves the current row alone, and the edit goes back to that row's
    // code, 11.
    type("edtPLU_Code", "1x");
    static_cast<TfrmEcrPrgSamPLU &>(*form_).edtPLU_CodeExit();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Invalid value for PLU Code"});
    EXPECT_EQ(control<QLineEdit>("edtPLU_Code")->text().toStdString(), "11");
}

TEST_F(Sam6500PluForms, DetailListsShowAndStoreTheirColumnsWords)
{
    // "Price Print" is true here, yet its list shows "Disabled": the flag's sense is the reverse
    // of its name. "Disable Promo" stores True for its first item.
    fill(kPlu, {with(with(with(plu(5, 1, "A", 1), "Price Print", true), "Print Red on KP", true), "PluType", 2)});
    open(kPlu, true);
    EXPECT_EQ(control<QComboBox>("dbcPricePrint")->currentText().toStdString(), "Disabled");
    EXPECT_EQ(control<QComboBox>("dbcKpColor")->currentText().toStdString(), "Red");
    EXPECT_EQ(control<QComboBox>("dbcPluType")->currentText().toStdString(), "Disable");
    EXPECT_EQ(control<QComboBox>("dbcScale")->currentText().toStdString(), "Optional");
    struct Choice {
        const char *List;
        int Item;
        const char *Column;
        const char *Stored;
    };
    for (const Choice c : {Choice{"dbcPricePrint", 1, "Price Print", "False"}, Choice{"dbcPromotion", 0, "Disable Promo", "True"},
                           Choice{"dbcScale", 1, "Compulsory Scale", "True"}, Choice{"dbcPluType", 0, "PluType", "0"}}) {
        auto *list = control<QComboBox>(c.List);
        list->setCurrentIndex(c.Item);
        // Qt emits activated only when a user picks an item, not on setCurrentIndex, so the signal
        // is sent by hand to make the form store the choice.
        emit list->activated(c.Item);
        EXPECT_EQ(column(c.Column), c.Stored) << c.List;
    }
    click("btnOK");
    // Moving to the first row after OK reads the stored record back, not the edit still in
    // progress.
    table_->First();
    EXPECT_EQ(column("PluType"), "0");
}

TEST_F(Sam6500PluForms, NewGridRowsFollowTheHighestIndexWithTheDefaults)
{
    grid({});
    table_->Append();
    // An empty table has no highest index, so numbering starts at 1, and the code and descriptor
    // take the same number.
    EXPECT_EQ(column("Index"), "1");
    EXPECT_EQ(column("PLU_Code"), "1");
    EXPECT_EQ(column("Descriptor"), "PLU 1");
    EXPECT_EQ(column("PluType"), "1");
    EXPECT_TRUE(table_->FieldByName("Taxable by Rate1").AsBoolean());
    EXPECT_FALSE(table_->FieldByName("Disable Promo").AsBoolean());
    // AsBoolean alone could not tell false from null, and a new row must hold a real false or
    // Verify would report the flag as blank.
    EXPECT_TRUE(table_->FieldByName("Disable Promo").IsNull() == false);
    table_->Post();

    // With the defaults switched off a new row gets only what identifies it, index and code, plus
    // the date it was added; the columns below stay null for the clerk to fill.
    OpenSettings(SettingKeys::SamsungDefault.Section)->Write(SettingKeys::SamsungDefault, false);
    table_->Append();
    EXPECT_EQ(column("Index"), "2");
    EXPECT_EQ(column("PLU_Code"), "2");
    for (const char *empty : {"Descriptor", "PluType", "Price", "Taxable by Rate1", "Link_Group_1", "Type_Name"})
        EXPECT_TRUE(table_->FieldByName(empty).IsNull()) << empty;
    EXPECT_GT(table_->FieldByName("DtAdded").AsDateTime(), 0);
    table_->Cancel();
}

TEST_F(Sam6500PluForms, TheGridShowsAndTakesTheWordsOfCodedFlags)
{
    auto &form = grid({with(with(plu(5, 1, "A", 1), "Print Red on KP", true), "Discountable", false)});
    struct WordCase {
        const char *Column;
        const char *Shown;
        std::vector<std::string> PickList;
        const char *Typed;
        bool Stored;
    };
    // The words follow the stored value and not the column's name: "Discountable" false shows
    // "Enabled", and typing "disabled" stores true. Case does not matter, and the plain word
    // "True" is taken as well. The pick list order is fixed per column, so "Disable Promo" starts
    // with the word for true.
    const WordCase cases[] = {
        {"Print Red on KP", "RED", {"Black", "Red"}, "Black", false},
        {"Discountable", "Enabled", {"Enabled", "Disabled"}, "disabled", true},
        {"Compulsory Scale", "Optional", {"Optional", "Compulsory"}, "Compulsory", true},
        {"Disable Promo", "Enabled", {"Disabled", "Enabled"}, "True", true},
    };
    for (const WordCase &c : cases) {
        SCOPED_TRACE(c.Column);
        db::Field &f = table_->FieldByName(c.Column);
        EXPECT_EQ(f.Text(), c.Shown);
        EXPECT_EQ(form.DBGrid1->Columns()[std::size_t(form.DBGrid1->ColumnOf(c.Column))].PickList, c.PickList);
        // A field takes a value only while its row is being edited, and posting before the check
        // shows that the converted value was stored.
        table_->Edit();
        f.SetText(c.Typed);
        table_->Post();
        EXPECT_EQ(f.AsBoolean(), c.Stored);
    }
    // The grid lends its words to the fields of a table that outlives it. Once the form is gone
    // the flag, set to false by the first case, must read as a plain boolean again.
    delete form_.data();
    EXPECT_EQ(table_->FieldByName("Print Red on KP").Text(), "False");   // the words go with the grid
}

TEST_F(Sam6500PluForms, CopyKeepsTheCodeAndTakesTheNextIndex)
{
    grid({plu(40, 7, "FORTY", 4)});
    // Only the index changes, from 7 to 8, so the copy shares code 40 with its source until the
    // clerk types another.
    click("btnCopy");
    EXPECT_EQ(column("PLU_Code"), "40");
    EXPECT_EQ(column("Index"), "8");
    EXPECT_EQ(column("Descriptor"), "FORTY");
    table_->Cancel();
}

TEST_F(Sam6500PluForms, VerifyNamesDuplicatesThenTheFirstBlankField)
{
    struct VerifyCase {
        std::vector<Row> Rows;
        const char *Message;
    };
    const Row good = plu(1, 1, "A", 1);
    // The order of the checks shows in the first two cases. A repeated code is reported although
    // the same row also lacks a descriptor, and a blank descriptor is named before a blank price.
    // An empty string counts as blank just like null. Messages are compared letter by letter,
    // including the double space and the spelling "Modifiy".
    const VerifyCase cases[] = {
        {{good, with(plu(1, 2, "B", 2), "Descriptor", nullptr)},
         "This file will not send correctly because There is a duplicate PLU/UPC.  Please remove/change duplicate "
         "before sending!"},
        {{good, with(with(plu(2, 2, "B", 2), "Price", nullptr), "Descriptor", "")}, "Field Descriptor is blank."},
        {{good, with(plu(2, 2, "B", 2), "Price", nullptr)}, "Field Price is blank."},
        {{with(good, "Taxable by Rate3", nullptr)}, "Field Tax 3 is blank."},
        {{with(good, "Link_Group_2", nullptr)}, "Field Link Group 2 is blank."},
        {{with(good, "Print Red on KP", nullptr)}, "Field KP Print Color is blank."},
        {{with(good, "Modify Before Z Flag", nullptr)}, "Field Modifiy Before Z Flag is blank."},
        {{good, plu(2, 2, "B", 2)}, "All fields are verified."},
    };
    for (const VerifyCase &c : cases) {
        SCOPED_TRACE(c.Message);
        grid(c.Rows);
        dialogs_.clear();
        click("btnVerify");
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{c.Message});
        // Verify leaves the table ordered by code, whether it found something or not.
        EXPECT_EQ(table_->IndexName(), "PLUCode");
    }
}

TEST_F(Sam6500PluForms, FillBlanksFromTheRegistersDefaults)
{
    grid({blank(12, 3), plu(13, 4, "KEEP", 9)});
    // The choice is queued first because the next click blocks until the options dialog is
    // answered.
    chooseFillOption(0);
    click("btnFill");
    ASSERT_FALSE(dialogs_.messages().empty());
    EXPECT_EQ(dialogs_.messages().back(), "Fill Blanks has completed.");
    // The key has two parts, code and then index, so both are needed to reach the row.
    table_->FindKey({12, 3});
    EXPECT_EQ(column("Descriptor"), "PLU 12");
    EXPECT_EQ(column("Price"), "0");
    // Filling gives type 0, whereas a row appended in the grid starts with type 1. The second row
    // keeps its 1 because a filled column is left as it is.
    EXPECT_EQ(column("PluType"), "0");
    EXPECT_TRUE(table_->FieldByName("Taxable by Rate1").AsBoolean());
    EXPECT_FALSE(table_->FieldByName("Disable Promo").AsBoolean());
    EXPECT_FALSE(table_->FieldByName("Disable Promo").IsNull());
    table_->FindKey({13, 4});
    EXPECT_EQ(column("Descriptor"), "KEEP");
    EXPECT_EQ(column("PluType"), "1");
}

TEST_F(Sam6500PluForms, FillBlanksFromTheUsersDefaults)
{
    grid({blank(12, 3)});
    chooseFillOption(1);
    // Choosing the user's defaults brings up a second modal dialog after the options. This handler
    // waits for that one by its class, so both answers must be queued before the click on Fill.
    whenModal<TfrmEcrPrgSam6500FillPLU>([](TfrmEcrPrgSam6500FillPLU *fillDialog) {
        auto *price = fillDialog->findChild<QLineEdit *>("edtPrice");
        auto *ok = fillDialog->findChild<QPushButton *>("btnOK");
        price->setText("1000000");
        ok->click();   // refused: the dialog stays
        // The limit itself is accepted: 1000000 is refused and the dialog stays open for another
        // try, while 999999.99 goes through.
        price->setText("999999.99");
        fillDialog->findChild<QComboBox *>("cbPLUType")->setCurrentIndex(2);
        fillDialog->findChild<QComboBox *>("cbPromo")->setCurrentIndex(0);
        fillDialog->findChild<QComboBox *>("cbKPColor")->setCurrentIndex(1);
        fillDialog->findChild<QCheckBox *>("chkTax2")->setChecked(true);
        ok->click();
    });
    click("btnFill");
    EXPECT_EQ(dialogs_.messages(),
              (std::vector<std::string>{"Price cannot exceed $999999.99", "Fill Blanks has completed."}));
    table_->First();
    // The user's fill writes "PLU12" without a space, unlike the register's "PLU 12".
    EXPECT_EQ(column("Descriptor"), "PLU12");
    EXPECT_DOUBLE_EQ(table_->FieldByName("Price").AsFloat(), 999999.99);
    EXPECT_EQ(column("PluType"), "2");
    EXPECT_TRUE(table_->FieldByName("Disable Promo").AsBoolean());
    EXPECT_TRUE(table_->FieldByName("Print Red on KP").AsBoolean());
    // Nobody ticked Rate1 above, so this true comes from the dialog's own starting state; Rate2 is
    // the box the test ticked.
    EXPECT_TRUE(table_->FieldByName("Taxable by Rate1").AsBoolean());
    EXPECT_TRUE(table_->FieldByName("Taxable by Rate2").AsBoolean());
    EXPECT_FALSE(table_->FieldByName("Price Print").AsBoolean());
}

TEST_F(Sam6500PluForms, SearchByTypeWordsCodesAndText)
{
    grid({with(plu(5, 1, "APPLE", 1), "PluType", 0), plu(6, 2, "BANANA", 2), plu(7, 3, "CHERRY", 3)});
    auto *by = control<ui::RadioGroup>("rgpSearchBy");
    EXPECT_EQ(by->Items(), (std::vector<std::string>{"PLU Type", "Descriptor", "PLU_Code", "Index", "Link_Group_1"}));
    struct SearchCase {
        int Entry;
        const char *Value;
        const char *Found;     // the descriptor then current
        const char *Message;   // nullptr: none
    };
    // The cases run in order on one open grid, and a failed search leaves the current row where
    // the last one put it. "gone" therefore still shows APPLE, found by "Open" just before, and
    // "zz" and "abc" still show CHERRY. Type words match in any case, and a descriptor is found by
    // its opening letters.
    const SearchCase cases[] = {
        {0, "preset", "BANANA", nullptr},  {0, "Open", "APPLE", nullptr},
        {0, "gone", "APPLE", "Invalid PLU Type"}, {1, "ch", "CHERRY", nullptr},
        {1, "zz", "CHERRY", "Item not found"},   {2, "abc", "CHERRY", "Invalid value for PLU Code"},
        {2, "6", "BANANA", nullptr},
    };
    for (const SearchCase &c : cases) {
        SCOPED_TRACE(c.Value);
        dialogs_.clear();
        by->setItemIndex(c.Entry);
        control<QLineEdit>("edtSearchValue")->setText(c.Value);
        click("btnSearch");
        EXPECT_EQ(column("Descriptor"), c.Found);
        EXPECT_EQ(dialogs_.messages(), c.Message ? std::vector<std::string>{c.Message} : std::vector<std::string>{});
    }
    // The code display follows the current row, which the last search moved to BANANA, code 6.
    EXPECT_DOUBLE_EQ(control<TMerlowEdit>("edtPLU")->AsFloat(), 6);
}

TEST_F(Sam6500PluForms, ListingExportWritesTheLayoutsOfTheSettings)
{
    // The three rows bring out the format rules: a negative item exports its price with a minus
    // sign, a comma puts the text in quotes, and a quote inside is doubled.
    grid({plu(11, 1, "BREAD", 1.25), with(plu(12, 2, "CAKE, LARGE", 1.5), "Negative Item", true),
          with(plu(13, 3, "SAY \"HI\"", 2), "Link_Group_1", 4)});
    EXPECT_EQ(exported(0, true), "\"AutoNum\",\"PLU_Code\",\"Descriptor\",\"Price\"\r\n"
                                 "1,11,BREAD,1.25\r\n2,12,\"CAKE, LARGE\",-1.5\r\n3,13,\"SAY \"\"HI\"\"\",2\r\n");
    EXPECT_EQ(exported(1, false), "11,BREAD,1.25\r\n12,\"CAKE, LARGE\",-1.5\r\n13,\"SAY \"\"HI\"\"\",2\r\n");
    EXPECT_EQ(exported(2, true), "\"PLU_Code\",\"Descriptor\",\"Price\",\"Link_Group_1\"\r\n"
                                 "11,BREAD,1.25,1\r\n12,\"CAKE, LARGE\",-1.5,1\r\n13,\"SAY \"\"HI\"\"\",2,4\r\n");
    // The file still held the text of layout 2 before this call, so the empty result shows that
    // nothing of it is left and that no header is written either, although headers are on.
    EXPECT_EQ(exported(3, true), "");
    EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(Sam6500PluForms, TheSaleListSavedOnTheFormPricesTheNextChangesOnlySend)
{
    // The last-sent time set next lies one day ahead, since dates count in days. The rows just
    // filled are then older than it and would not be sent as changes.
    fill(kPlu, {plu(11, 1, "BREAD", 1.25), plu(12, 2, "CAKE", 3)});
    // Both PLUs went out with the last full and changes-only sends.
    for (const char *sent : {kPlu, "tEcrPrgSamPLUCO"})
        prg(sent).SetLastSnt(plat::Now() + 1);
    table_->Close();

    fill("tEcrPrgSamPLUSale", {{{"List Num", 1}}});
    open("tEcrPrgSamPLUSale", true);
    auto *plu = control<QWidget>("grdPLU");
    ASSERT_NE(plu, nullptr);
    control<QLineEdit>("edtSalePrice")->setText("0.99");
    click("btnAdd");   // the first PLU, BREAD
    auto *items = control<ui::StringGrid>("grdItems");
    EXPECT_EQ(items->Cells(3, 1), "$0.99");
    // Yesterday to tomorrow keeps today inside the sale whatever the hour of the test run.
    control<QDateTimeEdit>("dtpBegin")->setDate(QDate::currentDate().addDays(-1));
    control<QDateTimeEdit>("dtpEnd")->setDate(QDate::currentDate().addDays(1));
    click("btnOK");
    EXPECT_TRUE(dialogs_.messages().empty());
    table_->Close();

    prg("tEcrPrgSamPLUCO").PrgFlFromTbl("C:\\changes.dat", true);
    const TBlockFileData sent = ReadBlockFile("C:\\changes.dat");
    // A single block means that only BREAD was picked up; CAKE has no sale price and was not
    // changed after the last send.
    ASSERT_EQ(sent.Blocks.size(), 1u);
    // One 37-byte PLU record after the block head: BREAD at its sale price.
    ASSERT_EQ(sent.Blocks[0].size(), 7u + 37u);
    // The price sits 26 bytes into the record as four bytes of packed decimal, highest digits
    // first: 0.99 is 99 cents, stored as 00 00 00 99. The normal 1.25 would read 00 00 01 25. The
    // length is passed because the text begins with zero bytes, at which a plain C string would
    // end.
    EXPECT_EQ(sent.Blocks[0].substr(7 + 26, 4), std::string("\x00\x00\x00\x99", 4));
}

TEST_F(Sam6500PluForms, ThePluListingPrintsABlockPerPlu)
{
    // A fixed clock keeps any date or time in the listing equal to the reference text on each run.
    plat::ManualClock clock(plat::EncodeDate(2005, 3, 4) + plat::EncodeTime(10, 30, 0, 0));
    plat::Clock *previous = plat::setClock(&clock);
    fill(kPlu, {with(plu(11, 1, "BREAD", 1.25), "Type_Name", "Preset"), plu(12, 2, "CAKE", 3)});
    TEcrPrgSamPluQr listing;
    listing.UseGridTable(*table_);
    EXPECT_REFERENCE(listing.Prepare().lines(), "sam6500_plu_listing.txt");
    // The clock is a local object, so the previous one must be back in place before the test ends,
    // or later code would read through a dangling pointer.
    plat::setClock(previous);

    fill(kPlu, {});
    TEcrPrgSamPluQr empty;
    empty.UseGridTable(*table_);
    // A table without rows prints nothing at all, not even a heading.
    EXPECT_TRUE(empty.Prepare().lines().empty());
}

} // namespace
