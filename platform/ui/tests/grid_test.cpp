/*
 * Checks a grid widget tied to a table through a data source, in both directions: moves and edits
 * made on the table must appear in the grid, and clicks, keys and cell editors must move and
 * change the table. The tests share a fixture that adds the grid to the table, source,
 * stored-value lookup and scripted dialog answers of its base. A test builds its table first and
 * the grid after it, then acts through either side and compares the grid's model, the table's
 * state and the stored rows. Pending events are run by hand where painting or an editor's commit
 * must finish before a result is read.
 */
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/text.h"
#include "platform/ui/tests/table_fixture.h"

namespace {

struct Grid : TableFixture {
    // A member of the derived struct is destroyed before those of its base, so the grid goes away
    // while the source it points to still exists.
    std::unique_ptr<ui::DBGrid> grid;

    // Call this once the table is ready. The fixed size bounds how many rows are visible, and
    // running the events lets the first paint happen before a test looks at the result.
    void showGrid()
    {
        grid = std::make_unique<ui::DBGrid>(nullptr, "DBGrid1", &source);
        grid->resize(500, 300);
        grid->show();
        QCoreApplication::processEvents();
    }
    // Reads the display role, so this is the text as shown, such as "$1.50", and not the value
    // held. Rows and columns count from 0.
    QString cell(int row, int column) { return grid->model()->index(row, column).data().toString(); }
    // Moves the grid's current cell, as a click does.
    void clickCell(int row, int column) { grid->setCurrentIndex(grid->model()->index(row, column)); }
};

TEST_F(Grid, MillionRowTableOpensHavingFetchedOnlyTheRowsShown)
{
    table.SetDatabaseName("C:\\");
    table.SetTableName("Big");
    table.FieldDefs().Add("Number", db::ftInteger, 0, true);
    table.FieldDefs().Add("Description", db::ftString, 20);
    table.IndexDefs().Add("", "Number", db::ixPrimary);
    table.CreateTable();
    // The rows go in before the table is opened, so the grid meets the full table from its first
    // paint.
    db::Query fill;
    fill.SetDatabaseName("C:\\");
    // The recursion starts at 1 and adds 1 while x is below 1000000, so the last row is number
    // 1000000 and sits at grid row 999999.
    fill.SetSQL("with recursive n(x) as (select 1 union all select x + 1 from n where x < 1000000) "
                "insert into \"Big.DB\" (\"Number\", \"Description\") select x, 'Row ' || x from n");
    fill.ExecSQL();
    table.Open();
    source.setDataSet(&table);
    showGrid();

    // The division counts the whole rows and the 1 allows for a row cut off at the bottom: a 270
    // pixel viewport with 24 pixel rows gives 11 + 1 = 12.
    const int shown = grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize() + 1;
    EXPECT_EQ(grid->model()->rowCount(), 1000000);
    EXPECT_GT(grid->RowsFetched(), 0);
    EXPECT_LE(grid->RowsFetched(), shown);
    EXPECT_EQ(cell(0, 1), QStringLiteral("Row 1"));

    // The counter keeps running, so the jump to the end is judged by the difference. Going to the
    // last row must cost no more than another screenful, with the rows between left unread.
    const int64_t before = grid->RowsFetched();
    table.Last();
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->currentIndex().row(), 999999);
    EXPECT_EQ(cell(999999, 1), QStringLiteral("Row 1000000"));
    EXPECT_LE(grid->RowsFetched() - before, shown);
}

TEST_F(Grid, CurrentRowFollowsTheDataSetBothWays)
{
    makeTable(5);
    showGrid();
    EXPECT_EQ(grid->currentIndex().row(), 0);
    table.Last();
    EXPECT_EQ(grid->currentIndex().row(), 4);
    clickCell(1, 2);
    // Grid rows count from 0 and record numbers from 1, so a click on row 1 lands on record 2.
    EXPECT_EQ(table.RecNo(), 2);
    EXPECT_EQ(table.FieldByName("Number").AsInteger(), 2);
    EXPECT_EQ(grid->SelectedIndex(), 2);
    EXPECT_EQ(grid->SelectedField()->FieldName(), "Active");
    // The row header carries a right-pointing triangle on the current row.
    EXPECT_EQ(grid->model()->headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("\u25b6"));
}

