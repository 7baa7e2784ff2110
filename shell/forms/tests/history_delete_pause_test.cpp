#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "comms/forms/history_maint.h"
#include "comms/forms/registration.h"
#include "comms/history.h"
#include "comms/history_event.h"
#include "comms/history_files.h"
#include "comms/tests/queue_fixture.h"
#include "foundation/global_values.h"
#include "foundation/object_database.h"
#include "framework/windows.h"
#include "platform/core/paths.h"
#include "platform/core/waits.h"
#include "platform/ui/row_grid.h"
#include "shell/effector.h"
#include "shell/forms/main_menu.h"
#include "shell/forms/windows.h"
#include "shell/quit_on_signal.h"
#include "shell/startup.h"
#include "shell/forms/tests/program_end.h"

namespace {

// What arrives in the pause after the Delete's first transaction.
enum class InPause {
    HistoryClose,    // History's Close is clicked
    MainWindowClose, // the main window's close box
    Signal,          // SIGTERM
    SecondDelete,    // Delete is clicked again
    Retry,           // Retry is clicked
};

struct DeletePauseCase {
    const char *name;
    InPause arrives;
    bool ends;          // tillhost ends
    bool stopsAtPause;  // the Delete ends after its first transaction
    bool windowStays;   // History's window is still open when the Delete returns
};

const DeletePauseCase kDeletePauses[] = {
    {"HistoryClose", InPause::HistoryClose, false, true, false},
    {"MainWindowClose", InPause::MainWindowClose, true, true, false},
    {"Signal", InPause::Signal, true, true, false},
    {"SecondDelete", InPause::SecondDelete, false, false, true},
    {"Retry", InPause::Retry, false, false, true},
};

void PrintTo(const DeletePauseCase &Case, std::ostream *Out)
{
    *Out << Case.name;
}

// History holds this many events; rows 1 to kSelected are deleted, the
// bottom ones first, tHistory::kDeletesPerCommit to a transaction.
constexpr int kEvents = 1200;
constexpr int kSelected = 1010;

// A progress window that shows nothing; the first percent it is given runs
// OnFirst, in the pause that follows.
class PauseMeter : public TProgressWindow {
public:
    explicit PauseMeter(std::function<void()> OnFirst) : FOnFirst(std::move(OnFirst)) {}
    void SetPercent(int) override
    {
        if (FOnFirst)
            std::exchange(FOnFirst, nullptr)();
    }

private:
    std::function<void()> FOnFirst;
};

// tillhost with its main window and message loop on its own root, History
// opened from the main window's menu over kEvents ended events.
class HistoryDeletePause : public queuetest::CommsTest, public ::testing::WithParamInterface<DeletePauseCase> {
protected:
    HistoryDeletePause()
    {
        RegisterCommsForms();
        shell::LockDataRoot();
        shell::SetEffector(&effector_);
        addMachine("M1", "Direct to COM1");
    }
    ~HistoryDeletePause() override
    {
        SetProgressWindowFactory(nullptr);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<TfmHistoryMaint *>(w))
                delete form;
        shell::SetEffector(nullptr);
    }

    // Count ended events stored in the History file, copies of one; their ids in order.
    std::vector<std::string> historyEvents(int Count)
    {
        std::unique_ptr<tHistoryEvent> e = HistoryManager().LoadPendingEvent(queueReport("M1"));
        e->Status = HesSuccessful;
        e->Mode = "History";
        EXPECT_TRUE(HistoryManager().UpdateEvent(*e));
        std::vector<std::string> ids{e->HisEvId};
        tHistoryFile &file = OpenHistoryFile();
        TOdbDriver &driver = ObjectDatabase->Driver();
        driver.StartTransaction();
        for (int n = 1; n < Count; ++n) {
            e->HisEvId = ZeroPad(std::stoll(ids.front()) + n, 6);
            file.SetCurrent(e.get());
            file.Insert();
            ids.push_back(e->HisEvId);
        }
        driver.Commit();
        return ids;
    }

    static TfmHistoryMaint *historyWindow()
    {
        const tHisMaint *record = HistoryManager().PortRecord("History");
        return record ? dynamic_cast<TfmHistoryMaint *>(record->Window) : nullptr;
    }

    // The ids a window lists, none for its empty row.
    static std::vector<std::string> listed(TfmHistoryMaint &W)
    {
        std::vector<std::string> ids;
        for (int row = 1; row < W.grdHistory->RowCount(); ++row)
            if (std::string id = W.grdHistory->Cells(1, row); !id.empty())
                ids.push_back(std::move(id));
        return ids;
    }

    static void selectRows(TfmHistoryMaint &W, int Top, int Bottom)
    {
        const QAbstractItemModel &rows = *W.grdHistory->model();
        W.grdHistory->clearSelection();
        W.grdHistory->selectionModel()->select(QItemSelection(rows.index(Top, 0), rows.index(Bottom, 8)),
                                               QItemSelectionModel::Select);
    }

    // What History lists when opened anew from the main window's menu.
    std::vector<std::string> listedWhenOpenedAgain(TfrmMainMenu &MainMenu)
    {
        MainMenu.findChild<QAction *>("History1")->trigger();
        TfmHistoryMaint *w = historyWindow();
        if (!w)
            return {"no window"};
        std::vector<std::string> ids = listed(*w);
        w->Close();
        return ids;
    }

