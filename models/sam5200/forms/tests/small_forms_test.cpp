// The small program forms and the ten program listings (printed lines
// against reference texts, one read back from its PDF).
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/prg_mnt_grd.h"
#include "framework/forms/prg_mnt_grd_qr.h"
#include "framework/forms/registration.h"
#include "models/sam5200/forms/small_forms.h"
#include "models/sam5200/forms/tests/forms_fixture.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/print/exports.h"
#include "platform/ui/db_navigator.h"
#include "testsupport/pdf_text.h"
#include "testsupport/reference_text.h"

namespace {

// Fixture for the small program forms and the listings. It holds the time still while a test runs.
// detail() and listing() both fill a program's table and then build the form that the program
// itself names, so these tests also cover the link from a program to its form.
class Sam5200SmallForms : public Sam5200PrgForms {
protected:
    Sam5200SmallForms() : clock_(plat::EncodeDate(2026, 12, 12) + plat::EncodeTime(10, 30, 0, 0))
    {
        // The clock is global to the process, so the one it replaces is kept and put back
        // afterwards.
        previous_ = plat::setClock(&clock_);
    }
    // This body runs before the members are destroyed, so the global pointer stops referring to
    // clock_ while clock_ still exists.
    ~Sam5200SmallForms() override { plat::setClock(previous_); }

    TFrmEcrPrgMnt &detail(const char *Cls, const std::vector<Row> &Rows)
    {
        // The rows go in first, so the form opens on a table that is already filled.
        fill(Cls, Rows);
        return openClass(prg(Cls).GetDetailForm(), &prg(Cls));
    }
    std::unique_ptr<TFrmEcrPrgMntGrdQr> listing(const char *Cls, const std::vector<Row> &Rows)
    {
        db::Table &table = fill(Cls, Rows);
        // The program gives the listing's class name, and the registry turns it into a factory. A
        // program naming a class that is not registered fails here.
        const TGrdRptFormClass *make = FindGrdRptFormClass(prg(Cls).GetGrdRptForm());
        EXPECT_NE(make, nullptr) << prg(Cls).GetGrdRptForm();
        std::unique_ptr<TFrmEcrPrgMntGrdQr> l = (*make)();
        // The listing prints from the table just filled, as it would from the grid's. It must have
        // the table before Prepare is called.
        l->UseGridTable(table);
        return l;
    }

