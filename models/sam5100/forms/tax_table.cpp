#include "models/sam5100/forms/tax_table.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string>

#include "framework/forms/tax_entry.h"
#include "platform/core/dialogs.h"
#include "platform/core/number_format.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/application.h"
#include "platform/ui/events.h"

namespace {

enum { ttAddOn, ttTable, ttVat };
enum { colTax, colBegin, colEnd };
constexpr int kBreaks = 60;
constexpr int kGstTaxNum = 4;
const plat::Currency kCent = plat::Currency::FromUnits(1, 2);

std::string money(plat::Currency Value)
{
    return plat::FloatToStrF(Value.ToDouble(), plat::FloatFormat::Fixed, 15, 2);
}

// A money text as an exact amount; the parser's conversion error for no number.
plat::Currency parseMoney(const std::string &Text)
{
    return plat::Currency::FromDouble(plat::StrToFloat(Text));
}

std::string breakColumn(int N)
{
    return "Break " + std::to_string(N);
}

plat::Currency times(std::int64_t Count, plat::Currency Value)
{
    return plat::Currency::FromRaw(Count * Value.Raw());
}

QSpinBox *newSpin(QWidget *Parent, const char *Name)
{
    auto *spin = new QSpinBox(Parent);
    spin->setObjectName(Name);
    spin->setRange(0, kBreaks);
    return spin;
}

} // namespace

TfrmEcrPrgSam5100TaxTable::TfrmEcrPrgSam5100TaxTable(QWidget *AOwner)
    : TFrmEcrPrgMntCtrlDtl(AOwner, "frmEcrPrgSam5100TaxTable", 520, 480)
{
    setCaption("Tax");
    auto *layout = new QVBoxLayout(ClientArea());
    auto *typeRow = new QHBoxLayout;
    cbxTaxType = ui::newComboBox(ClientArea(), "cbxTaxType", {"Add-On", "Tax Table", "VAT"});
    typeRow->addWidget(ui::newLabel(ClientArea(), "lblTaxType", "Tax Type", cbxTaxType));
    typeRow->addWidget(cbxTaxType);
    typeRow->addStretch(1);
    layout->addLayout(typeRow);

    pnlDimensions = new QWidget(ClientArea());
    pnlDimensions->setObjectName("pnlDimensions");
    auto *dims = new QGridLayout(pnlDimensions);
    spnNonRepeat = newSpin(pnlDimensions, "spnNonRepeat");
    spnRepeat = newSpin(pnlDimensions, "spnRepeat");
    edtNonTaxable = ui::newEdit(pnlDimensions, "edtNonTaxable", 6);
    edtFirstTax = ui::newEdit(pnlDimensions, "edtFirstTax", 6);
    edtNonTaxable->setText("0.00");
    edtFirstTax->setText("0.00");
    btnCreateGrid = ui::newButton(pnlDimensions, "btnCreateGrid", "Create/ Update Grid");
    dims->addWidget(ui::newLabel(pnlDimensions, "lblNonRepeat", "Non Repeat Breaks", spnNonRepeat), 0, 0);
    dims->addWidget(spnNonRepeat, 0, 1);
    dims->addWidget(ui::newLabel(pnlDimensions, "lblRepeat", "Repeat Breaks", spnRepeat), 1, 0);
    dims->addWidget(spnRepeat, 1, 1);
    dims->addWidget(ui::newLabel(pnlDimensions, "lblNonTaxable", "Non Taxable Amount", edtNonTaxable), 0, 2);
    dims->addWidget(edtNonTaxable, 0, 3);
    dims->addWidget(ui::newLabel(pnlDimensions, "lblFirstTax", "First Tax Amount", edtFirstTax), 1, 2);
    dims->addWidget(edtFirstTax, 1, 3);
    dims->addWidget(btnCreateGrid, 2, 0, 1, 4);
    layout->addWidget(pnlDimensions);

    grdTax = new QTableWidget(1, 3, ClientArea());
    grdTax->setObjectName("grdTax");
    grdTax->setHorizontalHeaderLabels({"Tax", "Begin Range", "End Range"});
    grdTax->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(grdTax, 1);

    pnlRate = new QWidget(ClientArea());
    pnlRate->setObjectName("pnlRate");
    auto *rate = new QHBoxLayout(pnlRate);
    edtTaxRate = ui::newEdit(pnlRate, "edtTaxRate", 6);
    rate->addWidget(ui::newLabel(pnlRate, "lblTaxRate", "Tax Rate", edtTaxRate));
    rate->addWidget(edtTaxRate);
    rate->addStretch(1);
    layout->addWidget(pnlRate);

    pnlGST = new QWidget(ClientArea());
    pnlGST->setObjectName("pnlGST");
    auto *gst = new QVBoxLayout(pnlGST);
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        chkGST[i] = new ui::DBCheckBox(pnlGST, ("chkGST" + n).c_str(), "GST is taxable by Rate " + n, nullptr,
                                       "GST Tax " + n);
        gst->addWidget(chkGST[i]);
    }
    layout->addWidget(pnlGST);

    QObject::connect(cbxTaxType, &QComboBox::currentIndexChanged, this, [this] { cbxTaxTypeChange(); });
    QObject::connect(spnNonRepeat, &QSpinBox::valueChanged, this, [this] { spinChanged(spnNonRepeat, spnRepeat); });
    QObject::connect(spnRepeat, &QSpinBox::valueChanged, this, [this] { spinChanged(spnRepeat, spnNonRepeat); });
    ui::onClick(btnCreateGrid, [this] { btnCreateGridClick(); });
    QObject::connect(grdTax, &QTableWidget::cellClicked, this, [this](int Row, int Col) {
        if (Col == colEnd)
            ui::guarded([&] { EndRangeClick(Row); });
    });
}

