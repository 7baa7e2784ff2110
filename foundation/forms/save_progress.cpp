/*
 * Shows a percentage meter centred in a small window and turns counts of work done into whole
 * percents for it.
 */
#include "foundation/forms/save_progress.h"

#include <QVBoxLayout>

#include "platform/ui/percent_meter.h"

TfmSaveProgress::TfmSaveProgress(QWidget *owner) : ui::Form(owner, "fmSaveProgress", "Save Progress", 223, 76)
{
    setCentredOnScreen(true);
    ui::makeWayForOwnWork(*this);
    OvcMSaveProgress = new ui::PercentMeter(this, "OvcMSaveProgress");
    OvcMSaveProgress->setFixedSize(200, 24);
    OvcMSaveProgress->setUsedColor(QColor(0, 255, 0));
    OvcMSaveProgress->setUnusedColor(palette().color(QPalette::Window));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(OvcMSaveProgress, 0, Qt::AlignCenter);
}

int TfmSaveProgress::percentOf(long long done, long long total)
{
    // Multiplying first keeps the fraction until the division: 3 of 7 gives 300 / 7 = 42, where 3
    // / 7 alone would give 0.
    return total > 0 ? int(done * 100 / total) : 0;
}

void TfmSaveProgress::setProgress(long long done, long long total) { OvcMSaveProgress->setPercent(percentOf(done, total)); }
