#pragma once

#include <cstdint>
#include <optional>

class TFrmEcrPrgMnt;
class TMerlowEdit;

// What the PLU grid's and the PLU detail form's PLU number edits share.

// The number typed into Form's PLU number edit Edit, when the edit was
// changed, Form's table is open and the number lies within the register's
// PLUs 1 to 1000. Outside them: "PLU Number must be between 1 and 1000",
// Edit shows the current row's number again, unchanged, and nothing is
// returned.
std::optional<std::int64_t> ChangedPluNumber(TFrmEcrPrgMnt &Form, TMerlowEdit &Edit);

// Before moving to another PLU: Form's row in edit or insert state is posted
// when it has a PLU number above 0, else dropped.
void SettleRowInHand(TFrmEcrPrgMnt &Form);
