#include "framework/forms/tax_panels.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/db_check_box.h"

namespace {

constexpr int kBreaks = 60;

QWidget *newPanel(QWidget *Parent, const char *Name)
{
    auto *panel = new QWidget(Parent);
    panel->setObjectName(Name);
    return panel;
}

QSpinBox *newSpin(QWidget *Parent, const char *Name)
{
    auto *spin = new QSpinBox(Parent);
    spin->setObjectName(Name);
    spin->setRange(0, kBreaks);
    return spin;
}

void couple(QSpinBox *Changed, QSpinBox *Other, const bool &Loading)
{
    QObject::connect(Changed, &QSpinBox::valueChanged, Changed, [Changed, Other, &Loading] {
        if (!Loading && Changed->value() + Other->value() > kBreaks)
            Other->setValue(kBreaks - Changed->value());
    });
}

} // namespace

TTaxDimensions NewTaxDimensions(QWidget *Parent, const TTaxDimensionNames &Names, const bool &Loading)
{
    TTaxDimensions d;
    d.Panel = newPanel(Parent, Names.Panel);
    auto *grid = new QGridLayout(d.Panel);
    d.NonRepeat = newSpin(d.Panel, Names.NonRepeat);
    d.Repeat = newSpin(d.Panel, Names.Repeat);
    d.NonTaxable = ui::newEdit(d.Panel, Names.NonTaxable, 6);
    d.FirstTax = ui::newEdit(d.Panel, "edtFirstTax", 6);
    d.NonTaxable->setText("0.00");
    d.FirstTax->setText("0.00");
    d.Update = ui::newButton(d.Panel, Names.Update, "Create/ Update Grid");
    grid->addWidget(ui::newLabel(d.Panel, Names.NonRepeatLabel, "Non Repeat Breaks", d.NonRepeat), 0, 0);
    grid->addWidget(d.NonRepeat, 0, 1);
    grid->addWidget(ui::newLabel(d.Panel, Names.RepeatLabel, "Repeat Breaks", d.Repeat), 1, 0);
    grid->addWidget(d.Repeat, 1, 1);
    grid->addWidget(ui::newLabel(d.Panel, Names.NonTaxableLabel, "Non Taxable Amount", d.NonTaxable), 0, 2);
    grid->addWidget(d.NonTaxable, 0, 3);
    grid->addWidget(ui::newLabel(d.Panel, "lblFirstTax", "First Tax Amount", d.FirstTax), 1, 2);
    grid->addWidget(d.FirstTax, 1, 3);
    grid->addWidget(d.Update, 2, 0, 1, 4);
    couple(d.NonRepeat, d.Repeat, Loading);
    couple(d.Repeat, d.NonRepeat, Loading);
    return d;
}

QWidget *NewTaxRatePanel(QWidget *Parent, QLineEdit *&Rate)
{
    QWidget *panel = newPanel(Parent, "pnlRate");
    auto *row = new QHBoxLayout(panel);
    Rate = ui::newEdit(panel, "edtTaxRate", 6);
    row->addWidget(ui::newLabel(panel, "lblTaxRate", "Tax Rate", Rate));
    row->addWidget(Rate);
    row->addStretch(1);
    return panel;
}

QWidget *NewGstPanel(QWidget *Parent, const char *Name, const char *CheckPrefix, QCheckBox **Checks)
{
    QWidget *panel = newPanel(Parent, Name);
    auto *column = new QVBoxLayout(panel);
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        auto *check = new ui::DBCheckBox(panel, (CheckPrefix + n).c_str(), "GST is taxable by Rate " + n, nullptr,
                                         "GST Tax " + n);
        column->addWidget(check);
        if (Checks)
            Checks[i] = check;
    }
    return panel;
}
