/*
 * Turns the SAM650 group form into the SAM600 one by handing its constructor a table of controls
 * and by overriding one virtual, so a field is changed in the table, not in form code.
 */
#include "models/sam600/forms/detail_forms.h"

namespace {

using K = TDtlControl;

// The second string is the column an entry works on, not its caption. Each serial flag shares the
// first position number of its port and differs in the second: port 1 is at 2, 1 and its serial
// flag at 2, 2.
const TDtlControl groupControls[] = {
    {"dbeNumber", "Number", K::Display, "Number", 0},
    {"dbeDescription", "Description", K::Edit, "Description", 1, 0, 12},
    {"dbeKVGroupNum", "KV Group Num", K::Number, "KV Group # (0-8)", 2, 0, 1},
    {"dbeKVColor", "KV Color", K::Number, "KV Color (0-8)", 3, 0, 1},
    {"dbeAgeVerification", "Age Verification", K::Number, "Age Verification (0-5)", 4, 0, 1},
    {"chkAddToGroupTTL", "Add To Group TTL", K::Check, "Add To Group Total", 0, 1},
    {"chkSendToKP", "Send To KP", K::Check, "Send To KP", 1, 1},
    {"chkKPPort1", "KP Port 1", K::Check, "KP Port #1", 2, 1},
    {"chkKPPort2", "KP Port 2", K::Check, "KP Port #2", 3, 1},
    {"chkKPPort3", "KP Port 3", K::Check, "KP Port #3", 4, 1},
    {"chkKPPort4", "KP Port 4", K::Check, "KP Port #4", 5, 1},
    {"chkPrintRedOnKP", "Print Red On KP", K::Check, "Print Red On KP", 6, 1},
    {"chkSendToKV", "Send To KV", K::Check, "Send To KV", 7, 1},
    {"chkKPPort1Ser", "KP Port 1 Ser", K::Check, "KP Port #1 Serial", 2, 2},
    {"chkKPPort2Ser", "KP Port 2 Ser", K::Check, "KP Port #2 Serial", 3, 2},
    {"chkKPPort3Ser", "KP Port 3 Ser", K::Check, "KP Port #3 Serial", 4, 2},
    {"chkKPPort4Ser", "KP Port 4 Ser", K::Check, "KP Port #4 Serial", 5, 2},
};

} // namespace

TfrmEcrPrgSam600Grp::TfrmEcrPrgSam600Grp(QWidget *AOwner) : TfrmEcrPrgSam650Grp(AOwner, "frmEcrPrgSam600Grp", groupControls)
{
}

// A virtual call made while the base constructor runs still reaches the base version, so this
// answer counts only after construction.
bool TfrmEcrPrgSam600Grp::ageShown() const
{
    return true;
}
