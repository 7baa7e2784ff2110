#include "models/sam1000/print/listings.h"

#include <utility>

#include "framework/forms/form_classes.h"
#include "platform/print/band.h"
#include "platform/print/element.h"

namespace sam1000 {

namespace {

constexpr int kPairsPerLine = 4;

} // namespace

TFrmEcrPrgSam1000Listing::TFrmEcrPrgSam1000Listing(const TListing &Listing)
{
    QuickRep.PrintIfEmpty = true;
    if (Listing.Landscape)
        QuickRep.Page.Orientation = print::Orientation::Landscape;
    print::Band &header = AddListingHeader(Listing.Title);
    const double width = QuickRep.Page.contentWidth();
    if (Listing.PageAtLeft) {
        print::Element &date = *header.find("QRSysDataDate");
        print::Element &page = *header.find("QRSysDataPage");
        std::swap(date.Left, page.Left);
        std::swap(date.Alignment, page.Alignment);
    }
    if (Listing.Layout == TListing::Columnar) {
        double fixed = 0;
        int sharing = 0;
        for (const TListingColumn &c : Listing.Columns) {
            fixed += c.Width;
            sharing += c.Width > 0 ? 0 : 1;
        }
        const double each = sharing > 0 ? (width - fixed) / sharing : 0;
        std::vector<TColumn> columns;
        for (const TListingColumn &c : Listing.Columns)
            columns.push_back({c.Title, c.Field, c.Width > 0 ? c.Width : each});
        print::Band &detail = AddColumns(columns);
        if (Listing.AddMore)
            Listing.AddMore(*this, detail, kListingLine);
        return;
    }
    print::Band &detail = QuickRep.addBand(print::BandKind::Detail, "DetailBand1");
    const double cell = width / (2 * kPairsPerLine);
    int i = 0;
    for (const TListingColumn &c : Listing.Columns) {
        const double left = (i % kPairsPerLine) * 2 * cell;
        const double top = (i / kPairsPerLine) * kListingLine;
        Titles(detail.label(c.Title, left, top, cell).bold(), {c.Field});
        detail.field(c.Field, left + cell, top, cell);
        ++i;
    }
    if (Listing.AddMore)
        Listing.AddMore(*this, detail, ((i + kPairsPerLine - 1) / kPairsPerLine) * kListingLine);
}

void RegisterListings(std::span<const TListing> Listings)
{
    for (const TListing &l : Listings)
        RegisterGrdRptFormClass(l.ClassName, [&l]() -> std::unique_ptr<TFrmEcrPrgMntGrdQr> {
            return std::make_unique<TFrmEcrPrgSam1000Listing>(l);
        });
}

} // namespace sam1000
