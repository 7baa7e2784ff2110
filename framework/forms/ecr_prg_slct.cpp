/*
 * Lets the user pick one or several program names from a sorted list and keeps the result in
 * FChosen. FSeveral decides which path fills it: a click on a line, or Accept reading the whole
 * selection. Each path sets FChosen and the modal result before closing, so the caller can read
 * Chosen() after the window is gone from the screen.
 */
#include "framework/forms/ecr_prg_slct.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/forms/sorted_names.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"

namespace {

const char *severalCaption(int Mode)
{
    switch (Mode) {
    case 0:
        return "Programs To Send";
    case 1:
        return "Programs To Save";
    // Any mode other than 0 or 1 gets this caption.
    default:
        return "Programs To Maintain";
    }
}

} // namespace

TfmEcrPrgSlct::TfmEcrPrgSlct(int Mode, const std::vector<std::string> &Names, bool Several)
    : ui::Form(nullptr, "fmEcrPrgSlct", Several ? severalCaption(Mode) : "Program Selector", 260, 320),
      FSeveral(Several)
{
    setCentredOnScreen(true);
    auto *layout = new QVBoxLayout(this);
    lbPrgSlct = new QListWidget(this);
    lbPrgSlct->setObjectName("lbPrgSlct");
    lbPrgSlct->setSelectionMode(Several ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    lblPrgSlct = ui::newLabel(this, "lblPrgSlct", "Select a program or cancel");
    Accept = ui::newButton(this, "Accept", "Accept");
    btnCancel = ui::newButton(this, "btnCancel", "Cancel");
    Accept->setVisible(Several);
    layout->addWidget(lblPrgSlct);
    layout->addWidget(lbPrgSlct, 1);
    ui::addButtonRow(layout, {Accept, btnCancel});
    FillSortedList(*lbPrgSlct, Names);

    connect(lbPrgSlct, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ui::guarded([&] { lbPrgSlctClick(lbPrgSlct->row(item)); }); });
    ui::onClick(Accept, [this] { AcceptClick(); });
    ui::onClick(btnCancel, [this] { btnCancelClick(); });
}

void TfmEcrPrgSlct::lbPrgSlctClick(int Row)
{
    // With several picks a click only changes the selection, which the list box handles itself.
    if (FSeveral || Row < 0)
        return;
    // Stores the line's text, not its row, because sorting makes rows differ from positions in
    // Names.
    FChosen = {LineText(*lbPrgSlct, Row)};
    setModalResult(plat::mrOk);
    Close();
}

void TfmEcrPrgSlct::AcceptClick()
{
    if (lbPrgSlct->count() == 0)
        return;
    FChosen.clear();
    // Walking the rows gives list order, whatever order they were clicked in. With no line
    // selected the window still closes with OK and FChosen is empty.
    for (int row = 0; row < lbPrgSlct->count(); ++row)
        if (lbPrgSlct->item(row)->isSelected())
            FChosen.push_back(LineText(*lbPrgSlct, row));
    setModalResult(plat::mrOk);
    Close();
}

void TfmEcrPrgSlct::btnCancelClick()
{
    // Drops any earlier choice, so a cancelled window reports no programs.
    FChosen.clear();
    setModalResult(plat::mrCancel);
    Close();
}
