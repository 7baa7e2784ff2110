/*
 * Describes the SAM5100 detail forms for cashiers, groups and descriptors as data: each
 * constructor hands its object name and control table to the shared base form. The group form
 * alone adds behaviour, a range message on activation.
 */
#include "models/sam5100/forms/detail_forms.h"

#include "platform/core/dialogs.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

using K = TDtlControl;

// Clerk Num is a Display row here, where cashierDescControls has the same column as a Number row.
const TDtlControl cashierControls[] = {
    {"dbeClerkNum", "Clerk Num", K::Display, "Clerk Number", 0},
    {"dbeSecretCode", "Secret Code", K::Number, "Secret Code", 1, 0, 6},
    {"dbeDrawerNum", "Drawer Num", K::Number, "Drawer Number", 2, 0, 1},
    {"dbeDescriptor", "Descriptor", K::Edit, "Descriptor", 3, 0, 12},
};

const TDtlControl groupControls[] = {
    {"dbeGroupNumber", "Group Number", K::Number, "Group Number", 0, 0, 2},
    {"dbeDescriptor", "Descriptor", K::Edit, "Descriptor", 1, 0, 12},
    {"dbcNotAddToGrpTtl", "Not Add To Grp Ttl", K::Check, "Not Add to Group Total", 2},
    {"dbcKPItem", "KP Item", K::Check, "KP Item", 3},
};

const TDtlControl cashierDescControls[] = {
    {"dbeClerkNum", "Clerk Num", K::Number, "Clerk Number", 0},
    {"dbeDescriptor", "Descriptor", K::Edit, "Descriptor", 1, 0, 12},
};

const TDtlControl groupDescControls[] = {
    {"dbeGroupNumber", "Group Number", K::Number, "Group Number", 0},
    {"dbeDescriptor", "Descriptor", K::Edit, "Descriptor", 1, 0, 12},
};

const TDtlControl pluDescControls[] = {
    {"dbePLUNum", "PLU Number", K::Number, "PLU Num", 0},
    {"dbeDescriptor", "Descriptor", K::Edit, "Descriptor", 1, 0, 12},
};

// Both ends count as valid. The message in FormActivate spells the same range out, so a change
// here needs one there too.
constexpr int kFirstGroup = 1;
constexpr int kLastGroup = 20;

} // namespace

TFrmEcrPrgSam5100CashierFm::TFrmEcrPrgSam5100CashierFm(QWidget *AOwner)
    : TFrmEcrPrgMntDtlDecl(AOwner, "FrmEcrPrgSam5100CashierFm", cashierControls)
{
}

TFrmEcrPrgSam5100GroupFm::TFrmEcrPrgSam5100GroupFm(QWidget *AOwner)
    : TFrmEcrPrgMntDtlDecl(AOwner, "FrmEcrPrgSam5100GroupFm", groupControls)
{
}

TFrmEcrPrgSam5100CashierDescFm::TFrmEcrPrgSam5100CashierDescFm(QWidget *AOwner)
    : TFrmEcrPrgMntDtlDecl(AOwner, "FrmEcrPrgSam5100CashierDescFm", cashierDescControls)
{
}

TFrmEcrPrgSam5100GroupDescFm::TFrmEcrPrgSam5100GroupDescFm(QWidget *AOwner)
    : TFrmEcrPrgMntDtlDecl(AOwner, "FrmEcrPrgSam5100GroupDescFm", groupDescControls)
{
}

TFrmEcrPrgSam5100PLUDescFm::TFrmEcrPrgSam5100PLUDescFm(QWidget *AOwner)
    : TFrmEcrPrgMntDtlDecl(AOwner, "FrmEcrPrgSam5100PLUDescFm", pluDescControls)
{
}

void TFrmEcrPrgSam5100GroupFm::FormActivate()
{
    TFrmEcrPrgMntDtlDecl::FormActivate();
    // Without an open table there is no record to read a group number from.
    if (!tblToUse || !tblToUse->Active())
        return;
    const std::int32_t group = tblToUse->FieldByName("Group Number").AsInteger();
    // A notice and nothing more: this method neither closes the form nor changes the record.
    // Groups 0 and 21 bring it up, 1 and 20 do not.
    if (group < kFirstGroup || group > kLastGroup)
        plat::dialogs().ShowMessage("Range of Groups is 1-20");
}