TEST_F(Grid, DefaultColumnsAreTheFieldsWithoutTheColourField)
{
    makeTable(3);
    showGrid();
    EXPECT_EQ(grid->ColumnCount(), 7);
    grid->setColorField("COLOR");
    EXPECT_EQ(grid->ColumnCount(), 6);
    // Naming the colour field takes its column away, so looking it up gives -1 and the count drops
    // from 7 to 6.
    EXPECT_EQ(grid->ColumnOf("COLOR"), -1);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Description"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("Item 1"));
    // COLOR 255 is red (0x00BBGGRR): white text; a blank colour is white with black text.
    const QModelIndex odd = grid->model()->index(0, 1), even = grid->model()->index(1, 1);
    EXPECT_EQ(odd.data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(odd.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(even.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(even.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));

    grid->setColumnTitle(1, "Descriptor");
    grid->setColumnReadOnly(0, true);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Descriptor"));
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsEditable);
    // A field shown only is a cell no one types.
    table.FieldByName("Description").ShownOnly = true;
    // The field was changed after the grid was built, and the flags follow with no reload. Price,
    // in column 3, stays editable, so the setting acts on its own field.
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->model()->flags(grid->model()->index(0, 3)) & Qt::ItemIsEditable);
}

TEST_F(Grid, ColumnsWidenToTheTextsOfTheFirstRowsAndKeepAWiderWidth)
{
    makeTable(3);
    const QString widest = QStringLiteral("WWWWWWWWWWWW");
    // The wide text goes into the third row, so that measuring two rows misses it and measuring
    // three finds it.
    table.Last();
    table.Edit();
    table.FieldByName("Description").SetAsString(widest.toStdString());
    table.Post();
    table.First();
    showGrid();
    std::vector<ui::Column> columns = grid->Columns();
    columns[0].Width = 300;
    grid->setColumns(columns);
    const int designed = grid->columnWidth(1);
    // If the column were already wide enough, the checks for growth below would pass without any
    // fitting.
    ASSERT_LT(designed, grid->fontMetrics().horizontalAdvance(widest));

    grid->FitColumnsToRows(2);
    EXPECT_EQ(grid->columnWidth(1), designed) << "the third row is not measured";
    grid->FitColumnsToRows(3);
    EXPECT_GE(grid->columnWidth(1), grid->fontMetrics().horizontalAdvance(widest) + 6);
    // Fitting widens but does not shrink: the numbers need far less than 300 pixels, yet the width
    // given stays.
    EXPECT_EQ(grid->columnWidth(0), 300);
    // The widths stay when the rows are read again.
    grid->gridModel()->reload();
    EXPECT_GE(grid->columnWidth(1), grid->fontMetrics().horizontalAdvance(widest) + 6);
}

// A date-time column shows a morning time whole as well as an afternoon one,
// whatever narrower width it was given: "AM" is the wider in most fonts, and
// in a large one by more than a cell's margin.
TEST_F(Grid, DateTimeColumnsShowMorningAndAfternoonTimesWhole)
{
    table.SetDatabaseName("C:\\");
    table.SetTableName("Polls");
    table.FieldDefs().Add("Poll Id", db::ftInteger, 0, true);
    table.FieldDefs().Add("Ecr Date", db::ftDateTime);
    table.IndexDefs().Add("", "Poll Id", db::ixPrimary);
    // No row is ever added, so the width has to come from the date-time format and not from texts
    // found in the table.
    table.CreateTable();
    table.Open();
    source.setDataSet(&table);
    grid = std::make_unique<ui::DBGrid>(nullptr, "DBGrid1", &source);
    QFont font = grid->font();
    font.setPixelSize(60);
    grid->setFont(font);
    std::vector<ui::Column> columns = grid->Columns();
    // Ten pixels cannot hold any of the texts below, so the grid has to go beyond the width it was
    // given.
    columns[1].Width = 10;
    grid->setColumns(columns);
    const QFontMetrics metrics = grid->fontMetrics();
    // On a 12-hour clock 0 and 12 both read 12:30, and 10 and 22 both read 10:30, so the same
    // digits are measured with each half of the day.
    for (const int hour : {0, 10, 11, 12, 22}) {
        const QString text = ui::toQt(plat::DateTimeToStr(plat::EncodeDate(2026, 12, 13) + plat::EncodeTime(hour, 30, 0, 0)));
        EXPECT_GE(grid->columnWidth(1), metrics.horizontalAdvance(text) + 8) << text.toStdString();
    }
}

