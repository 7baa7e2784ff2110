#pragma once

#include "platform/ui/form.h"

namespace ui {
class PercentMeter;
}

// The progress window shown while programs, reports, scripts and schedules
// are stored or read item by item. A caller holds it in a ui::HeldWindow, may
// set its caption, shows it and reports progress after each block or item
// while letting messages run; the holder lets it go as the work ends.
class TfmSaveProgress : public ui::Form {
    Q_OBJECT
public:
    explicit TfmSaveProgress(QWidget *owner = nullptr);

    // The meter shows done × 100 div total (0 while total is not positive).
    void setProgress(long long done, long long total);
    static int percentOf(long long done, long long total);

    ui::PercentMeter *OvcMSaveProgress;

protected:
    // Freed only as its holder lets it go: a box over it keeps it.
    ~TfmSaveProgress() override = default;
};
