/*
 * Sorts positions instead of the names themselves, so each line can carry its original index and a
 * chosen row can be mapped back.
 */
#include "framework/forms/sorted_names.h"

#include <QListWidget>
#include <algorithm>
#include <numeric>

#include "foundation/obj_compare.h"
#include "platform/ui/text.h"

void FillSortedList(QListWidget &List, const std::vector<std::string> &Names)
{
    std::vector<int> order(Names.size());
    std::iota(order.begin(), order.end(), 0);
    // Names that compare equal keep their given order: "b", "A", "a" gives the positions 1, 2, 0.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return CompareStringsNoCase(Names[size_t(a)], Names[size_t(b)]) == crLess;
    });
    List.clear();
    for (int i : order) {
        auto *item = new QListWidgetItem(ui::toQt(Names[size_t(i)]), &List);
        item->setData(Qt::UserRole, i);
    }
}

int NameIndexOf(const QListWidget &List, int Row)
{
    // A row outside the list has no item and gives -1.
    const QListWidgetItem *item = List.item(Row);
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

std::string LineText(const QListWidget &List, int Row)
{
    const QListWidgetItem *item = List.item(Row);
    return item ? ui::fromQt(item->text()) : std::string();
}
