/*
 * Builds the small record editors: an edit-only grid, the clerk, group and stock records, and the
 * preamble, postamble and endorsement texts. The record forms hand a static control table to their
 * base class and later find the resulting controls by name, so a name changed in a table must
 * change in the code below it too. What depends on the machine or the current record is set in
 * FormActivate, after the base class's own activation. The stock form also reads a second
 * program's table to show the PLU's description.
 */
#include "models/sam5200/forms/small_forms.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "models/sam5200/forms/rom_label.h"
#include "platform/core/currency.h"
#include "platform/core/dialogs.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/events.h"

namespace {

using K = TDtlControl;

const char *const kDrawers[] = {"0", "1", "2"};

const TDtlControl clerkControls[] = {
    {"dbeClerkNumber", "Clerk Number", K::Edit, "Clerk Number", 0, 0, 12},
    {"dbeDescription", "Description", K::Edit, "Descriptor", 1, 0, 12},
    {"dbeCode", "Code", K::Edit, "Secret Code", 2, 0, 6},
    {"dbcStatus", "Status", K::Choice, "Drawer Number", 3, 0, 0, "", 0, 0, 0, kDrawers},
};

const TDtlControl groupControls[] = {
    {"dbeGroupNumber", "Group Number", K::Edit, "Group Number", 0, 0, 2},
    {"dbeDescription", "Description", K::Edit, "Description", 1, 0, 12},
    {"dbcAddToGroupTtl", "Add To Group Ttl", K::Check, "Add to Group Total", 2},
    {"dbcSendToKP", "Send To KP", K::Check, "Send to Kitchen Printer", 3},
    {"dbcPrintRedOnKP", "Print Red on KP", K::Check, "Print Red on KP", 4},
    {"dbcKPPortRcpt", "KP Port Rcpt", K::Check, "Print KP Port # on Receipt", 5},
    {"dbcKPPort1", "KP Port 1", K::Check, "KP Port 1", 6},
    {"dbcKPPort2", "KP Port 2", K::Check, "KP Port 2", 7},
};

// Row 1 is left free between code and count: the constructor puts the description label there, so
// a control added here must not take that row.
const TDtlControl stockControls[] = {
    {"dbtPLUCode", "PLU Code", K::Display, "PLU Code", 0},
    {"dbeCount", "Count", K::Edit, "Count", 2, 0, 10},
};

constexpr int kFirstGroup = 1;
constexpr int kLastGroup = 20;
// Held as 999999 units with two decimals, that is 9999.99, so the comparison with a typed count is
// made in decimal, not in binary fractions.
const plat::Currency kMaxCount = plat::Currency::FromUnits(999999, 2);

// Replaces the limit of 12 from the control tables at each activation. The form must own a control
// named dbeDescription, as the result of findChild is used unchecked.
void describeByGeneration(TFrmEcrPrgMnt &Form)
{
    Form.findChild<ui::DBEdit *>("dbeDescription")->setMaxLength(Sam5200RomOf(Form.Prg()).M ? 18 : 12);
}

} // namespace

// The grid without insert ------------------------------------------------------------

TfrmEcrPrgSam5200Grd::TfrmEcrPrgSam5200Grd(QWidget *AOwner) : TFrmEcrPrgMntGrd(AOwner, "frmEcrPrgSam5200Grd")
{
}

void TfrmEcrPrgSam5200Grd::FormActivate()
{
    TFrmEcrPrgMntGrd::FormActivate();
    // Each button constant is a bit position. Insert and delete are missing from the mask, which
    // is what keeps the user from adding or removing rows here.
    DBNavigator1->setVisibleButtons(1u << ui::nbFirst | 1u << ui::nbPrior | 1u << ui::nbNext | 1u << ui::nbLast |
                                    1u << ui::nbEdit | 1u << ui::nbPost | 1u << ui::nbCancel | 1u << ui::nbRefresh);
    if (DBGrid1->ColumnCount() > 0)
        DBGrid1->setColumnReadOnly(0, true);
    btnDetail->hide();
}

void TfrmEcrPrgSam5200Grd::tblToUseNewRecord(db::DataSet &)
{
    // No row is added here: the new one is dropped once the insert has begun.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The queued call runs from the event loop, after the insert that raised this event
            // has returned. By then the insert may already have ended, so the state is tested
            // again; with the form as context, Qt drops the call if the form is gone.
            if (tblToUse && tblToUse->State() == db::dsInsert) {
                tblToUse->Cancel();
                tblToUse->First();
            }
        },
        Qt::QueuedConnection);
}

// Clerk, group and stock records ------------------------------------------------------

TFrmEcrPrgSam5200ClerkFm::TFrmEcrPrgSam5200ClerkFm(QWidget *AOwner)
    : TFrmEcrPrgMntDtlDecl(AOwner, "FrmEcrPrgSam5200ClerkFm", clerkControls)
{
}

void TFrmEcrPrgSam5200ClerkFm::FormActivate()
{
    TFrmEcrPrgMntDtlDecl::FormActivate();
    describeByGeneration(*this);
}

TFrmEcrPrgSam5200GroupFm::TFrmEcrPrgSam5200GroupFm(QWidget *AOwner)
    : TFrmEcrPrgMntDtlDecl(AOwner, "FrmEcrPrgSam5200GroupFm", groupControls)
{
}

