#pragma once

#include <QComboBox>

namespace sam1000 {

// A list filled again after its window was shown (from another program's
// table, or as a choice changes): always as wide as its longest item, however
// little room its layout has.
inline void FollowItems(QComboBox *List)
{
    List->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    List->setSizePolicy(QSizePolicy::Minimum, List->sizePolicy().verticalPolicy());
}

} // namespace sam1000
