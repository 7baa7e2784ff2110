#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "comms/actions.h"
#include "comms/forms/actn_select.h"
#include "comms/forms/history_event_maint.h"
#include "comms/forms/history_maint.h"
#include "comms/forms/registration.h"
#include "comms/history.h"
#include "comms/history_files.h"
#include "comms/tests/queue_fixture.h"
#include "framework/ecr.h"
#include "framework/machine.h"
#include "platform/ui/string_grid.h"
#include "testsupport/form_fit.h"

namespace queuetest {
namespace {

template <class T>
T *modalForm()
{
    return qobject_cast<T *>(QApplication::activeModalWidget());
}

void whenShown(std::function<void()> Act)
{
    QTimer::singleShot(0, std::move(Act));
}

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
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<TfmHistoryMaint *>(w))
                delete form;
    }

    tHistory &h() { return HistoryManager(); }

    // Stores an ended event in the History file, as the queue would have.
    std::string historyEvent(std::int32_t Status, const std::string &MachineId = "M1")
    {
        std::unique_ptr<tHistoryEvent> e = h().LoadPendingEvent(queueReport(MachineId));
        e->Status = Status;
        e->Mode = "History";
        if (Status == HesActive || Status == HesPending || Status == HesRetry) {
            h().RemovePending(*e);
            e->HisEvId = ZeroPad(900 + Status, 6);
            tHistoryFile &file = OpenHistoryFile();
            file.SetCurrent(e.get());
            file.Insert();
            return e->HisEvId;
        }
        EXPECT_TRUE(h().UpdateEvent(*e));
        return e->HisEvId;
    }

    TfmHistoryMaint *openWindow(const std::string &Port)
    {
        h().OpenHistoryMaint(Port);
        const tHisMaint *record = h().PortRecord(Port);
        EXPECT_NE(record, nullptr);
        return record ? dynamic_cast<TfmHistoryMaint *>(record->Window) : nullptr;
    }

    static std::vector<std::string> column(TfmHistoryMaint &W, int Col)
    {
        std::vector<std::string> cells;
        for (int row = 1; row < W.grdHistory->RowCount(); ++row)
            cells.push_back(W.grdHistory->Cells(Col, row));
        return cells;
    }

    static void selectRows(TfmHistoryMaint &W, int Top, int Bottom)
    {
        W.grdHistory->clearSelection();
        W.grdHistory->setRangeSelected(QTableWidgetSelectionRange(Top, 0, Bottom, 8), true);
    }
};

TEST_F(HistoryForms, SelectActionListsTheThreeKindsAndAClickChoosesAReport)
{
    const std::unique_ptr<tMachine> m = machine("M1");
    pickers_.report = "Financial";
    std::unique_ptr<tActn> actn;
    std::vector<std::string> lines;
    whenShown([&] {
        auto *dialog = modalForm<TfmActnSelect>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Select Action");
        for (int row = 0; row < dialog->lbActn->count(); ++row)
            lines.push_back(dialog->lbActn->item(row)->text().toStdString());
        QListWidgetItem *item = dialog->lbActn->item(2);
        QTest::mouseClick(dialog->lbActn->viewport(), Qt::LeftButton, {},
                          dialog->lbActn->visualItemRect(item).center());
    });
    tActn::SelectActn(m.get(), actn, *m->GetEcr());
    EXPECT_EQ(lines, (std::vector<std::string>{"PROGRAM SEND", "PROGRAM RECEIVE", "REPORT POLL"}));
    ASSERT_NE(actn, nullptr);
    EXPECT_EQ(actn->DispTitle(), "REPORT POLL - Financial");
    ASSERT_NE(actn->Machine, nullptr);
    EXPECT_EQ(actn->Machine->MachineId, "M1");
    EXPECT_TRUE(actn->HasOwner());

    whenShown([] { modalForm<TfmActnSelect>()->close(); });
    tActn::SelectActn(m.get(), actn = nullptr, *m->GetEcr());
    EXPECT_EQ(actn, nullptr);

    pickers_.report.clear();
    whenShown([] {
        auto *dialog = modalForm<TfmActnSelect>();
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
    EXPECT_EQ(w->grdHistory->Cells(5, 0), "Successful");
    EXPECT_EQ(testsupport::FormFitFaults(*w), std::vector<std::string>{});
}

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
    EXPECT_EQ(w->grdHistory->columnWidth(8), 0);
    EXPECT_EQ(w->grdHistory->Cells(8, 0), "COLOR");
    EXPECT_EQ(w->grdHistory->Cells(1, 0), "Id");
    EXPECT_EQ(w->grdHistory->Cells(7, 0), "Time");
    EXPECT_FALSE(w->pnlComPort->isVisible());
    EXPECT_TRUE(w->pnlHistory->isEnabled());
    // Rows in id order: the ended ones ("000000".."000003"), then 000905, 000906, 000910.
    EXPECT_EQ(column(*w, 8), (std::vector<std::string>{"32896", "8421504", "16777215", "8388736", "8388608",
                                                        "128", "8421376"}));
    EXPECT_EQ(column(*w, 5), (std::vector<std::string>{"User Cancel", "Failed", "Successful",
                                                        "Success With Retry", "Pending", "Active", "Retry"}));
    EXPECT_EQ(column(*w, 3)[0], "Report");
    EXPECT_EQ(column(*w, 4)[0], "Financial");
    EXPECT_EQ(column(*w, 6)[0], "3/14/2026");
    EXPECT_EQ(testsupport::FormFitFaults(*w), std::vector<std::string>{}) << "every column shows its texts whole";

    // Navigation.
    w->btnLast->click();
    EXPECT_EQ(w->grdHistory->Row(), 7);
    w->btnNext->click();
    EXPECT_EQ(w->grdHistory->Row(), 7);
    w->btnPrev->click();
    EXPECT_EQ(w->grdHistory->Row(), 6);
    w->btnFirst->click();
    w->btnPrev->click();
    EXPECT_EQ(w->grdHistory->Row(), 1);

    // Opening it again brings the same window forward.
    h().OpenHistoryMaint("History");
    EXPECT_EQ(dynamic_cast<TfmHistoryMaint *>(h().PortRecord("History")->Window), w);
    w->btnHistoryClose->click();
    QApplication::processEvents();
    EXPECT_EQ(h().PortRecord("History"), nullptr);
}

TEST_F(HistoryForms, RetryQueuesAnEndedEventAgainAndRefusesARunningOne)
{
    const std::string failed = historyEvent(HesFailed, "M2");
    const std::string waiting = historyEvent(HesPending);
    TfmHistoryMaint *w = openWindow("History");
    ASSERT_NE(w, nullptr);
    selectRows(*w, 1, 2);
    w->btnHistoryRetry->click();
    QApplication::processEvents();

    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Event " + waiting + " must be canceled first"});
    EXPECT_EQ(pendingIds(), std::vector<std::string>{"000000"});
    EXPECT_EQ(storedIds("History"), std::vector<std::string>{waiting});
    std::unique_ptr<tHistoryEvent> again = h().LoadPendingEvent("000000");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->ScriptId, "User Retry");
    EXPECT_EQ(again->ScheduleId, "User");
    EXPECT_EQ(again->Status, HesPending);
    EXPECT_EQ(again->Mode, "Direct to COM2");
    EXPECT_EQ(again->InitRetryCount, -1);
    ASSERT_EQ(sessions_.started.size(), 1u);
    EXPECT_EQ(sessions_.started[0]->HisEvId, "000000");
    EXPECT_EQ(h().PortRecord("History"), nullptr) << "the history window closes";
    (void)failed;
}