void TfrmEcrPrgSam5100TaxTable::setCell(int Row, int Col, plat::Currency Value)
{
    grdTax->setItem(Row, Col, new QTableWidgetItem(QString::fromStdString(money(Value))));
}

bool TfrmEcrPrgSam5100TaxTable::cellEmpty(int Row, int Col) const
{
    const QTableWidgetItem *item = grdTax->item(Row, Col);
    return !item || item->text().isEmpty();
}

plat::Currency TfrmEcrPrgSam5100TaxTable::cell(int Row, int Col) const
{
    const QTableWidgetItem *item = grdTax->item(Row, Col);
    return parseMoney(item ? item->text().toStdString() : std::string());
}

void TfrmEcrPrgSam5100TaxTable::FormActivate()
{
    TFrmEcrPrgMntCtrlDtl::FormActivate();
    if (!tblToUse || !tblToUse->Active())
        return;
    db::Table &t = *tblToUse;
    FLoading = true;
    const int type = static_cast<int>(t.FieldByName("Tax Type").AsInteger());
    cbxTaxType->setCurrentIndex(type >= ttAddOn && type <= ttVat ? type : -1);
    if (type == ttTable) {
        edtNonTaxable->setText(QString::fromStdString(money(plat::Currency::FromDouble(t.FieldByName("Non Taxable Amount").AsFloat()))));
        edtFirstTax->setText(QString::fromStdString(money(plat::Currency::FromDouble(t.FieldByName("First Amount").AsFloat()))));
        spnNonRepeat->setValue(static_cast<int>(t.FieldByName("Non Repeat Break Count").AsInteger()));
        spnRepeat->setValue(static_cast<int>(t.FieldByName("Repeat Break Count").AsInteger()));
        edtTaxRate->setText("0.00");
        buildGrid();
        fillRanges();
    } else {
        edtTaxRate->setText(QString::fromStdString(money(plat::Currency::FromDouble(t.FieldByName("Tax Rate").AsFloat()))));
    }
    FLoading = false;
    cbxTaxTypeChange();
}

void TfrmEcrPrgSam5100TaxTable::cbxTaxTypeChange()
{
    const bool table = cbxTaxType->currentIndex() == ttTable;
    grdTax->setVisible(table);
    pnlDimensions->setVisible(table);
    pnlRate->setVisible(!table);
    pnlGST->setVisible(!table && tblToUse && tblToUse->Active() &&
                       tblToUse->FieldByName("Tax Num").AsInteger() == kGstTaxNum);
}

void TfrmEcrPrgSam5100TaxTable::spinChanged(QSpinBox *Changed, QSpinBox *Other)
{
    if (FLoading)
        return;
    if (Changed->value() + Other->value() > kBreaks)
        Other->setValue(kBreaks - Changed->value());
}

void TfrmEcrPrgSam5100TaxTable::buildGrid()
{
    grdTax->clearContents();
    grdTax->setRowCount(1);
    const int breaks = spnNonRepeat->value() + spnRepeat->value();
    if (breaks == 0)
        return;
    const plat::Currency nonTaxable = parseMoney(ui::textOf(edtNonTaxable));
    const plat::Currency first = parseMoney(ui::textOf(edtFirstTax));
    grdTax->setRowCount(breaks + 1);
    setCell(0, colTax, {});
    setCell(0, colBegin, {});
    setCell(0, colEnd, nonTaxable);
    setCell(1, colBegin, nonTaxable + kCent);
    for (int row = 1; row <= breaks; ++row)
        setCell(row, colTax, first + times(row - 1, kCent));
}

void TfrmEcrPrgSam5100TaxTable::fillRanges()
{
    const int breaks = spnNonRepeat->value() + spnRepeat->value();
    for (int n = 1; n <= breaks && n < grdTax->rowCount(); ++n) {
        const std::int64_t width = static_cast<std::int64_t>(tblToUse->FieldByName(breakColumn(n)).AsFloat());
        const plat::Currency begin = cell(n - 1, colEnd) + kCent;
        setCell(n, colBegin, begin);
        setCell(n, colEnd, begin + times(width - 1, kCent));
    }
}

