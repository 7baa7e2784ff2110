#pragma once

#include <cstdint>

#include "models/sam6500/print/print_base.h"

// "Clerk Time Report": per clerk a heading with the clerk's name from the
// machine's cashier program ("Undefined" without one), the eight sign-in and
// sign-out slots, and the clerk's time (hours and minutes as H.MM, and in
// decimal hours) and pay; the summary gives the time of all clerks as h:mm
// and in decimal hours, and their pay. With "Zero Skip" a clerk without time
// and without a first sign-in is left out, so is a slot without sign-in, and
// a slot signed in but not out says "Clerk Still Signed In".
class TFrmEcrRptSam6500ClrkTimeQr : public TQrEcrRpt6500 {
public:
    explicit TFrmEcrRptSam6500ClrkTimeQr(tEcrRpt &Owner);

private:
    // Whether slot Slot (1 to 8) of the current row has a sign-in.
    bool signedIn(int Slot) const;
    // Whether the current clerk prints at all.
    bool clerkShown() const;
    void sumTimes();

    std::int64_t FHours = 0;
    std::int64_t FMinutes = 0;
};