TEST_F(HistoryForms, DeleteRemovesTheSelectedRowsAndShiftsTheRestUp)
{
    std::vector<std::string> ids;
    for (int i = 0; i < 7; ++i)
        ids.push_back(historyEvent(HesSuccessful));
    TfmHistoryMaint *w = openWindow("History");
    ASSERT_NE(w, nullptr);
    selectRows(*w, 3, 5);
    w->btnHistoryDelete->click();
    EXPECT_EQ(storedIds("History"), (std::vector<std::string>{ids[0], ids[1], ids[5], ids[6]}));
    EXPECT_EQ(column(*w, 1), (std::vector<std::string>{ids[0], ids[1], ids[5], ids[6]}));

    selectRows(*w, 1, 4);
    w->btnHistoryDelete->click();
    EXPECT_EQ(w->grdHistory->RowCount(), 2);
    EXPECT_EQ(column(*w, 1), std::vector<std::string>{""});
    EXPECT_TRUE(storedIds("History").empty());
    w->btnHistoryDelete->click();
    w->bntHistoryView->click();
    EXPECT_TRUE(dialogs_.messages().empty());
}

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
    EXPECT_TRUE(results_.empty());

    sessions_.sessionRunning = true;
    w->btnCancelAll->click();
    EXPECT_EQ(sessions_.cancelled, std::vector<std::string>{"M1"});
    EXPECT_EQ(pendingIds(), std::vector<std::string>{taken});
    EXPECT_EQ(results_, std::vector<int>{kEventFailed});
    EXPECT_EQ(column(*w, 1), std::vector<std::string>{taken});
    EXPECT_EQ(column(*w, 8), std::vector<std::string>{"128"});

    // Retry in a port window never touches a History record of the same number.
    selectRows(*w, 1, 1);
    dialogs_.clear();
    w->btnComPortRetry->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Event " + taken + " must be canceled first"});
    EXPECT_EQ(storedIds("History").size(), 1u);
}

TEST_F(HistoryForms, PropertiesShowTheEventReadOnlyWithRetryCountsPlusOne)
{
    const std::string id = queueReport("M1");
    std::unique_ptr<tHistoryEvent> e = h().LoadPendingEvent(id);
    e->Status = HesSuccessWithRetry;
    e->State = HesPolling;
    e->InitRetryCount = 0;
    e->DefRetryCount = 1;
    e->Mode = "History";
    ASSERT_TRUE(h().UpdateEvent(*e));
    TfmHistoryMaint *w = openWindow("History");
    ASSERT_NE(w, nullptr);
    std::map<std::string, std::string> shown;
    std::string caption;
    whenShown([&] {
        auto *view = modalForm<TfmHistoryEventMaint>();
        ASSERT_NE(view, nullptr);
        caption = view->Caption();
        for (QLineEdit *edit : view->findChildren<QLineEdit *>()) {
            EXPECT_TRUE(edit->isReadOnly());
            shown[edit->objectName().toStdString()] = edit->text().toStdString();
        }
        view->btnClose->click();
    });
    selectRows(*w, 1, 1);
    w->bntHistoryView->click();
    EXPECT_EQ(caption, "Financial");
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
