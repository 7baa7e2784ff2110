/*
 * Builds the print options from database-bound edits and check boxes plus four plain controls,
 * three lists and a check box, whose values the code moves itself. FormActivate shows the row and
 * records in FLoaded what was shown; a plain control is written back only when it differs from
 * that record. The firmware name decides which controls are visible. OK checks two ranges before
 * it writes the plain controls, Export calls storeLists before the base exports, and Import shows
 * the lists again.
 */
#include "models/sam600/forms/print_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <string>

#include "framework/component.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/forms/control_names.h"
#include "models/sam650/forms/option_lists.h"
#include "models/sam650/forms/print_options.h"
#include "platform/core/dialogs.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_edit.h"

namespace {

// The SAM600's bound check boxes after bytes 0 to 19.
const TPrintCheck laterChecks[] = {
    {"Print EJ From Oldest To Newest", "Print EJ"},
    {"Not Print When Polling Reports", "Not Print When Poll"},
    {"Print PLU on PLU Report", "PrintPLU"},
    {"Send Order to KP at SubTotal", "SendOrderKP"},
    {"Print Date on SERV on HARD CHECK", "PrntDateOnHard"},
    {"Use Modem", "UseModem"},
    {"Print Sale Receipt to the SERVER", "PrntRcpToServer"},
    {"Print Tax Charged for Last Serviced Items", "PrntTaxForLast"},
    {"Print PGM Up/Down", "PrntPRGUpDown"},
    {"Print Logo on KP on Check #", "PrntKPLogoCheck"},
    {"Print Logo on KP on Receipt", "PrntKPLogoRcpt"},
    {"Print Whole Card Number", "PrtWholeCardNum"},
    {"Print Expiration Date", "PrtExpDate"},
};

// One bound edit: its object name, the text of its label, the column it edits and the most
// characters it takes. A MaxLength of 0 sets no limit.
struct TPrintEdit {
    const char *Name, *Label, *Column;
    int MaxLength;
};

const TPrintEdit printEdits[] = {
    {"edtHomeCurrSymbol", "Home Currency Symbol", "Home Curr Symbol", 1},
    {"edtConvNum1", "Currency Conversion Symbol 1", "Conv Num 1", 1},
    {"edtConvNum2", "Currency Conversion Symbol 2", "Conv Num 2", 1},
    {"edtConvNum3", "Currency Conversion Symbol 3", "Conv Num 3", 1},
    {"edtConvNum4", "Currency Conversion Symbol 4", "Conv Num 4", 1},
    {"edtColRange", "Rcpt Printer Col. Range (30-50)", "RcptPrntColRange", 2},
    {"edtSpaceCol", "Receipt Printer Left Space Col.", "RcptPrntLSpceCol", 2},
    {"edtCopyDataTran", "Copies of Datatran", "CopyDataTran", 0},
};

// The check boxes in two columns; the options scroll.
constexpr int kCheckRows = 24;
// The position of "Net" in cbxGrandTotal; a true GrandTotal column means Net and a false one
// Gross, so the order of the list's items must stay as it is.
constexpr int kNet = 0;
// The first and the last are matched exactly; the middle one is the lower end of a range compared
// as text.
constexpr const char *kFirstFirmware = "1.1", *kLineFindFrom = "1.9", *kDatatranFirmware = "3.4";

// The whole number an edit holds; EConvertError when it holds none.
int typedInteger(const ui::DBEdit *Edit)
{
    return plat::StrToInt(Edit->Text());
}

} // namespace

