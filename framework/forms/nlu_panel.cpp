/*
 * Builds the controls that link NLU keys to PLU codes, and looks up the description behind a code.
 * The group box owns the three controls, so the returned struct only points at them. The lookup
 * works on whatever edits and table it is handed, and nothing is kept between calls.
 */
#include "framework/forms/nlu_panel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <string>

#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"

TNluPanel NewNluPanel(QWidget *Parent, int Keys, int CodeLength, QObject *Context, std::function<void()> OnKey,
                      std::function<void()> OnCode)
{
    auto *layout = new QVBoxLayout(Parent);
    QGroupBox *box = ui::newGroupBox(Parent, "GroupBox1", " NLU ");
    layout->addWidget(box);
    auto *grid = new QGridLayout(box);
    TNluPanel panel{new QListWidget(box), ui::newEdit(box, "edtPLUNum", CodeLength), ui::newEdit(box, "edtPLUName")};
    panel.List->setObjectName("lstNLU");
    for (int n = 1; n <= Keys; ++n)
        panel.List->addItem(QString::fromStdString("NLU " + std::to_string(n)));
    panel.Name->setEnabled(false);
    grid->addWidget(panel.List, 0, 0, 5, 1);
    grid->addWidget(ui::newLabel(box, "lblPLUNum", "Linked PLU", panel.Code), 0, 1);
    grid->addWidget(panel.Code, 1, 1);
    grid->addWidget(ui::newLabel(box, "lblPLUName", "PLU Description", panel.Name), 2, 1);
    grid->addWidget(panel.Name, 3, 1);
    grid->setRowStretch(4, 1);
    QObject::connect(panel.List, &QListWidget::currentRowChanged, Context, [OnKey = std::move(OnKey)] { OnKey(); });
    // textEdited, unlike textChanged, stays silent when the program sets the text, so filling in a
    // code does not run OnCode.
    QObject::connect(panel.Code, &QLineEdit::textEdited, Context, [OnCode = std::move(OnCode)] { OnCode(); });
    return panel;
}

void ShowLinkedPlu(const QLineEdit *Code, QLineEdit *Name, db::Table *Plu)
{
    double code = 0;
    // Each test guards the next: the table is asked only when given and open, and FindKey runs
    // only on a text that converted to a number. A failure at any step shows "Unknown PLU".
    const bool found = Plu && Plu->Active() && plat::TryStrToFloat(ui::textOf(Code), code) && Plu->FindKey({code});
    ui::setTextOf(Name, found ? Plu->FieldByName("Description").AsString() : "Unknown PLU");
}
