/*
 * Builds panels for the tax editors as Qt widgets owned by their parents, and hands the controls
 * back through references or an array of the caller. The two break counts are tied to each other
 * by signal handlers that go on reading the caller's Loading flag after the build. That flag must
 * therefore outlive the spin boxes.
 */
#include "framework/forms/tax_panels.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <string>

#include "platform/core/currency.h"
#include "platform/core/number_format.h"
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
    // One count alone may take the whole total; couple keeps the sum within it.
    spin->setRange(0, kBreaks);
    return spin;
}

void couple(QSpinBox *Changed, QSpinBox *Other, const bool &Loading)
{
    // Loading is captured by reference, so its value at the time of the change counts. While it is
    // true, two stored counts can be set one after the other without the first change lowering the
    // other box.
    QObject::connect(Changed, &QSpinBox::valueChanged, Changed, [Changed, Other, &Loading] {
        // With 40 and 20, raising the first to 45 sets the other to 15. That change runs the other
        // box's handler in turn, but the sum is then exactly 60 and it stops there.
        if (!Loading && Changed->value() + Other->value() > kBreaks)
            Other->setValue(kBreaks - Changed->value());
    });
}

} // namespace

void NewTaxDimensions(QWidget *Parent, const TTaxDimensionNames &Names, const TTaxDimensions &Controls,
                      const bool &Loading)
{
    // Controls is const, yet its members are references, so these assignments reach the editor's
    // own pointers.
    QWidget *panel = Controls.Panel = newPanel(Parent, Names.Panel);
    auto *grid = new QGridLayout(panel);
    QSpinBox *nonRepeat = Controls.NonRepeat = newSpin(panel, Names.NonRepeat);
    QSpinBox *repeat = Controls.Repeat = newSpin(panel, Names.Repeat);
    QLineEdit *nonTaxable = Controls.NonTaxable = ui::newEdit(panel, Names.NonTaxable, 6);
    QLineEdit *firstTax = Controls.FirstTax = ui::newEdit(panel, "edtFirstTax", 6);
    nonTaxable->setText("0.00");
    firstTax->setText("0.00");
    QPushButton *update = Controls.Update = ui::newButton(panel, Names.Update, "Create/ Update Grid");
    grid->addWidget(ui::newLabel(panel, Names.NonRepeatLabel, "Non Repeat Breaks", nonRepeat), 0, 0);
    grid->addWidget(nonRepeat, 0, 1);
    grid->addWidget(ui::newLabel(panel, Names.RepeatLabel, "Repeat Breaks", repeat), 1, 0);
    grid->addWidget(repeat, 1, 1);
    grid->addWidget(ui::newLabel(panel, Names.NonTaxableLabel, "Non Taxable Amount", nonTaxable), 0, 2);
    grid->addWidget(nonTaxable, 0, 3);
    grid->addWidget(ui::newLabel(panel, "lblFirstTax", "First Tax Amount", firstTax), 1, 2);
    grid->addWidget(firstTax, 1, 3);
    grid->addWidget(update, 2, 0, 1, 4);
    // Coupled in both directions, so the count changed last wins.
    couple(nonRepeat, repeat, Loading);
    couple(repeat, nonRepeat, Loading);
}

QWidget *NewTaxRatePanel(QWidget *Parent, QLineEdit *&Rate)
{
    QWidget *panel = newPanel(Parent, "pnlRate");
    auto *row = new QHBoxLayout(panel);
    // Made before the label, which takes the entry as an argument.
    Rate = ui::newEdit(panel, "edtTaxRate", 6);
    row->addWidget(ui::newLabel(panel, "lblTaxRate", "Tax Rate", Rate));
    row->addWidget(Rate);
    row->addStretch(1);
    return panel;
}

std::string TaxRateText(double Rate)
{
    // Goes through Currency first, so the decimals are formed from a fixed-point value and not
    // from the double as it came.
    return plat::FloatToStrF(plat::Currency::FromDouble(Rate).ToDouble(), plat::FloatFormat::Fixed, 15, 3);
}

QWidget *NewGstPanel(QWidget *Parent, const char *Name, const char *CheckPrefix, QCheckBox **Checks)
{
    QWidget *panel = newPanel(Parent, Name);
    auto *column = new QVBoxLayout(panel);
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        // The joined name is a temporary that lasts only to the end of this statement. The boxes
        // count from 1 while Checks counts from 0: "GST Tax 1" lands in Checks[0].
        auto *check = new ui::DBCheckBox(panel, (CheckPrefix + n).c_str(), "GST is taxable by Rate " + n, nullptr,
                                         "GST Tax " + n);
        column->addWidget(check);
        // An array given by the caller needs room for three pointers.
        if (Checks)
            Checks[i] = check;
    }
    return panel;
}
