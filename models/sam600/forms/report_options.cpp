/*
 * Reuses the SAM650 report options and fixes the area for four reports, matched by the class name
 * of the function that owns the form.
 */
#include "models/sam600/forms/report_options.h"

#include <string>

#include "framework/ecr_fnct.h"

namespace {

// The reports whose area is fixed, and the area item.
const std::pair<const char *, int> fixedAreas[] = {{"tEcrRptSam600Day", 1},
                                                   {"tEcrRptSam600Stk024", 0},
                                                   {"tEcrRptSam600ClrkTm", 0},
                                                   {"tEcrRptSam600OpnTbl023", 0}};

} // namespace

TfmEcrRptOptSam600::TfmEcrRptOptSam600(tEcrFnct &AOwner)
    : TfmEcrRptOptSam650(AOwner, "fmEcrRptOptSam600", "Samsung 600 Report Options")
{
}

void TfmEcrRptOptSam600::MoveOptionsToForm()
{
    // The base fills the form first, so a forced area has the last word; a report outside the
    // table keeps what the base set.
    TfmEcrRptOptSam650::MoveOptionsToForm();
    for (const auto &[cls, area] : fixedAreas)
        if (Owner().ClassName() == cls)
            ForceArea(area);
}
