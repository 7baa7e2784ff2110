/*
 * Offers a sorted list for picking one entry. The chosen line is mapped back to the entry's
 * position in the caller's Names, and that position goes to the callback before the window closes
 * with OK.
 */
#include "framework/forms/ecr_get.h"

#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/forms/sorted_names.h"
#include "platform/ui/application.h"
#include "platform/ui/events.h"

namespace {

constexpr int kLineHeight = 13;

} // namespace

TfmEcrGet::TfmEcrGet(const std::string &Caption, const std::vector<std::string> &Names,
                     std::function<void(int Index)> OnClick)
    : ui::Form(nullptr, "fmEcrGet", Caption, 220, 180), FOnClick(std::move(OnClick))
{
    setCentredOnScreen(true);
    auto *layout = new QVBoxLayout(this);
    lbMfgGet = new QListWidget(this);
    lbMfgGet->setObjectName("lbMfgGet");
    lbMfgGet->setUniformItemSizes(true);
    layout->addWidget(lbMfgGet);
    FillSortedList(*lbMfgGet, Names);
    connect(lbMfgGet, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ui::guarded([&] { lbMfgGetClick(lbMfgGet->row(item)); }); });
    // Enter picks the current line just as a click does; the key is blanked before the pick can
    // close the window.
    ui::onKeyPress(lbMfgGet, [this](QChar &key) {
        if (key == QChar('\r') && lbMfgGet->currentRow() >= 0) {
            key = QChar();
            lbMfgGetClick(lbMfgGet->currentRow());
        }
    });
}

void TfmEcrGet::FormShow()
{
    const int count = lbMfgGet->count();
    // Three lines of 17 pixels need (3 + 1) * 17 = 68. An empty list has a row hint of -1, so
    // kLineHeight takes over and gives 13.
    const int needed = (count + 1) * std::max(kLineHeight, lbMfgGet->sizeHintForRow(0));
    if (needed < lbMfgGet->height())
        lbMfgGet->setMaximumHeight(needed);
    if (count > 0)
        lbMfgGet->setCurrentRow(count - 1);
}

void TfmEcrGet::lbMfgGetClick(int Row)
{
    const int index = NameIndexOf(*lbMfgGet, Row);
    if (index < 0)
        return;
    // The callback runs to its end inside this call, so the window stays open until it returns.
    FOnClick(index);
    setModalResult(plat::mrOk);
    Close();
}
