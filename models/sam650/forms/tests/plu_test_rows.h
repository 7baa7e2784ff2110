#pragma once

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/value.h"
#include "platform/ui/radio_group.h"

// What the SAM650 and SAM600 PLU form tests share.
namespace sam650test {

// A row as the forms fixture fills it: column and value pairs.
using PluRow = std::vector<std::pair<const char *, db::Value>>;

// Chooses the fill option (0 the register's defaults, 1 the user's) in the
// options dialog Fill Blanks opens next.
inline void chooseFillOption(int Option)
{
    QTimer::singleShot(0, [Option] {
        QWidget *w = QApplication::activeModalWidget();
        w->findChild<ui::RadioGroup *>("rgOpts")->setItemIndex(Option);
        w->findChild<QPushButton *>("btnOK")->click();
    });
}

// Row R without Column.
inline PluRow without(PluRow R, const char *Column)
{
    std::erase_if(R, [&](const auto &p) { return std::string(p.first) == Column; });
    return R;
}

// Row R with Column set to Value.
inline PluRow with(PluRow R, const char *Column, db::Value Value)
{
    R = without(std::move(R), Column);
    R.emplace_back(Column, std::move(Value));
    return R;
}

} // namespace sam650test
