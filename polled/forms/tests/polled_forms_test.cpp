/*
 * Tests the poll windows by clicking their own controls over real tables in a test folder. The
 * fixture stores known polls and registers report forms that log what they are asked to show,
 * while the dialogs are recorded and answered from a queue. Tests therefore compare three things:
 * the log, the recorded dialogs, and the table rows before and after. An answer must be queued
 * before the click that needs it, since the click returns after the dialog has closed. Modal forms
 * are filled in by a zero timer that fires inside their own message loop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <unistd.h>

#include "foundation/settings.h"
#include "foundation/settings_keys.h"
#include "framework/all_polls.h"
#include "framework/ecr.h"
#include "framework/ecr_rpt.h"
#include "framework/form_registry.h"
#include "platform/core/paths.h"
#include "platform/core/waits.h"
#include "platform/db/aliases.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/db_grid.h"
#include "polled/forms/all_polls_form.h"
#include "polled/forms/consolidate_form.h"
#include "polled/forms/invt_updt_form.h"
#include "polled/poll_export.h"
#include "polled/tests/polled_fixture.h"
#include "testsupport/form_fit.h"
#include "testsupport/pump.h"
#include "testsupport/recording_rpt_form.h"

namespace polledtest {

// The multi-part financial report of another maker and one of its parts, as
// plain report classes with a detail table of their own.
class tEcrRptCrs3000Financial : public tEcrRpt {
    DECLARE_OBJ_CLASS(tEcrRptCrs3000Financial);
    const db::TableDef *GetTableDef() override
    {
        // Built on the first call and kept, because callers receive a pointer to it.
        static const db::TableDef def = [] {
            db::TableDef d;
            d.Fields.Add("Poll Id", db::ftInteger);
            d.Fields.Add("Item", db::ftInteger);
            d.Indexes.Add("", "Poll Id;Item", db::ixPrimary | db::ixUnique);
            return d;
        }();
        return &def;
    }

protected:
    tEcrRptCrs3000Financial() = default;
};

// Inherits the table definition, so both classes have detail rows of the same layout.
class tEcrRptCrs3000Memo : public tEcrRptCrs3000Financial {
    DECLARE_OBJ_CLASS(tEcrRptCrs3000Memo);

protected:
    tEcrRptCrs3000Memo() = default;
};

IMPLEMENT_OBJ_CLASS(tEcrRptCrs3000Financial, tEcrRpt)
IMPLEMENT_OBJ_CLASS(tEcrRptCrs3000Memo, tEcrRptCrs3000Financial)

namespace {

// Starts with five polls of machines 1 to 5, dated 1 to 5 March 2001. Poll i has two detail rows:
// ITEM with count i and amount 1.5 times i, and OTHER with 1 and 1. Expected sums in the tests
// come from these numbers; machines 2 to 5, for example, give 14 and 21 for ITEM.
class AllPollsWindow : public PolledTest {
protected:
    explicit AllPollsWindow(testsupport::RootFolder Folder = testsupport::RootFolder::Accented) : PolledTest(Folder)
    {
        for (const char *form : {"TQrEcrRptSam5100PLU", "TQrEcrRptSam5100Group"})
            RegisterReportForm(form, [this](tEcrRpt &) {
                // "<AllPolls poll id> rows <rows of the detail table>".
                return std::make_unique<testsupport::RecordingRptForm>(shown_, [](db::Table &table) {
                    // The id is read from the data module and not from the form, so a log entry
                    // proves which row the data module stood on when the report was shown.
                    return dmAllPolls()->tblAllPolls.FieldByName("Poll Id").AsString() + " rows " +
                           std::to_string(table.RecordCount());
                });
            });
        for (int i = 1; i <= 5; ++i) {
            Poll p;
            p.Machine = i;
            p.PollDate = plat::EncodeDate(2001, 3, i);
            p.Rows = {{1, "ITEM", double(i), i * 1.5}, {2, "OTHER", 1.0, 1.0}};
            ids_.push_back(addPoll(p));
        }
        // Both are globals that outlast a test. Without the reset, a click made in an earlier test
        // could serve as the start of a Shift range in this one.
        LastClickedPollId = 0;
        ShiftKeyDown = false;
    }

    std::unique_ptr<TfrmAllPolls> open()
    {
        auto form = std::make_unique<TfrmAllPolls>();
        form->Show();
        return form;
    }

    // Column 0 holds the Poll Id. A poll that the grid does not show gives -1, which click cannot
    // use, so tests click on listed polls only.
    int rowOf(TfrmAllPolls &form, std::int32_t pollId)
    {
        for (int row = 0; row < form.DBGrid1->model()->rowCount(); ++row)
            if (form.DBGrid1->model()->index(row, 0).data().toString().toInt() == pollId)
                return row;
        return -1;
    }

    // Clicks the poll's row as a user would. Shift is sent as real key events around the click,
    // because the window notes the held key in its own key handlers; the modifier on the mouse
    // event alone would not set ShiftKeyDown.
    void click(TfrmAllPolls &form, std::int32_t pollId, bool shift = false)
    {
        ui::DBGrid *grid = form.DBGrid1;
        if (shift)
            QTest::keyPress(grid, Qt::Key_Shift, Qt::ShiftModifier);
        const QRect rect = grid->visualRect(grid->model()->index(rowOf(form, pollId), 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier,
                          rect.center());
        // Released again, so that the next plain click is not taken as the end of a range.
        if (shift)
            QTest::keyRelease(grid, Qt::Key_Shift, Qt::NoModifier);
    }

    std::int32_t dmPollId() { return dmAllPolls()->tblAllPolls.FieldByName("Poll Id").AsInteger(); }

    // In order of creation: ids_[0] is the poll of machine 1 and ids_.back() that of machine 5,
    // the newest.
    std::vector<std::int32_t> ids_;
    testsupport::RptFormLog shown_;
};

TEST_F(AllPollsWindow, AMissingPollIndexIsCreatedAndTheWindowOpensEmpty)
{
    // The data module is let go first, so that it does not hold the table while the file is
    // deleted.
    FreeAllPolls();
    db::Table all;
    all.SetDatabaseName(db::kDataAlias);
    all.SetTableName("AllPolls");
    all.DeleteTable();
    auto form = open();
    EXPECT_EQ(form->Caption(), "All Polls");
    // Opening the window is what brings the table back; the test itself creates nothing.
    EXPECT_TRUE(all.Exists());
    EXPECT_EQ(form->DBGrid1->model()->rowCount(), 0);
    EXPECT_TRUE(form->cbxZeroSkip->isChecked());
    EXPECT_EQ(form->DBGrid1->Columns()[0].FieldName, "Poll Id");
    EXPECT_EQ(form->DBGrid1->Columns()[0].Width, 53);
}

// Column titles such as "Z Counter", buttons and check boxes show whole, and
// so do the cells of the polls of the widest dates: a poll date and time and
// a register date and time of two-digit month, day and hour, in the morning
// ("AM" is the wider in most fonts) and in the afternoon.
TEST_F(AllPollsWindow, ShowsItsTextsWhole)
{
    // On a twelve-hour clock these show as 12 AM, 10 AM and 10 PM, so each hour takes two digits.
    for (const int hour : {0, 10, 22}) {
        Poll widest;
        widest.PollDate = plat::EncodeDate(2026, 12, 28) + plat::EncodeTime(hour, 58, 58, 0);
        widest.EcrDate = widest.PollDate;
        addPoll(widest);
    }
    auto form = open();
    form->show();
    EXPECT_EQ(testsupport::FormFitFaults(*form), std::vector<std::string>{});
}

TEST_F(AllPollsWindow, OpensOnTheNewestPollAndFollowsTheRowTheUserSees)
{
    auto form = open();
    EXPECT_EQ(dmPollId(), ids_.back());
    // Keys move the data module's table too, so Preview shows the highlighted poll.
    QTest::keyClick(form->DBGrid1, Qt::Key_Up);
    // Two rows up from ids_[4], where the window opened, is ids_[2].
    QTest::keyClick(form->DBGrid1, Qt::Key_Up);
    EXPECT_EQ(dmPollId(), ids_[2]);
    form->BtnPreview->click();
    EXPECT_EQ(shown_.calls, std::vector<std::string>{"preview " + std::to_string(ids_[2]) + " rows 2"});
    // Print with nothing selected prints nothing.
    form->btnPrint->click();
    // Still the one call from the preview: moving to a row makes it current but does not select it
    // for printing.
    EXPECT_EQ(shown_.calls.size(), 1u);
}

TEST_F(AllPollsWindow, ShiftClickSelectsTheSameRangeBothWays)
{
    auto form = open();
    click(*form, ids_[1]);
    click(*form, ids_[3], true);
    EXPECT_EQ(form->SelectedPollIds(), (std::vector<std::int32_t>{ids_[1], ids_[2], ids_[3]}));
    // The end of the range becomes the new starting point, so a further Shift click would count
    // from ids_[3] and not from ids_[1].
    EXPECT_EQ(LastClickedPollId, ids_[3]);
    click(*form, ids_[3]);   // a plain click after the range selects its row alone
    EXPECT_EQ(form->SelectedPollIds(), std::vector<std::int32_t>{ids_[3]});
    // This time the range runs upwards, from ids_[3] to ids_[1]. The ids still come out in the
    // grid's order, so the expected list is the same.
    click(*form, ids_[1], true);
    EXPECT_EQ(form->SelectedPollIds(), (std::vector<std::int32_t>{ids_[1], ids_[2], ids_[3]}));

    form->btnPrint->click();
    // Three selected rows give three prints, in the grid's order and not in the order of the
    // clicks.
    ASSERT_EQ(shown_.calls.size(), 3u);
    EXPECT_EQ(shown_.calls[0], "print " + std::to_string(ids_[1]) + " rows 2");
    EXPECT_EQ(shown_.calls[2], "print " + std::to_string(ids_[3]) + " rows 2");
}

TEST_F(AllPollsWindow, AFailedPrintNamesThePollAndPrintingGoesOn)
{
    auto form = open();
    click(*form, ids_[0]);
    click(*form, ids_[1], true);
    // Makes the recording forms fail with the text that the messages below end in.
    shown_.fail = true;
    form->btnPrint->click();
    const std::vector<std::string> messages = dialogs_.messages();
    // Two messages for two polls: the second was still tried after the first had failed.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Poll " + std::to_string(ids_[0]) + " (PLU) could not be printed: printer on fire");
    EXPECT_EQ(messages[1], "Poll " + std::to_string(ids_[1]) + " (PLU) could not be printed: printer on fire");
}

TEST_F(AllPollsWindow, TitlesSortByTheirIndexAndPollIdOrMachineIdByPollId)
{
    auto form = open();
    form->DBGrid1TitleClick(form->DBGrid1->ColumnOf("Report Name"));
    EXPECT_EQ(dmAllPolls()->tblAllPolls.IndexName(), "Report Name");
    // The window's table and the data module's must change order together, so both are checked.
    EXPECT_EQ(form->tblLocalAllPolls.IndexName(), "Report Name");
    form->DBGrid1TitleClick(form->DBGrid1->ColumnOf("Machine Id"));
    // The empty name is the primary index, which orders by Poll Id; a click on Machine Id leads to
    // it as well.
    EXPECT_EQ(dmAllPolls()->tblAllPolls.IndexName(), "");
    form->DBGrid1TitleClick(form->DBGrid1->ColumnOf("Poll Date"));
    EXPECT_EQ(form->tblLocalAllPolls.IndexName(), "Poll Date");
    form->DBGrid1TitleClick(form->DBGrid1->ColumnOf("Z Counter"));
    // A click on Z Counter leaves the order alone, so Poll Date from the click before is still in
    // force.
    EXPECT_EQ(form->tblLocalAllPolls.IndexName(), "Poll Date");
}

TEST_F(AllPollsWindow, TheCrs3000SettingHidesPartRowsByClassNameAsData)
{
    Poll part;
    part.EcrRptClass = "tEcrRptCrs3000Memo";
    part.EcrClass = "tEcrCrs3000";
    part.ReportName = "Memo";
    addPoll(part);
    Poll sales = part;
    // The test file defines no class of this name. The row is hidden for its report name, which
    // shows that the filter works on the stored text.
    sales.EcrRptClass = "tEcrRptCrs3000Other";
    sales.ReportName = "Sales";
    addPoll(sales);
    Poll labor = part;
    labor.EcrRptClass = "TECRRPTCRS3000SALESLABOR";
    labor.ReportName = "Labor";
    addPoll(labor);
    // The five polls of the fixture and the three added here.
    EXPECT_EQ(open()->DBGrid1->model()->rowCount(), 8);
    OpenSettings("Reporting")->Write(SettingKeys::ReportingCrs3000Fncl, true);
    // Memo and Sales are gone, Labor stays: 8 less 2 is 6. The window is opened anew so that it
    // picks up the changed setting.
    EXPECT_EQ(open()->DBGrid1->model()->rowCount(), 6);
}

// The rows shown with the setting on, from rows as any writer may leave them:
// a class or report name null or empty is not a part's; the parts' names are
// found anywhere in the class in any case; the report name "Sales" only as
// written. The consolidation's temporary rows stay hidden.
TEST_F(AllPollsWindow, TheCrs3000SettingShowsExactlyTheRowsThatAreNoParts)
{
    // Stands for a field stored as null, in contrast to "", which is stored as an empty text.
    const std::optional<std::string> none;
    const struct {
        std::optional<std::string> cls, name;
        // The value -1 marks a temporary consolidation row; the last case uses it to check that
        // such a row stays hidden.
        int misc3;
        // Whether the row is expected while the setting is on. With it off, all rows but the
        // temporary one are expected.
        bool shown;
    } cases[] = {
        {"tEcrRptSam5100PLU", "PLU", 0, true},
        {none, "PLU", 0, true},
        {"tEcrRptSam5100PLU", none, 0, true},
        {none, none, 0, true},
        {"", "", 0, true},
        {"", "Sales", 0, false},
        {none, "Sales", 0, false},
        {"tEcrRptCrs3000Other", "SALES", 0, true},
        {"tEcrRptCrs3000Other", "Sales ", 0, true},
        {"tEcrRptCrs3000Other", "Sales", 0, false},
        {"TECRRPTCRS3000MEMO", "Memo", 0, false},
        {"tecrrptcrs3000receipts", none, 0, false},
        {"xTeCrRpTcRs3000RcPtSx", "Receipts", 0, false},
        {"tEcrRptCrs3000SYSBAL", "", 0, false},
        {"My_tEcrRptCrs3000tblsrvc", "Table Service", 0, false},
        {"tEcrRptCrs3000M\xE9mo", "Memo", 0, true},
        {"tEcrRptCrs3000Financial", "Financial", 0, true},
        {"TECRRPTCRS3000SALESLABOR", "Labor", 0, true},
        {none, none, -1, false},
    };
    // Both lists begin with the fixture's polls, which are no parts and must appear either way.
    std::vector<std::int32_t> shown = ids_, all = ids_;
    for (const auto &c : cases) {
        // Inserted by SQL because the cases need control over null and empty fields. No Poll Id is
        // given; the table assigns it.
        db::Query insert;
        insert.SetDatabaseName(db::kDataAlias);
        insert.SetSQL("insert into \"AllPolls.DB\" (\"EcrRptClass\", \"Report Name\", \"Misc Info 3\") values (?, ?, ?)");
        insert.Params(0).SetValue(c.cls ? db::Value(*c.cls) : db::Value());
        insert.Params(1).SetValue(c.name ? db::Value(*c.name) : db::Value());
        insert.Params(2).SetAsInteger(c.misc3);
        insert.ExecSQL();
        db::Query last;
        last.SetDatabaseName(db::kDataAlias);
        // The row just inserted has the highest id, so this reads back the id it was given.
        last.SetSQL("select max(\"Poll Id\") from \"AllPolls.DB\"");
        last.Open();
        const std::int32_t id = last.Fields(0).AsInteger();
        if (c.misc3 != -1)
            all.push_back(id);
        if (c.shown)
            shown.push_back(id);
    }
    const auto pollIds = [](TfrmAllPolls &form) {
        std::vector<std::int32_t> ids;
        for (int row = 0; row < form.DBGrid1->model()->rowCount(); ++row)
            ids.push_back(form.DBGrid1->model()->index(row, 0).data().toString().toInt());
        return ids;
    };
    // Setting off: part rows are listed, the temporary row is not. The comparison also covers the
    // order, since the window opens sorted by Poll Id.
    EXPECT_EQ(pollIds(*open()), all);
    OpenSettings("Reporting")->Write(SettingKeys::ReportingCrs3000Fncl, true);
    auto form = open();
    EXPECT_EQ(pollIds(*form), shown);
    // Every sort shows the same rows.
    for (const char *title : {"Report Name", "Poll Date", "Ecr Date", "Poll Id"}) {
        form->DBGrid1TitleClick(form->DBGrid1->ColumnOf(title));
        std::vector<std::int32_t> sorted = pollIds(*form);
        // Each title puts the rows in another order, so the ids are sorted before the comparison.
        // The expected list is ascending already, as ids were assigned in rising order.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, shown) << title;
    }
}

TEST_F(AllPollsWindow, DeletingRemovesExactlyThePollsAndTheirDetailRows)
{
    auto form = open();
    // Taken before any deletion, so the rows that survive can be compared with their original
    // text.
    const std::vector<std::string> details = detailRows("tEcrRptSam5100PLU");
    click(*form, ids_[2]);
    dialogs_.answer(plat::mrOk);
    form->DBNavigator->BtnClick(ui::nbDelete);
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Confirm Delete"});
    EXPECT_EQ(allPollsRows().size(), 4u);
    // Five polls with two detail rows each make ten; one poll less leaves eight.
    EXPECT_EQ(detailRows("tEcrRptSam5100PLU").size(), 8u);
    for (const std::string &row : detailRows("tEcrRptSam5100PLU"))
        EXPECT_NE(row.substr(0, row.find('|')), std::to_string(ids_[2]));

    click(*form, ids_[0]);
    click(*form, ids_[1], true);
    dialogs_.answer(plat::mrOk);
    form->DBNavigator->BtnClick(ui::nbDelete);
    // Three of the five polls are now deleted, one alone and two as a range.
    EXPECT_EQ(allPollsRows().size(), 2u);
    std::vector<std::string> left;
    // The bar after the id matters: without it, id 4 would also match the rows of poll 40.
    for (const std::string &row : details)
        if (row.rfind(std::to_string(ids_[3]) + "|", 0) == 0 || row.rfind(std::to_string(ids_[4]) + "|", 0) == 0)
            left.push_back(row);
    EXPECT_EQ(detailRows("tEcrRptSam5100PLU"), left);
    EXPECT_EQ(form->DBGrid1->model()->rowCount(), 2);

    // Cancel keeps everything.
    click(*form, ids_[3]);
    // The answer is Cancel, so the count below has to stay at two.
    dialogs_.answer(plat::mrCancel);
    form->DBNavigator->BtnClick(ui::nbDelete);
    EXPECT_EQ(allPollsRows().size(), 2u);
}

TEST_F(AllPollsWindow, APartReportCannotBeDeletedAloneEvenFirstInTheSelection)
{
    // A static, so that the classes are registered once in the process even if the test is
    // repeated.
    static const bool registered = [] {
        RegisterRptClass(tEcrRptCrs3000Financial::ClassRef());
        RegisterRptClass(tEcrRptCrs3000Memo::ClassRef());
        return true;
    }();
    (void)registered;
    Poll fin;
    fin.EcrRptClass = "tEcrRptCrs3000Financial";
    fin.ReportName = "Financial";
    fin.MachineId = "CRS";
    fin.Rows = {{1}};
    const std::int32_t financial = addPoll(fin);
    Poll part = fin;
    part.EcrRptClass = "tEcrRptCrs3000Memo";
    part.ReportName = "Memo";
    const std::int32_t memo = addPoll(part);
    addPoll(part);   // a second memo part
    Poll other;
    other.MachineId = "OTHER";
    addPoll(other);   // another machine's poll among the parts
    addPoll(part);
    Poll plu;
    plu.MachineId = "CRS";
    addPoll(plu);     // a poll of the machine that is no part ends the parts
    addPoll(part);
    auto form = open();
    // The range runs upwards from the memo over the financial report to ids_.back(). Although the
    // financial report is selected too, the part in the selection makes the window refuse the
    // whole deletion.
    click(*form, memo);
    click(*form, ids_.back(), true);
    form->DBNavigator->BtnClick(ui::nbDelete);
    // The refusal is the only message; no confirmation was asked for first.
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages()[0].substr(0, 40), "You can not delete the individual parts ");
    // Five polls from the fixture and seven added here, none of them deleted.
    EXPECT_EQ(allPollsRows().size(), 12u);

    // The financial report takes its parts with it, not the next rows of another machine.
    dialogs_.clear();
    click(*form, financial);
    dialogs_.answer(plat::mrOk);
    form->DBNavigator->BtnClick(ui::nbDelete);
    // Four rows go: the financial report, the two memos after it and the memo behind the other
    // machine's poll. That poll stays, and so do the PLU poll of the same machine and the memo
    // after it, since the PLU poll ends the run of parts. 12 less 4 is 8.
    EXPECT_EQ(allPollsRows().size(), 8u);
}

TEST_F(AllPollsWindow, APollWhoseDetailTableCannotBeOpenedKeepsEveryRow)
{
    auto form = open();
    const std::vector<std::string> polls = allPollsRows();
    const std::vector<std::string> details = detailRows("tEcrRptSam5100PLU");
    const std::string file = plat::hostPath(db::GetAliasPath(db::kDataAlias) + "\\tEcrRptSam5100PLU.DB");
    // The table file is moved aside and a folder takes its name. The name is then still taken, but
    // nothing there can be opened as a table.
    ASSERT_EQ(std::rename(file.c_str(), (file + ".aside").c_str()), 0);
    ASSERT_TRUE(plat::ForceHostDirectories(file));
    click(*form, ids_[1]);
    dialogs_.answer(plat::mrOk);
    form->DBNavigator->BtnClick(ui::nbDelete);
    EXPECT_EQ(dialogs_.messages(), (std::vector<std::string>{"Confirm Delete", "Error. Table could not be opened."}));
    // The poll's own row is kept as well, so no detail rows are left without their poll.
    EXPECT_EQ(allPollsRows(), polls);
    // The folder has to go before the file can take its name back; the details can then be read
    // and compared.
    ASSERT_EQ(::rmdir(file.c_str()), 0);
    ASSERT_EQ(std::rename((file + ".aside").c_str(), file.c_str()), 0);
    EXPECT_EQ(detailRows("tEcrRptSam5100PLU"), details);
}

class AllPollsWindowOnRoots : public ::testing::WithParamInterface<testsupport::RootFolder>, public AllPollsWindow {
protected:
    // Hands the folder under test to the fixture, which sets up the same five polls beneath it.
    AllPollsWindowOnRoots() : AllPollsWindow(GetParam()) {}
};

// Runs the tests once for each root folder, with the folder's name in the test's name.
INSTANTIATE_TEST_SUITE_P(RootFolders, AllPollsWindowOnRoots, ::testing::ValuesIn(testsupport::kRootFolders),
                         [](const auto &info) { return testsupport::RootFolderName(info.param); });

// The message names the file where it lies, in the user's own letters.
TEST_P(AllPollsWindowOnRoots, ExportAsksForItsFileEveryTime)
{
    // With this format the export writes plain comma-separated lines, and a name given without an
    // extension gets .txt.
    OpenSettings("ExportFormat")->Write(SettingKeys::ExportFormat, 0);
    auto form = open();
    form->btnExport->click();   // cancelled: nothing at all
    ASSERT_EQ(dialogs_.calls().size(), 1u);
    EXPECT_EQ(dialogs_.calls()[0].kind, "save");
    EXPECT_TRUE(dialogs_.messages().empty());

    // No file is preset: the next export asks again.
    dialogs_.answerFile("C:\\Exports\\mine");
    form->btnExport->click();
    // Three calls so far: the cancelled save dialog, the second save dialog and the message about
    // the exported data.
    EXPECT_EQ(dialogs_.calls().size(), 3u);
    EXPECT_EQ(dialogs_.shownMessages(),
              std::vector<QString>{"Data exported to " + QString::fromStdString(root_.host("Exports/mine.txt"))});
    // Nothing is selected, so the current poll is exported: ids_[4], whose ITEM row has count 5
    // and amount 7.5.
    EXPECT_EQ(fileText("C:\\Exports\\mine.txt"),
              std::to_string(ids_[4]) + ",1,ITEM,5,7.5\r\n" + std::to_string(ids_[4]) + ",2,OTHER,1,1\r\n");

    // The file dialog answers a host path, under a folder of any letters.
    dialogs_.clear();
    dialogs_.answerFile(plat::FilePath::Host(root_.host("Exports/chosen")));
    form->btnExport->click();
    EXPECT_EQ(dialogs_.shownMessages(),
              std::vector<QString>{"Data exported to " + QString::fromStdString(root_.host("Exports/chosen.txt"))});
    EXPECT_EQ(fileText("C:\\Exports\\chosen.txt"),
              std::to_string(ids_[4]) + ",1,ITEM,5,7.5\r\n" + std::to_string(ids_[4]) + ",2,OTHER,1,1\r\n");
}

// --- consolidation -----------------------------------------------------------

class ConsolidationWindow : public AllPollsWindow {
protected:
    // Fills the ranges dialog once it shows: March 2001, stores 1-4, machines 1-9.
    void answerRanges(bool exportIt, const std::string &firstMachine = "1")
    {
        // Queued before the button is clicked, and run by the dialog's own message loop. The
        // values are captured by copy, because answerRanges has returned by then.
        QTimer::singleShot(0, [=] {
            auto *dialog = qobject_cast<TfrmConsolidate *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->BeginDate->setDate(QDate(2001, 3, 1));
            dialog->StopDate->setDate(QDate(2001, 3, 31));
            ui::setTextOf(dialog->edtFirstStore, "1");
            ui::setTextOf(dialog->edtLastStore, "4");
            ui::setTextOf(dialog->edtFirstMachine, firstMachine);
            ui::setTextOf(dialog->edtLastMachine, "9");
            dialog->cbxExport->setChecked(exportIt);
            dialog->btnOK->click();
        });
    }
};

TEST_F(ConsolidationWindow, OptionsNotOK)
{
    const struct {
        const char *first, *last, *firstMachine, *lastMachine;
        // The last day in March 2001; the first day is the 2nd in each case.
        int stopDay;
        bool ok;
    } cases[] = {
        {"1", "4", "1", "9", 31, true}, {"", "4", "1", "9", 31, false},  {"1", "x", "1", "9", 31, false},
        {"4", "1", "1", "9", 31, false}, {"1", "4", "9", "1", 31, false}, {"1", "4", "1", "9", 1, true},
    };
    for (const auto &c : cases) {
        TfrmConsolidate dialog;
        dialog.BeginDate->setDate(QDate(2001, 3, 2));
        dialog.StopDate->setDate(QDate(2001, 3, c.stopDay));
        ui::setTextOf(dialog.edtFirstStore, c.first);
        ui::setTextOf(dialog.edtLastStore, c.last);
        ui::setTextOf(dialog.edtFirstMachine, c.firstMachine);
        ui::setTextOf(dialog.edtLastMachine, c.lastMachine);
        dialogs_.clear();
        dialog.btnOKClick();
        // The date check is worked out here and not in the table: the last case has good numbers,
        // but its range ends on the 1st, before it begins.
        const bool ok = c.ok && c.stopDay >= 2;
        // No modal result means that the dialog stays open after the message.
        EXPECT_EQ(dialog.ModalResult(), ok ? plat::mrOk : plat::mrNone) << c.first << c.last << c.stopDay;
        EXPECT_EQ(dialogs_.messages().empty(), ok);
    }
    TfrmConsolidate fresh;
    EXPECT_EQ(ui::textOf(fresh.cbxType), "ALL");
    EXPECT_EQ(ui::textOf(fresh.cbxArea), "ALL");
    EXPECT_TRUE(ui::textOf(fresh.edtFirstStore).empty());
}

TEST_F(ConsolidationWindow, PreviewsTheSumExportsItAndLeavesNothingBehind)
{
    // This format puts the sum between a header line with the ranges and an end line.
    OpenSettings("ExportFormat")->Write(SettingKeys::ExportFormat, 3);
    auto form = open();
    const std::vector<std::string> polls = allPollsRows();
    const std::vector<std::string> details = detailRows("tEcrRptSam5100PLU");
    click(*form, ids_[0]);
    // The range starts at machine 2 and so leaves out the clicked poll, which is of machine 1. The
    // click settles which report class is summed, not which polls take part.
    answerRanges(true, "2");
    dialogs_.answerFile("C:\\Exports\\cons.txt");
    form->btnCons->click();
    ASSERT_EQ(shown_.calls.size(), 1u);
    EXPECT_EQ(shown_.calls[0].substr(shown_.calls[0].find(" rows")), " rows 2");
    const std::string text = fileText("C:\\Exports\\cons.txt");
    // Searching backwards from position 0 can match at the very start only, so this checks that
    // the file begins with the header.
    EXPECT_EQ(text.rfind("!CONSOLIDATED,PLU,3/1/2001,3/31/2001,1,4,2,9\r\n", 0), 0u) << text;
    // Machines 2 to 5: the counts 2, 3, 4 and 5 add up to 14, and the amounts 3, 4.5, 6 and 7.5 to
    // 21.
    EXPECT_NE(text.find(",1,ITEM,14,21\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find(",2,OTHER,4,4\r\n!ENDCONSOLIDATED\r\n"), std::string::npos) << text;
    // Both tables are as before, so the temporary poll and its detail rows are gone.
    EXPECT_EQ(allPollsRows(), polls);
    EXPECT_EQ(detailRows("tEcrRptSam5100PLU"), details);
}

TEST_F(ConsolidationWindow, PreviewsInEverySortOrderAndKeepsTheOrder)
{
    auto form = open();
    for (const char *title : {"Report Name", "Poll Date", "Z Counter"}) {
        SCOPED_TRACE(title);
        form->DBGrid1TitleClick(form->DBGrid1->ColumnOf(title));
        // Z Counter does not change the order, so its turn runs with Poll Date from the turn
        // before; the name is not empty in any of the three.
        const std::string order = dmAllPolls()->tblAllPolls.IndexName();
        ASSERT_FALSE(order.empty());
        shown_.calls.clear();
        click(*form, ids_[2]);
        answerRanges(false);
        form->btnCons->click();
        ASSERT_EQ(shown_.calls.size(), 1u);
        EXPECT_EQ(shown_.calls[0].substr(shown_.calls[0].find(" rows")), " rows 2");
        // The run has to find its temporary poll whatever the order, and must give the table back
        // in the order the user chose.
        EXPECT_EQ(dmAllPolls()->tblAllPolls.IndexName(), order);
    }
}

TEST_F(ConsolidationWindow, AFailedExportOrPreviewStillRemovesTheTemporaryPoll)
{
    auto form = open();
    const std::vector<std::string> polls = allPollsRows();
    const std::vector<std::string> details = detailRows("tEcrRptSam5100PLU");
    plat::ForceDirectories("C:\\Exports");
    TTableBackup::AppendToFile("C:\\Exports\\afile", "x");   // a file where a folder should be
    click(*form, ids_[0]);
    answerRanges(true);
    // The path runs through a plain file, so no folder can be made there and the export fails
    // after the preview has succeeded.
    dialogs_.answerFile("C:\\Exports\\afile\\cons.txt");
    form->btnCons->click();
    EXPECT_FALSE(dialogs_.messages().empty());   // the error went to the handler
    EXPECT_EQ(allPollsRows(), polls);
    EXPECT_EQ(detailRows("tEcrRptSam5100PLU"), details);

    // Now the preview itself fails, one stage earlier, with no export asked for. The poll clicked
    // above still counts, so no new click is needed.
    shown_.fail = true;
    dialogs_.clear();
    answerRanges(false);
    form->btnCons->click();
    EXPECT_FALSE(dialogs_.messages().empty());
    EXPECT_EQ(allPollsRows(), polls);
    EXPECT_EQ(detailRows("tEcrRptSam5100PLU"), details);
}

TEST_F(ConsolidationWindow, RefusalsAndEmptyRanges)
{
    auto form = open();
    // The fixture set LastClickedPollId to 0. The window has a current row, but that does not
    // count as a click.
    form->btnCons->click();   // nothing clicked yet
    EXPECT_EQ(dialogs_.messages(),
              std::vector<std::string>{"No Reports selected.\r\rYou must click on a report\rbefore consolidating."});
    dialogs_.clear();
    click(*form, ids_[0]);
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<TfrmConsolidate *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The dates are left on today, while the fixture's polls are of March 2001, so no poll can
        // qualify.
        ui::setTextOf(dialog->edtFirstStore, "7");
        ui::setTextOf(dialog->edtLastStore, "8");
        ui::setTextOf(dialog->edtFirstMachine, "1");
        ui::setTextOf(dialog->edtLastMachine, "1");
        dialog->btnOK->click();
    });
    form->btnCons->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"No reports of selected type in these ranges."});
    EXPECT_TRUE(shown_.calls.empty());
}

// Each step of the consolidation is shown in "Consolidation Status" while
// messages are processed. Its window's close, or the program's, arriving in
// the first step ends the consolidation there: nothing is previewed,
// exported or asked, the temporary poll is gone, and the window, freed in
// the next pause, is not touched again.
TEST_F(ConsolidationWindow, ACloseInAStepEndsTheConsolidation)
{
    // Runs Act, queued, once the status window shows: it is delivered in the
    // pause of the first step.
    class OnStatusShown : public QObject {
    public:
        // Watches the events of the whole application, because the status window is created inside
        // the run and the test cannot reach it beforehand. Qt drops the filter when this object is
        // destroyed at the end of each case.
        explicit OnStatusShown(std::function<void(QWidget &)> Act) : FAct(std::move(Act)) { qApp->installEventFilter(this); }
        bool eventFilter(QObject *Watched, QEvent *Event) override
        {
            if (Event->type() == QEvent::Show && Watched->objectName() == "frmStatus" && FAct) {
                auto *status = static_cast<QWidget *>(Watched);
                // The exchange empties FAct, so the action is queued once even if the window is
                // shown again.
                QMetaObject::invokeMethod(status, [status, act = std::exchange(FAct, nullptr)] { act(*status); },
                                          Qt::QueuedConnection);
            }
            // The event is only observed; it still reaches the window.
            return false;
        }

    private:
        std::function<void(QWidget &)> FAct;
    };
    const struct {
        const char *Name;
        std::function<void(QWidget &)> Arrives;
    } cases[] = {
        {"the status window closed", [](QWidget &Status) { Status.close(); }},
        {"the program closing", [](QWidget &) { plat::Application::Terminate(); }},
    };
    auto form = open();
    const std::vector<std::string> polls = allPollsRows();
    const std::vector<std::string> details = detailRows("tEcrRptSam5100PLU");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        click(*form, ids_[0]);
        const OnStatusShown arrives(c.Arrives);
        // Started from a timer so that the run takes place inside the application's loop, where
        // closing the program has its real effect. The exit afterwards ends that loop if it is
        // still running.
        QTimer::singleShot(0, form.get(), [&] {
            // An export is requested on purpose: if the run went on after the close, a save dialog
            // would show up among the calls.
            answerRanges(true);
            form->btnCons->click();
            QCoreApplication::exit(0);
        });
        EXPECT_EQ(plat::Application::Run(), 0);
        // Carries out deletions still pending, so that the search below finds a status window only
        // if it was really left behind.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_NE(w->objectName(), "frmStatus") << "closed and freed";
        EXPECT_TRUE(shown_.calls.empty()) << "nothing previewed";
        EXPECT_TRUE(dialogs_.calls().empty()) << "nothing asked: " << (dialogs_.calls().empty() ? "" : dialogs_.calls()[0].kind + " " + dialogs_.calls()[0].text);
        EXPECT_EQ(allPollsRows(), polls);
        EXPECT_EQ(detailRows("tEcrRptSam5100PLU"), details);
        // Shows the window again so that the next case can click in its grid.
        form->Show();
    }
}

// --- inventory -----------------------------------------------------------------

TEST_F(PolledTest, TheInventoryWindowClosesWithoutAFileOnRecord)
{
    // The prompt opens inside the window's constructor, so its answer has to be queued before the
    // window is created.
    QTimer::singleShot(0, [] {
        QWidget *prompt = QApplication::activeModalWidget();
        ASSERT_NE(prompt, nullptr);
        prompt->findChild<QPushButton *>("btnCancel")->click();
    });
    TfrmInvtUpdt window;
    EXPECT_FALSE(window.HasFile());
    OpenSettings("KorvelInvtUpdate")->Write(SettingKeys::InventoryFileName, "C:\\Brisco\\STORE.DTA");
    // A name is now stored, so no prompt opens and none has to be answered.
    TfrmInvtUpdt named;
    EXPECT_TRUE(named.HasFile());
    EXPECT_EQ(ui::textOf(named.edtOutFile), "C:\\Brisco\\STORE.DTA");
    EXPECT_EQ(named.Caption(), "Korvel Interface To Brisco Inventory");
}

TEST_F(PolledTest, TheInventoryWindowTakesInputOverTheModalMenuAndOutlivesIt)
{
    OpenSettings("KorvelInvtUpdate")->Write(SettingKeys::InventoryFileName, "C:\\Brisco\\STORE.DTA");
    QWidget mainWindow;
    ui::Form setupMenu(&mainWindow, "TfmSetup", "Setup Menu", 300, 200);
    // Setup's Exports opens the window, owned by the main window.
    QPushButton *exports = ui::newButton(&setupMenu, "btnExports", "&Exports");
    ui::onClick(exports, [&] { ShowInventoryUpdate(&mainWindow); });
    // Turns null when the window is destroyed, so the check after the menu has closed can tell
    // whether it survived.
    QPointer<TfrmInvtUpdt> window;
    std::string prompted;
    // Runs within the menu's modal loop, which starts at ShowModal below.
    QTimer::singleShot(0, [&] {
        exports->click();
        window = mainWindow.findChild<TfrmInvtUpdt *>();
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_TRUE(testsupport::PumpUntil([&] { return window->isActiveWindow(); }, 30000))
            << "opened by the user over the menu, it takes the keyboard";
        // A click as the window system delivers it: a window under a modal one would drop it.
        QTimer::singleShot(0, [&] {
            // If the click was dropped, the menu is still the active modal window. It is left
            // alone then, and prompted stays empty for the check at the end.
            if (QWidget *prompt = QApplication::activeModalWidget(); prompt && prompt != &setupMenu) {
                prompted = prompt->objectName().toStdString();
                prompt->findChild<QPushButton *>("btnCancel")->click();
            }
        });
        QPushButton *changeFile = window->Button1;
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          changeFile->mapTo(window, changeFile->rect().center()));
        // Ends the menu's modal loop, so that ShowModal returns and the last checks can run.
        setupMenu.Close();
    });
    setupMenu.ShowModal();
    EXPECT_FALSE(prompted.empty()) << "Change File answered over the modal menu";
    ASSERT_TRUE(window) << "the window stays open when the menu closes";
    EXPECT_TRUE(window->isVisible());
    // Deleted while its owner still exists, which takes it out of the owner's children.
    delete window;
}

TEST_F(PolledTest, SelectPollPostsTheCurrentPollAndUpdateAllTriesEachOnce)
{
    db::Table detail;
    detail.SetDatabaseName(db::kDataAlias);
    detail.SetTableName("tEcrRptSamPLU");
    detail.FieldDefs().Add("Poll Id", db::ftInteger);
    detail.FieldDefs().Add("Number", db::ftInteger);
    detail.FieldDefs().Add("Count", db::ftFloat);
    detail.FieldDefs().Add("Amount", db::ftCurrency);
    detail.IndexDefs().Add("", "Poll Id;Number", db::ixPrimary | db::ixUnique);
    detail.CreateTable();
    std::vector<std::int32_t> ids;
    // Store 40000 lies above 32767, so the second poll is refused while the other three can be
    // posted.
    for (int store : {1, 40000, 2, 3}) {
        Poll p;
        p.EcrRptClass = "tEcrRptSamPLU";
        p.EcrClass = "tEcrSam6500";
        p.Store = store;
        p.Rows = {{1, 2.0, 3.0}};
        ids.push_back(addPoll(p));
    }
    plat::ForceDirectories("C:\\Brisco");
    TfrmSelectPoll dialog("C:\\Brisco\\STORE.DTA");
    EXPECT_EQ(ui::textOf(dialog.lblFile), "C:\\Brisco\\STORE.DTA");
    EXPECT_EQ(dialog.grdPolls->model()->rowCount(), 4);
    // Posts the first poll, of store 1; the refresh then takes it off the list, and 4 rows become
    // 3.
    dialog.btnOk->click();
    EXPECT_TRUE(dialogs_.messages().empty());
    EXPECT_EQ(dialog.grdPolls->model()->rowCount(), 3);
    EXPECT_EQ(fileText("C:\\Brisco\\STORE.DTA").size(), 3u * 60);

    dialog.Button1->click();
    // Only the poll of store 40000 is named; those of stores 2 and 3 come after it and were still
    // posted.
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"These polls were not posted:\r\nPoll " +
                                                            std::to_string(ids[1]) +
                                                            ": Store, machine and Z counter must lie in 0 to 32767."});
    // The refused poll stays on the list, where it can be tried again.
    EXPECT_EQ(dialog.grdPolls->model()->rowCount(), 1);
    // The first poll added three times 60 bytes to the file and the two later ones twice 60 each:
    // 3 and 4 make 7.
    EXPECT_EQ(fileText("C:\\Brisco\\STORE.DTA").size(), 7u * 60);
}

} // namespace
} // namespace polledtest
