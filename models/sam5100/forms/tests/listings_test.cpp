/*
 * Prints the listings of several programs over small tables and compares the lines with reference
 * texts. print fills the table, finds the listing form by the name the program gives and returns
 * the prepared lines. The clock stands at a fixed moment while a test runs, so a printed date or
 * time cannot differ between runs.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "framework/forms/form_classes.h"
#include "framework/forms/prg_mnt_grd_qr.h"
#include "models/sam5100/forms/tests/forms_fixture.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "testsupport/reference_text.h"

namespace {

class Sam5100Listings : public Sam5100Forms {
protected:
    Sam5100Listings() : clock_(plat::EncodeDate(2005, 3, 4) + plat::EncodeTime(10, 30, 0, 0))
    {
        // The new clock is a member of this fixture, so the one it replaces is kept for the
        // destructor to put back.
        previous_ = plat::setClock(&clock_);
    }
    // The destructor's body runs before clock_ is destroyed, so the clock in use does not point at
    // a dead member.
    ~Sam5100Listings() override { plat::setClock(previous_); }

    // The printed lines of the program's listing over Rows.
    std::vector<std::string> print(const char *Cls, const std::vector<Row> &Rows)
    {
        db::Table &table = fill(Cls, Rows);
        const TGrdRptFormClass *make = FindGrdRptFormClass(prg(Cls).GetGrdRptForm());
        EXPECT_NE(make, nullptr) << prg(Cls).GetGrdRptForm();
        // The listing lives for this call alone; its lines are returned in a vector of their own.
        std::unique_ptr<TFrmEcrPrgMntGrdQr> listing = (*make)();
        listing->UseGridTable(table);
        return listing->Prepare().lines();
    }

    plat::ManualClock clock_;
    plat::Clock *previous_ = nullptr;
};

TEST_F(Sam5100Listings, CashierAndCashierDescriptorListings)
{
    EXPECT_REFERENCE(print("tEcrPrgSam5100Cashier",
                           {{{"Clerk Num", 1}, {"Secret Code", 1234}, {"Drawer Num", 1}, {"Descriptor", "ANN"}},
                            {{"Clerk Num", 2}, {"Secret Code", 0}, {"Drawer Num", 2}, {"Descriptor", "BOB"}}}),
                     "sam5100_cashier_listing.txt");
    EXPECT_REFERENCE(print("tEcrPrgSam5100CashierDesc",
                           {{{"Clerk Num", 1}, {"Descriptor", "ANN"}}, {{"Clerk Num", 2}, {"Descriptor", "BOB"}}}),
                     "sam5100_cashier_desc_listing.txt");
}

TEST_F(Sam5100Listings, ThePluDescriptorListingPrintsEachNumberWithItsDescriptor)
{
    EXPECT_REFERENCE(print("tEcrPrgSam5100PLUDesc", {{{"PLU Number", 1}, {"Descriptor", "COFFEE"}},
                                                      {{"PLU Number", 250}, {"Descriptor", "TEA LARGE"}}}),
                     "sam5100_plu_desc_listing.txt");
}

TEST_F(Sam5100Listings, TheMacroListingPrintsStoredCodesNotNames)
{
    // The macro editor has names for 105 and 230, PLU 005 and Clear, but the listing is expected
    // to show the numbers.
    Row macro{{"Macro Num", 1}, {"Key 01", 1}, {"Key 02", 105}, {"Key 50", 230}};
    EXPECT_REFERENCE(print("tEcrPrgSam5100Macro", {macro}), "sam5100_macro_listing.txt");
}

TEST_F(Sam5100Listings, ThePluListingLabelsEveryColumn)
{
    EXPECT_REFERENCE(print("tEcrPrgSam5100PLU", {{{"PLU Number", 1}, {"Descriptor", "COFFEE"}, {"Price", 1.25},
                                                  {"Single Item", true}, {"PLU Type", 1}, {"Group 1", 3},
                                                  {"Link PLU", 0}}}),
                     "sam5100_plu_listing.txt");
}

} // namespace
