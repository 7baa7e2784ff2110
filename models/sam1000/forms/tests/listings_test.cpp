/*
 * Prints the listings of the SAM1000 programs from seeded tables and compares the lines with
 * stored reference texts. The fixture fills a program's table, finds the report form by the name
 * the program gives, binds the form to the table and prepares the pages. The clock is fixed for as
 * long as a test runs, so that the date and time in a page header match the references. Further
 * tests look at the header band without printing, and at a listing exported to PDF and read back
 * as text.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/prg_mnt_grd_qr.h"
#include "models/sam1000/forms/tests/forms_fixture.h"
#include "models/sam1000/model.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/print/band.h"
#include "platform/print/element.h"
#include "platform/print/exports.h"
#include "testsupport/pdf_text.h"
#include "testsupport/reference_text.h"

namespace {

class Sam1000Listings : public Sam1000Forms {
protected:
    // The time is set to 4 March 2005, 10:30. Another moment would change what the page headers
    // print, and the reference texts with it.
    Sam1000Listings() : clock_(plat::EncodeDate(2005, 3, 4) + plat::EncodeTime(10, 30, 0, 0))
    {
        // setClock hands back the clock used before. It is kept because the setting outlives the
        // test, while clock_ does not.
        previous_ = plat::setClock(&clock_);
    }
    // Runs before the members are destroyed, so the platform has its former clock again before
    // clock_ goes.
    ~Sam1000Listings() override { plat::setClock(previous_); }

    // Returns the form bound to its rows but not yet prepared, so a test can look at its bands or
    // print it. The caller owns the form; the table stays with the program.
    std::unique_ptr<TFrmEcrPrgMntGrdQr> listing(const char *Cls, const std::vector<Row> &Rows)
    {
        db::Table &table = fill(Cls, Rows);
        const TGrdRptFormClass *make = FindGrdRptFormClass(prg(Cls).GetGrdRptForm());
        // A fatal ASSERT can't be used in a function that returns a value, so this one only
        // records the failure, with the form name that wasn't found.
        EXPECT_NE(make, nullptr) << prg(Cls).GetGrdRptForm();
        std::unique_ptr<TFrmEcrPrgMntGrdQr> form = (*make)();
        // The table is filled before this, and the pages are made later, in Prepare.
        form->UseGridTable(table);
        return form;
    }
    // The printed lines of the program's listing over Rows.
    std::vector<std::string> print(const char *Cls, const std::vector<Row> &Rows)
    {
        // The form is a temporary that lives to the end of this statement, by which time the lines
        // are in the vector that is returned.
        return listing(Cls, Rows)->Prepare().lines();
    }

    plat::ManualClock clock_;
    // Not owned, only put back by the destructor.
    plat::Clock *previous_ = nullptr;
};

// Times are fractions of a day, as in a date-time value: 8:00 is one third. That is why a date and
// a time can be added in the fixture's constructor.
const double eight = plat::EncodeTime(8, 0, 0, 0), nineThirty = plat::EncodeTime(9, 30, 0, 0);

// Each listing of the 3.88 firmware's programs prints its title and columns
// over its rows as its reference text has them.
TEST_F(Sam1000Listings, EveryListingPrintsItsTitleColumnsAndRows)
{
    // One entry for each listing: the program's class, the reference file and the rows to print. A
    // row names just the columns the case is about. Some values are chosen for how they print,
    // such as the NLU link 120000000005, which stands for WLU 12 on key 5, beside the plain PLU
    // code 4711. A new listing needs an entry here and a reference file to go with it.
    const struct {
        const char *cls, *reference;
        std::vector<Row> rows;
    } cases[] = {
        {"tEcrPrgSam1000AuthLevels", "sam1000_auth_levels.txt",
         {{{"Number", 1}, {"Descriptor", "MANAGER"}, {"No Sale", true}, {"Authority", 1}, {"Tip", 0}}}},
        {"tEcrPrgSam1000DetailRouting", "sam1000_detail_routing.txt",
         {{{"Number", 1}, {"Printer1", 1}, {"Printer5", 40}}, {{"Number", 2}, {"Printer2", 3}}}},
        {"tEcrPrgSam1000EJournal50", "sam1000_ejournal.txt",
         {{{"Number", 1}, {"Descriptor", "CASH"}, {"EJ Kind", 1}}, {{"Number", 2}, {"EJ Kind", 2048}}}},
        {"tEcrPrgSam1000Employee", "sam1000_employee.txt",
         {{{"Number", 1}, {"Descriptor", "ANN"}, {"Training", false}, {"Lnkd Drawer", 2}, {"Job Code1", 3},
           {"Pay Rate6", 1}}}},
        {"tEcrPrgSam1000FinancialRpt", "sam1000_financial_report.txt",
         {{{"Number", 1}, {"Descriptor", "+PLU LVL1 TTL"}, {"Print", true}, {"Red", false}}}},
        {"tEcrPrgSam1000Group", "sam1000_group.txt",
         {{{"Number", 1}, {"Descriptor", "FOOD"}, {"Add Total", true}}, {{"Number", 2}, {"Descriptor", "DRINK"}}}},
        {"tEcrPrgSam1000Ingredient", "sam1000_ingredient.txt",
         {{{"Number", 1}, {"Descriptor", "FLOUR"}, {"Cost", 1.5}}}},
        {"tEcrPrgSam1000Macro", "sam1000_macro.txt",
         {{{"Macro Num", 1}, {"Descriptor", "OPEN"}, {"FctnKey01", 12}, {"FctnKey50", 250}}}},
        {"tEcrPrgSam1000Nlu", "sam1000_nlu.txt",
         {{{"NLU Num", 1}, {"PLU Code WLU Num", 4711}}, {{"NLU Num", 5}, {"PLU Code WLU Num", 120000000005.0}}}},
        {"tEcrPrgSam1000ProdMixGroup", "sam1000_pmix_group.txt",
         {{{"Number", 1}, {"Descriptor", "BURGERS"}, {"Unit Desc", "EACH"}, {"Unit", 1}}}},
        {"tEcrPrgSam1000ProdMixTimePeriod", "sam1000_pmix_period.txt",
         {{{"Number", 1}, {"Start", eight}, {"End", nineThirty}, {"Activate", true}}}},
        {"tEcrPrgSam1000PrntDrvr", "sam1000_printer_driver.txt",
         {{{"Number", 1}, {"Descriptor", "SAMSUNG SRP-100"}, {"Start01", "1785856"}, {"Num Start01", "2"}}}},
        {"tEcrPrgSam1000ReceiptRouting", "sam1000_receipt_routing.txt", {{{"Number", 1}, {"Printer1", 2}}}},
        {"tEcrPrgSam1000Recipe", "sam1000_recipe.txt",
         {{{"Number", 1}, {"Descriptor", "BREAD"}, {"Recipe Type01", 0}, {"Ingred Num01", 1}, {"Quantity01", 1.5}}}},
        {"tEcrPrgSam1000SerialPort", "sam1000_serial_port.txt",
         {{{"Number", 1}, {"Descriptor", "PRINTER"}, {"Baud", 9600}, {"Device Num", 1}, {"Parity", 0}}}},
        {"tEcrPrgSam1000ShiftTime", "sam1000_shift_time.txt",
         {{{"Number", 1}, {"Descriptor", "MORNING"}, {"Start", eight}, {"End", nineThirty}, {"Enable", true}}}},
        {"tEcrPrgSam1000StringReport", "sam1000_string_report.txt",
         {{{"Number", 1}, {"Descriptor", "END OF DAY"}, {"Mode01", 1}, {"Rpt Type01", 2}, {"Rpt Num01", 3}}}},
        {"tEcrPrgSam1000SuperMacro", "sam1000_super_macro.txt", {{{"Number", 1}, {"Key Code", 65535}}}},
        {"tEcrPrgSam1000SysPrintConfig", "sam1000_system_printer.txt",
         {{{"Number", 1}, {"Descriptor", "KITCHEN"}, {"Main REG Num", 1}, {"Backup REG Num", 2}, {"Main Port", 3},
           {"Backup Port", 4}}}},
        {"tEcrPrgSam1000TaKeyboardLvl", "sam1000_ta_keyboard.txt",
         {{{"Number", 1}, {"Time", eight}, {"Sun", true}, {"Enable", true}}}},
        {"tEcrPrgSam1000TaMacro", "sam1000_ta_macro.txt",
         {{{"Number", 1}, {"Time", eight}, {"Repeat Every", 15}, {"Sat", true}, {"Enable", false}}}},
        {"tEcrPrgSam1000TaPriceLvl", "sam1000_ta_price.txt", {{{"Number", 2}, {"Time", nineThirty}, {"Mon", true}}}},
        {"tEcrPrgSam1000TAStringReport", "sam1000_ta_string_report.txt",
         {{{"Number", 1}, {"IRC", true}, {"Time", eight}, {"Repeat Every", 30}, {"Register", 3}, {"Enable", true}}}},
        {"tEcrPrgSam1000TareTable", "sam1000_tare.txt", {{{"Number", 1}, {"Weight", 1250}}}},
        {"tEcrPrgSam1000TimePeriod", "sam1000_time_period.txt",
         {{{"Number", 1}, {"Start", eight}, {"End", nineThirty}, {"Activate", true}, {"Message", "8:0 - 9:30"}}}},
        {"tEcrPrgSam1000NonPLU", "sam1000_non_plu.txt",
         {{{"Number", 1}, {"Length F1", 2}, {"Length F2", 5}, {"Content F2", 1}, {"Price Chk", true}, {"Tab F2", 2}}}},
        {"tEcrPrgSam1000Plu", "sam1000_plu.txt",
         {{{"Number", 1}, {"Code", 4711}, {"Descriptor", "COFFEE"}, {"Lnk Grp1", 3}, {"Price1", 1.25},
           {"Price Lvl1", 1}, {"Preset", true}}}},
        {"tEcrPrgSam1000PluStatusGrp324", "sam1000_plu_status_group.txt",
         {{{"Number", 1}, {"Descriptor", "FOOD"}, {"Comp Condiment", true}, {"Red Receipt", true}, {"PMix Grp1", 4},
           {"Lnkd PLU", 4711}, {"KV Grp", 3}, {"Donut", 1}}}},
        {"tEcrPrgSam1000PluStock", "sam1000_plu_stock.txt", {{{"Number", 1}, {"Code", 1}, {"Count", 12.5}}}},
        {"tEcrPrgSam1000PluStkMinimum", "sam1000_plu_stock_minimum.txt", {{{"Number", 1}, {"Code", 1}, {"Count", 3}}}},
        {"tEcrPrgSam1000WLU", "sam1000_wlu.txt",
         {{{"Number", 12}, {"Descriptor", "SIDES"}, {"Num of Items", 2}, {"PLU", true}, {"Code01", 4711},
           {"WLU Type01", 0}, {"Code02", 208}, {"WLU Type02", 2}}}},
    };
    for (const auto &c : cases) {
        // Names the program in a failure message; without it the cases couldn't be told apart, as
        // they share the line below.
        SCOPED_TRACE(c.cls);
        EXPECT_REFERENCE(print(c.cls, c.rows), c.reference);
    }
}

// A listing prints what the program's grid and window show: a shift not
// enabled prints no start or end, a time a restore left with seconds prints
// to the minute, and a register of two price levels prints a PLU's first two
// prices and levels alone, their titles with them.
TEST_F(Sam1000Listings, ListingsPrintWhatTheWindowsShow)
{
    // The first start, 10:30:15, has seconds to lose. The first end is 9:30 plus an eighth of a
    // day, three hours, which makes 12:30. The second shift has both times stored but isn't
    // enabled, so its blanks come from the flag and not from missing data.
    EXPECT_REFERENCE(print("tEcrPrgSam1000ShiftTime",
                           {{{"Number", 1}, {"Descriptor", "MORNING"}, {"Start", plat::EncodeTime(10, 30, 15, 0)},
                             {"End", nineThirty + 0.125}, {"Enable", true}},
                            {{"Number", 2}, {"Descriptor", "NIGHT"}, {"Start", eight}, {"End", nineThirty},
                             {"Enable", false}}}),
                     "sam1000_shift_time_shown.txt");
    TSam1000MemoryParams params;
    params.LinesWLU = 10;
    params.PriceLvls = 2;
    // The number of price levels is a setting of the machine, so it has to be in place before the
    // PLU form is made and printed.
    dynamic_cast<tEcrSam1000 &>(*model_).SetMemoryParams(params);
    // The row has three prices stored while the machine has two levels: 1.25 and 1.50 print, and
    // the 3.00 of level 3 must not show, nor its title.
    EXPECT_REFERENCE(print("tEcrPrgSam1000Plu", {{{"Number", 1}, {"Code", 4711}, {"Descriptor", "COFFEE"},
                                                  {"Price1", 1.25}, {"Price Lvl1", 1}, {"Price2", 1.5},
                                                  {"Price Lvl2", 2}, {"Price3", 3.0}, {"Price Lvl3", 3}}}),
                     "sam1000_plu_two_levels.txt");
}

// An empty table prints the page header and a columnar listing's titles only.
TEST_F(Sam1000Listings, AnEmptyTablePrintsOnlyItsHeaders)
{
    // With no rows the forms take the same way through listing and Prepare, so this also shows
    // that an empty table can be printed.
    EXPECT_REFERENCE(print("tEcrPrgSam1000Group", {}), "sam1000_group_empty.txt");
    EXPECT_REFERENCE(print("tEcrPrgSam1000Employee", {}), "sam1000_employee_empty.txt");
}

// The printer-driver listing has the page number at the left and the time at the right.
TEST_F(Sam1000Listings, ThePrinterDriverListingTurnsItsPageHeaderRound)
{
    // The first element spells out std::pair so that the bare braces of the second take the same
    // type. The group listing is the counter-case with the usual order; without it, a change that
    // turned every header round would go unseen.
    for (const auto &[cls, pageAtLeft] : {std::pair{"tEcrPrgSam1000PrntDrvr", true}, {"tEcrPrgSam1000Group", false}}) {
        SCOPED_TRACE(cls);
        auto form = listing(cls, {});
        // Only the positions in the form's design are compared, so nothing is prepared and the
        // table can be empty.
        const print::Band *header = form->QuickRep.bandOf(print::BandKind::PageHeader);
        // Stops before the band is used, since a null pointer would end the whole run.
        ASSERT_NE(header, nullptr);
        // True when the page number lies to the left of the date, which is then compared with what
        // this listing should have.
        EXPECT_EQ(header->find("QRSysDataPage")->Left < header->find("QRSysDataDate")->Left, pageAtLeft);
    }
}

TEST_F(Sam1000Listings, AListingReadsBackFromItsPdf)
{
    auto form = listing("tEcrPrgSam1000Group", {{{"Number", 7}, {"Descriptor", "DESSERTS"}, {"Add Total", true}}});
    // The export writes to a path as the program sees it, and root_.host gives the place of that
    // same file on the machine running the test.
    print::exportDocument(form->Prepare(), print::ExportFormat::Pdf, "C:\\group.pdf");
    const std::string text = testsupport::PdfText(root_.host("group.pdf"));
    // Takes one sample each of the title, a column heading, the row's data and the page number.
    // They may stand anywhere in the text, so the order in which the PDF yields its pieces doesn't
    // matter.
    for (const char *expected : {"Group", "Add Total", "DESSERTS", "Page : 1"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

} // namespace
