/*
 * Builds the shared body of the key maintenance forms and turns the chosen title back into a key
 * position. NewKeyList fills the form's client area once, and ChosenKey is asked later, when a key
 * is to be maintained. The list is sorted, so a row number is not a key position and has to go
 * through NameIndexOf.
 */
#include "framework/forms/key_list.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/forms/prg_mnt_ctrl.h"
#include "framework/forms/sorted_names.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"

TKeyListControls NewKeyList(TFrmEcrPrgMntCtrl &Form, const std::vector<std::string> &Titles,
                            const std::function<void()> &OnMaintain, std::initializer_list<QPushButton *> Extra)
{
    QWidget *area = Form.ClientArea();
    auto *layout = new QHBoxLayout(area);
    auto *list = new QListWidget(area);
    list->setObjectName("lbxFctnKeys");
    FillSortedList(*list, Titles);
    layout->addWidget(list, 1);
    auto *side = new QVBoxLayout;
    QPushButton *maintain = ui::newButton(area, "btnMaintain", "Maintain");
    side->addWidget(maintain);
    for (QPushButton *b : Extra)
        side->addWidget(b);
    side->addStretch(1);
    layout->addLayout(side);
    Form.btnOK->hide();
    ui::onClick(maintain, OnMaintain);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &Form, [OnMaintain] { OnMaintain(); });
    return {list, maintain};
}

int ChosenKey(TFrmEcrPrgMnt &Form, const QListWidget &List)
{
    if (!Form.tblToUse || !Form.dtsToUse)
        return -1;
    if (!Form.tblToUse->Active())
        Form.tblToUse->Open();
    const int row = List.currentRow();
    // A list can keep a current row whose selection was cleared, so both are tested. The row goes
    // first because currentItem() is null at row -1.
    if (row < 0 || !List.currentItem()->isSelected())
        return -1;
    return NameIndexOf(List, row);
}