TfrmEcrPrgSam600PrnOpt::TfrmEcrPrgSam600PrnOpt(QWidget *AOwner)
    : TFrmEcrPrgMntCtrl(AOwner, "frmEcrPrgSam600PrnOpt", 760, 640)
{
    setCaption("Print Options");
    // The options are taller than a screen leaves a window: they scroll.
    ScrollClientArea(TClientScroll::Down);
    QWidget *area = ClientArea();
    auto *layout = new QVBoxLayout(area);
    auto *top = new QGridLayout;
    int row = 0;
    // Places two pairs of label and control on each grid row: the sixth pair, with row at 5, goes
    // to grid row 2, columns 2 and 3.
    const auto addRow = [&](QLabel *Label, QWidget *Control) {
        top->addWidget(Label, row / 2, 2 * (row % 2));
        top->addWidget(Control, row / 2, 2 * (row % 2) + 1);
        ++row;
    };
    for (const TPrintEdit &e : printEdits) {
        auto *edit = new ui::DBEdit(area, e.Name, nullptr, e.Column);
        if (e.MaxLength)
            edit->setMaxLength(e.MaxLength);
        QLabel *label = ui::newLabelFor(area, edit, e.Label);
        addRow(label, edit);
        if (std::string(e.Column) == "CopyDataTran")
            lblCopyDataTran = label;
    }
    // The loop keeps no pointers, so the edits the code needs later are found by object name;
    // these names must match those in printEdits.
    edtColRange = findChild<ui::DBEdit *>("edtColRange");
    edtSpaceCol = findChild<ui::DBEdit *>("edtSpaceCol");
    edtCopyDataTran = findChild<ui::DBEdit *>("edtCopyDataTran");
    // The column stores the position in the list, which equals the number shown only because the
    // items run from 0 without a gap.
    cbxReportPort = ui::newComboBox(area, "cbxReportPort", {"0", "1", "2", "3", "4"});
    addRow(ui::newLabel(area, "lblReportPort", "Report Port", cbxReportPort), cbxReportPort);
    // Stored by position as well: 0 is Gallon and 1 is Liter, so reordering the items would change
    // what stored rows mean.
    cbxVolumeUnit = ui::newComboBox(area, "cbxVolumeUnit", {"Gallon", "Liter"});
    addRow(ui::newLabel(area, "lblVolumeUnit", "Volume Unit", cbxVolumeUnit), cbxVolumeUnit);
    cbxGrandTotal = ui::newComboBox(area, "cbxGrandTotal", {"Net", "Gross"});
    addRow(ui::newLabel(area, "lblGrandTotal", "Grand Total is", cbxGrandTotal), cbxGrandTotal);
    layout->addLayout(top);

    auto *boxes = new QGridLayout;
    int i = 0;
    const auto addCheck = [&](QCheckBox *Box) {
        // Fills one column of 24 boxes before the next begins: box 30 stands at row 6 of column 1.
        boxes->addWidget(Box, i % kCheckRows, i / kCheckRows);
        ++i;
    };
    for (const TPrintCheck &c : PrintOptionChecks())
        addCheck(new ui::DBCheckBox(area, ControlName("chk", c.Column).c_str(), c.Caption ? c.Caption : "VAT BreakDown",
                                    nullptr, c.Column));
    for (const TPrintCheck &c : laterChecks)
        addCheck(new ui::DBCheckBox(area, ControlName("chk", c.Column).c_str(), c.Caption, nullptr, c.Column));
    chkDisableLineFind = ui::newCheckBox(area, "chkDisableLineFind", "Disable Line Find On Slip");
    // Hidden until FormActivate finds a firmware that has the option; it is the last box added, so
    // hiding it leaves no gap among the others.
    chkDisableLineFind->setVisible(false);
    addCheck(chkDisableLineFind);
    layout->addLayout(boxes);
    layout->addStretch(1);
}

std::string TfrmEcrPrgSam600PrnOpt::romName() const
{
    // The machine is the owner of the program. Without a program, or with an owner of another
    // type, the name is empty, which equals neither exact firmware and sorts before "1.9", so the
    // line find box stays hidden.
    tEcr *model = Prg() ? dynamic_cast<tEcr *>(Prg()->Owner()) : nullptr;
    return model ? model->RomName() : std::string();
}

// "1.9", "2.3 - 2.4" and "3.4": compared as texts, as the firmware names sort.
bool TfrmEcrPrgSam600PrnOpt::lineFindShown() const
{
    return romName() >= kLineFindFrom;
}

QWidget *TfrmEcrPrgSam600PrnOpt::check(const char *Column) const
{
    // Finds a box by the same ControlName rule the constructor named it with. The result is null
    // for a column without a box, and FormActivate uses it unchecked, so each column asked for
    // there must be in the tables above.
    return findChild<QWidget *>(QString::fromStdString(ControlName("chk", Column)));
}

// Needs an open table, which both callers check first.
void TfrmEcrPrgSam600PrnOpt::showLists()
{
    db::Table &t = *tblToUse;
    cbxReportPort->setCurrentIndex(t.FieldByName("Report Port").AsInteger());
    cbxVolumeUnit->setCurrentIndex(t.FieldByName("Volume Unit").AsInteger());
    cbxGrandTotal->setCurrentIndex(t.FieldByName("GrandTotal").AsBoolean() ? kNet : kNet + 1);
    // Records the shown choices as the starting point for changed(), so this must come after the
    // three lists are set.
    FLoaded.loaded({cbxReportPort, cbxVolumeUnit, cbxGrandTotal});
}

