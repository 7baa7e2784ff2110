/*
 * Sets up the printed group and macro listings. The group listing turns its page to landscape,
 * adds its header and columns, and then wraps every title in the column header band, so the
 * wrapping has to follow AddColumns. The macro listing only passes its title to the SAM650 one.
 */
#include "models/sam600/forms/listings.h"

#include <memory>

#include "platform/print/band.h"
#include "platform/print/element.h"

TFrmEcrPrgSam600GroupQr::TFrmEcrPrgSam600GroupQr()
{
    QuickRep.Page.Orientation = print::Orientation::Landscape;
    AddListingHeader("Group");
    // Each entry is the table column, the printed title and the width. The seventeen widths add up
    // to 900, so a new column needs room taken from the others.
    AddColumns({{"Number", "Number", 54},
                {"Description", "Description", 88},
                {"KV Grp Num", "KV Group Num", 50},
                {"KV Color", "KV Color", 40},
                {"Age Verifi", "Age Verification", 44},
                {"Add to GrpTTL", "Add To Group TTL", 62},
                {"Send to KP", "Send To KP", 48},
                {"KP Port 1", "KP Port 1", 44},
                {"KP Port 2", "KP Port 2", 44},
                {"KP Port 3", "KP Port 3", 44},
                {"KP Port 4", "KP Port 4", 44},
                {"Print Red on KP", "Print Red On KP", 66},
                {"Send to KV", "Send To KV", 48},
                {"KP Port 1 Ser", "KP Port 1 Ser", 56},
                {"KP Port 2 Ser", "KP Port 2 Ser", 56},
                {"KP Port 3 Ser", "KP Port 3 Ser", 56},
                {"KP Port 4 Ser", "KP Port 4 Ser", 56}});
    // The titles wider than their columns break between their words.
    for (const std::unique_ptr<print::Element> &title : QuickRep.band("ColumnHeaderBand1")->elements())
        title->wrap();
}

TFrmEcrPrgSam600MacroQr::TFrmEcrPrgSam600MacroQr() : TFrmEcrPrgSam650MacroQr("Macro") {}
