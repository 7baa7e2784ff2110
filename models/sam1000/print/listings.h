#pragma once

#include <span>

#include "framework/forms/prg_mnt_grd_qr.h"

// The SAM1000 program listings: fixed band layouts over a program's table,
// declared as rows (title, page, columns) and registered under the class
// names the programs give.
namespace sam1000 {

// The lines of a block listing, and of the numbered sets laid out by code,
// stand a full text line apart.
constexpr double kListingLine = 14;

struct TListingColumn {
    const char *Title;
    const char *Field;
    // A columnar listing's column width; columns without one share the rest of the page.
    double Width = 0;
};

struct TListing {
    enum TLayout {
        Columnar,   // a column header and one detail line per row
        Block,      // each value titled beside it, in lines of four
    };
    const char *ClassName;
    const char *Title;
    TLayout Layout;
    bool Landscape;
    std::span<const TListingColumn> Columns;
    // Columns laid out by code (numbered sets of fields), after the declared ones.
    void (*AddMore)(TFrmEcrPrgMntGrdQr &Listing, print::Band &Detail, double Top) = nullptr;
    // The page number at the left and the printing time at the right.
    bool PageAtLeft = false;
};

// Registers each listing under its class name.
void RegisterListings(std::span<const TListing> Listings);

class TFrmEcrPrgSam1000Listing : public TFrmEcrPrgMntGrdQr {
public:
    explicit TFrmEcrPrgSam1000Listing(const TListing &Listing);
};

} // namespace sam1000

// Registers every SAM1000 listing.
void RegisterSam1000Listings();