void TfrmEcrPrgSam600PrnOpt::FormActivate()
{
    // The base activation runs first, and only then is tblToUse looked at; without an open table
    // the controls stay as the constructor left them.
    TFrmEcrPrgMntCtrl::FormActivate();
    if (!tblToUse || !tblToUse->Active())
        return;
    const std::string rom = romName();
    const bool first = rom == kFirstFirmware, datatran = rom == kDatatranFirmware;
    // Firmware "1.1" shows the modem box and hides the three boxes below; every other firmware
    // does the reverse.
    check("UseModem")->setVisible(first);
    for (const char *column : {"PrntPRGUpDown", "PrntKPLogoCheck", "PrntKPLogoRcpt"})
        check(column)->setVisible(!first);
    for (QWidget *w : {static_cast<QWidget *>(edtCopyDataTran), static_cast<QWidget *>(lblCopyDataTran),
                       check("PrtWholeCardNum"), check("PrtExpDate")})
        w->setVisible(datatran);
    // Drops the records of an earlier activation, so changes are measured against the row shown
    // now.
    FLoaded.clear();
    showLists();
    // The DisableLineFind column is read only for firmware that shows the box, and btnOKClick
    // makes the same test before writing it.
    if (lineFindShown()) {
        chkDisableLineFind->setChecked(tblToUse->FieldByName("DisableLineFind").AsBoolean());
        chkDisableLineFind->setVisible(true);
        FLoaded.loaded(chkDisableLineFind);
    }
}

void TfrmEcrPrgSam600PrnOpt::storeLists()
{
    if (!tblToUse || !tblToUse->Active())
        return;
    db::Table &t = *tblToUse;
    // Comes before the first field is set; the fields btnOKClick sets after calling storeLists
    // rely on it too.
    EditRow(t);
    // A list without a choice has index -1, which is no value to store, so its column is left
    // alone.
    for (const auto &[list, column] :
         {std::pair{cbxReportPort, "Report Port"}, std::pair{cbxVolumeUnit, "Volume Unit"}})
        if (FLoaded.changed(list) && list->currentIndex() >= 0)
            t.FieldByName(column).SetAsInteger(list->currentIndex());
}

void TfrmEcrPrgSam600PrnOpt::btnOKClick(QObject *Sender)
{
    const struct {
        ui::DBEdit *Edit;
        int Min, Max;
        const char *Message;
    } ranges[] = {{edtColRange, 30, 50, "Receipt Printer column range must be between 30 and 50"},
                  {edtSpaceCol, 0, 15, "Receipt Printer left space column must be between 0 and 15"}};
    // Both limits are inclusive, and only a changed edit is held to them: a typed 60 for the
    // column range is refused, while a stored 60 left alone passes. The first failure focuses its
    // edit and returns before storeLists and the base OK.
    for (const auto &r : ranges) {
        const int value = typedInteger(r.Edit);
        if (r.Edit->Changed() && (value < r.Min || value > r.Max)) {
            plat::dialogs().ShowMessage(r.Message);
            r.Edit->setFocus();
            return;
        }
    }
    // Reached only when both ranges pass; the plain controls must be in the row before the base OK
    // handles it.
    storeLists();
    if (tblToUse && tblToUse->Active()) {
        if (FLoaded.changed(cbxGrandTotal))
            tblToUse->FieldByName("GrandTotal").SetAsBoolean(cbxGrandTotal->currentIndex() == kNet);
        if (lineFindShown() && FLoaded.changed(chkDisableLineFind))
            tblToUse->FieldByName("DisableLineFind").SetAsBoolean(chkDisableLineFind->isChecked());
    }
    TFrmEcrPrgMntCtrl::btnOKClick(Sender);
}

void TfrmEcrPrgSam600PrnOpt::btnExportClick()
{
    // The lists are not bound to the table, so their choices have to be put in the row before the
    // base exports it.
    storeLists();
    TFrmEcrPrgMntCtrl::btnExportClick();
}

void TfrmEcrPrgSam600PrnOpt::btnImportClick()
{
    // The import comes first, so the lists then show the imported values and FLoaded records
    // those; otherwise later changes would be measured against the row as it was before.
    TFrmEcrPrgMntCtrl::btnImportClick();
    if (tblToUse && tblToUse->Active())
        showLists();
}
