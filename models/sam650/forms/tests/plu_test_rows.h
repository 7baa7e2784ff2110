#pragma once

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "models/sam650/forms/fill_plu.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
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

// A PLU row with every SAM650 field filled: the first price Price, the
// first group 3, the flags false.
inline PluRow plu(int Number, double Code, const char *Description, double Price)
{
    PluRow row{{"Number", Number}, {"PLU Code", Code}, {"Description", Description},
               {"Price 1", Price},  {"Price 2", 0.0},  {"Price 3", 0.0},
               {"Price 4", 0.0},    {"Price 5", 0.0},  {"Group 1", 3},
               {"Group 2", 0},      {"Group 3", 0},    {"Auto Tare", 0},
               {"Link Plu 1", 0}};
    for (const TSam650PluFlag &f : kSam650PluFlags)
        row.emplace_back(f.Column, false);
    return row;
}

// The row Table appended holds Number, its name and the register's
// defaults ("Default" on), and its adding date.
inline void expectNewPlu(db::Table &Table, int Number)
{
    EXPECT_EQ(Table.FieldByName("Number").AsInteger(), Number);
    EXPECT_EQ(Table.FieldByName("Description").AsString(), "PLU " + std::to_string(Number));
    EXPECT_EQ(Table.FieldByName("Group 1").AsInteger(), 1);
    for (const TSam650PluFlag &f : kSam650PluFlags)
        EXPECT_EQ(Table.FieldByName(f.Column).AsBoolean(), f.Default) << f.Column;
    EXPECT_GT(Table.FieldByName("DtAdded").AsDateTime(), 0);
}

} // namespace sam650test