    void run(const DeletePauseCase &c);

    shell::TdmEffector effector_;
};

void HistoryDeletePause::run(const DeletePauseCase &c)
{
    const std::vector<std::string> ids = historyEvents(kEvents);
    // Deleted bottom first: the first transaction takes the bottom
    // kDeletesPerCommit rows of the selection.
    const std::size_t perCommit = tHistory::kDeletesPerCommit;
    std::vector<std::string> left = ids;
    if (c.stopsAtPause)
        left.erase(left.begin() + (kSelected - int(perCommit)), left.begin() + kSelected);
    else
        left.erase(left.begin(), left.begin() + kSelected);

    auto mainMenu = std::make_unique<TfrmMainMenu>();
    shell::InstallWindows(effector_, mainMenu.get());
    TfmHistoryMaint *w = nullptr;
    const auto arrive = [&] {
        QObject *to = nullptr;
        std::function<void()> act;
        switch (c.arrives) {
        case InPause::HistoryClose: to = w, act = [&] { w->btnHistoryClose->click(); }; break;
        case InPause::MainWindowClose: to = mainMenu.get(), act = [&] { mainMenu->close(); }; break;
        case InPause::Signal: ::raise(SIGTERM); return;
        case InPause::SecondDelete: to = w, act = [&] { w->btnHistoryDelete->click(); }; break;
        case InPause::Retry: to = w, act = [&] { w->btnHistoryRetry->click(); }; break;
        }
        // Delivered while the Delete processes messages.
        QMetaObject::invokeMethod(to, act, Qt::QueuedConnection);
    };
    int deleteProgress = 0;
    SetProgressWindowFactory([&](const std::string &Caption) -> std::unique_ptr<TProgressWindow> {
        if (Caption != "Deleting Entries")
            return std::make_unique<PauseMeter>(nullptr);
        return std::make_unique<PauseMeter>(++deleteProgress == 1 ? std::function<void()>(arrive) : nullptr);
    });
    mainMenu->show();
    mainMenu->findChild<QAction *>("History1")->trigger();
    w = historyWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(listed(*w), ids);
    selectRows(*w, 1, kSelected);

    bool returned = false;
    QTimer::singleShot(0, w, [&] {
        const QPointer<TfmHistoryMaint> window(w);
        w->btnHistoryDelete->click();
        returned = true;
        EXPECT_EQ(storedIds("History"), left);
        ASSERT_FALSE(window.isNull()) << "closed in the Delete's pause, it stands until the Delete has returned";
        EXPECT_EQ(listed(*window), left) << "the grid lists what the file holds";
        EXPECT_EQ(window->isVisible(), c.windowStays);
        EXPECT_TRUE(pendingIds().empty()) << "nothing queued again";
        EXPECT_TRUE(sessions_.started.empty());
        if (c.ends)
            return;
        EXPECT_FALSE(plat::Application::Terminated()) << "tillhost goes on";
        if (window && window->isVisible())
            window->Close();
        EXPECT_EQ(listedWhenOpenedAgain(*mainMenu), left);
        mainMenu->close();
    });
    // A loop that never ends fails the case instead of hanging it.
    QTimer failsafe;
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    failsafe.start(60000);
    EXPECT_EQ(shell::RunMessageLoop(), 0);
    failsafe.stop();
    EXPECT_TRUE(returned);
    EXPECT_EQ(deleteProgress, 1) << "one Delete ran";
    EXPECT_TRUE(dialogs_.messages().empty()) << "no question asked";
    shell::CloseProgram();
    EXPECT_TRUE(programend::WindowsOnScreen().empty());
    EXPECT_TRUE(programend::RootLockFree());

    // The next start lists what stayed stored.
    EXPECT_EQ(storedIds("History"), left);
    HistoryManager().OpenHistoryMaint("History");
    ASSERT_NE(historyWindow(), nullptr);
    EXPECT_EQ(listed(*historyWindow()), left);
    mainMenu.reset();
}

// A Delete over more than one transaction processes messages between them.
// A close arriving there (History's own, the main window's, a signal) ends
// it: no further transaction starts, the rows deleted are gone from file and
// grid and the rest stay stored and listed, and tillhost ends or goes on
// without asking anything. A second Delete or a Retry clicked there starts
// nothing, and the first Delete goes on to its end.
TEST_P(HistoryDeletePause, ACloseEndsItAndASecondClickStartsNothing)
{
    const DeletePauseCase &c = GetParam();
    if (c.arrives != InPause::Signal) {
        run(c);
        return;
    }
    // A signal is taken for good: its row runs in a process of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            shell::QuitOnTerminationSignals();
            run(c);
            const bool failed = ::testing::Test::HasFailure();
            // Leaves no root behind: the process ends without its fixture's end.
            std::filesystem::remove_all(std::filesystem::path(root_.path()).parent_path());
            std::exit(failed ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Moments, HistoryDeletePause, ::testing::ValuesIn(kDeletePauses),
                         [](const ::testing::TestParamInfo<DeletePauseCase> &info) { return info.param.name; });

} // namespace