TEST_F(Grid, EditThroughTheGridPostsWhenTheRowIsLeft)
{
    makeTable(3);
    showGrid();
    clickCell(1, 1);
    grid->ShowEditor();
    auto *editor = grid->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maxLength(), 12);
    editor->setText(QStringLiteral("Changed"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Qt's item delegate queues the commit made on Return, so the events must run before the new
    // text can be seen in the cell.
    QCoreApplication::processEvents();
    EXPECT_EQ(table.State(), db::dsEdit);
    EXPECT_EQ(cell(1, 1), QStringLiteral("Changed"));
    // Return puts the text in the row being edited, not in storage: the cell reads "Changed" while
    // the stored row keeps "Item 2" until the row is left.
    EXPECT_EQ(stored(2, "Description"), "Item 2");
    clickCell(0, 1);
    EXPECT_EQ(table.State(), db::dsBrowse);
    EXPECT_EQ(stored(2, "Description"), "Changed");
}

// A cell its row does not carry (the field's OnCarried: here the price of an
// inactive row) shows empty and takes nothing typed, whatever it holds; a
// value shown in place of the one held (OnShown) shows for showing and for
// editing. Making the row carry the cell offers it at once.
TEST_F(Grid, ACellItsRowDoesNotCarryShowsEmptyAndTakesNothing)
{
    makeTable(3);
    db::Field &price = table.FieldByName("Price");
    // The rule reads Active from the row the field is on at that moment, so the answer differs
    // from row to row and follows an edit not yet posted.
    price.OnCarried = [](const db::Field &F) { return F.DataSet().FieldByName("Active").AsBoolean(); };
    table.FieldByName("Description").OnShown = [](const db::Field &F) {
        return db::Value("Shown " + F.DataSet().FieldByName("Number").AsString());
    };
    showGrid();
    const int priceColumn = 3;
    // The column number is used throughout the test, so a change in field order stops it here and
    // not in a misleading check later.
    ASSERT_EQ(grid->Columns()[priceColumn].FieldName, "Price");
    const QAbstractItemModel &cells = *grid->model();
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        // Rows 0 and 2 are inactive and row 1 is active, so both answers are met.
        const bool active = row % 2 == 1;
        EXPECT_EQ(cell(row, priceColumn).isEmpty(), !active);
        EXPECT_EQ(bool(cells.flags(cells.index(row, priceColumn)) & Qt::ItemIsEditable), active);
        EXPECT_EQ(cell(row, 1), QString("Shown %1").arg(row + 1));
    }
    EXPECT_EQ(cells.index(0, 1).data(Qt::EditRole).toString(), "Shown 1");
    // The refusal must reach storage too: the price stays 1.5 although its cell shows empty.
    EXPECT_FALSE(grid->model()->setData(cells.index(0, priceColumn), "7", Qt::EditRole));
    EXPECT_EQ(stored(1, "Price"), "1.5");

    clickCell(0, 2);
    grid->model()->setData(cells.index(0, 2), "True", Qt::EditRole);
    // The value was held all along, so turning Active on brings back $1.50 before anything is
    // posted.
    EXPECT_EQ(cell(0, priceColumn), QStringLiteral("$1.50"));
    EXPECT_TRUE(cells.flags(cells.index(0, priceColumn)) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->model()->setData(cells.index(0, priceColumn), "7", Qt::EditRole));
    table.Post();
    EXPECT_EQ(stored(1, "Price"), "7");
}

