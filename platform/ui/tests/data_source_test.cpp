#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/ui/db_check_box.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/db_navigator.h"
#include "platform/ui/db_text.h"
#include "platform/ui/tests/table_fixture.h"

namespace {

struct DataSetEnd : TableFixture {
    // A second table over "Plu" that a test may destroy.
    std::unique_ptr<db::Table> openPlu()
    {
        auto plu = std::make_unique<db::Table>();
        plu->SetDatabaseName("C:\\");
        plu->SetTableName("Plu");
        plu->Open();
        return plu;
    }
};

// A data set destroyed while a form still shows it, in the middle of an edit
// or an insert, leaves its data source, grid, editors and navigator empty and
// safe to use and to destroy afterwards.
TEST_F(DataSetEnd, DestroyingTheDataSetFirstDetachesItsControls)
{
    makeTable(3);
    for (const bool inserting : {false, true}) {
        SCOPED_TRACE(inserting ? "inserting" : "editing");
        auto plu = openPlu();
        auto own = std::make_unique<ui::DataSource>(nullptr, "dsPlu");
        own->setDataSet(plu.get());
        int dataSetChanges = 0;
        QObject::connect(own.get(), &ui::DataSource::dataSetChanged, own.get(), [&] { ++dataSetChanges; });
        auto form = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(form.get());
        auto *grid = new ui::DBGrid(form.get(), "DBGrid1", own.get());
        auto *edit = new ui::DBEdit(form.get(), "DBEdit1", own.get(), "Description");
        auto *check = new ui::DBCheckBox(form.get(), "DBCheckBox1", "Active", own.get(), "Active");
        auto *text = new ui::DBText(form.get(), "lblPrice", own.get(), "Price");
        auto *lookup = new ui::DBLookupComboBox(form.get(), "cboPlu");
        lookup->setKeyField("Number");
        lookup->setListField("Description");
        lookup->setListSource(own.get());
        auto *nav = new ui::DBNavigator(form.get(), "DBNavigator1", own.get());
        for (QWidget *w : std::initializer_list<QWidget *>{grid, edit, check, text, lookup, nav}) layout->addWidget(w);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ASSERT_EQ(lookup->count(), 3);

        if (inserting) plu->Append();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, "Pending");
        ASSERT_EQ(plu->State(), inserting ? db::dsInsert : db::dsEdit);

        dataSetChanges = 0;
        plu.reset();
        EXPECT_EQ(own->DataSet(), nullptr);
        EXPECT_EQ(own->State(), db::dsInactive);
        EXPECT_EQ(dataSetChanges, 1);
        EXPECT_EQ(grid->model()->rowCount(), 0);
        EXPECT_EQ(edit->Text(), "");
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_EQ(text->text(), QString());
        EXPECT_EQ(lookup->count(), 0);
        for (int b = ui::nbFirst; b <= ui::nbRefresh; ++b) EXPECT_FALSE(nav->button(ui::NavigateBtn(b))->isEnabled());

        // Using the controls reaches no data set.
        QTest::keyClicks(edit, "x");
        check->click();
        QTest::keyClick(grid, Qt::Key_Down);
        nav->BtnClick(ui::nbPost);
        grid->repaint();
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialogs.messages().empty());

        // The data source may go before its controls, and take another data set first.
        own->setDataSet(&table);
        EXPECT_EQ(grid->model()->rowCount(), 3);
        own.reset();
        QCoreApplication::processEvents();
        form.reset();
    }
    EXPECT_EQ(table.RecordCount(), 3);
}

} // namespace
