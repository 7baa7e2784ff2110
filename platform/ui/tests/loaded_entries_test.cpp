#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "platform/db/field.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/loaded_entries.h"
#include "platform/ui/tests/table_fixture.h"
#include "platform/ui/tests/typing.h"

namespace {

using LoadedEntries = TableFixture;

// An entry a form filled counts as changed by what it shows, not by how it
// came to show it: a change and its undoing leave it as loaded; one never
// loaded (it shows no stored value) counts as changed.
TEST_F(LoadedEntries, AnUnboundEntryCountsByWhatItShows)
{
    QWidget form;
    auto *edit = new QLineEdit(&form);
    auto *spin = new QSpinBox(&form);
    auto *list = new QComboBox(&form);
    auto *box = new QCheckBox(&form);
    auto *time = new QTimeEdit(&form);
    list->addItems({"Open", "Preset", "Inactive"});
    spin->setRange(0, 60);
    const struct {
        const char *what;
        QWidget *entry;
        std::function<void()> load, change, back;
    } cases[] = {
        {"edit cut by its length", edit, [&] { edit->setMaxLength(2); edit->setText("100"); },
         [&] { edit->setText("5"); }, [&] { edit->setText("10"); }},
        {"spin box held to its range", spin, [&] { spin->setValue(100); }, [&] { spin->setValue(3); },
         [&] { spin->setValue(60); }},
        {"list without the value's item", list, [&] { list->setCurrentIndex(-1); }, [&] { list->setCurrentIndex(1); },
         [&] { list->setCurrentIndex(-1); }},
        {"check box", box, [&] { box->setChecked(true); }, [&] { box->setChecked(false); },
         [&] { box->setChecked(true); }},
        {"time edit", time, [&] { time->setTime(QTime(9, 15)); }, [&] { time->setTime(QTime(9, 16)); },
         [&] { time->setTime(QTime(9, 15)); }},
    };
    ui::LoadedEntries loaded;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(loaded.changed(c.entry)) << "shows no stored value yet";
        c.load();
        loaded.loaded(c.entry);
        EXPECT_FALSE(loaded.changed(c.entry));
        c.change();
        EXPECT_TRUE(loaded.changed(c.entry));
        EXPECT_TRUE(loaded.anyChanged({edit, c.entry}));
        c.back();
        EXPECT_FALSE(loaded.changed(c.entry));
    }
    loaded.clear();
    EXPECT_TRUE(loaded.changed(box));
}

// A grid of texts counts cell by cell; an entry that shows no stored value
// counts as changed however it was left; a value the form holds itself counts
// by what it holds against what it was loaded with.
TEST_F(LoadedEntries, AGridCountsByItsCellsAndAValueByWhatTheFormHolds)
{
    QWidget form;
    auto *grid = new QTableWidget(2, 1, &form);
    auto *blank = new QLineEdit(&form);
    grid->setItem(0, 0, new QTableWidgetItem("5"));
    ui::LoadedEntries loaded;
    loaded.loaded(grid);
    loaded.loadedUnstored({blank});
    EXPECT_FALSE(loaded.changed(grid, 0, 0));
    EXPECT_FALSE(loaded.changed(grid, 1, 0)) << "a cell with no item shows nothing";
    grid->setItem(1, 0, new QTableWidgetItem("7"));
    EXPECT_TRUE(loaded.changed(grid, 1, 0));
    EXPECT_FALSE(loaded.changed(grid, 0, 0));
    EXPECT_TRUE(loaded.changed(grid));
    EXPECT_TRUE(loaded.changed(grid, 2, 0)) << "a row not loaded";
    EXPECT_TRUE(loaded.changed(blank)) << "no stored value";

    EXPECT_EQ(loaded.loadedValue(form, 1, 3, 4), QVariant(4)) << "loaded, it holds the stored value";
    EXPECT_FALSE(loaded.changedValue(1, 4));
    EXPECT_TRUE(loaded.changedValue(1, 9));
    EXPECT_TRUE(loaded.changedValue(2, 4)) << "never loaded";
}

// A bound edit counts as changed while it holds a change not yet written and
// once its field holds another value than the row has in the table, however
// often its form loads its entries again; a value set in it but not typed
// is no change.
TEST_F(LoadedEntries, ABoundEditCountsByItsFieldAgainstTheStoredRow)
{
    makeTable(2);
    QWidget form;
    auto *edit = new ui::DBEdit(&form, "DBEdit1", &source, "Description");
    ui::LoadedEntries loaded;
    table.Edit();
    loaded.loaded(edit);
    EXPECT_FALSE(loaded.changed(edit));
    edit->setText("Shown");
    EXPECT_FALSE(loaded.changed(edit));
    edit->selectAll();
    typeText(edit, "Typed");
    EXPECT_TRUE(loaded.changed(edit));
    source.UpdateRecord();
    EXPECT_EQ(table.FieldByName("Description").AsString(), "Typed");
    EXPECT_EQ(table.FieldByName("Description").OldValue().asString(), "Item 1");
    loaded.loaded(edit);
    EXPECT_TRUE(loaded.changed(edit)) << "loading again forgets no change";
    table.Post();
    EXPECT_FALSE(loaded.changed(edit)) << "posted, it is the stored row";
    table.Append();
    EXPECT_TRUE(table.FieldByName("Description").OldValue().isNull()) << "a new row has no stored value";
    table.Cancel();
}

} // namespace