void TfrmEcrPrgSam5100TaxTable::btnCreateGridClick()
{
    if (tblToUse->State() == db::dsBrowse)
        tblToUse->Edit();
    const int breaks = spnNonRepeat->value() + spnRepeat->value();
    for (int n = 1; n <= breaks; ++n)
        if (tblToUse->FieldByName(breakColumn(n)).AsFloat() == 0)
            tblToUse->FieldByName(breakColumn(n)).SetAsFloat(1);
    buildGrid();
    fillRanges();
}

void TfrmEcrPrgSam5100TaxTable::EndRangeClick(int Row)
{
    if (Row < 1 || Row >= grdTax->rowCount())
        return;
    if (cellEmpty(Row - 1, colEnd)) {
        plat::dialogs().ShowMessage("You must complete the previous line before this line.");
        return;
    }
    const plat::Currency begin = cell(Row, colBegin);
    const bool hadEnd = !cellEmpty(Row, colEnd);
    const plat::Currency old = hadEnd ? cell(Row, colEnd) : plat::Currency();
    QPointer<TfrmEcrPrgSam650TaxEntry> entry = new TfrmEcrPrgSam650TaxEntry(this);
    entry->LowerBound = begin;
    entry->edtNumber->setText(hadEnd ? QString::fromStdString(money(old)) : QString());
    entry->lbl1->setText(QString::fromStdString("Must Be Greater Than " + money(begin)));
    entry->ShowModal();
    const bool accepted = entry && ui::tag(entry) == 1;
    const std::string text = entry ? ui::textOf(entry->edtNumber) : std::string();
    delete entry.data();
    if (!accepted)
        return;
    const plat::Currency now = parseMoney(text);
    if (hadEnd && now == old)
        return;
    const plat::Currency shift = now - old;
    setCell(Row, colEnd, now);
    for (int r = Row + 1; r < grdTax->rowCount(); ++r)
        for (int col : {colBegin, colEnd})
            if (!cellEmpty(r, col))
                setCell(r, col, cell(r, col) + shift);
    if (Row + 1 < grdTax->rowCount())
        setCell(Row + 1, colBegin, now + kCent);
}

void TfrmEcrPrgSam5100TaxTable::btnOKClick(QObject *Sender)
{
    if (tblToUse && tblToUse->Active()) {
        db::Table &t = *tblToUse;
        const int type = cbxTaxType->currentIndex();
        const bool gstKept = type != ttTable && t.FieldByName("Tax Num").AsInteger() == kGstTaxNum;
        // Everything is read before anything is written: a text that is no
        // number leaves the record as it was, in edit state.
        plat::Currency nonTaxable, first, rate;
        std::int64_t widths[kBreaks + 1] = {};
        int nonRepeat = 0, repeat = 0;
        if (type == ttTable) {
            nonTaxable = parseMoney(ui::textOf(edtNonTaxable));
            first = parseMoney(ui::textOf(edtFirstTax));
            nonRepeat = spnNonRepeat->value();
            repeat = spnRepeat->value();
            for (int n = 1; n <= nonRepeat + repeat; ++n)
                widths[n] = (cell(n, colEnd) - cell(n, colBegin)).ToUnits(2, plat::Currency::Rounding::Truncate) + 1;
        } else {
            rate = parseMoney(ui::textOf(edtTaxRate));
        }
        std::int64_t nonRepeatSum = 0, repeatSum = 0;
        for (int n = 1; n <= nonRepeat + repeat; ++n)
            (n <= nonRepeat ? nonRepeatSum : repeatSum) += widths[n];
        if (t.State() == db::dsBrowse)
            t.Edit();
        t.FieldByName("Tax Type").SetAsInteger(type);
        t.FieldByName("Non Taxable Amount").SetAsFloat(nonTaxable.ToDouble());
        t.FieldByName("First Amount").SetAsFloat(first.ToDouble());
        t.FieldByName("Non Repeat Break Count").SetAsInteger(nonRepeat);
        t.FieldByName("Repeat Break Count").SetAsInteger(repeat);
        t.FieldByName("Tax Rate").SetAsFloat(rate.ToDouble());
        for (int n = 1; n <= kBreaks; ++n)
            t.FieldByName(breakColumn(n)).SetAsFloat(static_cast<double>(widths[n]));
        t.FieldByName("Last Non Repeat Break")
            .SetAsFloat(type == ttTable ? (nonTaxable + times(nonRepeatSum, kCent)).ToDouble() : 0.0);
        t.FieldByName("Diff Repeat Break").SetAsFloat(static_cast<double>(repeatSum));
        if (!gstKept)
            for (int i = 1; i <= 3; ++i)
                t.FieldByName("GST Tax " + std::to_string(i)).SetAsBoolean(false);
    }
    TFrmEcrPrgMntCtrlDtl::btnOKClick(Sender);
}
