// The SAM600 program listings against their reference texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/prg_mnt_grd_qr.h"
#include "models/sam600/forms/lookup_stock_mix.h"
#include "models/sam600/forms/plu_sale.h"
#include "models/sam600/forms/registration.h"
#include "models/sam600/model.h"
#include "models/sam650/forms/tests/forms_fixture.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/print/report.h"
#include "testsupport/reference_text.h"

namespace {

// Fixture that prints a program's listing from given rows and compares the lines with a stored
// text. The clock is fixed, so a date or time on the page is the same on every run.
class Sam600Listings : public Sam650Forms {
protected:
    Sam600Listings() : clock_(plat::EncodeDate(2005, 3, 4) + plat::EncodeTime(10, 30, 0, 0))
    {
        // The clock is shared by the whole process, so the previous one is remembered and put back
        // by the destructor, before clock_ itself is destroyed.
        previous_ = plat::setClock(&clock_);
        RegisterSam600Classes();
        RegisterSam600Forms();
        useModel("tEcrSam600V034");
    }
    ~Sam600Listings() override { plat::setClock(previous_); }

    // The printed lines of the program's listing over Rows.
    std::vector<std::string> print(const char *Cls, const std::vector<Row> &Rows)
    {
        db::Table &table = fill(Cls, Rows);
        // The program class names its listing form and the registry supplies the function that
        // makes it. A missing form is reported with EXPECT and an empty result, because ASSERT
        // cannot be used in a function that returns a value.
        const TGrdRptFormClass *make = FindGrdRptFormClass(prg(Cls).GetGrdRptForm());
        EXPECT_NE(make, nullptr) << prg(Cls).GetGrdRptForm();
        if (!make)
            return {};
        std::unique_ptr<TFrmEcrPrgMntGrdQr> form = (*make)();
        form->UseGridTable(table);
        return form->Prepare().lines();
    }

    plat::ManualClock clock_;
    plat::Clock *previous_ = nullptr;
};

TEST_F(Sam600Listings, TheGroupAndMacroListingsPrintEveryField)
{
    // The first rows fill fields of different kinds, with macro codes at keys 1, 26 and 50 to
    // cover both ends and the middle. The second macro row has just its number, so the printing of
    // unset fields is covered too.
    const struct {
        const char *cls, *reference;
        std::vector<Row> rows;
    } cases[] = {
        {"tEcrPrgSam600Grp", "sam600_group_listing.txt",
         {{{"Number", 1}, {"Description", "FOOD"}, {"Add To Group TTL", true}, {"Send To KP", true}, {"KP Port 2", true},
           {"KP Port 4 Ser", true}, {"KV Group Num", 3}, {"KV Color", 8}, {"Age Verification", 5}},
          {{"Number", 2}, {"Description", "DRINK"}, {"Print Red On KP", true}, {"Send To KV", true}}}},
        {"tEcrPrgSam600Macro", "sam600_macro_listing.txt",
         {{{"Number", 1}, {"AbsoluteCode", "OPEN"}, {"Key Code 1", 102}, {"Key Code 26", 138}, {"Key Code 50", 199}},
          {{"Number", 2}}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cls);
        EXPECT_REFERENCE(print(c.cls, c.rows), c.reference);
    }
}

// The eight look-up codes go across a landscape page.
TEST_F(Sam600Listings, TheSaleListLookupAndMixAndMatchListingsPrintTheirColumns)
{
    // The eighth look-up code, 123456789012, does not fit in 32 bits and is therefore given as a
    // double. The second row sets one code and leaves seven unset, unlike the explicit zeros of
    // the first row.
    const struct {
        const char *cls, *reference;
        std::vector<Row> rows;
    } cases[] = {
        {"tEcrPrgSam600PluSale", "sam600_plu_sale_listing.txt",
         {{{"List Num", 1}, {"List Name", "WEEK"}, {"List Begin Date", plat::EncodeDate(2005, 3, 1)},
           {"List End Date", plat::EncodeDate(2005, 3, 31) + plat::EncodeTime(20, 0, 0, 0)}}}},
        {"tEcrPrgSam600PLULookUp", "sam600_plu_lookup_listing.txt",
         {{{"Number", 1}, {"PLU Code 1", 101}, {"PLU Code 2", 0}, {"PLU Code 3", 0}, {"PLU Code 4", 0},
           {"PLU Code 5", 0}, {"PLU Code 6", 0}, {"PLU Code 7", 0}, {"PLU Code 8", 123456789012.0}},
          {{"Number", 2}, {"PLU Code 1", 102}}}},
        {"tEcrPrgSam600MixMatch", "sam600_mix_match_listing.txt",
         {{{"Number", 1}, {"Description", "2 FOR 1"}, {"Count", 2}, {"Amount", 2.5}}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cls);
        EXPECT_REFERENCE(print(c.cls, c.rows), c.reference);
    }
    // The orientation is read from newly made forms without data, so it has to be set when the
    // form is constructed.
    EXPECT_EQ(TFrmEcrPrgSam600PLULookUpQr().QuickRep.Page.Orientation, print::Orientation::Landscape);
    EXPECT_EQ(TFrmEcrPrgSam600PLUSaleQr().QuickRep.Page.Orientation, print::Orientation::Portrait);
    EXPECT_EQ(TFrmEcrPrgSam600MixMatchQr().QuickRep.Page.Orientation, print::Orientation::Portrait);
}

} // namespace
