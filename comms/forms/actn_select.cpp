/*
 * Offers actions to pick from and hands the picked one back through the caller's pointer. The
 * constructor makes one sample action per class, and its place in FListed equals its list row,
 * which is how a click finds it again.
 */
#include "comms/forms/actn_select.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "comms/actions.h"
#include "platform/ui/application.h"
#include "platform/ui/text.h"

TfmActnSelect::TfmActnSelect(tEcr &Ecr, std::string MachineId, const std::vector<TClass> &Classes,
                             std::unique_ptr<tActn> &Actn)
    : ui::Form(nullptr, "fmActnSelect", "Select Action", 220, 120), FEcr(Ecr), FMachineId(std::move(MachineId)),
      FActn(Actn)
{
    auto *layout = new QVBoxLayout(this);
    lbActn = new QListWidget(this);
    lbActn->setObjectName("lbActn");
    layout->addWidget(lbActn);
    for (TClass cls : Classes) {
        FListed.push_back(tActn::CreateActn(cls, nullptr, Ecr));
        auto *item = new QListWidgetItem(ui::toQt(FListed.back()->GetTitle()), lbActn);
        item->setSizeHint(QSize(item->sizeHint().width(), 13));
    }
    connect(lbActn, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ui::guarded([&] { lbActnClick(lbActn->row(item)); }); });
}

// Defined here because the header only declares tActn, and destroying FListed needs the full type.
TfmActnSelect::~TfmActnSelect() = default;

void TfmActnSelect::lbActnClick(int Row)
{
    if (Row < 0 || Row >= int(FListed.size()))
        return;
    tActn &listed = *FListed[std::size_t(Row)];
    if (listed.Choose(FEcr)) {
        // The sample dies with the dialog, so the caller gets a clone.
        FActn = listed.CloneFor(FMachineId);
        setModalResult(plat::mrOk);
    } else {
        FActn.reset();
        setModalResult(plat::mrCancel);
    }
    Close();
}
