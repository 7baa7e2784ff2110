#pragma once

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "framework/forms/sorted_names.h"
#include "framework/pickers.h"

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

// Makes the line of a list box whose 8-bit text is Text the current one.
inline void selectLine(QListWidget &List, const std::string &Text)
{
    for (int row = 0; row < List.count(); ++row)
        if (LineText(List, row) == Text) {
            List.setCurrentRow(row);
            return;
        }
    FAIL() << Text;
}

// The texts of a list box's lines, top to bottom.
inline std::vector<std::string> linesOf(const QListWidget *List)
{
    std::vector<std::string> lines;
    for (int row = 0; row < List->count(); ++row)
        lines.push_back(List->item(row)->text().toStdString());
    return lines;
}

// "Maintain Programs" picks each offered program once, then cancels. Gone,
// it leaves Restore installed.
class EachProgramOnce : public TPickers {
public:
    explicit EachProgramOnce(TPickers *Restore) : previous_(Restore) { SetPickers(this); }
    ~EachProgramOnce() override { SetPickers(previous_); }

    std::vector<std::string> offered, picked;

    bool PickModel(const std::string &, const std::vector<std::string> &, const std::function<void(int)> &) override
    {
        return false;
    }
    bool PickProgram(int Mode, const std::vector<std::string> &Names, std::string &Chosen) override
    {
        EXPECT_EQ(Mode, 2);
        offered = Names;
        if (picked.size() == Names.size())
            return false;
        Chosen = Names[picked.size()];
        picked.push_back(Chosen);
        return true;
    }
    bool PickPrograms(int, const std::vector<std::string> &, std::vector<std::string> &) override { return false; }
    bool PickReport(const std::vector<std::string> &, std::string &) override { return false; }
    void EditProgramIds(tEcr &, const std::string &) override {}
    bool MaintainMachine(tMachine &, int, const std::vector<std::string> &) override { return false; }
    tMachine *PickMachine(tMachineFile &, int) override { return nullptr; }

private:
    TPickers *previous_;
};

} // namespace fftest
