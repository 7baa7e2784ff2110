#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/form.h"

class QListWidget;

// The model pick of one level ("Select Manufacturer", "Select Model",
// "Select ROM Version"): the sorted list box lbMfgGet of the level's names.
// A click on a line runs that entry's next level (OnClick with the entry's
// position in Names) and then closes the window with OK. When shown, the last
// line is chosen and a short list box shrinks to its lines plus one.
class TfmEcrGet : public ui::Form {
    Q_OBJECT
public:
    TfmEcrGet(const std::string &Caption, const std::vector<std::string> &Names,
              std::function<void(int Index)> OnClick);

    QListWidget *lbMfgGet;

    void lbMfgGetClick(int Row);

protected:
    void FormShow() override;

private:
    std::function<void(int Index)> FOnClick;
};
