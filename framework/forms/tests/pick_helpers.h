#pragma once

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace fftest {

// The modal window on top, as its class (nil when it is another one).
template <class T>
T *modalForm()
{
    return qobject_cast<T *>(QApplication::activeModalWidget());
}

// Clicks the line of a list box that shows Text, as the mouse does.
inline void clickLine(QListWidget *List, const char *Text)
{
    const QList<QListWidgetItem *> found = List->findItems(QString::fromLatin1(Text), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << Text;
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, List->visualItemRect(found.first()).center());
}

// The texts of a list box's lines, top to bottom.
inline std::vector<std::string> linesOf(const QListWidget *List)
{
    std::vector<std::string> lines;
    for (int row = 0; row < List->count(); ++row)
        lines.push_back(List->item(row)->text().toStdString());
    return lines;
}

} // namespace fftest
