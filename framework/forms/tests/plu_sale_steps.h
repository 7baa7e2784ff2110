#pragma once

#include <QDateEdit>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <algorithm>
#include <string>
#include <vector>

#include "framework/forms/plu_sale_editor.h"
#include "platform/core/datetime.h"
#include "platform/ui/db_date_time_edit.h"
#include "platform/ui/radio_group.h"

namespace fftest {

// The item of the sale-list editor's "Search By" choice that names Field.
inline int searchItem(const TFrmEcrPrgPluSale &F, const char *Field)
{
    const std::vector<std::string> items = F.rgpSearchBy->Items();
    return int(std::find(items.begin(), items.end(), Field) - items.begin());
}

// Moves the editor's PLU grid to the PLU whose Field is Value through "Find First".
inline void findFirst(TFrmEcrPrgPluSale &F, const char *Field, const char *Value)
{
    F.rgpSearchBy->setItemIndex(searchItem(F, Field));
    F.edtSearchValue->setText(Value);
    F.btnFindFirst->click();
}

// The list runs from a day before now to a day after, typed into its date
// and time edits.
inline void activeNow(TFrmEcrPrgPluSale &F)
{
    const plat::TDateTime now = plat::Now();
    const QDateTime begin = ui::toQDateTime(now - 1), end = ui::toQDateTime(now + 1);
    F.dtpBeginDate->setDate(begin.date());
    F.dtpBeginTime->setTime(begin.time());
    F.dtpEndDate->setDate(end.date());
    F.dtpEndTime->setTime(end.time());
}

} // namespace fftest