TEST_F(Grid, APlainPostWritesTheOpenCellEditor)
{
    makeTable(2);
    showGrid();
    clickCell(1, 1);
    grid->ShowEditor();
    auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(grid->currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Changed"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    // The first text is now in the row but not posted. The second editor opens on the same row, so
    // one Post has to write both fields.
    ASSERT_EQ(table.State(), db::dsEdit);
    grid->setSelectedIndex(3);
    grid->ShowEditor();
    // Taking the widget on the current cell avoids finding the first editor, which Qt deletes with
    // a delay after closing it.
    editor = qobject_cast<QLineEdit *>(grid->indexWidget(grid->currentIndex()));
    ASSERT_NE(editor, nullptr);
    // No Return follows, so the text "9" exists in the editor alone until Post collects it.
    editor->setText(QStringLiteral("9"));
    table.Post();   // the focus never left the editor
    EXPECT_EQ(stored(2, "Description"), "Changed");
    EXPECT_EQ(stored(2, "Price"), "9");
    EXPECT_EQ(cell(1, 1), QStringLiteral("Changed"));
}

TEST_F(Grid, NewRowsShowWhereTheDataSetStartedThem)
{
    makeTable(3);
    showGrid();
    clickCell(0, 1);
    table.Append();   // from code, not from the grid's keys
    EXPECT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->currentIndex().row(), 3);
    EXPECT_EQ(cell(2, 1), QStringLiteral("Item 3"));
    table.Cancel();
    EXPECT_EQ(grid->model()->rowCount(), 3);
    // Cancelling goes back to the row that was current before Append, not to the last row.
    EXPECT_EQ(grid->currentIndex().row(), 0);

    clickCell(1, 1);
    // Insert opens the new row at the current position, row 1, and pushes "Item 2" down to row 2.
    table.Insert();
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(cell(2, 1), QStringLiteral("Item 2"));
    // Number 0 sorts first, so posting turns Item 1, new, Item 2, Item 3 into Zero, Item 1, Item
    // 2, Item 3.
    table.FieldByName("Number").SetAsInteger(0);
    table.FieldByName("Description").SetAsString("Zero");
    // The row clicked is the one gone to, though posting the new row moves it down.
    clickCell(3, 1);
    EXPECT_EQ(table.State(), db::dsBrowse);
    EXPECT_EQ(table.FieldByName("Description").AsString(), "Item 3");
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->currentIndex().row(), 3);
    EXPECT_EQ(cell(0, 1), QStringLiteral("Zero"));
}

TEST_F(Grid, FieldEventsRunOnGridEdits)
{
    makeTable(2);
    // The handler takes the place of the plain write, and its own SetAsString does not run it
    // again: "x" is stored as "<x>", wrapped once.
    table.FieldByName("Description").OnSetText = [](db::Field &f, std::string_view text) {
        f.SetAsString("<" + std::string(text) + ">");
    };
    // The flag tells text for showing from text for editing. The cell reads "$1.5" and not the
    // usual "$1.50", which proves the handler made it.
    table.FieldByName("Price").OnGetText = [](db::Field &f, std::string &text, bool display) {
        text = display ? "$" + f.AsString() : f.AsString();
    };
    showGrid();
    EXPECT_EQ(cell(0, 3), QStringLiteral("$1.5"));
    EXPECT_TRUE(grid->model()->setData(grid->model()->index(0, 1), QStringLiteral("x"), Qt::EditRole));
    table.Post();
    EXPECT_EQ(stored(1, "Description"), "<x>");
}

TEST_F(Grid, LogicalColumnsOfferFalseAndTrue)
{
    makeTable(2);
    showGrid();
    grid->setBooleanPickLists();
    EXPECT_EQ(grid->Columns()[2].PickList, (std::vector<std::string>{"False", "True"}));
    EXPECT_TRUE(grid->Columns()[1].PickList.empty());
    clickCell(0, 2);
    grid->ShowEditor();
    auto *combo = grid->findChild<QComboBox *>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("False"));
    // The pick list has False at 0 and True at 1. Return then commits the choice to the row, and
    // Post stores it.
    combo->setCurrentIndex(1);
    QTest::keyClick(combo, Qt::Key_Return);
    QCoreApplication::processEvents();
    table.Post();
    EXPECT_EQ(stored(1, "Active"), "True");
}

TEST_F(Grid, TitleAndCellClicksNameTheirColumn)
{
    makeTable(3);
    showGrid();
    std::vector<int> titles, cells;
    int doubleClicks = 0;
    grid->OnTitleClick = [&](int column) { titles.push_back(column); };
    grid->OnCellClick = [&](int column) { cells.push_back(column); };
    grid->OnDblClick = [&] { ++doubleClicks; };
    QHeaderView *header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    // The rectangle is in viewport coordinates, so the clicks are sent to the viewport and not to
    // the grid itself.
    const QRect cellRect = grid->visualRect(grid->model()->index(2, 3));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellRect.center());
    EXPECT_EQ(titles, std::vector<int>{1});
    EXPECT_EQ(cells, std::vector<int>{3});
    EXPECT_EQ(table.FieldByName("Number").AsInteger(), 3);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellRect.center());
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 6)) & Qt::ItemIsEditable);   // the memo
}

