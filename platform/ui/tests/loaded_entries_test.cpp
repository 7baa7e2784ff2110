#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "platform/db/field.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/loaded_entries.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/shown_entry.h"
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

// Every kind of entry the clerk may leave changed shows again what he left
// there: taken as he left it, another value shown meanwhile, it shows his
// again, counted by what it shows; a list shows the item of the text he left
// where the list was filled anew, and cannot where the item is gone.
TEST_F(LoadedEntries, EveryKindOfEntryShowsAgainWhatTheClerkLeft)
{
    QWidget form;
    auto *edit = new QLineEdit(&form);
    auto *spin = new QSpinBox(&form);
    auto *money = new QDoubleSpinBox(&form);
    auto *time = new QTimeEdit(&form);
    auto *box = new QCheckBox(&form);
    auto *group = new ui::RadioGroup(&form, "rgKind", "Kind", {"Open", "Preset", "Inactive"});
    auto *plain = new QPlainTextEdit(&form);
    auto *rich = new QTextEdit(&form);
    auto *grid = new QTableWidget(1, 2, &form);
    auto *list = new QComboBox(&form);
    list->addItems({"COM1", "COM2", "COM3"});
    spin->setRange(0, 99);
    money->setRange(0, 999.99);
    const struct {
        const char *what;
        QWidget *entry;
        std::function<void()> left, meanwhile;
    } cases[] = {
        {"edit", edit, [&] { edit->setText("12"); }, [&] { edit->setText("5"); }},
        {"spin box", spin, [&] { spin->setValue(42); }, [&] { spin->setValue(7); }},
        {"money spin box", money, [&] { money->setValue(12.5); }, [&] { money->setValue(1.25); }},
        {"time edit", time, [&] { time->setTime(QTime(9, 16)); }, [&] { time->setTime(QTime(9, 15)); }},
        {"check box", box, [&] { box->setChecked(true); }, [&] { box->setChecked(false); }},
        {"radio group", group, [&] { group->setItemIndex(2); }, [&] { group->setItemIndex(0); }},
        {"plain text", plain, [&] { plain->setPlainText("TOTAL"); }, [&] { plain->setPlainText("CASH"); }},
        {"text", rich, [&] { rich->setPlainText("TOTAL"); }, [&] { rich->setPlainText("CASH"); }},
        {"grid of texts", grid, [&] { grid->setItem(0, 1, new QTableWidgetItem("3")); },
         [&] { grid->setItem(0, 1, new QTableWidgetItem("4")); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.left();
        const ui::ShownEntry shown = ui::ShownIn(*c.entry);
        c.meanwhile();
        EXPECT_NE(ui::ValueShownBy(*c.entry), shown.Value);
        ASSERT_TRUE(ui::ShowAgain(*c.entry, shown));
        EXPECT_EQ(ui::ValueShownBy(*c.entry), shown.Value);
    }
    list->setCurrentIndex(1);
    const ui::ShownEntry com2 = ui::ShownIn(*list);
    list->clear();
    list->addItems({"COM0", "COM1", "COM2"});
    ASSERT_TRUE(ui::ShowAgain(*list, com2));
    EXPECT_EQ(list->currentText(), "COM2") << "filled anew, the item of its text";
    list->removeItem(2);
    EXPECT_FALSE(ui::ShowAgain(*list, com2)) << "its item gone";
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
