#pragma once

#include <string>
#include <vector>

#include "models/sam650/forms/macro_form.h"

// The names of the register's 200 macro key codes (the code is the name's
// index): "Not Assigned", the NLU keys, the digits, the function keys,
// fifteen PLU look-ups, "Payment", "Finalize" and "Inactive".
std::vector<std::string> Sam600MacroKeyNames();

// One macro of the register: the SAM650 macro form over its 200 key names.
class TfrmEcrPrgSam600Macro : public TfrmEcrPrgSam650Macro {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam600Macro(QWidget *AOwner = nullptr);
};
