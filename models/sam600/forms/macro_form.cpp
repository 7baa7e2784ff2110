#include "models/sam600/forms/macro_form.h"

#include <string>

namespace {

// The register shares the SAM650 names up to "Validation".
constexpr std::size_t kSharedNames = 182;
constexpr std::size_t kFoodStampShift = 124;
constexpr int kLookUps = 15;
// The NLU keys whose names the register ends in a blank.
constexpr int blankEndedNlus[] = {2, 11, 15, 24, 27, 36, 40, 49, 56, 60, 69, 79};

} // namespace

std::vector<std::string> Sam600MacroKeyNames()
{
    std::vector<std::string> names = Sam650MacroKeyNames(true);
    names.resize(kSharedNames);
    names[kFoodStampShift] = "F/S Shift";
    for (int nlu : blankEndedNlus)
        names[std::size_t(nlu)] += ' ';
    for (int n = 1; n <= kLookUps; ++n)
        names.push_back("PLU LookUp" + std::to_string(n));
    names.insert(names.end(), {"Payment", "Finalize", "Inactive"});
    return names;
}

TfrmEcrPrgSam600Macro::TfrmEcrPrgSam600Macro(QWidget *AOwner)
    : TfrmEcrPrgSam650Macro(AOwner, "frmEcrPrgSam600Macro", "Macro", Sam600MacroKeyNames())
{
}