    plat::ManualClock clock_;
    plat::Clock *previous_ = nullptr;
};

TEST_F(Sam5200SmallForms, TheGridWithoutInsertKeepsItsRows)
{
    // These programs share one grid form, whose row count is fixed, so each must refuse new rows
    // in the same way.
    for (const char *cls : {"tEcrPrgSam5200Tax", "tEcrPrgSam5200Macro", "tEcrPrgSam5200MixMatch",
                            "tEcrPrgSam5200LogoClerk", "tEcrPrgSam5200LogoFin"}) {
        SCOPED_TRACE(cls);
        db::Table &t = table(cls);
        const int rows = t.RecordCount();
        auto &form = static_cast<TfrmEcrPrgSam5200Grd &>(open(cls));
        EXPECT_EQ(form.objectName().toStdString(), "frmEcrPrgSam5200Grd");
        EXPECT_FALSE(form.btnDetail->isVisibleTo(&form));
        // VisibleButtons has one bit for each button. The two bits are combined first, so the
        // result is zero just when insert and delete are both hidden.
        EXPECT_FALSE(form.DBNavigator1->VisibleButtons() & (1u << ui::nbInsert | 1u << ui::nbDelete));
        // Settles any edit that opening the form may have left, so the append starts from
        // browsing.
        t.CheckBrowseMode();
        t.Last();
        t.Append();
        // Events are run before the checks, so work the form queued in answer to the append is
        // done. The new row is then gone and the cursor is on the first row, although it was on
        // the last before the append.
        QCoreApplication::processEvents();
        EXPECT_EQ(t.State(), db::dsBrowse);
        EXPECT_EQ(t.RecordCount(), rows);
        EXPECT_TRUE(t.Bof());
        closeForm();
    }
}

TEST_F(Sam5200SmallForms, ClerkAndGroupDescriptionsFollowTheGeneration)
{
    // Clerk and group share one limit within a generation: 12 characters for the first model and
    // 18 for the M model.
    const struct {
        const char *rom, *clerk, *group;
        int limit;
    } cases[] = {
        {"tEcrSam521527", "tEcrPrgSam5200Clerk", "tEcrPrgSam5200Group", 12},
        {"tEcrSam5215M43", "tEcrPrgSam5200MClerk", "tEcrPrgSam5200MGroup", 18},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rom);
        useModel(c.rom);
        detail(c.clerk, {{{"Clerk Number", 1}, {"Description", "ANN"}, {"Code", 12}, {"Status", 2}},
                         {{"Clerk Number", 2}, {"Description", "BOB"}, {"Code", 13}, {"Status", 2}}});
        EXPECT_EQ(control<QLineEdit>("dbeDescription")->maxLength(), c.limit);
        // And on the next row the edit shows.
        table_->Next();
        EXPECT_EQ(control<QLineEdit>("dbeDescription")->text().toStdString(), "BOB");
        EXPECT_EQ(control<QLineEdit>("dbeDescription")->maxLength(), c.limit);
        table_->First();
        EXPECT_EQ(control<QComboBox>("dbcStatus")->currentText().toStdString(), "2");
        closeForm();
        // Cleared so that the check below sees just what the group form says. Group 5 is in range
        // and must open without a message.
        dialogs_.clear();
        detail(c.group, {{{"Group Number", 5}, {"Description", "DRINKS"}}});
        EXPECT_EQ(control<QLineEdit>("dbeDescription")->maxLength(), c.limit);
        EXPECT_TRUE(dialogs_.messages().empty());
        closeForm();
    }
    // The loop ended on the M model, which this M program belongs to. Group 0 is outside 1 to 20:
    // the form warns on opening and again on each activation, but does not change the number.
    detail("tEcrPrgSam5200MGroup", {{{"Group Number", 0}}});
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Range of Groups is 1-20"});
    form_->FormActivate();
    EXPECT_EQ(dialogs_.messages().size(), 2u);
    EXPECT_EQ(table_->FieldByName("Group Number").AsInteger(), 0);
}

TEST_F(Sam5200SmallForms, StockShowsItsPluAndCutsTheCount)
{
    // The PLU table knows code 300 but not 999, so the first stock row finds a description and the
    // second finds none.
    fill("tEcrPrgSam5200PLU", {{{"PLU Code", 300}, {"Description", "ABC"}}});
    auto &form = static_cast<TfrmEcrPrgSam5200PLUStock &>(
        detail("tEcrPrgSam5200PluStock", {{{"Number", 1}, {"PLU Code", 300}, {"Count", 5}},
                                           {{"Number", 2}, {"PLU Code", 999}, {"Count", 5}}}));
    EXPECT_EQ(form.lblDescription->text().toStdString(), "ABC");
    const struct {
        const char *typed;
        // A count above 9999.99 is cut to that limit with a message: 12000 is stored as 9999.99.
        // The limit itself and smaller counts pass silently.
        double stored;
        bool message;
    } counts[] = {{"12000", 9999.99, true}, {"9999.99", 9999.99, false}, {"12", 12, false}};
    for (const auto &c : counts) {
        SCOPED_TRACE(c.typed);
        dialogs_.clear();
        QLineEdit *count = control<QLineEdit>("dbeCount");
        count->setText(c.typed);
        // setText does not emit textEdited, so the signal is sent by hand to make the edit count
        // as typed.
        emit count->textEdited(count->text());
        // Called directly in place of the focus leaving the edit. It must come before the post so
        // that the cut value is the one stored.
        form.edtCountExit();
        EXPECT_EQ(dialogs_.messages().size(), c.message ? 1u : 0u);
        form.PostPending();
        EXPECT_DOUBLE_EQ(table_->FieldByName("Count").AsFloat(), c.stored);
        // The post ended the edit, so the next count needs the row in edit state again. The last
        // pass leaves it so, hence the Cancel below.
        table_->Edit();
    }
    table_->Cancel();
    table_->Next();
    // Activation looks the description up again. With no match the label must be emptied and not
    // keep ABC from the row before.
    form.FormActivate();
    EXPECT_EQ(form.lblDescription->text().toStdString(), "");
}

