#pragma once

#include <string>
#include <vector>

class QListWidget;

// Fills a list box with names in the order of a sorted list box of the
// system (letters compared without regard to case); each line keeps the
// position its name had in Names as its data (Qt::UserRole).
void FillSortedList(QListWidget &List, const std::vector<std::string> &Names);
// The position in Names of a line made by FillSortedList.
int NameIndexOf(const QListWidget &List, int Row);
// The 8-bit text of a line.
std::string LineText(const QListWidget &List, int Row);