void TFrmEcrPrgSam5200GroupFm::FormActivate()
{
    TFrmEcrPrgMntDtlDecl::FormActivate();
    describeByGeneration(*this);
    if (!tblToUse || !tblToUse->Active())
        return;
    // The message leaves the record as it is: 0 or 21 is reported, 1 and 20 pass silently.
    const std::int32_t group = tblToUse->FieldByName("Group Number").AsInteger();
    if (group < kFirstGroup || group > kLastGroup)
        plat::dialogs().ShowMessage("Range of Groups is 1-20");
}

TfrmEcrPrgSam5200PLUStock::TfrmEcrPrgSam5200PLUStock(QWidget *AOwner)
    : TFrmEcrPrgMntDtlDecl(AOwner, "frmEcrPrgSam5200PLUStock", stockControls)
{
    auto *grid = qobject_cast<QGridLayout *>(ClientArea()->layout());
    lblDescription = ui::newLabel(ClientArea(), "lblDescription", "");
    if (grid) {
        grid->addWidget(ui::newLabel(ClientArea(), "lblDescriptionCaption", "Description"), 1, 0);
        grid->addWidget(lblDescription, 1, 1);
    }
    // The base constructor has already made dbeCount from stockControls, so it can be found here.
    ui::onExit(findChild<QLineEdit *>("dbeCount"), [this] { edtCountExit(); });
}

void TfrmEcrPrgSam5200PLUStock::FormActivate()
{
    TFrmEcrPrgMntDtlDecl::FormActivate();
    // Cleared before the early return and the lookup, so a PLU that isn't found shows an empty
    // description instead of the one from the last activation.
    lblDescription->clear();
    auto *model = Prg() ? dynamic_cast<tEcr *>(Prg()->Owner()) : nullptr;
    if (!model || !tblToUse || !tblToUse->Active())
        return;
    // The PLU records belong to a different program class in each generation, so the label decides
    // which one is searched for.
    const char *cls = Sam5200Rom(model->RomName()).M ? "tEcrPrgSam5200MPLU" : "tEcrPrgSam5200PLU";
    if (tEcrPrg *plu = model->FindPrg(cls)) {
        db::Table &plus = plu->OpenPrgTable();
        if (plus.FindKey({tblToUse->FieldByName("PLU Code").AsFloat()}))
            ui::setTextOf(lblDescription, plus.FieldByName("Description").AsString());
    }
}

// Leaves the field alone when the text is unchanged, isn't a number, doesn't fit Currency or is
// within the limit. For example 9999.99 passes, while 10000 is reported and replaced.
void TfrmEcrPrgSam5200PLUStock::edtCountExit()
{
    auto *count = findChild<ui::DBEdit *>("dbeCount");
    double typed = 0;
    plat::Currency exact;
    if (!count->Changed() || !plat::TryStrToFloat(ui::textOf(count), typed) ||
        !plat::Currency::TryFromDouble(typed, exact) || exact <= kMaxCount)
        return;
    plat::dialogs().ShowMessage("Max Value is 9999.99");
    // A table already in edit or insert state skips Edit and goes on with its pending record.
    if (tblToUse->State() == db::dsBrowse)
        tblToUse->Edit();
    // Field and text are both set, so the control doesn't go on showing the rejected number.
    tblToUse->FieldByName("Count").SetAsFloat(kMaxCount.ToDouble());
    ui::setTextOf(count, "9999.99");
}

// Logo descriptions ------------------------------------------------------------------

TFrmEcrPrgSam5200LogoDescr::TFrmEcrPrgSam5200LogoDescr(QWidget *AOwner)
    : TFrmEcrPrgMntCtrl(AOwner, "FrmEcrPrgSam5200LogoDescr", 520, 620)
{
    // Preamble and postamble side by side, the endorsement below them.
    auto *layout = new QGridLayout(ClientArea());
    // Row, Col and Cols are grid places: the endorsement starts in row 1 and spans both columns.
    const struct {
        const char *Name, *Caption, *Column;
        int Lines, Row, Col, Cols;
    } groups[] = {
        {"gbPreamble", " Preamble Message Line 1 - 6 ", "Preamble", 6, 0, 0, 1},
        {"gbPostamble", " Postamble Message Line 1 - 6 ", "Postamble", 6, 0, 1, 1},
        {"gbEndorsement", " Endorsement Message Line 1 - 10 ", "Endorsement", 10, 1, 0, 2},
    };
    for (const auto &g : groups) {
        QGroupBox *box = ui::newGroupBox(ClientArea(), g.Name, g.Caption);
        auto *lines = new QVBoxLayout(box);
        for (int n = 1; n <= g.Lines; ++n) {
            // The table column has a blank before the number and the control name has none:
            // "Preamble 1" is edited by dbePreamble1.
            const std::string column = std::string(g.Column) + " " + std::to_string(n);
            const std::string name = "dbe" + std::string(g.Column) + std::to_string(n);
            auto *edit = new ui::DBEdit(box, name.c_str(), nullptr, column);
            edit->setMaxLength(32);
            lines->addWidget(edit);
        }
        layout->addWidget(box, g.Row, g.Col, 1, g.Cols);
    }
    // Row 2 holds nothing and takes the spare height, which keeps the boxes together at the top.
    layout->setRowStretch(2, 1);
}