TEST_F(Sam5200SmallForms, TheClerkGridExportsCodesForItsOwnerOnly)
{
    // The clerk grid is a framework form and not one of this model's, so its class has to be
    // registered before it is opened.
    RegisterFrameworkForms();
    fill("tEcrPrgSam5200Clerk", {{{"Clerk Number", 1}, {"Description", "ANN"}, {"Code", 4321}, {"Status", 0}}});
    auto &grid = static_cast<TFrmEcrPrgMntGrd &>(open("tEcrPrgSam5200Clerk"));
    grid.btnExport->click();
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    const std::string said = dialogs_.shownMessages().front().toStdString();
    const std::string prefix = "Data exported to ";
    // The rest of the message after the prefix is used as a path, so the test stops here if the
    // prefix is not there.
    ASSERT_EQ(said.rfind(prefix, 0), 0u) << said;
    struct stat info {};
    ASSERT_EQ(stat(said.substr(prefix.size()).c_str(), &info), 0) << said;   // the message names the host file
    // The mask removes the file type bits. 0600 lets the owner read and write and gives nobody
    // else access, because the export holds the clerks' codes.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(Sam5200SmallForms, LogoDescriptionsEditTheirTwentyTwoLines)
{
    fill("tEcrPrgSam5200LogoDescr", {{{"Preamble 1", "WELCOME"}, {"Endorsement 10", "THANKS"}}});
    open("tEcrPrgSam5200LogoDescr");
    EXPECT_EQ(control<QLineEdit>("dbePreamble1")->text().toStdString(), "WELCOME");
    EXPECT_EQ(control<QLineEdit>("dbeEndorsement10")->maxLength(), 32);
    QLineEdit *post = control<QLineEdit>("dbePostamble6");
    post->setText("BYE");
    // Without this signal the new text would not count as an edit, and OK would have nothing to
    // store.
    emit post->textEdited(post->text());
    control<QPushButton>("btnOK")->click();
    EXPECT_EQ(table_->FieldByName("Postamble 6").AsString(), "BYE");
}

TEST_F(Sam5200SmallForms, TheListingsPrintTheirLayouts)
{
    // Here and in the tax row the first and last of the numbered columns are set, such as Key 1
    // and Key 50, so a listing that stops short of the end shows up. Columns not named stay empty.
    Row macro{{"Macro Num", 1}, {"Key 1", 150}, {"Key 2", 1}, {"Key 50", 215}};
    Row tax{{"Tax Number", 1}, {"Description", "STATE"}, {"FirstAmt", 0.1}, {"TaxRate", 6.25}, {"GSTTax1", false},
            {"TBreak1", 10}, {"TBreak60", 99}};
    Row plu{{"PLU Code", 300}, {"Description", "ABC"}, {"Price", 1.5}, {"Group 1", 2}, {"AutoScale", true}};
    Row logoClerk{{"LineNo", 1}, {"NetSale", "NET"}, {"Prct1", "PCT1"}};
    // The name "Credit Tax l" ends in the letter l, not the digit 1, and is to be kept that way.
    Row logoFin{{"LineNo", 1}, {"AddPLUTtl", "ADD"}, {"Credit Tax l", "CRT1"}};
    const struct {
        const char *cls;
        std::vector<Row> rows;
        const char *reference;
    } cases[] = {
        {"tEcrPrgSam5200Clerk",
         {{{"Clerk Number", 1}, {"Description", "ANN"}, {"Code", 1234}, {"Status", 1}}},
         "sam5200_clerk_listing.txt"},
        {"tEcrPrgSam5200Group",
         {{{"Group Number", 1}, {"Description", "DRINKS"}, {"Add To Group Ttl", true}, {"Send To KP", false}}},
         "sam5200_group_listing.txt"},
        {"tEcrPrgSam5200LogoClerk", {logoClerk}, "sam5200_logo_clerk_listing.txt"},
        {"tEcrPrgSam5200LogoFin", {logoFin}, "sam5200_logo_fin_listing.txt"},
        {"tEcrPrgSam5200Macro", {macro}, "sam5200_macro_listing.txt"},
        {"tEcrPrgSam5200MixMatch",
         {{{"LineNo", 1}, {"Description", "2 FOR 1"}, {"TripLevel", 2}, {"Price", 2.5}}},
         "sam5200_mix_match_listing.txt"},
        {"tEcrPrgSam5200PLU", {plu}, "sam5200_plu_listing.txt"},
        {"tEcrPrgSam5200PLUSale",
         {{{"List Num", 1}, {"List Name", "WEEK"}, {"List Begin Date", plat::EncodeDate(2026, 12, 1)},
           {"List End Date", plat::EncodeDate(2026, 12, 31)}}},
         "sam5200_plu_sale_listing.txt"},
        {"tEcrPrgSam5200PluStock", {{{"Number", 1}, {"PLU Code", 300}, {"Count", 12.5}}},
         "sam5200_plu_stock_listing.txt"},
        {"tEcrPrgSam5200Tax", {tax}, "sam5200_tax_listing.txt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cls);
        auto l = listing(c.cls, c.rows);
        EXPECT_REFERENCE(l->Prepare().lines(), c.reference);
    }
    // The orientation belongs to the layout and not to the data, so it is read without any rows
    // and without calling Prepare.
    const std::vector<std::pair<const char *, print::Orientation>> orientations = {
        {"tEcrPrgSam5200Clerk", print::Orientation::Portrait},
        {"tEcrPrgSam5200Group", print::Orientation::Landscape},
        {"tEcrPrgSam5200LogoClerk", print::Orientation::Landscape},
        {"tEcrPrgSam5200LogoFin", print::Orientation::Landscape},
        {"tEcrPrgSam5200Macro", print::Orientation::Portrait},
        {"tEcrPrgSam5200MixMatch", print::Orientation::Portrait},
        {"tEcrPrgSam5200PLU", print::Orientation::Landscape},
        {"tEcrPrgSam5200PLUSale", print::Orientation::Portrait},
        {"tEcrPrgSam5200PluStock", print::Orientation::Portrait},
        {"tEcrPrgSam5200Tax", print::Orientation::Landscape},
    };
    for (const auto &[cls, orientation] : orientations)
        EXPECT_EQ(listing(cls, {})->QuickRep.Page.Orientation, orientation) << cls;

    // The GST flags go in the status of M taxes 4 on alone: taxes 1 to 3 print none, whatever they hold.
    useModel("tEcrSam5200M46");
    // Tax 1 has two GST flags set that must not print. Tax 4 has one set and one clear, so both
    // states appear in its status.
    Row mtax1{{"Tax Number", 1}, {"Description", "STATE"}, {"TStatus", 12}, {"GSTTax1", true}, {"GSTTax3", true}};
    Row mtax4{{"Tax Number", 4}, {"Description", "GST"}, {"TStatus", 10}, {"GSTTax1", true}, {"GSTTax3", false}};
    EXPECT_REFERENCE(listing("tEcrPrgSam5200MTax", {mtax1, mtax4})->Prepare().lines(), "sam5200_mtax_listing.txt");
    // Back to the first model, since the stock program used next is not an M program.
    useModel("tEcrSam520027");

    auto stock = listing("tEcrPrgSam5200PluStock", {{{"Number", 7}, {"PLU Code", 4321}, {"Count", 3}}});
    print::exportDocument(stock->Prepare(), print::ExportFormat::Pdf, "C:\\stock.pdf");
    const std::string text = testsupport::PdfText(root_.host("stock.pdf"));
    ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) must be installed";
    EXPECT_NE(text.find("PLU Stock"), std::string::npos);
    // The code from the single row must survive the trip through the PDF, which shows that the
    // rows were exported as well as the title.
    EXPECT_NE(text.find("4321"), std::string::npos);
}

} // namespace
