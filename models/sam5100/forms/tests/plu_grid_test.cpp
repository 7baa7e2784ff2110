/*
 * Exercises the PLU grid form and the work started from it: verifying, listing export, filling
 * blanks, moving by number, price entry and import. A test puts rows in the table, binds a form to
 * it, operates the buttons and edits, then checks the messages in dialogs_ and the rows in table_.
 * Clicks that open a modal dialog block until it closes, so the code that answers the dialog is
 * scheduled before the click. Settings and file answers are likewise put in place before the
 * button that uses them.
 */
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <functional>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "framework/forms/dlg_export.h"
#include "framework/forms/prg_export.h"
#include "models/sam5100/forms/fill_plu.h"
#include "models/sam5100/forms/plu_grid.h"
#include "platform/ui/radio_group.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include "framework/forms/merlow_edit.h"
#include "models/sam5100/forms/tests/forms_fixture.h"
#include "platform/ui/db_edit.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/grid_model.h"
#include "testsupport/typed_entry.h"
#include "testsupport/when_modal.h"

namespace {

constexpr const char *kPlu = "tEcrPrgSam5100PLU";

// Adds complete sample rows, a grid opened on given rows, and a listing export read back as text.
// exported() works on the form that openGrid() bound last.
class Sam5100PluGrid : public Sam5100Forms {
protected:
    // A complete PLU row.
    static Row plu(int Number, const char *Descriptor, double Price)
    {
        // Verify finds no blank field in such a row, so a test makes a blank by taking one column
        // away or setting it to a null value.
        Row row{{"PLU Number", Number}, {"Descriptor", Descriptor}, {"Price", Price}, {"PLU Type", 0},
                {"Group 1", 2}, {"Group 2", 0}, {"Link PLU", 0}};
        for (const char *flag : {"Gallonage", "Single Item", "Food Stamp Item", "Negative", "Condiment", "Hash",
                                 "Scale", "Non Add", "Valid Print", "Cond Compuls", "KP Red", "Price No Print",
                                 "No Print Rcpt", "No Print Jrnl", "Guest Check", "Decrement", "Non Reset", "Tax 1",
                                 "Tax 2", "Tax 3", "Tax 4"})
            row.emplace_back(flag, false);
        return row;
    }
    TfrmEcrPrgSam5100PluGrd &openGrid(const std::vector<Row> &Rows)
    {
        fill(kPlu, Rows);
        return static_cast<TfrmEcrPrgSam5100PluGrd &>(bind(new TfrmEcrPrgSam5100PluGrd, &prg(kPlu)));
    }
    // Both settings are written before the click, as the export takes its layout and header choice
    // from them. If no file was written the stream does not open and the result is an empty
    // string. The cast is unchecked, so form_ must be the grid.
    std::string exported(int Layout, bool Headers)
    {
        OpenSettings(SettingKeys::SamsungListingIndex.Section)->Write(SettingKeys::SamsungListingIndex, Layout);
        OpenSettings(SettingKeys::SamsungHeaders.Section)->Write(SettingKeys::SamsungHeaders, Headers);
        // The dialog is answered with the Windows path, while the stream needs the matching path
        // on the host.
        const std::string file = plat::hostPath("C:\\listing.txt");
        dialogs_.answerFile("C:\\listing.txt");
        static_cast<TfrmEcrPrgSam5100PluGrd &>(*form_).btnListingExport->click();
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(Sam5100PluGrid, VerifyNamesTheFirstBlankField)
{
    // Two ways for a field to be blank: hashless never gives Hash a value, and linkless sets Link
    // PLU to a null value. Both must be reported alike.
    Row hashless = plu(3, "TEA", 1);
    hashless.erase(std::find_if(hashless.begin(), hashless.end(), [](const auto &p) { return std::string(p.first) == "Hash"; }));
    Row linkless = plu(1, "A", 1);
    std::find_if(linkless.begin(), linkless.end(), [](const auto &p) { return std::string(p.first) == "Link PLU"; })
        ->second = db::Value();
    // In the first case two complete rows pass and Verify stops on the third, leaving PLU 3
    // current so the user sees the faulty row. A currentPlu of 0 means that the position is not
    // checked.
    const struct {
        std::vector<Row> rows;
        const char *message;
        int currentPlu;
    } cases[] = {
        {{plu(1, "A", 1), plu(2, "B", 2), hashless}, "Field Hash is blank", 3},
        {{linkless}, "Field Link PLU is blank", 1},
        {{plu(1, "A", 1), plu(2, "B", 2)}, "PLU file is verified", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        dialogs_.clear();
        TfrmEcrPrgSam5100PluGrd &grid = openGrid(c.rows);
        grid.btnVerify->click();
        EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{c.message});
        if (c.currentPlu) {
            EXPECT_EQ(table_->FieldByName("PLU Number").AsInteger(), c.currentPlu);
        }
        // The form goes before the next case fills the table and opens its own grid.
        delete form_.data();
    }
}

TEST_F(Sam5100PluGrid, ListingExportLayouts)
{
    Row negative = plu(2, "REFUND", 2.5);
    // The column names are C strings, so they are compared through std::string; == on the pointers
    // would compare addresses.
    for (auto &[column, value] : negative)
        if (std::string(column) == "Negative")
            value = true;
    openGrid({plu(1, "COFFEE", 1.25), negative});
    // The row's Negative flag turns the stored price 2.5 into -2.5 in the file. Layout 0 also puts
    // a running number in front, which layout 1 leaves out.
    EXPECT_EQ(exported(0, true), "\"AutoNum\",\"PLU Num\",\"PLU Name\",\"Price 1\"\r\n1,1,\"COFFEE\",1.25\r\n2,2,\"REFUND\",-2.5\r\n");
    EXPECT_EQ(exported(1, true), "\"PLU Num\",\"PLU Name\",\"Price 1\"\r\n1,\"COFFEE\",1.25\r\n2,\"REFUND\",-2.5\r\n");
    EXPECT_EQ(exported(2, true),
              "\"PLU Num\",\"PLU Name\",\"Price 1\",\"Group Num\"\r\n1,\"COFFEE\",1.25,2\r\n2,\"REFUND\",-2.5,2\r\n");
    // Without headers the file starts at the first PLU; the rows are the same as with them.
    EXPECT_EQ(exported(2, false), "1,\"COFFEE\",1.25,2\r\n2,\"REFUND\",-2.5,2\r\n");
    dialogs_.clear();
    // The file of the export before is removed first; otherwise exported() would read that old
    // text back and could not show that layout 3 writes nothing.
    plat::DeleteFile("C:\\listing.txt");
    EXPECT_EQ(exported(3, true), "");
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Listing Export layout 3 is not one of 0, 1 or 2"});
}

TEST_F(Sam5100PluGrid, FillBlanksWithTheRegisterDefaults)
{
    // Everything but the key is left out, so each other column is there to be filled.
    Row blankRow{{"PLU Number", 17}};
    openGrid({plu(1, "KEEP", 1), blankRow});
    dialogs_.answer(plat::mrOk);
    // click() does not return while the options dialog is open. A timer of 0 set beforehand fires
    // in the dialog's own event loop and accepts it with the choice it opens with.
    QTimer::singleShot(0, [] {
        if (auto *w = QApplication::activeModalWidget())
            w->findChild<QPushButton *>("btnOK")->click();
    });
    static_cast<TfrmEcrPrgSam5100PluGrd &>(*form_).btnFillBlanks->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Fill Blanks is complete"});
    table_->FindKey({17});
    // The register default joins "PLU" and the number without a space, giving "PLU17".
    EXPECT_EQ(table_->FieldByName("Descriptor").AsString(), "PLU17");
    EXPECT_EQ(table_->FieldByName("Price").AsFloat(), 0);
    EXPECT_FALSE(table_->FieldByName("Hash").IsNull());
    EXPECT_EQ(table_->FieldByName("Link PLU").AsInteger(), 0);
    EXPECT_FALSE(table_->FieldByName("DtModified").IsNull());
    // PLU 1 had nothing blank, so neither its values nor its modified date may change.
    table_->FindKey({1});
    EXPECT_EQ(table_->FieldByName("Descriptor").AsString(), "KEEP");
    EXPECT_TRUE(table_->FieldByName("DtModified").IsNull());
}

TEST_F(Sam5100PluGrid, FillBlanksWithTheUsersDefaults)
{
    // PLU 17 already holds Hash as true, to show that a value present in a partly blank row is
    // kept; PLU 18 is complete and must not be touched at all.
    openGrid({{{"PLU Number", 17}, {"Hash", true}}, plu(18, "FULL", 3)});
    dialogs_.clear();
    // Choice 1 asks for the user's own defaults in a second form. That form opens after the
    // options dialog has closed, so its handler can still be registered here, after the OK click.
    QTimer::singleShot(0, [this] {
        QApplication::activeModalWidget()->findChild<ui::RadioGroup *>("rgOpts")->setItemIndex(1);
        QApplication::activeModalWidget()->findChild<QPushButton *>("btnOK")->click();
        whenModal<TfrmEcrPrgSam5100FillPLU>([this](TfrmEcrPrgSam5100FillPLU *user) {
            // É cannot be shown by the register, so OK is refused and the form stays open. The
            // message carries the letter as the single byte C9 and not as its two UTF-8 bytes.
            user->edtDescriptor->setText(QString::fromUtf8("CAFÉ "));
            user->btnOK->click();
            // The descriptor is valid from here on, so each following OK fails on the price alone:
            // not a number, over 999999.99, then three decimals. One message comes from each
            // click.
            user->edtDescriptor->setText("ITEM ");
            user->edtPrice->setText("abc");
            user->btnOK->click();
            user->edtPrice->setText("1000000");
            user->btnOK->click();
            user->edtPrice->setText("2.505");
            user->btnOK->click();
            // Checked while the form is still open, before the accepted click adds its own
            // outcome.
            EXPECT_EQ(dialogs_.messages(),
                      (std::vector<std::string>{"The register cannot show \"\xC9\". Type a double-width letter as "
                                                "\"~\" followed by the letter, as \"~A\".",
                                                "Price must be a number", "Price can not exceed $999999.99",
                                                "Price can have at most 2 decimals"}));
            user->edtPrice->setText("2.5");
            user->cbxPLUType->setCurrentIndex(1);
            user->Flags.at("Tax 2")->setChecked(true);
            user->edtGroup1->setText("4");
            user->btnOK->click();
        });
    });
    static_cast<TfrmEcrPrgSam5100PluGrd &>(*form_).btnFillBlanks->click();
    table_->FindKey({17});
    // The number is joined straight to the typed text, so the blank after "ITEM" is what separates
    // them.
    EXPECT_EQ(table_->FieldByName("Descriptor").AsString(), "ITEM 17");
    EXPECT_EQ(table_->FieldByName("Price").AsFloat(), 2.5);
    EXPECT_EQ(table_->FieldByName("PLU Type").AsInteger(), 1);
    EXPECT_TRUE(table_->FieldByName("Tax 2").AsBoolean());
    EXPECT_FALSE(table_->FieldByName("Tax 1").AsBoolean());
    // The user's form left Hash unchecked, yet the row keeps its true; just the blank fields take
    // the form's values.
    EXPECT_TRUE(table_->FieldByName("Hash").AsBoolean());
    EXPECT_EQ(table_->FieldByName("Group 1").AsInteger(), 4);
    table_->FindKey({18});
    EXPECT_EQ(table_->FieldByName("Descriptor").AsString(), "FULL");
    EXPECT_TRUE(table_->FieldByName("DtModified").IsNull());
}

TEST_F(Sam5100PluGrid, ThePluNumberEditFollowsTheRowAndMovesToTheTypedPlu)
{
    // With this setting false a PLU started by number gets no default values, which the null
    // checks further down rely on.
    OpenSettings(SettingKeys::SamsungDefault.Section)->Write(SettingKeys::SamsungDefault, false);
    auto &grid = static_cast<TfrmEcrPrgSam5100PluGrd &>(openGrid({plu(1, "ONE", 1), plu(5, "FIVE", 5), plu(9, "NINE", 9)}));
    db::Table &t = *table_;
    // Both edits are disabled when the grid opens. leave() below sets the text and calls the exit
    // handler directly, so it works regardless.
    EXPECT_FALSE(grid.edtPLUNumber->isEnabled());
    EXPECT_FALSE(grid.dbeDescriptor->isEnabled());
    EXPECT_EQ(grid.edtPLUNumber->AsInteger(), 1);
    t.Next();
    EXPECT_EQ(grid.edtPLUNumber->AsInteger(), 5) << "the edit follows the current row";

    // Stands in for typing a number and leaving the edit: the modified flag is set after
    // setText(), which clears it. Returns just the messages this one move caused.
    const auto leave = [&](const char *Typed) {
        dialogs_.clear();
        grid.edtPLUNumber->setText(Typed);
        grid.edtPLUNumber->setModified(true);
        grid.edtPLUNumberExit();
        return dialogs_.messages();
    };
    EXPECT_EQ(leave("9"), std::vector<std::string>{});
    EXPECT_EQ(t.FieldByName("Descriptor").AsString(), "NINE");

    // From the descriptor order, a missing number starts its row in the primary order.
    t.SetIndexName("Name");
    // The radio group is set to match the descriptor order, so that its return to 0 shows the form
    // resetting it together with the index.
    grid.rgpSearchBy->setItemIndex(1);
    // An edit left pending on PLU 9. Moving to another number must post it, not drop it; the row
    // is read back at the end of this part.
    t.Edit();
    t.FieldByName("Descriptor").SetAsString("NINE!");
    EXPECT_EQ(leave("17"), std::vector<std::string>{});
    EXPECT_EQ(t.IndexName(), "");
    EXPECT_EQ(grid.rgpSearchBy->ItemIndex(), 0);
    EXPECT_EQ(t.State(), db::dsInsert);
    EXPECT_EQ(t.FieldByName("PLU Number").AsInteger(), 17);
    EXPECT_EQ(grid.edtPLUNumber->AsInteger(), 17);
    for (const char *cleared : {"Descriptor", "Price", "Hash", "PLU Type", "Group 1", "Link PLU"})
        EXPECT_TRUE(t.FieldByName(cleared).IsNull()) << cleared << ", with \"Default\" false";
    EXPECT_FALSE(t.FieldByName("DtAdded").IsNull());

    // A refused number must neither post nor cancel the new row, and the edit goes back to showing
    // 17.
    for (const char *refused : {"0", "1001"}) {
        EXPECT_EQ(leave(refused), std::vector<std::string>{"PLU Number must be between 1 and 1000"});
        EXPECT_EQ(t.State(), db::dsInsert);
        EXPECT_EQ(grid.edtPLUNumber->AsInteger(), 17);
    }
    EXPECT_EQ(leave("1"), std::vector<std::string>{});
    EXPECT_EQ(t.FieldByName("Descriptor").AsString(), "ONE");
    // The three rows opened plus PLU 17, which the move to PLU 1 posted even though most of its
    // fields are null.
    EXPECT_EQ(t.RecordCount(), 4) << "PLU 17 posted";
    ASSERT_TRUE(t.FindKey({9}));
    EXPECT_EQ(t.FieldByName("Descriptor").AsString(), "NINE!");

    // A new row without a number is dropped.
    t.Append();
    EXPECT_EQ(leave("5"), std::vector<std::string>{});
    // Had the row without a number been posted, there would be five.
    EXPECT_EQ(t.RecordCount(), 4);
    EXPECT_EQ(t.FieldByName("Descriptor").AsString(), "FIVE");
}

// A price typed into the PLU detail form or the PLU grid keeps at most the two
// decimals the register keeps; a third is refused and the price stays.
TEST_F(Sam5100PluGrid, APriceWithMoreDecimalsThanTheRegisterKeepsIsRefused)
{
    // Zero can mark a refusal because no accepted case stores 0. Values such as 0.995 must be
    // refused and not rounded to 1.00 or 0.99.
    const struct {
        const char *typed;
        double stored;   // 0: refused, the price kept
    } cases[] = {
        {"0.005", 0}, {"0.994", 0},         {"0.995", 0},
        {"1.999", 0}, {"0.99", 0.99},       {"1.50", 1.5},
        {"999999.99", 999999.99},           {"999,999.99", 999999.99},
    };
    const std::vector<std::string> refused{"Price can have at most 2 decimals"};
    // Compares one attempt with its case, then cancels the edit and clears the messages, so the
    // next attempt again starts from 1.25 with no messages. It serves both forms, as they share
    // table_.
    const auto expectPrice = [&](const auto &c) {
        EXPECT_EQ(dialogs_.messages(), c.stored ? std::vector<std::string>{} : refused);
        EXPECT_DOUBLE_EQ(table_->FieldByName("Price").AsFloat(), c.stored ? c.stored : 1.25);
        table_->Cancel();
        dialogs_.clear();
    };

    open(kPlu, {plu(1, "ONE", 1.25)});
    auto *price = control<QLineEdit>("dbePrice");
    ASSERT_NE(price, nullptr);
    for (const auto &c : cases)
        for (const Entry how : {Entry::Typed, Entry::Pasted}) {
            // "999,999.99" has 10 characters and is therefore tried in the grid alone; "999999.99"
            // has 9 and fits.
            if (std::strlen(c.typed) > std::size_t(price->maxLength()))
                continue;   // the edit holds the 9 characters of the largest price, without separators
            SCOPED_TRACE(std::string("detail form ") + c.typed + (how == Entry::Pasted ? " pasted" : " typed"));
            enterText(*price, c.typed, how);
            expectPrice(c);
        }

    TfrmEcrPrgSam5100PluGrd &grid = openGrid({plu(1, "ONE", 1.25)});
    ui::GridModel &cells = *grid.DBGrid1->gridModel();
    int column = 0;
    // The column is found by the field it shows, not by position or title. Without a match the
    // loop ends at columnCount(), which the assertion below catches before the index is used.
    while (column < cells.columnCount() && cells.fieldOf(column) != &table_->FieldByName("Price"))
        ++column;
    ASSERT_LT(column, cells.columnCount());
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("grid ") + c.typed);
        // Writes through the model under the edit role, the way a cell editor hands over its text.
        cells.setData(cells.index(cells.currentRow(), column), QString(c.typed), Qt::EditRole);
        expectPrice(c);
    }
}

// A PLU file exported and its first price made 1.006 elsewhere (a price
// list): its Import is refused with one box naming the file's line and the
// column, and nothing of the file is stored; the PLUs stay as they were.
TEST_F(Sam5100PluGrid, AnImportWithAPriceTheRegisterCannotKeepStoresNothingOfTheFile)
{
    TfrmEcrPrgSam5100PluGrd &grid = openGrid({plu(1, "ONE", 1.25), plu(2, "TWO", 2.5)});
    // Export and import each show this dialog once, so the handler is registered anew before each
    // of the two clicks.
    const auto overwrite = [] {
        whenModal<TdlgExport>([](TdlgExport *Dialog) {
            Dialog->rbOverwrite->setChecked(true);
            Dialog->btnOK->click();
        });
    };
    overwrite();
    grid.btnExport->click();
    const std::string file = plat::hostPath(ProgramExportsFolder() + "\\" + table_->TableName() + ".txt");
    std::stringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    std::string lines = text.str();
    // rfind with position 0 tests for a prefix. The replacement below overwrites that many
    // characters blindly, so the test stops here if the line starts otherwise.
    ASSERT_EQ(lines.rfind("1,ONE,1.25,", 0), 0u) << lines;
    lines.replace(0, std::strlen("1,ONE,1.25,"), "1,ONE,1.006,");
    // The stream is a temporary, closed at the end of the statement, so the changed text is on
    // disk before the import reads it.
    std::ofstream(file, std::ios::binary) << lines;

    dialogs_.clear();
    overwrite();
    grid.btnImport->click();
    EXPECT_EQ(dialogs_.messages(),
              std::vector<std::string>{"The file was not imported. Line 1, column Price: Price can have at most 2 decimals"});
    // Both rows are read back: a table emptied for the overwrite before the bad line was met would
    // show here as missing PLUs.
    std::vector<std::pair<std::string, double>> kept;
    for (table_->First(); !table_->Eof(); table_->Next())
        kept.emplace_back(table_->FieldByName("Descriptor").AsString(), table_->FieldByName("Price").AsFloat());
    EXPECT_EQ(kept, (std::vector<std::pair<std::string, double>>{{"ONE", 1.25}, {"TWO", 2.5}}));
}

// A price list as a spreadsheet writes it (a header line without quotes, a
// name holding a comma in quotes, a name longer than the register keeps),
// imported through the grid as a partial file with "Append/Update": the PLU
// it names is updated in the columns it gives and the new one added; the
// long name is stored as the register keeps it, and one box says so.
TEST_F(Sam5100PluGrid, APriceListUpdatesThePLUsItNamesAndSaysWhichNamesItCut)
{
    TfrmEcrPrgSam5100PluGrd &grid = openGrid({plu(1, "ONE", 1.25), plu(2, "TWO", 2.5)});
    const std::string list = root_.host("prices.csv");
    // Written in binary so that the CR LF line ends reach the file unchanged; the temporary stream
    // closes, and so flushes, at the end of the statement.
    std::ofstream(list, std::ios::binary)
        << "PLU Number,Descriptor,Price\r\n2,\"TWO, LARGE\",2.75\r\n3,BLUEBERRY MUFFIN,1.5\r\n";
    whenModal<TdlgExport>([](TdlgExport *Dialog) {
        Dialog->rbAppendUpdate->setChecked(true);
        // click() also emits clicked(), which setChecked() would not.
        Dialog->cbExportChanges->click();
        Dialog->btnOK->click();
    });
    dialogs_.answerFile(plat::FilePath::Host(list));
    grid.btnImport->click();
    EXPECT_EQ(dialogs_.messages(),
              std::vector<std::string>{"The file was imported. A text longer than the register keeps was cut:\nLine 3, "
                                       "column Descriptor: BLUEBERRY MUFFIN kept as BLUEBERRY MU, the 12 characters "
                                       "the register keeps"});
    std::vector<std::string> rows;
    for (table_->First(); !table_->Eof(); table_->Next())
        rows.push_back(table_->FieldByName("PLU Number").AsString() + " " + table_->FieldByName("Descriptor").AsString() +
                       " " + table_->FieldByName("Price").AsString() + " " + table_->FieldByName("Group 1").AsString());
    // PLU 2 keeps its Group 1 of 2, as the file has no such column. PLU 3 is new, so its group is
    // null and its text ends in a blank.
    EXPECT_EQ(rows, (std::vector<std::string>{"1 ONE 1.25 2", "2 TWO, LARGE 2.75 2", "3 BLUEBERRY MU 1.5 "}));
}

} // namespace
