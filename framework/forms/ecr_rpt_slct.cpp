/*
 * Lets the user pick one report name from a sorted list. A click stores the name in FChosen and
 * closes with OK, while Cancel empties it, so Chosen() is a name only after a pick.
 */
#include "framework/forms/ecr_rpt_slct.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/forms/sorted_names.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"

TfmEcrRptSlct::TfmEcrRptSlct(const std::vector<std::string> &Names)
    : ui::Form(nullptr, "fmEcrRptSlct", "Report Selection", 260, 320)
{
    setCentredOnScreen(true);
    auto *layout = new QVBoxLayout(this);
    lblRptSlct = ui::newLabel(this, "lblRptSlct", "Select a report  or cancel");
    lbRptSlct = new QListWidget(this);
    lbRptSlct->setObjectName("lbRptSlct");
    btnCancel = ui::newButton(this, "btnCancel", "Cancel");
    layout->addWidget(lblRptSlct);
    layout->addWidget(lbRptSlct, 1);
    layout->addWidget(btnCancel, 0, Qt::AlignRight);
    FillSortedList(*lbRptSlct, Names);
    connect(lbRptSlct, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ui::guarded([&] { lbRptSlctClick(lbRptSlct->row(item)); }); });
    ui::onClick(btnCancel, [this] { btnCancelClick(); });
}

void TfmEcrRptSlct::lbRptSlctClick(int Row)
{
    // A row of -1 means the item is not in the list, so there is nothing to choose.
    if (Row < 0)
        return;
    // Keeps the text, since sorting makes the row useless as a position in Names.
    FChosen = LineText(*lbRptSlct, Row);
    setModalResult(plat::mrOk);
    Close();
}

void TfmEcrRptSlct::btnCancelClick()
{
    // Empty text tells a caller that looks only at Chosen() that nothing was picked.
    FChosen.clear();
    setModalResult(plat::mrCancel);
    Close();
}