TEST_F(Grid, KeysAppendInsertCancelAndDelete)
{
    makeTable(2);
    showGrid();
    clickCell(1, 1);
    // Down on the last row starts a new one after it, marked "*" in the row header, and Escape
    // drops it again.
    QTest::keyClick(grid.get(), Qt::Key_Down);
    EXPECT_EQ(table.State(), db::dsInsert);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(grid->model()->headerData(2, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("*"));
    QTest::keyClick(grid.get(), Qt::Key_Escape);
    EXPECT_EQ(table.State(), db::dsBrowse);
    EXPECT_EQ(grid->model()->rowCount(), 2);

    clickCell(0, 1);
    QTest::keyClick(grid.get(), Qt::Key_Insert);
    EXPECT_EQ(table.State(), db::dsInsert);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    table.FieldByName("Number").SetAsInteger(10);
    table.FieldByName("Description").SetAsString("New");
    // Values set on the table from code show in the unposted row at once, while "Item 1" waits one
    // row lower.
    EXPECT_EQ(cell(0, 1), QStringLiteral("New"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("Item 1"));
    table.Post();
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(stored(10, "Description"), "New");

    // Number 10 sorted to the end when posted, so the first row, and the one to be deleted, is
    // number 1.
    table.First();
    // The answer is set before the key because the question is asked while the key is handled.
    // Cancel leaves 3 rows, and OK brings them to 2.
    dialogs.answer(plat::mrCancel);
    QTest::keyClick(grid.get(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(table.RecordCount(), 3);
    dialogs.answer(plat::mrOk);
    QTest::keyClick(grid.get(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"Delete record?", "Delete record?"}));
}

TEST_F(Grid, AClickMarksTheClickedRowAloneAndKeysClearOrExtendTheMarks)
{
    makeTable(3);
    showGrid();
    grid->setMultiSelect(true);
    // Sends real mouse events with modifiers, which clickCell does not, since the marks depend on
    // how the row was clicked.
    auto click = [&](int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers,
                          grid->visualRect(grid->model()->index(row, 0)).center());
    };
    click(0);
    click(2, Qt::ControlModifier);
    EXPECT_EQ(grid->SelectedRows().size(), 2u);
    // The marks go from rows 0 and 2 to row 1 alone. Shift+Down then adds row 2, making two, and a
    // plain Up clears them all.
    click(1);
    EXPECT_EQ(grid->SelectedRows().size(), 1u);
    EXPECT_TRUE(grid->CurrentRowSelected());
    QTest::keyClick(grid.get(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid->SelectedRows().size(), 2u);
    QTest::keyClick(grid.get(), Qt::Key_Up);
    EXPECT_TRUE(grid->SelectedRows().empty());
}

TEST_F(Grid, RowsFollowOrderChangesAndSelectedRowsAreMarked)
{
    makeTable(3);
    showGrid();
    grid->setMultiSelect(true);
    clickCell(0, 0);
    grid->setCurrentRowSelected(true);
    // Moving the current cell from code leaves existing marks alone, unlike a plain mouse click,
    // so the first row is still marked and the count reaches 2.
    clickCell(2, 0);
    grid->setCurrentRowSelected(true);
    EXPECT_EQ(grid->SelectedRows().size(), 2u);
    EXPECT_TRUE(grid->CurrentRowSelected());
    EXPECT_EQ(grid->model()->index(2, 1).data(Qt::BackgroundRole).value<QColor>(),
              grid->palette().color(QPalette::Highlight));
    // Cleared so that the mark set on "Zeta" below is the one mark left to follow.
    grid->ClearSelectedRows();
    EXPECT_TRUE(grid->SelectedRows().empty());

    // A new order is shown at once.
    table.First();
    table.Edit();
    table.FieldByName("Description").SetAsString("Zeta");
    table.Post();
    grid->setCurrentRowSelected(true);   // the row of "Zeta"
    // By description the order becomes Item 2, Item 3, Zeta, which moves the marked row from 0 to
    // 2.
    table.SetIndexName("ByDescription");
    EXPECT_EQ(cell(0, 1), QStringLiteral("Item 2"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("Zeta"));
    const QColor highlight = grid->palette().color(QPalette::Highlight);
    // The mark belongs to the record and not to the position: it travels with "Zeta" to row 2, and
    // row 0, now "Item 2", is not highlighted.
    EXPECT_EQ(grid->model()->index(2, 1).data(Qt::BackgroundRole).value<QColor>(), highlight);
    EXPECT_NE(grid->model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), highlight);
}

} // namespace
