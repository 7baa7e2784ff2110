/*
 * Exercises the windows and dialogs of the communications history against stored machines, events
 * and files, inside one Qt process. The fixtures store machines and events first, the tests then
 * open a window through the history manager, find it again through its port record and click its
 * real buttons, and the outcome is read back from the grid, the stored ids and the recorders
 * inherited from the queue fixture. Opening a window blocks while it fills and processes messages
 * meanwhile, and a modal dialog blocks until it closes. Whatever has to happen during either is
 * therefore posted as a zero-delay timer before the blocking call. A second fixture adds machines
 * of six register families and then damages two of them, to compare rows read with and without
 * their machine.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <set>
#include <sqlite3.h>

#include "comms/actions.h"
#include "comms/forms/actn_select.h"
#include "comms/forms/history_event_maint.h"
#include "comms/forms/history_maint.h"
#include "comms/forms/history_rows.h"
#include "comms/forms/registration.h"
#include "comms/history.h"
#include "comms/history_files.h"
#include "comms/history_row.h"
#include "foundation/memory_stream.h"
#include "foundation/obj_array.h"
#include "foundation/object_stream.h"
#include "foundation/global_values.h"
#include "foundation/object_database.h"
#include "platform/db/write_fault.h"
#include "comms/tests/queue_fixture.h"
#include "framework/ecr.h"
#include "foundation/obj_registry.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "framework/machine.h"
#include "framework/windows.h"
#include "platform/core/paths.h"
#include "platform/db/aliases.h"
#include "platform/ui/row_grid.h"
#include "testsupport/form_fit.h"

namespace queuetest {
namespace {

// Gives null when no modal window is up or when it is of another class, since qobject_cast passes
// null through. Callers that assert on the result therefore catch both cases.
template <class T>
T *modalForm()
{
    return qobject_cast<T *>(QApplication::activeModalWidget());
}

// Queues Act for the next time events are processed, so it has to be called before the call that
// shows the dialog. That call blocks in the dialog's own loop, where Act then runs. Act must close
// the dialog or make its choice, or the blocked call would not return.
void whenShown(std::function<void()> Act)
{
    QTimer::singleShot(0, std::move(Act));
}

// The two machines sit on different ports, so a test can tell by the port which machine's session
// was started or which window lists an event.
class HistoryForms : public CommsTest {
protected:
    HistoryForms()
    {
        RegisterCommsForms();
        addMachine("M1", "Direct to COM1");
        addMachine("M2", "Direct to COM2");
    }
    ~HistoryForms() override
    {
        // Windows a test left open are freed here, so that the next test does not find them among
        // the top-level widgets. The list is returned by value, so deleting forms does not disturb
        // the loop over it.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<TfmHistoryMaint *>(w))
                delete form;
    }

    tHistory &h() { return HistoryManager(); }

    // Stores an ended event in the History file, as the queue would have.
    std::string historyEvent(std::int32_t Status, const std::string &MachineId = "M1")
    {
        // The event goes through the real queue first, so it carries a complete action and machine
        // before its status is changed.
        std::unique_ptr<tHistoryEvent> e = h().LoadPendingEvent(queueReport(MachineId));
        e->Status = Status;
        e->Mode = "History";
        // A status that has not ended is put into the History file by hand: the event leaves
        // Pending and is inserted under a number made from its status. HesPending is 5, so its id
        // is "000905". Two events of the same such status would ask for the same id, so a test can
        // store one of each.
        if (Status == HesActive || Status == HesPending || Status == HesRetry) {
            h().RemovePending(*e);
            e->HisEvId = ZeroPad(900 + Status, 6);
            tHistoryFile &file = OpenHistoryFile();
            file.SetCurrent(e.get());
            file.Insert();
            return e->HisEvId;
        }
        // The id is taken from the event after the update, so the caller gets the number it
        // carries once it is stored in History.
        EXPECT_TRUE(h().UpdateEvent(*e));
        return e->HisEvId;
    }

    // Count ended events stored in the History file in one transaction,
    // copies of one; their ids in order.
    std::vector<std::string> historyEvents(int Count)
    {
        // The first event takes the ordinary path and its stored record serves as the pattern. A
        // Count below 1 therefore still stores one event.
        const std::string first = historyEvent(HesSuccessful);
        std::unique_ptr<tHistoryEvent> e = h().LoadHistoryEvent(first);
        std::vector<std::string> ids{first};
        tHistoryFile &file = OpenHistoryFile();
        TOdbDriver &driver = ObjectDatabase->Driver();
        // One transaction around the inserts keeps the large lists of the delete tests quick to
        // build, as no insert commits by itself.
        driver.StartTransaction();
        for (int n = 1; n < Count; ++n) {
            // The same object is inserted again under the next number. With "000000" as the first
            // id, n = 2 gives "000002", so ids run on without gaps and their order is the grid's
            // order.
            e->HisEvId = ZeroPad(std::stoll(first) + n, 6);
            file.SetCurrent(e.get());
            file.Insert();
            ids.push_back(e->HisEvId);
        }
        driver.Commit();
        return ids;
    }

    // The ids a window lists, none for its empty row.
    static std::vector<std::string> listed(TfmHistoryMaint &W)
    {
        std::vector<std::string> ids = column(W, 1);
        // An empty list keeps one body row with blank cells, so column returns one empty text and
        // not an empty vector.
        if (ids == std::vector<std::string>{""})
            ids.clear();
        return ids;
    }

    // Opens the window the way the program does and finds it again through the port's record. The
    // expectation is not fatal because ASSERT cannot be used in a function that returns a value;
    // the callers assert on the pointer, which is null without a record or with a window of
    // another class.
    TfmHistoryMaint *openWindow(const std::string &Port)
    {
        h().OpenHistoryMaint(Port);
        const tHisMaint *record = h().PortRecord(Port);
        EXPECT_NE(record, nullptr);
        return record ? dynamic_cast<TfmHistoryMaint *>(record->Window) : nullptr;
    }

    // Row 0 holds the titles, so the events start at row 1 and cells[0] is the first event.
    static std::vector<std::string> column(TfmHistoryMaint &W, int Col)
    {
        std::vector<std::string> cells;
        for (int row = 1; row < W.grdHistory->RowCount(); ++row)
            cells.push_back(W.grdHistory->Cells(Col, row));
        return cells;
    }

    // Top and Bottom are grid rows, both included, with 1 as the first event. The range spans
    // columns 0 to 8 so that whole rows are selected, and the old selection is dropped first
    // because Select adds to what is there.
    static void selectRows(TfmHistoryMaint &W, int Top, int Bottom)
    {
        const QAbstractItemModel &rows = *W.grdHistory->model();
        W.grdHistory->clearSelection();
        W.grdHistory->selectionModel()->select(QItemSelection(rows.index(Top, 0), rows.index(Bottom, 8)),
                                               QItemSelectionModel::Select);
    }
};

// Runs the dialog three times: a choice completed by a click, a dialog closed without a choice,
// and a report chosen while the picker gives none. Just the first may leave an action.
TEST_F(HistoryForms, SelectActionListsTheThreeKindsAndAClickChoosesAReport)
{
    const std::unique_ptr<tMachine> m = machine("M1");
    // This is the answer the fixture's picker gives when the dialog's choice asks for a report. It
    // ends up in the title checked below.
    pickers_.report = "Financial";
    std::unique_ptr<tActn> actn;
    std::vector<std::string> lines;
    whenShown([&] {
        // A failed ASSERT inside the lambda leaves the lambda alone; the test itself goes on after
        // SelectActn.
        auto *dialog = modalForm<TfmActnSelect>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Select Action");
        for (int row = 0; row < dialog->lbActn->count(); ++row)
            lines.push_back(dialog->lbActn->item(row)->text().toStdString());
        // Item 2 is the third line, "REPORT POLL". The click goes to the viewport because Qt item
        // views take their mouse events there, and visualItemRect gives its rectangle in viewport
        // coordinates.
        QListWidgetItem *item = dialog->lbActn->item(2);
        QTest::mouseClick(dialog->lbActn->viewport(), Qt::LeftButton, {},
                          dialog->lbActn->visualItemRect(item).center());
    });
    // Blocks until the dialog is gone, so lines and actn are complete when the next statement
    // reads them.
    tActn::SelectActn(m.get(), actn, *m->GetEcr());
    EXPECT_EQ(lines, (std::vector<std::string>{"PROGRAM SEND", "PROGRAM RECEIVE", "REPORT POLL"}));
    ASSERT_NE(actn, nullptr);
    EXPECT_EQ(actn->DispTitle(), "REPORT POLL - Financial");
    ASSERT_NE(actn->Machine, nullptr);
    EXPECT_EQ(actn->Machine->MachineId, "M1");
    EXPECT_TRUE(actn->HasOwner());

    whenShown([] { modalForm<TfmActnSelect>()->close(); });
    // The assignment inside the argument frees the action of the first round and passes the same,
    // now empty, pointer on. A null result afterwards thus shows that closing chose nothing.
    tActn::SelectActn(m.get(), actn = nullptr, *m->GetEcr());
    EXPECT_EQ(actn, nullptr);

    pickers_.report.clear();
    whenShown([] {
        auto *dialog = modalForm<TfmActnSelect>();
        // Calls the click handler directly for the third line, as the mouse path was covered
        // above. With an empty report from the picker no action may come back.
        dialog->lbActnClick(2);
    });
    tActn::SelectActn(m.get(), actn, *m->GetEcr());
    EXPECT_EQ(actn, nullptr);
}

// Over an empty history the titles ("Successful" ...) show whole too.
TEST_F(HistoryForms, AnEmptyHistoryShowsItsTitlesWhole)
{
    TfmHistoryMaint *w = openWindow("History");
    ASSERT_NE(w, nullptr);
    // Row 0 is the title row, which is there even when no event is stored.
    EXPECT_EQ(w->grdHistory->Cells(5, 0), "Successful");
    EXPECT_EQ(testsupport::FormFitFaults(*w), std::vector<std::string>{});
}

// Stores one event of each of seven statuses and checks their rows, then the navigation buttons,
// then that one window serves the port until it is closed.
TEST_F(HistoryForms, HistoryWindowShowsEveryEventWithTheColourOfItsStatus)
{
    const std::int32_t statuses[] = {HesUserCancel, HesFailed, HesSuccessful, HesSuccessWithRetry,
                                     HesActive,     HesPending, HesRetry};
    for (std::int32_t s : statuses)
        historyEvent(s);
    TfmHistoryMaint *w = openWindow("History");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), "History");
    EXPECT_EQ(w->grdHistory->ColCount(), 9);
    // Column 8 has no width: it carries the row's colour as a number and is not meant to be seen,
    // though its title and cells can still be read.
    EXPECT_EQ(w->grdHistory->columnWidth(8), 0);
    EXPECT_EQ(w->grdHistory->Cells(8, 0), "COLOR");
    EXPECT_EQ(w->grdHistory->Cells(1, 0), "Id");
    EXPECT_EQ(w->grdHistory->Cells(7, 0), "Time");
    EXPECT_FALSE(w->pnlComPort->isVisible());
    EXPECT_TRUE(w->pnlHistory->isEnabled());
    // Rows in id order: the ended ones ("000000".."000003"), then 000905, 000906, 000910.
    EXPECT_EQ(column(*w, 8), (std::vector<std::string>{"32896", "8421504", "16777215", "8388736", "8388608",
                                                        "128", "8421376"}));
    // The order follows the ids and not the statuses array: Pending was stored as "000905" and
    // Active as "000906", so Pending comes first here although the array names Active first.
    EXPECT_EQ(column(*w, 5), (std::vector<std::string>{"User Cancel", "Failed", "Successful",
                                                        "Success With Retry", "Pending", "Active", "Retry"}));
    EXPECT_EQ(column(*w, 3)[0], "Report");
    EXPECT_EQ(column(*w, 4)[0], "Financial");
    EXPECT_EQ(column(*w, 6)[0], "3/14/2026");
    EXPECT_EQ(testsupport::FormFitFaults(*w), std::vector<std::string>{}) << "every column shows its texts whole";

    // Navigation.
    w->btnLast->click();
    // Seven events fill rows 1 to 7, so Last lands on 7 and Next has to stay there.
    EXPECT_EQ(w->grdHistory->Row(), 7);
    w->btnNext->click();
    EXPECT_EQ(w->grdHistory->Row(), 7);
    w->btnPrev->click();
    EXPECT_EQ(w->grdHistory->Row(), 6);
    w->btnFirst->click();
    w->btnPrev->click();
    // Prev from the first event must stop at row 1, because row 0 is the title row.
    EXPECT_EQ(w->grdHistory->Row(), 1);

    // Opening it again brings the same window forward.
    h().OpenHistoryMaint("History");
    EXPECT_EQ(dynamic_cast<TfmHistoryMaint *>(h().PortRecord("History")->Window), w);
    w->btnHistoryClose->click();
    // The port's record is looked up after a round of messages, which lets the closing window
    // finish its work.
    QApplication::processEvents();
    EXPECT_EQ(h().PortRecord("History"), nullptr);
}

// One ROM version of each family.
const char *const kFamilyModels[] = {"tEcrSam510037", "tEcrSam650V081",   "tEcrSam600V034",
                                     "tEcrSam520027", "tEcrSam6500V0237", "tEcrSam1000V388"};
// Eight statuses, handed out in turn by index modulo 8. The first eight rows of a list filled this
// way show each of them once.
const std::int32_t kEveryStatus[] = {HesUserCancel, HesFailed,  HesSuccessful, HesSuccessWithRetry,
                                     HesActive,     HesPending, HesRetry,      HesLogon};

// A shop of every family on one port, whose events the windows list as they
// were read with their machines before two of those machines stopped
// serving: one deleted, one whose stored object is damaged.
class HistoryRowsOfEveryFamily : public HistoryForms {
protected:
    // A port of its own keeps these events apart from those of M1 and M2, which use COM1 and COM2.
    static constexpr const char *kPort = "Direct to COM3";

    HistoryRowsOfEveryFamily()
    {
        // Stores machines F0 to F5, the number being the index in kFamilyModels, so F1 and F2
        // below are the second and third model of that array.
        for (std::size_t f = 0; f < std::size(kFamilyModels); ++f) {
            tMachine m;
            m.MachineId = "F" + std::to_string(f);
            m.CommPort = kPort;
            m.ProgramID = "Default";
            // The model is created by its class name through the streaming registry. The
            // static_cast is unchecked, so each name in kFamilyModels must belong to a descendant
            // of tEcr.
            m.SetEcr(static_cast<tEcr *>(CreateComponent(FindStreamableClass(kFamilyModels[f]), nullptr)));
            OpenMachineFile();
            // The file works on the address of the local m, so the insert has to happen before
            // this turn of the loop ends and m is destroyed.
            MachineFile()->SetCurrent(&m);
            MachineFile()->Insert();
        }
    }

    // Queues a report, a send and a receive on every family's machine.
    std::vector<std::string> queueEveryKind()
    {
        // The ids come out by family, and within a family as report, send, receive. Six families
        // give 18 ids, and index 3 is the report of F1. The tests rely on this order when they
        // assign statuses by index.
        std::vector<std::string> ids;
        for (std::size_t f = 0; f < std::size(kFamilyModels); ++f) {
            const std::unique_ptr<tMachine> m = machine("F" + std::to_string(f));
            tEcr &ecr = *m->GetEcr();
            std::unique_ptr<tActn> report = tActn::CreateActn(tActnRpt::ClassRef(), m.get(), ecr);
            static_cast<tActnRpt &>(*report).SetRpt(*ecr.Rpt(1));
            std::unique_ptr<tActn> send = tActn::CreateActn(tActnPrgSnd::ClassRef(), m.get(), ecr);
            static_cast<tActnPrg &>(*send).SetPrg(*ecr.Prg(1));
            std::unique_ptr<tActn> receive = tActn::CreateActn(tActnPrgRec::ClassRef(), m.get(), ecr);
            // Programs count from 1, so this is the last one. The send uses the first, which lets
            // a receive and a send of a family differ in their program where it has more than one.
            static_cast<tActnPrg &>(*receive).SetPrg(*ecr.Prg(ecr.PrgCount()));
            for (const tActn *actn : {report.get(), send.get(), receive.get()}) {
                std::unique_ptr<tHistoryEvent> e = tHistoryEvent::CreateEvent(false, "Sched1", "Script1",
                                                                              m->MachineId, kPort, *actn, nullptr);
                // Times are counted in days, so this moves the clock on by 61.5 seconds. Minute
                // and second both change between events, and half seconds take part in the time
                // texts.
                clock_.set(clock_.now() + 61.5 / 86400);
                h().AddPending(*e);
                ids.push_back(e->HisEvId);
            }
        }
        return ids;
    }

    // The texts of a row as the windows showed them when every event was read whole, with its machine.
    static std::vector<std::string> rowOf(const tHistoryEvent &E)
    {
        // The order is that of grid columns 1 to 8, so element i belongs to column i + 1: element
        // 2 is the type, 3 the event's name and 7 the colour number.
        return {E.HisEvId,
                E.MachineId,
                E.TypeText(),
                E.EventName(),
                tHistory::StatusText(E.Status),
                plat::DateToStr(E.EventTime),
                plat::TimeToStr(E.EventTime),
                std::to_string(HistoryStatusColor(E.Status))};
    }

    static std::vector<std::vector<std::string>> rowsOf(TfmHistoryMaint &W)
    {
        std::vector<std::vector<std::string>> rows;
        for (int row = 1; row < W.grdHistory->RowCount(); ++row) {
            rows.emplace_back();
            // Column 0 is left out, so that a row compares directly with what rowOf builds.
            for (int col = 1; col <= 8; ++col)
                rows.back().push_back(W.grdHistory->Cells(col, row));
        }
        return rows;
    }

    // F1's machine deleted, F2's cut inside its own values.
    void spoilTwoMachines()
    {
        // Must run after the expected rows were built, since those need whole machines, and before
        // the window is opened. A failed ASSERT leaves this helper but not the test that called
        // it.
        ASSERT_TRUE(DeleteMachine("F1"));
        const std::string file = plat::hostPath(db::GetAliasPath(db::kDataAlias) + "\\Machine.DB");
        sqlite3 *conn = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &conn), SQLITE_OK);
        // The record itself stays and can still be found by its id; just the first 30 bytes of its
        // stored object remain. It is changed through a connection of its own, past the program's
        // file classes.
        EXPECT_EQ(sqlite3_exec(conn, "update \"Machine\" set Object = substr(Object, 1, 30) where MachineId = 'F2'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(conn);
        // Without this a copy of F2 read earlier could still be served from memory, and the
        // damaged record would not be read at all.
        ForgetCachedMachine("F2");
    }

    // The colour the grid fills a row's cells with.
    static QColor rowFill(TfmHistoryMaint &W, int Row)
    {
        const QModelIndex index = W.grdHistory->model()->index(Row, 2);
        // The row has to be shown, scrolled into view and painted before its pixels can be
        // grabbed, hence the show, the scroll and the round of messages in this order.
        W.show();
        W.grdHistory->scrollTo(index);
        QApplication::processEvents();
        const QImage image = W.grdHistory->viewport()->grab().toImage();
        const QRect cell = W.grdHistory->visualRect(index);
        // visualRect and the grabbed image share the viewport's coordinates, at one image pixel
        // per unit. The point lies two pixels inside the bottom right corner, off the cell's
        // border and far from where a left-aligned text begins.
        return QColor(image.pixel(cell.right() - 2, cell.bottom() - 2));
    }
};

TEST_F(HistoryRowsOfEveryFamily, HistoryListsEveryFamilyAndStatusAsReadWithItsMachine)
{
    const std::vector<std::string> queued = queueEveryKind();
    std::vector<std::vector<std::string>> expected;
    for (std::size_t i = 0; i < queued.size(); ++i) {
        // The expected texts are taken while each machine is still whole; the window later has to
        // show the same ones without F1 and with a damaged F2.
        std::unique_ptr<tHistoryEvent> e = h().LoadPendingEvent(queued[i]);
        ASSERT_NE(e->GetActn()->Machine, nullptr);
        // Event 0 gets the first status and event 8 the first one again, as there are eight.
        e->Status = kEveryStatus[i % std::size(kEveryStatus)];
        e->Mode = "History";
        ASSERT_TRUE(h().MoveToHistory(*e));
        // Built after the move, so that the row holds the id and values the event has in History.
        expected.push_back(rowOf(*e));
    }
    std::set<std::string> kinds;
    for (const std::vector<std::string> &row : expected)
        kinds.insert(row[2]);
    ASSERT_EQ(kinds.size(), 3u) << "a report, a send and a receive of every family";
    spoilTwoMachines();

    TfmHistoryMaint *w = openWindow("History");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(rowsOf(*w), expected);
    EXPECT_EQ(w->grdHistory->Cells(8, 0), "COLOR");
    EXPECT_EQ(testsupport::FormFitFaults(*w), std::vector<std::string>{});
    // Each row is filled with its status's colour, 0x00BBGGRR.
    for (int row : {1, 2, 3, 4, 5, 6, 7, 8}) {
        // The lowest byte is red. For 8388608, which is 0x800000, the three parts are 0, 0 and
        // 128, a dark blue; for 128 they are 128, 0 and 0, a dark red.
        const int number = std::stoi(expected[std::size_t(row - 1)][7]);
        EXPECT_EQ(rowFill(*w, row), QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF)) << row;
    }
    // Nothing read for the window keeps a model it lent.
    EXPECT_THROW(OpenHistoryFile().GetCurrent(), std::exception);
}

// A row is read past the event's action: the read takes exactly the bytes a
// whole read takes and finds the classes the whole read makes; a stream it
// does not know to read past, or that does not read, it leaves to a whole read.
TEST_F(HistoryRowsOfEveryFamily, ReadingPastAnActionTakesTheBytesOfAWholeRead)
{
    // The loop below tests a report, a send and a receive of each of six families, plus a send
    // without a program: 19 events.
    std::vector<std::unique_ptr<tHistoryEvent>> events;
    for (const std::string &id : queueEveryKind())
        events.push_back(h().LoadPendingEvent(id));
    // A send whose program is nil.
    events.push_back(h().LoadPendingEvent(queueReport("M1")));
    // Made without a machine and without a program set. It borrows a model from the first event
    // just to be created.
    std::unique_ptr<tActn> empty = tActn::CreateActn(tActnPrgSnd::ClassRef(), nullptr, *events[0]->GetActn()->Machine->GetEcr());
    events.back()->SetActn(*empty);
    // Makes sure the nil program is still nil in the event, or the case below would test nothing
    // new.
    ASSERT_EQ(static_cast<tActnPrg &>(*events.back()->GetActn()).Prg, nullptr);

    for (const std::unique_ptr<tHistoryEvent> &event : events) {
        SCOPED_TRACE(event->HisEvId + " " + event->GetActn()->ClassName() + " " + event->GetActn()->GetName());
        TMemoryStream stream;
        TObjectStream objects(&stream, false);
        objects.WriteObject(event.get());
        // The length is noted before the four extra bytes follow. They let a read that goes too
        // far succeed, so that the position check can show it, where the end of the stream would
        // otherwise stop it.
        const std::size_t size = stream.Bytes().size();
        stream.Write("tail", 4);
        objects.Rewind();
        const std::unique_ptr<TObject> whole(objects.ReadObject());
        // What was consumed is the whole length less what remains. For an event of 500 bytes the
        // stream holds 504, and 4 remaining bytes give 500.
        const std::size_t wholeEnd = size + 4 - stream.Remaining().size();
        EXPECT_EQ(wholeEnd, size);
        const tActn &actn = *static_cast<tHistoryEvent &>(*whole).GetActn();

        // Both reads start from the beginning of the same bytes, so their end positions can be
        // compared.
        objects.Rewind();
        // A fresh event takes the fields, so that nothing from the whole read can make the
        // comparisons below pass.
        std::unique_ptr<tHistoryEvent> fields(CreateComponent<tHistoryEvent>(nullptr));
        TStreamedActn past;
        ASSERT_TRUE(ReadEventPastAction(objects, *fields, past));
        EXPECT_EQ(size + 4 - stream.Remaining().size(), wholeEnd);
        EXPECT_EQ(past.Class, actn.ClassType());
        EXPECT_EQ(past.EcrClass, actn.EcrClass);
        // The function of an action is its report or its program, depending on the class. Both
        // branches are cast to TObject so that the conditional has one type.
        const TObject *fnct = actn.InheritsFrom(tActnRpt::ClassRef())
                                  ? static_cast<const TObject *>(static_cast<const tActnRpt &>(actn).Rpt)
                                  : static_cast<const tActnPrg &>(actn).Prg;
        // With a nil program there is no class to find, so null is expected in its place.
        EXPECT_EQ(past.FnctClass, fnct ? fnct->ClassType() : nullptr);
        EXPECT_EQ((std::vector<std::string>{fields->HisEvId, fields->MachineId, fields->Mode, fields->ScheduleId,
                                            fields->ScriptId, fields->ComPort}),
                  (std::vector<std::string>{event->HisEvId, event->MachineId, event->Mode, event->ScheduleId,
                                            event->ScriptId, event->ComPort}));
        // The numbers are gathered as doubles so that one comparison covers them all. 32-bit
        // integers fit a double exactly, so no difference is rounded away.
        EXPECT_EQ((std::vector<double>{double(fields->Status), double(fields->State), double(fields->DefRetryCount),
                                       double(fields->InitRetryCount), fields->EventTime}),
                  (std::vector<double>{double(event->Status), double(event->State), double(event->DefRetryCount),
                                       double(event->InitRetryCount), event->EventTime}));

        // Cut anywhere, the stream reads neither way.
        for (std::size_t cut : {size - 1, size - 30, size / 2}) {
            SCOPED_TRACE(cut);
            TMemoryStream shorter;
            shorter.Write(stream.Bytes().data(), cut);
            shorter.Seek(0);
            TObjectStream cutObjects(&shorter, false);
            EXPECT_FALSE(ReadEventPastAction(cutObjects, *fields, past));
            // The refused read may have stopped anywhere, so the whole read needs the start again.
            cutObjects.Rewind();
            // A read that wrongly succeeds hands over an object; the delete frees it, and the
            // missing exception then fails the test.
            EXPECT_THROW(delete cutObjects.ReadObject(), std::exception);
        }
    }

    // A list of two actions is left to a whole read.
    tHistoryEvent &two = *events[0];
    // Changes the first event for good, which is why this case comes after the loop that uses it
    // with a single action.
    two.Actions->Add(CloneAs(static_cast<TObject *>(two.GetActn())));
    TMemoryStream stream;
    TObjectStream objects(&stream, false);
    objects.WriteObject(&two);
    objects.Rewind();
    TStreamedActn past;
    std::unique_ptr<tHistoryEvent> fields(CreateComponent<tHistoryEvent>(nullptr));
    // One TStreamedActn describes one action, so the read must refuse here and not report the
    // first and drop the second.
    EXPECT_FALSE(ReadEventPastAction(objects, *fields, past));
}

// Every kind of every family is queued twice: the first of each is read
// whole, the second past its action with the first one's texts.
TEST_F(HistoryRowsOfEveryFamily, APortWindowListsItsPendingEventsAsReadWithTheirMachines)
{
    // Both rounds queue the kinds in the same order, so event i and event i + 18 are of the same
    // family and kind.
    std::vector<std::string> queued = queueEveryKind();
    for (const std::string &id : queueEveryKind())
        queued.push_back(id);
    const std::int32_t pendingStatuses[] = {HesPending, HesActive, HesRetry};
    std::vector<std::vector<std::string>> expected;
    for (std::size_t i = 0; i < queued.size(); ++i) {
        std::unique_ptr<tHistoryEvent> e = h().LoadPendingEvent(queued[i]);
        // Three statuses meet three kinds in step: reports become Pending, sends Active and
        // receives Retry. None of these has ended, so the update leaves the events on the port's
        // list.
        e->Status = pendingStatuses[i % std::size(pendingStatuses)];
        ASSERT_TRUE(h().UpdateEvent(*e));
        expected.push_back(rowOf(*e));
    }
    spoilTwoMachines();

    TfmHistoryMaint *w = openWindow(kPort);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(rowsOf(*w), expected);
    EXPECT_EQ(rowFill(*w, 1), QColor(0, 0, 128));   // navy: Pending
    EXPECT_EQ(rowFill(*w, 2), QColor(128, 0, 0));   // maroon: Active
    EXPECT_EQ(rowFill(*w, 3), QColor(0, 128, 128)); // teal: Retry

    // Properties reads the event again by its id.
    std::string caption;
    whenShown([&] {
        auto *view = modalForm<TfmHistoryEventMaint>();
        ASSERT_NE(view, nullptr);
        caption = view->Caption();
        view->btnClose->click();
    });
    // Row 4 is index 3, the report of F1, whose machine was deleted. Properties must still open
    // for it, and its caption is element 3 of the expected row, the event's name.
    selectRows(*w, 4, 4);
    w->btnComPortView->click();
    EXPECT_EQ(caption, expected[3][3]);
}

// The window lends models only while it reads its own records: an action
// read meanwhile (messages are processed between records) joins its machine.
TEST_F(HistoryForms, AnActionReadWhileHistoryFillsJoinsItsMachine)
{
    historyEvent(HesSuccessful);
    historyEvent(HesFailed, "M2");
    const std::string pending = queueReport("M2");
    std::unique_ptr<tHistoryEvent> readMeanwhile;
    bool whileFilling = false;
    // Posted before the window is opened, so it runs at the first round of messages, which is the
    // one the filling window makes.
    QTimer::singleShot(0, [&] {
        // Finding the window already among the widgets proves that the read took place after the
        // window was made and before openWindow returned.
        for (QWidget *w : QApplication::topLevelWidgets())
            whileFilling = whileFilling || qobject_cast<TfmHistoryMaint *>(w);
        readMeanwhile = h().LoadPendingEvent(pending);
    });
    TfmHistoryMaint *w = openWindow("History");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(whileFilling) << "the read ran while the window filled";
    EXPECT_EQ(column(*w, 2), (std::vector<std::string>{"M1", "M2"}));
    ASSERT_NE(readMeanwhile, nullptr);
    tActn *actn = readMeanwhile->GetActn();
    ASSERT_NE(actn->Machine, nullptr);
    EXPECT_EQ(actn->Machine->MachineId, "M2");
    // The report must belong to the very model of the event's machine. An action that had joined a
    // model lent to the window would have another owner here.
    EXPECT_EQ(static_cast<tActnRpt &>(*actn).Rpt->Owner(), actn->Machine->GetEcr());
}

// Fitting the columns asks the rows for each column's distinct texts: the
// same set as their cells show, times that differ below a second or round up
// to the next one, and days of one date, included.
TEST(HistoryRowList, EachColumnTextNamesTheDistinctTextsOfItsCells)
{
    // The time is 23:59:58.400, close to midnight, so that small steps cross a second, a minute
    // and a date.
    const double t = plat::EncodeDateTime({2026, 3, 14}, {23, 59, 58, 400});
    const double ms = 1.0 / 86400000;
    THistoryRowList list;
    // The steps give 58.700 in the same second, 59.500 in the next one and 59.9996, which is 0.4
    // ms short of midnight; the last row lies a whole day earlier. Machines and names repeat, so
    // the other columns have duplicates to drop too.
    const tHistoryRow rows[] = {
        {"000001", "M1", "Report", "Financial", HesSuccessful, t},
        {"000002", "M2", "Program Send", "PLU", HesFailed, t + 300 * ms},
        {"000003", "M1", "Report", "Financial", HesSuccessful, t + 1100 * ms},
        {"000004", "M10", "Program Receive", "PLU", HesRetry, t + 1599.6 * ms},
        {"000005", "M1", "Report", "Hourly", HesUserCancel, t - 1},
    };
    for (const tHistoryRow &row : rows)
        list.Add(row);
    for (int col = 1; col <= 8; ++col) {
        SCOPED_TRACE(col);
        std::set<std::string> cells, named;
        for (std::size_t row = 0; row < list.Count(); ++row)
            cells.insert(list.Text(row, col));
        // The insert fails for a text already named, so a text given twice is reported here, while
        // a missing or extra one shows in the comparison of the sets.
        list.EachColumnText(col, [&](const std::string &Text) { EXPECT_TRUE(named.insert(Text).second) << Text; });
        EXPECT_EQ(named, cells);
    }
}

// Messages processed while History fills may move the History file's
// cursor: an event ended meanwhile, or one deleted. The walk goes on after
// the last event it listed, skipping none and listing none twice.
TEST_F(HistoryForms, WhatMovesTheFileWhileHistoryFillsSkipsNoEvent)
{
    // Holds the ids the window should list, in file order. The cases change it themselves, since
    // the lambdas hold it by reference.
    std::vector<std::string> stored;
    for (int i = 0; i < 150; ++i)
        stored.push_back(historyEvent(HesSuccessful, i % 2 ? "M2" : "M1"));
    const struct {
        const char *Name;
        std::function<void()> Meanwhile;
        // The ids stored once the window is closed.
        std::function<void()> After;
    } cases[] = {
        // Ended meanwhile: stored with the next id, at the file's end.
        {"an event ended", [&] { stored.push_back(historyEvent(HesFailed)); }, [] {}},
        // The event listed last (the first: messages are processed at 0%)
        // deleted; it stays listed.
        {"the event listed last deleted", [&] { h().DeleteHistoryEvent(stored.front()); },
         [&] { stored.erase(stored.begin()); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        bool ran = false;
        // Runs inside openWindow, while the window walks the file. The flag shows that it did, as
        // otherwise the test would pass without anything having moved the cursor.
        QTimer::singleShot(0, [&] {
            c.Meanwhile();
            ran = true;
        });
        TfmHistoryMaint *w = openWindow("History");
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(ran);
        // In the first case stored has grown to 151 ids by now and the window must show the new
        // one. In the second it still holds the deleted id, as that row was listed before the
        // event went.
        EXPECT_EQ(column(*w, 1), stored);
        w->btnHistoryClose->click();
        // The old window has to be gone before the next case, or opening History would bring it
        // forward without filling it again.
        QApplication::processEvents();
        c.After();
    }
}

// History opened again while its window fills (the main window's menu is
// not blocked meanwhile) makes no second window: the port has one window.
TEST_F(HistoryForms, HistoryOpenedAgainWhileItFillsMakesNoSecondWindow)
{
    for (int i = 0; i < 150; ++i)
        historyEvent(HesSuccessful);
    bool openedAgain = false;
    // The second open arrives from within the first one, while that is still on the stack.
    QTimer::singleShot(0, [&] {
        h().OpenHistoryMaint("History");
        openedAgain = true;
    });
    TfmHistoryMaint *w = openWindow("History");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(openedAgain);
    int windows = 0;
    // Counts the windows themselves, since the port's record could point to one window while a
    // second one is left on the screen.
    for (QWidget *widget : QApplication::topLevelWidgets())
        windows += qobject_cast<TfmHistoryMaint *>(widget) != nullptr;
    EXPECT_EQ(windows, 1);
    // The inner open must not restart or double the list: each of the 150 events has one row.
    EXPECT_EQ(column(*w, 1).size(), 150u);
    w->btnHistoryClose->click();
    QApplication::processEvents();
    EXPECT_EQ(h().PortRecord("History"), nullptr);
}

// Filling, the progress window shows each percent done once, in order, and
// messages are processed as it moves on.
TEST_F(HistoryForms, HistoryProgressShowsEachPercentOnceAsItFills)
{
    // Takes the place of the real progress window and writes down each value it is told. It holds
    // a reference to the vector of the current case, so it must not outlive that turn of the loop.
    struct Meter : TProgressWindow {
        std::vector<int> &Percents;
        explicit Meter(std::vector<int> &P) : Percents(P) {}
        void SetPercent(int Percent) override { Percents.push_back(Percent); }
    };
    // Puts the usual progress window back on each way out, including a failed ASSERT. The factory
    // refers to locals of the loop and must not be called once they are gone.
    struct Reset {
        ~Reset() { SetProgressWindowFactory(nullptr); }
    } reset;
    const struct {
        int Events;
        std::vector<int> Percents;
    } cases[] = {
        {1, {100}},
        {2, {50, 100}},
        {3, {33, 66, 100}},
        {7, {14, 28, 42, 57, 71, 85, 100}},
        {150, {}},
    };
    // Events stay stored between the cases and just the missing ones are added, so the cases must
    // be listed in rising order of their counts.
    int stored = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Events);
        for (; stored < c.Events; ++stored)
            historyEvent(HesSuccessful, stored % 2 ? "M2" : "M1");
        std::vector<int> percents;
        SetProgressWindowFactory([&](const std::string &Caption) {
            EXPECT_EQ(Caption, "Getting History List");
            return std::unique_ptr<TProgressWindow>(new Meter(percents));
        });
        int processed = 0;
        // A timer without delay fires whenever messages are processed, so its count shows whether
        // filling lets them through. It runs just around openWindow, so that no later round is
        // counted.
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, [&] { ++processed; });
        ticks.start(0);
        TfmHistoryMaint *w = openWindow("History");
        ticks.stop();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->grdHistory->RowCount(), 1 + c.Events);
        std::vector<int> expected = c.Percents;
        if (expected.empty())
            for (int percent = 0; percent <= 100; ++percent)
                expected.push_back(percent);
        EXPECT_EQ(percents, expected);
        EXPECT_GE(processed, 1);
        w->btnHistoryClose->click();
        QApplication::processEvents();
        ASSERT_EQ(h().PortRecord("History"), nullptr);
    }
}

// Selects an ended event and a waiting one together: the first must be queued again and the second
// refused with a message, without the refusal stopping the retry.
TEST_F(HistoryForms, RetryQueuesAnEndedEventAgainAndRefusesARunningOne)
{
    const std::string failed = historyEvent(HesFailed, "M2");
    // Stored by hand as "000905", so it is the second row, behind the failed event.
    const std::string waiting = historyEvent(HesPending);
    TfmHistoryMaint *w = openWindow("History");
    ASSERT_NE(w, nullptr);
    selectRows(*w, 1, 2);
    w->btnHistoryRetry->click();
    QApplication::processEvents();

    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Event " + waiting + " must be canceled first"});
    // The retried event gets a new number in Pending, and the failed record is gone from History,
    // where just the refused one stays.
    EXPECT_EQ(pendingIds(), std::vector<std::string>{"000000"});
    EXPECT_EQ(storedIds("History"), std::vector<std::string>{waiting});
    std::unique_ptr<tHistoryEvent> again = h().LoadPendingEvent("000000");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->ScriptId, "User Retry");
    EXPECT_EQ(again->ScheduleId, "User");
    EXPECT_EQ(again->Status, HesPending);
    EXPECT_EQ(again->Mode, "Direct to COM2");
    // A retried event starts without retries: the counts are kept one below what the properties
    // window shows, so -1 stands for 0.
    EXPECT_EQ(again->InitRetryCount, -1);
    ASSERT_EQ(sessions_.started.size(), 1u);
    EXPECT_EQ(sessions_.started[0]->HisEvId, "000000");
    EXPECT_EQ(h().PortRecord("History"), nullptr) << "the history window closes";
    (void)failed;
}

// Grid rows First to Last (1 the first event) of a History window listing
// Events rows.
struct DeleteCase {
    // Used as the trace text, so that a failure names the case it belongs to.
    const char *name;
    int events, first, last;
};

TEST_F(HistoryForms, DeleteRemovesTheSelectedRowsAndShiftsTheRestUp)
{
    // The number of deletes one transaction takes comes from the class, so the cases still cross
    // its limit when it is changed.
    const int perCommit = int(tHistory::kDeletesPerCommit);
    // The second case selects rows 2 to perCommit + 20, which is perCommit + 19 rows and so needs
    // a second transaction. It leaves row 1 and the last ten, so both ends of the list are
    // checked.
    const DeleteCase cases[] = {
        {"rows 3 to 5", 7, 3, 5},
        {"a selection over more than one transaction", perCommit + 30, 2, perCommit + 20},
        {"every row", 4, 1, 4},
    };
    for (const DeleteCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty files, so the ids and rows of the case before do not shift
        // its selection.
        h().ClearHistoryAndPending();
        const std::vector<std::string> ids = historyEvents(c.events);
        TfmHistoryMaint *w = openWindow("History");
        ASSERT_NE(w, nullptr);
        selectRows(*w, c.first, c.last);
        w->btnHistoryDelete->click();
        std::vector<std::string> left = ids;
        // Turns rows counted from 1 with both ends included into a half-open range from 0. Rows 3
        // to 5 erase the indexes 2, 3 and 4.
        left.erase(left.begin() + (c.first - 1), left.begin() + c.last);
        EXPECT_EQ(storedIds("History"), left);
        EXPECT_EQ(listed(*w), left) << "the grid lists what the file holds";
        // One row of titles plus the events, with at least one body row: after every event is
        // deleted the count is 2, not 1.
        EXPECT_EQ(w->grdHistory->RowCount(), 1 + std::max<int>(1, int(left.size())));
        EXPECT_TRUE(dialogs_.messages().empty());
        w->Close();
    }

    // With nothing left, Delete and Properties do nothing.
    TfmHistoryMaint *w = openWindow("History");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(column(*w, 1), std::vector<std::string>{""});
    w->btnHistoryDelete->click();
    w->bntHistoryView->click();
    EXPECT_TRUE(dialogs_.messages().empty());
}

// Checks that file and grid agree when a long delete breaks off: what was committed is gone from
// both, and what was rolled back is still in both.
TEST_F(HistoryForms, DeleteThatFailsLeavesTheFailedTransactionsRowsInFileAndGrid)
{
    const int perCommit = int(tHistory::kDeletesPerCommit);
    // Two full transactions are selected and ten events remain behind them, so that rows below the
    // selection have to move up as well.
    const std::vector<std::string> ids = historyEvents(2 * perCommit + 10);
    TfmHistoryMaint *w = openWindow("History");
    ASSERT_NE(w, nullptr);
    int writes = 0;
    db::SetWriteFault([&](const std::string &Host) {
        // True makes the write fail. The counter moves just for writes to the History file,
        // because the first condition is tested before it: perCommit writes pass and the following
        // ones fail.
        return Host.find("History") != std::string::npos && ++writes > perCommit;
    });
    selectRows(*w, 1, 2 * perCommit);
    w->btnHistoryDelete->click();
    // Lifted before the checks. The function refers to the local counter, so it must not stay set
    // when the test ends.
    db::SetWriteFault({});

    // The bottom rows went first: the first transaction's rows are gone, the
    // second one's stay.
    std::vector<std::string> left = ids;
    // Were perCommit 100, rows 1 to 200 would be selected; rows 101 to 200 went in the first
    // transaction and rows 1 to 100 stay, as do the ten behind the selection.
    left.erase(left.begin() + perCommit, left.begin() + 2 * perCommit);
    EXPECT_EQ(storedIds("History"), left);
    EXPECT_EQ(listed(*w), left);
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_NE(dialogs_.messages().front().find("database or disk is full"), std::string::npos)
        << dialogs_.messages().front();
}

// In a port window Delete clears rows from the view alone, unlike the same button of the History
// window, which deletes the stored events.
TEST_F(HistoryForms, PortWindowDeleteTakesTheRowsOutAndDeletesNothingStored)
{
    // No session may start, so that the queued events stay in Pending for the window to list.
    sessions_.refuse = true;
    const std::vector<std::string> queued = {queueReport("M1"), queueReport("M1"), queueReport("M1")};
    const std::string kept = historyEvent(HesSuccessful);
    TfmHistoryMaint *w = openWindow("Direct to COM1");
    ASSERT_NE(w, nullptr);
    selectRows(*w, 1, 2);
    w->btnComPortDelete->click();
    EXPECT_EQ(column(*w, 1), std::vector<std::string>{queued[2]});
    EXPECT_EQ(storedIds("Pending"), queued);
    EXPECT_EQ(storedIds("History"), std::vector<std::string>{kept});
}

// The window's rows can be older than the stored events, so Cancel Event must go by the stored
// status. The row still shows Pending here when the event is already running.
TEST_F(HistoryForms, CancelEventActsOnTheEventAsItIsNow)
{
    sessions_.refuse = true;
    const std::string taken = queueReport("M1");
    const std::string waiting = queueReport("M1");
    TfmHistoryMaint *w = openWindow("Direct to COM1");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), "Direct to COM1");
    EXPECT_TRUE(w->pnlComPort->isEnabled());
    EXPECT_EQ(column(*w, 1), (std::vector<std::string>{taken, waiting}));
    EXPECT_EQ(column(*w, 8), (std::vector<std::string>{"8388608", "8388608"}));

    // A session takes the first event over after the window opened.
    std::unique_ptr<tHistoryEvent> running = h().LoadPendingEvent(taken);
    running->Status = HesActive;
    ASSERT_TRUE(h().UpdateEvent(*running));

    selectRows(*w, 1, 1);
    w->btnCancelEvent->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Event " + taken + " is active"});
    EXPECT_EQ(pendingIds(), (std::vector<std::string>{taken, waiting}));
    // A refused cancel must not report an outcome for the event.
    EXPECT_TRUE(results_.empty());

    // From here on a session counts as running, so Cancel All has one to cancel for the active
    // event, while the waiting one is taken off the queue directly.
    sessions_.sessionRunning = true;
    w->btnCancelAll->click();
    EXPECT_EQ(sessions_.cancelled, std::vector<std::string>{"M1"});
    EXPECT_EQ(pendingIds(), std::vector<std::string>{taken});
    // The one result belongs to the waiting event. The active one stays in Pending, as ending it
    // is left to its session.
    EXPECT_EQ(results_, std::vector<int>{kEventFailed});
    EXPECT_EQ(column(*w, 1), std::vector<std::string>{taken});
    // The list was read again: 128 is the colour of Active, where the row showed the Pending
    // colour before.
    EXPECT_EQ(column(*w, 8), std::vector<std::string>{"128"});

    // Retry in a port window never touches a History record of the same number.
    selectRows(*w, 1, 1);
    dialogs_.clear();
    w->btnComPortRetry->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Event " + taken + " must be canceled first"});
    // The one record is the event cancelled above, so the refused retry neither took it out of
    // History nor added another.
    EXPECT_EQ(storedIds("History").size(), 1u);
}

// Cancel Event, Cancel All and Retry wait for the sessions they cancel or
// start, which process messages. The window's Close arriving in the first
// such pause ends the handler's work there: no further event is cancelled
// or queued again, and the window, freed in the next pause, is not touched.
TEST_F(HistoryForms, ACloseInTheSessionsPauseEndsTheWindowsWork)
{
    // The buttons are given as pointers to members, so one body can press different buttons of
    // each case's window.
    const struct {
        const char *Name;
        const char *Port;
        QPushButton *TfmHistoryMaint::*Button;
        QPushButton *TfmHistoryMaint::*Close;
        // The machines whose sessions were cancelled, and the sessions started.
        std::vector<std::string> Cancelled;
        std::size_t Started;
    } cases[] = {
        {"Cancel Event", "Direct to COM1", &TfmHistoryMaint::btnCancelEvent, &TfmHistoryMaint::btnComPortClose, {"M1"}, 0},
        {"Cancel All", "Direct to COM1", &TfmHistoryMaint::btnCancelAll, &TfmHistoryMaint::btnComPortClose, {"M1"}, 0},
        // Both ended events are queued again before the sessions start; the
        // second port still starts after the close.
        {"Retry", "History", &TfmHistoryMaint::btnHistoryRetry, &TfmHistoryMaint::btnHistoryClose, {}, 2},
    };
    // A second machine on COM1 gives that port two running sessions, so work that goes on after
    // the first pause would show as a second cancelled machine.
    addMachine("M3", "Direct to COM1");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        h().ClearHistoryAndPending();
        sessions_.started.clear();
        sessions_.cancelled.clear();
        sessions_.pause = nullptr;
        // Sessions are refused while the events are set up, so that queueing them does not start
        // any, and are allowed again just before the window opens.
        sessions_.refuse = true;
        std::vector<std::string> pending, ended;
        if (c.Started == 0) {
            // Two running sessions on the port and an event waiting behind them.
            pending = {queueReport("M1"), queueReport("M3"), queueReport("M1")};
            // The first two events become active and the third stays waiting. Cancelling goes
            // through the sessions for the former, so the pause comes before the third one is
            // reached.
            for (std::size_t i = 0; i < 2; ++i) {
                std::unique_ptr<tHistoryEvent> running = h().LoadPendingEvent(pending[i]);
                running->Status = HesActive;
                ASSERT_TRUE(h().UpdateEvent(*running));
            }
        } else {
            ended = {historyEvent(HesFailed, "M1"), historyEvent(HesFailed, "M2")};
        }
        // Storing the ended events may have reported outcomes, and the check below is to see just
        // those of the click.
        results_.clear();
        sessions_.refuse = false;
        sessions_.sessionRunning = true;
        TfmHistoryMaint *w = openWindow(c.Port);
        ASSERT_NE(w, nullptr);
        selectRows(*w, 1, c.Started == 0 ? 3 : 2);
        // Becomes null when the window is destroyed. The plain pointer w must not be used after
        // the loop below, as it then points to freed memory.
        const QPointer<TfmHistoryMaint> window(w);
        int pauses = 0;
        sessions_.pause = [&] {
            // The user's click on Close, delivered in the first pause.
            if (++pauses == 1)
                QMetaObject::invokeMethod(w, [&] { (w->*c.Close)->click(); }, Qt::QueuedConnection);
            QApplication::processEvents();
        };
        // The button is pressed from inside a running event loop, as a user's click would be. Qt
        // ties a deferred deletion to the nesting of the loops, so a click made outside any loop
        // would not free the window at the same moment.
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            (w->*c.Button)->click();
            loop.quit();
        });
        loop.exec();
        // Carries out deletions that are still waiting, so the next check does not depend on how
        // many pauses there were.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << "closed and freed";
        EXPECT_EQ(h().PortRecord(c.Port), nullptr);
        // For the cancel cases this holds M1 alone: the close came in that session's pause, so the
        // session of M3 was left running.
        EXPECT_EQ(sessions_.cancelled, c.Cancelled);
        EXPECT_EQ(sessions_.started.size(), c.Started);
        EXPECT_TRUE(results_.empty()) << "the waiting event was not cancelled";
        if (c.Started == 0) {
            EXPECT_EQ(pendingIds(), pending);
            EXPECT_TRUE(storedIds("History").empty());
        } else {
            // Both events left History for Pending before any session was started, so the close
            // loses neither of them.
            EXPECT_EQ(pendingIds().size(), ended.size());
            EXPECT_TRUE(storedIds("History").empty());
        }
    }
    // The last pause function refers to locals of the loop, which no longer exist when the fixture
    // is taken down.
    sessions_.pause = nullptr;
}

TEST_F(HistoryForms, PropertiesShowTheEventReadOnlyWithRetryCountsPlusOne)
{
    const std::string id = queueReport("M1");
    std::unique_ptr<tHistoryEvent> e = h().LoadPendingEvent(id);
    e->Status = HesSuccessWithRetry;
    e->State = HesPolling;
    // The form shows each count plus one, so 0 and 1 must appear as "1" and "2". Different values
    // also show that the two fields are not exchanged.
    e->InitRetryCount = 0;
    e->DefRetryCount = 1;
    e->Mode = "History";
    ASSERT_TRUE(h().UpdateEvent(*e));
    TfmHistoryMaint *w = openWindow("History");
    ASSERT_NE(w, nullptr);
    // The texts are copied out by the name of their edit while the dialog is open, because they
    // are checked after it has closed.
    std::map<std::string, std::string> shown;
    std::string caption;
    whenShown([&] {
        auto *view = modalForm<TfmHistoryEventMaint>();
        ASSERT_NE(view, nullptr);
        caption = view->Caption();
        // findChildren searches the whole tree below the form, so edits inside panels are covered
        // by the read-only check too.
        for (QLineEdit *edit : view->findChildren<QLineEdit *>()) {
            EXPECT_TRUE(edit->isReadOnly());
            shown[edit->objectName().toStdString()] = edit->text().toStdString();
        }
        view->btnClose->click();
    });
    selectRows(*w, 1, 1);
    w->bntHistoryView->click();
    EXPECT_EQ(caption, "Financial");
    // Guards the lookups below: reading a missing name from the map would add an empty text, and
    // an edit added to or lost from the form shows up here.
    EXPECT_EQ(shown.size(), 15u);
    EXPECT_EQ(shown["edtEventId"], "000000");
    EXPECT_EQ(shown["edtType"], "Report");
    EXPECT_EQ(shown["edtSuccessful"], "Success With Retry");
    EXPECT_EQ(shown["edtState"], "Polling");
    EXPECT_EQ(shown["edtInitRetry"], "1");
    EXPECT_EQ(shown["edtDefRetry"], "2");
    EXPECT_EQ(shown["edtStartedByCalendar"], "False");
    EXPECT_EQ(shown["edtScriptId"], "Script1");
    EXPECT_EQ(shown["edtMode"], "History");
    EXPECT_EQ(shown["edtDate"], "3/14/2026");
}

} // namespace
} // namespace queuetest
