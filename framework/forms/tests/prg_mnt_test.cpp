/*
 * Runs the maintenance forms of three styles, control, detail and grid, against the tables of a
 * test model. The fixture opens a program's table with open(), and bound() then ties a form to
 * that table and the shared data source, so open() has to come first. Results are read from the
 * live table, or through stored(), which reads the rows back with a second table. Calls that block
 * in a modal loop are driven by a callback handed to whenShown() beforehand, and dialogs_ records
 * the messages and supplies the answers.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/table_backup.h"
#include "framework/data_paths.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/forms/dlg_export.h"
#include "framework/forms/form_print.h"
#include "framework/forms/prg_export.h"
#include "framework/forms/prg_mnt_grd.h"
#include "framework/forms/tests/forms_fixture.h"
#include "framework/forms/tests/test_forms.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_source.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/radio_group.h"

namespace fftest {
namespace {

// A form the test frees unless it freed itself on closing.
template <class T>
struct Owned {
    // Becomes null by itself when the form is destroyed, so the destructor then deletes null,
    // which does nothing. After that, operator-> gives null too.
    QPointer<T> form;
    explicit Owned(T *f) : form(f) {}
    ~Owned() { delete form.data(); }
    T *operator->() const { return form.data(); }
};

// Every row of a table as "Number|Name|Price|...", in key order.
std::vector<std::string> rowsOf(db::Table &table)
{
    std::vector<std::string> rows;
    // The walk moves the table's cursor and leaves it at the end, so it suits a table opened just
    // for reading.
    for (table.First(); !table.Eof(); table.Next()) {
        std::string row;
        for (int i = 0; i < table.FieldCount(); ++i)
            row += (i ? "|" : "") + table.Fields(i).AsString();
        rows.push_back(row);
    }
    return rows;
}

struct PrgForms : FormsTest {
    std::unique_ptr<tEcr> ecr = newModel();
    ui::DataSource source;
    db::Table *table = nullptr;

    PrgForms() { RegisterTestForms(); }
    // Detaches the source before the members are destroyed, as the table comes from the model.
    ~PrgForms() override { source.setDataSet(nullptr); }

    tEcrPrg &program(const char *cls = "tFormsPrg") { return *ecr->FindPrg(cls); }
    db::Table &open(const char *cls = "tFormsPrg")
    {
        // Replaces the pointer that bound() dereferences; it is null until the first open().
        table = &program(cls).OpenPrgTable();
        source.setDataSet(table);
        return *table;
    }
    template <class T>
    T *bound(T *form, const char *cls = "tFormsPrg")
    {
        // Returning the form lets a test create, bind and hand it to Owned in one expression.
        form->CreateForPrg(&program(cls), *table, source);
        return form;
    }
    // The table's rows as another reader sees them.
    std::vector<std::string> stored(const char *cls = "tFormsPrg")
    {
        // A table of its own leaves the form's cursor and edit state alone, and shows what has
        // been posted rather than what is still being typed.
        db::Table other;
        other.SetDatabaseName(OpenProgDatabaseName());
        other.SetTableName(program(cls).GetProgramID() + "." + program(cls).TableName());
        other.Open();
        return rowsOf(other);
    }
    static void retype(QLineEdit *edit, const char *text)
    {
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    static QWidget *modal() { return QApplication::activeModalWidget(); }
    // Rows as stored() gives them, as an import of them stores them: each
    // counted as changed as it is imported (its last column, "DtModified").
    static std::vector<std::string> imported(std::vector<std::string> Rows)
    {
        // Keeps the text up to and including the last '|' and puts the current time after it:
        // "1|Item 1|old" becomes "1|Item 1|now". A comparison holds only if Now() gives the same
        // text here as during the import.
        for (std::string &row : Rows)
            row = row.substr(0, row.rfind('|') + 1) + plat::DateTimeToStr(plat::Now());
        return Rows;
    }
};

// Root and control style ------------------------------------------------------

TEST_F(PrgForms, ActivationOnAnEmptyTableStartsANewRowWithTheDefaultsOfEachType)
{
    // Set before open() so that the table starts without rows; activation then has no record to
    // edit and inserts one.
    tFormsPrg::DefaultRows = 0;
    open();
    Owned<TFrmTestCtrl> form(bound(new TFrmTestCtrl));
    EXPECT_EQ(form->Caption(), "Test Items");
    EXPECT_EQ(form->edtName->dataSource(), &source);
    form->FormActivate();
    ASSERT_EQ(table->State(), db::dsInsert);
    // The text column stays null, while the other columns checked here get a value: false, a fixed
    // date and time, the current moment, four zero bytes, or 0.
    EXPECT_TRUE(table->FieldByName("Name").IsNull());
    EXPECT_FALSE(table->FieldByName("Active").IsNull());
    EXPECT_FALSE(table->FieldByName("Active").AsBoolean());
    EXPECT_EQ(table->FieldByName("Added").AsDateTime(), plat::EncodeDate(1999, 1, 1));
    EXPECT_EQ(table->FieldByName("Opened").AsDateTime(), plat::EncodeTime(1, 0, 0, 0));
    EXPECT_EQ(table->FieldByName("Stamp").AsDateTime(), clock_.now());
    EXPECT_EQ(table->FieldByName("Code").AsBytes(), std::string(4, '\0'));
    for (const char *number : {"Number", "Price", "Qty"}) {
        EXPECT_FALSE(table->FieldByName(number).IsNull()) << number;
        EXPECT_EQ(table->FieldByName(number).AsFloat(), 0) << number;
    }
    EXPECT_EQ(form->edtPrice->Text(), "0");
}

TEST_F(PrgForms, OkPostsAndClosesCancelDropsTheChange)
{
    open();
    Owned<TFrmTestCtrl> form(bound(new TFrmTestCtrl));
    // Registered before ShowModal(), which does not return until the callback has closed the form.
    whenShown([&] {
        retype(form->edtName, "Changed");
        form->btnOK->click();
    });
    EXPECT_EQ(form->ShowModal(), plat::mrOk);
    // Ten characters cover "1|Changed|", including the separator, so a longer name starting the
    // same way would not pass.
    EXPECT_EQ(stored()[0].substr(0, 10), "1|Changed|");

    Owned<TFrmTestCtrl> again(bound(new TFrmTestCtrl));
    whenShown([&] {
        retype(again->edtName, "Dropped");
        again->btnCancel->click();
    });
    EXPECT_EQ(again->ShowModal(), plat::mrCancel);
    EXPECT_EQ(stored()[0].substr(0, 10), "1|Changed|");
    EXPECT_EQ(table->State(), db::dsBrowse);
}

TEST_F(PrgForms, AnOkWhosePostFailsKeepsTheFormOpen)
{
    open();
    Owned<TFrmTestCtrl> form(bound(new TFrmTestCtrl));
    bool openAfterOk = false;
    whenShown([&] {
        // Number 2 already belongs to the second row, so the post fails on the duplicate key.
        retype(form->edtNumber, "2");
        form->btnOK->click();
        // Looks again on a later turn of the event loop, when the click has been handled and a
        // form that accepted OK would be gone. Cancel then ends the modal loop.
        QTimer::singleShot(0, [&] {
            openAfterOk = form->isVisible();
            form->btnCancel->click();
        });
    });
    EXPECT_EQ(form->ShowModal(), plat::mrCancel);
    EXPECT_TRUE(openAfterOk);
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(stored().size(), 3u);
    EXPECT_EQ(stored()[0].substr(0, 9), "1|Item 1|");
}

TEST_F(PrgForms, ControlExportWritesTheProgramExportAndImportReadsItBack)
{
    open();
    Owned<TFrmTestCtrl> form(bound(new TFrmTestCtrl));
    form->FormActivate();
    const std::vector<std::string> before = stored();
    // The typed name is not posted yet. The export has to post it first, since the file must begin
    // with "1,Typed,1", and then return the table to editing.
    retype(form->edtName, "Typed");
    form->btnExport->click();
    const std::string folder = plat::IncludeTrailingBackslash(DataFolder()) + "Program Exports";
    // The message names the file where it really is, not its Windows-style name.
    const std::string shown = plat::hostPath(folder + "\\Default.tFormsPrg.txt");
    EXPECT_EQ(shown.front(), '/');
    EXPECT_EQ(dialogs_.shownMessages(), std::vector<QString>{"Data exported to " + QString::fromStdString(shown)});
    EXPECT_TRUE(std::filesystem::exists(shown));
    EXPECT_EQ(ProgramExportsFolder(), folder);
    EXPECT_EQ(table->State(), db::dsEdit);
    const std::string text = dataFile("Program Exports\\Default.tFormsPrg.txt");
    EXPECT_EQ(text.substr(0, 9), "1,Typed,1");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);

    // Taken after the export, so it holds the typed name and is what the import has to restore.
    const std::vector<std::string> exported = stored();
    // Leaves the edit state, then deletes the last row and renames the first, so the import must
    // both add a row and overwrite one.
    table->Cancel();
    table->Last();
    table->Delete();
    table->First();
    table->Edit();
    table->FieldByName("Name").SetAsString("Other");
    table->Post();
    dialogs_.clear();
    form->btnImport->click();
    EXPECT_TRUE(dialogs_.messages().empty());
    EXPECT_EQ(stored(), imported(exported));
    // Guards the comparison above: had the typed name never been stored, both snapshots would be
    // equal.
    EXPECT_NE(exported, before);
    EXPECT_TRUE(table->Active());
    EXPECT_EQ(table->State(), db::dsEdit);

    // With the file gone, the import must report it and leave the rows and the edit state as they
    // were.
    plat::DeleteFile(folder + "\\Default.tFormsPrg.txt");
    form->btnImport->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"File not found"});
    EXPECT_EQ(stored(), imported(exported));
    EXPECT_EQ(table->State(), db::dsEdit);
}

TEST_F(PrgForms, ControlShortCutsWinOverTheFocusedEditAndFollowTheButtons)
{
    open();
    Owned<TFrmTestCtrl> form(bound(new TFrmTestCtrl));
    form->Show();
    // Focus and shortcuts depend on an active window, so the test stops here if the form does not
    // become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.form));
    EXPECT_EQ(table->State(), db::dsEdit);

    // While the button is hidden its shortcut must do nothing, hence no message; once shown again,
    // the same key exports and gives one.
    form->btnExport->hide();
    form->edtName->setFocus();
    QTest::keyClick(form->edtName, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(dialogs_.messages().empty());
    form->btnExport->show();
    QTest::keyClick(form->edtName, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(dialogs_.messages().size(), 1u);

    retype(form->edtName, "Dropped");
    // A focused line edit would take Ctrl+A as "select all". Here the form gets it first and
    // closes, dropping the typed name.
    QTest::keyClick(form->edtName, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(stored()[0].substr(0, 9), "1|Item 1|");
}

// Detail style --------------------------------------------------------------

TEST_F(PrgForms, NextAcceptsThroughTheOkHandlerMovesOnAndKeepsTheFormOpen)
{
    open();
    Owned<TFrmTestDetail> form(bound(new TFrmTestDetail));
    EXPECT_TRUE(form->btnExport->isHidden());
    EXPECT_TRUE(form->btnImport->isHidden());
    bool openAfterNext = false;
    whenShown([&] {
        retype(form->edtName, "First");
        form->btnNext->click();
        // Checked on a later turn of the event loop, so a form that Next had closed would already
        // be hidden.
        QTimer::singleShot(0, [&] {
            openAfterNext = form->isVisible();
            form->btnCancel->click();
        });
    });
    EXPECT_EQ(form->ShowModal(), plat::mrCancel);
    EXPECT_TRUE(openAfterNext);
    // One call shows that Next saved through the OK handler, and the button's tag is back at 0
    // afterwards.
    EXPECT_EQ(form->okCalls, 1);
    EXPECT_EQ(ui::tag(form->btnOK), 0);
    EXPECT_EQ(stored()[0].substr(0, 8), "1|First|");
    EXPECT_EQ(table->FieldByName("Number").AsInteger(), 2);
    EXPECT_TRUE(form->isHidden());
    EXPECT_FALSE(form.form.isNull());   // closing only hides a detail form
}

TEST_F(PrgForms, ARefusedRecordNeitherPostsNorMovesAndNextOnTheLastRecordStays)
{
    open();
    Owned<TFrmTestDetail> form(bound(new TFrmTestDetail));
    form->FormActivate();
    // The test form refuses this name, so Next shows the message, stays on record 1, stores
    // nothing and sets no modal result.
    retype(form->edtName, "bad");
    form->NextButtonClick();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Name is bad"});
    EXPECT_EQ(table->FieldByName("Number").AsInteger(), 1);
    EXPECT_EQ(stored()[0].substr(0, 9), "1|Item 1|");
    EXPECT_EQ(form->ModalResult(), plat::mrNone);

    retype(form->edtName, "good");
    // Moving with an acceptable name is allowed and goes to record 3.
    form->RecordLast();
    EXPECT_EQ(table->FieldByName("Number").AsInteger(), 3);
    retype(form->edtName, "Last");
    // There is no record after the third, so Next posts "Last", stays there and puts the record
    // back into editing.
    form->NextButtonClick();
    EXPECT_EQ(table->FieldByName("Number").AsInteger(), 3);
    EXPECT_EQ(table->State(), db::dsEdit);
    EXPECT_EQ(stored()[2].substr(0, 7), "3|Last|");
    form->PrevButtonClick();
    EXPECT_EQ(table->FieldByName("Number").AsInteger(), 2);
}

TEST_F(PrgForms, DetailRecordCommands)
{
    open();
    Owned<TFrmTestDetail> form(bound(new TFrmTestDetail));
    form->FormActivate();
    retype(form->edtName, "Saved");
    form->RecordSave();
    EXPECT_EQ(stored()[0].substr(0, 8), "1|Saved|");

    form->RecordLast();
    retype(form->edtName, "Cancelled");
    // The edit shows the stored name again, and the record is reopened for editing rather than
    // left in browse.
    form->RecordCancel();
    EXPECT_EQ(form->edtName->Text(), "Item 3");
    EXPECT_EQ(table->State(), db::dsEdit);

    form->RecordDelete();
    EXPECT_EQ(stored().size(), 2u);
    // On a new row that was never posted, delete just discards it, so the stored count stays at 2.
    table->Cancel();
    table->Insert();
    form->RecordDelete();
    EXPECT_EQ(stored().size(), 2u);

    form->RecordFirst();
    EXPECT_EQ(table->FieldByName("Number").AsInteger(), 1);
    EXPECT_EQ(table->State(), db::dsEdit);
}

// Grid style -----------------------------------------------------------------

TEST_F(PrgForms, SearchByIsFilledOnceAndSearchesPartlyWithoutCase)
{
    open();
    Owned<TFrmEcrPrgMntGrd> grid(bound(new TFrmEcrPrgMntGrd(nullptr)));
    grid->FormActivate();
    // A choice made between two activations shows whether the second refills the list: the items
    // would double or the choice would be lost.
    grid->rgpSearchBy->setItemIndex(1);
    grid->FormActivate();
    EXPECT_EQ(grid->rgpSearchBy->Items(), (std::vector<std::string>{"Number", "Name", "Price;Number"}));
    EXPECT_EQ(grid->rgpSearchBy->ItemIndex(), 1);
    EXPECT_EQ(ui::textOf(grid->lblCount), "3");
    EXPECT_EQ(grid->DBGrid1->ColumnCount(), 10);
    EXPECT_EQ(grid->DBGrid1->Columns()[3].PickList, (std::vector<std::string>{"False", "True"}));

    // The cases run in order from wherever the last one left the cursor. "item" finds row 1
    // although the cursor is on 3, so the search starts at the top. "nothing" and the empty text
    // find no row and leave the cursor on 2.
    struct Case {
        int index;
        const char *value;
        int number;
    } cases[] = {{1, "iTEM 3", 3}, {1, "item", 1}, {0, "2", 2}, {2, "2.25", 2}, {1, "nothing", 2}, {1, "", 2}};
    for (const Case &c : cases) {
        grid->rgpSearchBy->setItemIndex(c.index);
        grid->edtSearchValue->setText(QString::fromLatin1(c.value));
        QTest::keyClick(grid->edtSearchValue, Qt::Key_Return);
        EXPECT_EQ(table->FieldByName("Number").AsInteger(), c.number) << c.value;
    }
}

TEST_F(PrgForms, ATitleClickSortsByTheFirstIndexThatBeginsWithTheColumn)
{
    open();
    Owned<TFrmEcrPrgMntGrd> grid(bound(new TFrmEcrPrgMntGrd(nullptr)));
    grid->FormActivate();
    grid->DBGrid1TitleClick(grid->DBGrid1->ColumnOf("Name"));
    EXPECT_EQ(table->IndexName(), "ByName");
    // No index begins with Active, so the order chosen by the previous click remains.
    grid->DBGrid1TitleClick(grid->DBGrid1->ColumnOf("Active"));
    EXPECT_EQ(table->IndexName(), "ByName");
    // The index is found by its first column: ByPrice serves although the search list names it as
    // "Price;Number".
    grid->DBGrid1TitleClick(grid->DBGrid1->ColumnOf("Price"));
    EXPECT_EQ(table->IndexName(), "ByPrice");
    grid->DBGrid1TitleClick(grid->DBGrid1->ColumnOf("Number"));
    EXPECT_EQ(table->IndexFields(), std::vector<std::string>{"Number"});
}

TEST_F(PrgForms, CopyInsertsARowWithTheTextsAndLeavesEmptyFieldsAtTheirDefaults)
{
    open();
    Owned<TFrmEcrPrgMntGrd> grid(bound(new TFrmEcrPrgMntGrd(nullptr)));
    grid->FormActivate();
    // Copies the second row rather than the first, so that the copied values can be told from
    // those of the row activation starts on.
    table->Next();
    grid->btnCopyClick();
    ASSERT_EQ(table->State(), db::dsInsert);
    EXPECT_EQ(table->FieldByName("Name").AsString(), "Item 2");
    EXPECT_EQ(table->FieldByName("Price").AsFloat(), 2.25);
    EXPECT_FALSE(table->FieldByName("Active").AsBoolean());
    EXPECT_EQ(table->FieldByName("Added").AsDateTime(), plat::EncodeDate(1999, 1, 1));
    EXPECT_EQ(table->FieldByName("DtModified").AsDateTime(), plat::EncodeDate(2000, 1, 3));
    EXPECT_EQ(grid->DBGrid1->SelectedIndex(), 0);
    // The copy needs a free number before it can post. 7 sorts after 1, 2 and 3, which makes it
    // stored()[3].
    table->FieldByName("Number").SetAsInteger(7);
    table->Post();
    EXPECT_EQ(ui::textOf(grid->lblCount), "4");
    EXPECT_EQ(stored()[3].substr(0, 14), "7|Item 2|2.25|");
}

TEST_F(PrgForms, DetailIsMadeOnceShownWithoutWaitingAndClosedWithTheGrid)
{
    open();
    Owned<TFrmEcrPrgMntGrd> grid(bound(new TFrmEcrPrgMntGrd(nullptr)));
    grid->FormActivate();
    EXPECT_FALSE(grid->btnDetail->isHidden());
    grid->btnDetail->click();
    // The click has already returned with the detail visible, so it was not shown modally. It
    // works on the grid's own table and source, not on copies.
    TFrmEcrPrgMnt *detail = grid->DetailForm();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->objectName(), "FrmTestDetail");
    EXPECT_TRUE(detail->isVisible());
    EXPECT_EQ(detail->tblToUse, table);
    EXPECT_EQ(detail->dtsToUse, &source);
    // A second click must bring back the same form instead of making another.
    grid->btnDetail->click();
    EXPECT_EQ(grid->DetailForm(), detail);
    grid->Close();
    EXPECT_FALSE(detail->isVisible());

    // The source lets go of the first table before open() attaches the one of the other program.
    source.setDataSet(nullptr);
    open("tFormsPlu");
    Owned<TFrmEcrPrgMntGrd> plu(bound(new TFrmEcrPrgMntGrd(nullptr), "tFormsPlu"));
    plu->FormActivate();
    EXPECT_TRUE(plu->btnDetail->isHidden());
    // This program has no detail form: the button is hidden, and calling its handler directly must
    // still create nothing.
    plu->btnDetailClick();
    EXPECT_EQ(plu->DetailForm(), nullptr);
}

TEST_F(PrgForms, TheDetailsCloseBoxDropsItsChangeThoughAnEarlierShowingEndedByOk)
{
    open();
    Owned<TFrmEcrPrgMntGrd> grid(bound(new TFrmEcrPrgMntGrd(nullptr)));
    grid->FormActivate();
    const auto showDetail = [&] {
        grid->btnDetail->click();
        auto *detail = static_cast<TFrmTestDetail *>(grid->DetailForm());
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a lambda
        // that returns one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(detail));
        return detail;
    };
    TFrmTestDetail *detail = showDetail();
    retype(detail->edtName, "Kept");
    // Ends the first showing with OK. The same form is shown again below, so a result left over
    // from here could make the close box count as OK.
    detail->btnOK->click();
    ASSERT_FALSE(detail->isVisible());

    ASSERT_EQ(showDetail(), detail);
    retype(detail->edtName, "Dropped");
    // Closes through the window itself, as its close box does, and not through one of the form's
    // buttons.
    detail->windowHandle()->close();
    EXPECT_FALSE(detail->isVisible());
    EXPECT_EQ(table->State(), db::dsBrowse);
    EXPECT_EQ(table->FieldByName("Name").AsString(), "Kept");
    EXPECT_EQ(stored()[0].substr(0, 7), "1|Kept|");
    grid->Close();
}

TEST_F(PrgForms, PrintPreviewsTheProgramListingWithoutMovingTheGrid)
{
    open();
    RecordingPreviewer previewer;
    Owned<TFrmEcrPrgMntGrd> grid(bound(new TFrmEcrPrgMntGrd(nullptr)));
    grid->FormActivate();
    // Moves off the first row so that a listing that lost the position would be noticed at the
    // end.
    table->Next();
    grid->btnPrint->click();
    ASSERT_EQ(previewer.shown.size(), 1u);
    const std::vector<std::string> &lines = previewer.shown[0];
    // One page header, one column header and three detail lines make five.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[0].find("Test Items"), std::string::npos);
    EXPECT_NE(lines[0].find("Page : 1"), std::string::npos);
    EXPECT_EQ(lines[1], "ColumnHeader: Number | Name | Price");
    EXPECT_EQ(lines[2].substr(0, 18), "Detail: 1 | Item 1");
    EXPECT_EQ(lines[4].substr(0, 18), "Detail: 3 | Item 3");
    EXPECT_EQ(table->FieldByName("Number").AsInteger(), 2);
}

TEST_F(PrgForms, AFormPrintsAsOnePictureScaledIntoThePage)
{
    open();
    Owned<TFrmTestCtrl> form(bound(new TFrmTestCtrl));
    // A wide form has to be fitted to the page width with its proportions kept: a picture of 1200
    // by 300 gives a height to width ratio of 0.25 at any scale.
    form->resize(1200, 300);
    const print::Document doc = FormDocument(*form.form);
    ASSERT_EQ(doc.pages.size(), 1u);
    ASSERT_EQ(doc.images.size(), 1u);
    const print::PrintedItem &item = doc.pages[0].bands[0].items[0];
    EXPECT_EQ(item.kind, print::ItemKind::Image);
    EXPECT_DOUBLE_EQ(item.left, doc.page.LeftMargin);
    EXPECT_DOUBLE_EQ(item.width, doc.page.contentWidth());
    EXPECT_NEAR(item.height / item.width, double(doc.images[0].height()) / doc.images[0].width(), 1e-9);
    EXPECT_EQ(doc.title, "Test Items");
}

TEST_F(PrgForms, PluExportAsksFirstCancelWritesNothingChangesOnlyTakesNewerRows)
{
    open("tFormsPlu");
    Owned<TFrmEcrPrgMntGrd> grid(bound(new TFrmEcrPrgMntGrd(nullptr), "tFormsPlu"));
    grid->FormActivate();
    // The first round cancels the dialog, so there must be neither a message nor a file.
    whenShown([] { static_cast<TdlgExport *>(modal())->btnCancel->click(); });
    grid->btnExport->click();
    EXPECT_TRUE(dialogs_.messages().empty());
    EXPECT_FALSE(dataFileExists("Program Exports\\Default.tFormsPlu.txt"));

    // Adding 0.5 to a date gives noon, here on 2 January 2000. With changes only, two rows are
    // written, beginning with number 2, so row 1 counts as already sent.
    program("tFormsPlu").SetLastSnt(plat::EncodeDate(2000, 1, 2) + 0.5);
    whenShown([] {
        auto *dlg = static_cast<TdlgExport *>(modal());
        EXPECT_EQ(dlg->Caption(), "Export");
        EXPECT_TRUE(dlg->rbAppendUpdate->isHidden());
        // Neither mode is chosen beforehand, so the callback picks one before pressing OK.
        EXPECT_FALSE(dlg->rbOverwrite->isChecked() || dlg->rbAppend->isChecked());
        dlg->rbOverwrite->setChecked(true);
        dlg->cbExportChanges->setChecked(true);
        dlg->btnOK->click();
    });
    grid->btnExport->click();
    EXPECT_EQ(dialogs_.messages().size(), 1u);
    const std::string text = dataFile("Program Exports\\Default.tFormsPlu.txt");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_EQ(text.substr(0, 7), "2,Item ");
}

TEST_F(PrgForms, GridImportAsksFirstAndReadsTheExportBack)
{
    open();
    Owned<TFrmEcrPrgMntGrd> grid(bound(new TFrmEcrPrgMntGrd(nullptr)));
    grid->FormActivate();
    grid->btnExport->click();
    const std::vector<std::string> exported = stored();
    // Leaves the edit state and deletes the current row. Activating the grid again brings its
    // count label to 2.
    table->Cancel();
    table->Delete();
    grid->FormActivate();
    EXPECT_EQ(ui::textOf(grid->lblCount), "2");

    dialogs_.clear();
    // Refusing the question must leave the two rows alone; the same click answered with yes
    // restores the third.
    dialogs_.answer(plat::mrNo);
    grid->btnImport->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Are you sure you want to Import from file?"});
    EXPECT_EQ(stored().size(), 2u);

    dialogs_.answer(plat::mrYes);
    grid->btnImport->click();
    EXPECT_EQ(stored(), imported(exported));
    EXPECT_EQ(ui::textOf(grid->lblCount), "3");
    EXPECT_EQ(table->State(), db::dsEdit);
}

TEST_F(PrgForms, PluImportOffersPartialFilesThroughAFileDialog)
{
    open("tFormsPlu");
    Owned<TFrmEcrPrgMntGrd> grid(bound(new TFrmEcrPrgMntGrd(nullptr), "tFormsPlu"));
    grid->FormActivate();
    // This callback handles the options dialog. The file dialog that follows is recorded by
    // dialogs_ instead.
    whenShown([] {
        auto *dlg = static_cast<TdlgExport *>(modal());
        EXPECT_EQ(dlg->Caption(), "Import PLU File");
        EXPECT_EQ(ui::textOf(dlg->rbOverwrite), "Overwrite existing PLU file");
        EXPECT_EQ(ui::textOf(dlg->rbAppend), "Append to existing PLU file");
        EXPECT_FALSE(dlg->rbAppendUpdate->isHidden());
        dlg->rbAppendUpdate->setChecked(true);
        dlg->cbExportChanges->click();
        // A partial file updates the PLUs it names as a whole one does.
        EXPECT_TRUE(dlg->rbAppendUpdate->isChecked());
        EXPECT_TRUE(dlg->rbAppendUpdate->isEnabled());
        dlg->btnOK->click();
    });
    grid->btnImport->click();
    ASSERT_EQ(dialogs_.calls().size(), 1u);
    EXPECT_EQ(dialogs_.calls()[0].kind, "open");
    EXPECT_EQ(dialogs_.calls()[0].text, "Select Import File");
    EXPECT_EQ(dialogs_.calls()[0].filter, "Text or CSV File|*.txt;*.csv|Text File|*.txt|CSV File|*.csv|All Files|*.*");
    // After the file dialog the program's table must be open and still hold its three rows.
    EXPECT_TRUE(table->Active());
    EXPECT_EQ(stored("tFormsPlu").size(), 3u);
}

// "Append/Update" stays offered and chosen whether the file is partial or whole.
TEST_F(PrgForms, ExportDialogPartialTickLeavesAppendUpdate)
{
    TdlgExport dlg;
    EXPECT_TRUE(dlg.rbAppendUpdate->isHidden());
    dlg.UseForImport();
    dlg.rbAppendUpdate->setChecked(true);
    // Two clicks toggle the box there and back, so both the partial and the whole setting are
    // checked.
    for (int i = 0; i < 2; ++i) {
        dlg.cbExportChanges->click();
        EXPECT_TRUE(dlg.rbAppendUpdate->isEnabled());
        EXPECT_TRUE(dlg.rbAppendUpdate->isChecked());
    }
}

TEST_F(PrgForms, GridDeleteAsksFirst)
{
    open();
    Owned<TFrmEcrPrgMntGrd> grid(bound(new TFrmEcrPrgMntGrd(nullptr)));
    grid->FormActivate();
    // Refuses the first delete, which must keep all three rows; the second one goes through and
    // the label follows.
    dialogs_.answer(plat::mrCancel);
    grid->RecordDelete();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Delete Current Record?"});
    EXPECT_EQ(stored().size(), 3u);
    grid->RecordDelete();
    EXPECT_EQ(stored().size(), 2u);
    EXPECT_EQ(ui::textOf(grid->lblCount), "2");
    // Deleting an unposted new row takes the table back to browse and leaves the stored rows
    // untouched.
    table->Insert();
    grid->RecordDelete();
    EXPECT_EQ(table->State(), db::dsBrowse);
    EXPECT_EQ(stored().size(), 2u);
}

TEST_F(PrgForms, MaintainShowsTheRegisteredGridModallyOnTheProgramsTable)
{
    tEcrPrg &prg = program();
    std::string caption;
    // -1 and the empty caption cannot match the expected values, so a callback that never ran
    // makes the test fail.
    int64_t rows = -1;
    whenShown([&] {
        // Gives null if the active modal window is not a grid form, so a wrongly registered form
        // is caught here.
        auto *grid = qobject_cast<TFrmEcrPrgMntGrd *>(modal());
        ASSERT_NE(grid, nullptr);
        caption = grid->Caption();
        rows = grid->tblToUse->RecordCount();
        grid->Close();
    });
    prg.Maintain();
    EXPECT_EQ(caption, "Test Items");
    EXPECT_EQ(rows, 3);
    // The program's table must still be usable after the grid has closed, and stand on a record.
    EXPECT_FALSE(prg.OpenPrgTable().FieldByName("Number").IsNull());
}

} // namespace
} // namespace fftest
