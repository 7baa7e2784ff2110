#pragma once

#include <string>
#include <utility>
#include <vector>

#include "models/sam6500/print/print_base.h"

// "Cashier Report": per cashier a framed heading with the memory number and
// name, then a line for each count and total the register keeps, captioned
// with the register's own cashier report messages, and up to 20 group
// lines captioned from the machine's group program ("Group " and the
// number without one). With "Zero Skip" a line whose tested values are 0
// is left out; a group the register left at number 0 never prints.
class TfrmEcrRptSam6500CshrQr : public TQrEcrRpt6500 {
public:
    explicit TfrmEcrRptSam6500CshrQr(tEcrRpt &Owner);

private:
    // Whether any of Columns holds a value other than 0.
    bool anyValue(const std::vector<std::string> &Columns) const;
    void captionsFromMessages();
    std::string groupCaption(const std::string &Number);

    // Caption labels and their message numbers (1 to 68).
    std::vector<std::pair<print::Element *, int>> FMessageCaptions;
};
