/*
 * Builds the main window and routes its commands: menu items, hidden short-cuts and large buttons
 * call a dispatcher method through shell::Effect() or open a window directly. Handlers run under
 * ui::guarded(), whichever control started them. The constructor also installs the handler that
 * shows errors and, as its last step, starts the query server. Becoming the active window leads
 * through changeEvent() to FormActivate(), which does the slow preparation once and then announces
 * the program each time, unless termination has been requested. An accepted close stops the
 * message loop.
 */
#include "shell/forms/main_menu.h"

#include <QAction>
#include <QCloseEvent>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QEvent>
#include <QGridLayout>
#include <QMenuBar>
#include <QPushButton>

#include "comms/forms/comm_setup.h"
#include "comms/history.h"
#include "foundation/global_values.h"
#include "framework/machine.h"
#include "framework/windows.h"
#include "platform/core/cp1252.h"
#include "platform/core/dialogs.h"
#include "platform/core/paths.h"
#include "platform/core/waits.h"
#include "platform/db/aliases.h"
#include "platform/dde/server.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form.h"
#include "platform/ui/help.h"
#include "platform/ui/text.h"
#include "shell/effector.h"
#include "shell/forms/about_box.h"
#include "shell/forms/setup_menu.h"
#include "shell/query_server.h"
#include "shell/quit_on_signal.h"

namespace {

// Set by the constructor and cleared by the destructor; the window is owned elsewhere.
TfrmMainMenu *gMainMenu = nullptr;

} // namespace

TfrmMainMenu *frmMainMenu()
{
    return gMainMenu;
}

TfrmMainMenu::TfrmMainMenu(QWidget *parent) : QMainWindow(parent)
{
    // Set before anything else, so code called during construction can already reach the window
    // through frmMainMenu().
    gMainMenu = this;
    setObjectName("frmMainMenu");
    setWindowTitle("Merlow Systems");
    // The windows tillhost's own work shows come forward over it.
    ui::makeWayForOwnWork(*this);
    // An error's text may name host paths in UTF-8 among its 8-bit text.
    ui::setExceptionHandler([](const std::exception &error) {
        // QString::fromStdString() reads UTF-8, so the mixed text has to be converted before it
        // gets there.
        plat::dialogs().MessageText(
            QString::fromStdString(plat::eightBitTextToUtf8(std::string("This program has generated an error - ") +
                                                            error.what())),
            plat::MsgDlgType::Error, plat::mbOK);
    });

    using E = shell::TdmEffector;
    menuBar()->setObjectName("mnuMain");
    mnuMain[0] = menuBar()->addMenu("Co&mmunicate");
    mnuMain[0]->setObjectName("Communicate");
    // The items bind a method, not a dispatcher object. Effect() looks the dispatcher up at each
    // click, so the menus can be built before SetEffector() is called.
    addItem(mnuMain[0], "Prompted1", "Prompted", [] { shell::Effect(&E::PromptedPoll); });
    addItem(mnuMain[0], "Scripted1", "Scripted", [] { shell::Effect(&E::PollAScript); });
    addItem(mnuMain[0], "Scheduled1", "Scheduled", [] { shell::Effect(&E::PollASchedule); });
    QMenu *save = mnuMain[0]->addMenu("Save Programs");
    save->setObjectName("SavePrograms1");
    addItem(save, "SaveAProgram1", "A Program", [] { shell::Effect(&E::SaveAPrg); });
    addItem(save, "SavePrograms2", "Programs", [] { shell::Effect(&E::SaveSelectedPrgs); });
    addItem(save, "SaveAllPrograms1", "All Programs", [] { shell::Effect(&E::SaveAllPrg); });
    QMenu *send = mnuMain[0]->addMenu("Send Programs");
    send->setObjectName("SendPrograms1");
    addItem(send, "SendAProgram1", "A Program", [] { shell::Effect(&E::SendAPrg); });
    addItem(send, "SendPrograms2", "Programs", [] { shell::Effect(&E::SendSelectedPrgs); });
    addItem(send, "SendAllPrograms1", "All Programs", [] { shell::Effect(&E::SendAllPrg); });

    mnuMain[1] = menuBar()->addMenu("&Data");
    mnuMain[1]->setObjectName("Data");
    addItem(mnuMain[1], "PolledData1", "Polled Data", [] { shell::Effect(&E::DoReports); });
    addItem(mnuMain[1], "PollingLogs1", "Polling Logs", [] { shell::Effect(&E::ShowLog); });
    addItem(mnuMain[1], "OpenDataDirectory1", "Open Data Directory", [this] { OpenDataDirectory(); });
    // Goes straight to the history manager, without the dispatcher and its handling of cancelled
    // picks.
    addItem(mnuMain[1], "History1", "History", [] { HistoryManager().OpenHistoryMaint("History"); });

    mnuMain[2] = menuBar()->addMenu("Maintai&n");
    mnuMain[2]->setObjectName("Maintain");
    addItem(mnuMain[2], "MaintainPrograms1", "Maintain Programs", [] { shell::Effect(&E::TestFm); });

    mnuMain[3] = menuBar()->addMenu("&Setup");
    mnuMain[3]->setObjectName("Setup");
    addItem(mnuMain[3], "Schedules1", "Schedules", [] { shell::Effect(&E::DoSchedMaint); });
    addItem(mnuMain[3], "Scripts1", "Scripts", [] { shell::Effect(&E::ScriptMaint); });
    addItem(mnuMain[3], "Machines1", "Machines", [] { shell::Effect(&E::DoMachineMaint); });

    mnuMain[4] = menuBar()->addMenu("E&xit");
    mnuMain[4]->setObjectName("Exit");
    addItem(mnuMain[4], "ExitMerlow1", "Exit Merlow", [this] { close(); });

    mnuMain[5] = menuBar()->addMenu("&Help");
    mnuMain[5]->setObjectName("Help");
    addItem(mnuMain[5], "Contents1", "Contents", [] { ui::showHelp("Contents"); });
    addItem(mnuMain[5], "About1", "About", [] { ShowAboutBox(); });

    // The hidden short-cut menu: its items only carry the buttons' keys.
    ShortCuts = new QMenu("ShortCuts", this);
    ShortCuts->setObjectName("ShortCuts");
    const struct {
        const char *name, *caption;
        QKeySequence keys;
        std::function<void()> handler;
    } shortCuts[] = {
        {"Communicate1", "Communicate", QKeySequence("Ctrl+M"), [this] { ShowCommMenu(); }},
        {"Data1", "Data", QKeySequence("Ctrl+D"), [] { shell::Effect(&E::DoReports); }},
        {"Maintain1", "Maintain", QKeySequence("Ctrl+N"), [] { shell::Effect(&E::TestFm); }},
        {"Setup1", "Setup", QKeySequence("Ctrl+S"), [this] { ShowSetupMenu(); }},
        {"Help1", "Help", QKeySequence("Ctrl+H"), [] { ui::showHelp("Contents"); }},
        {"Exit1", "Exit", QKeySequence("Ctrl+X"), [this] { close(); }},
    };
    for (const auto &s : shortCuts) {
        QAction *action = addItem(ShortCuts, s.name, s.caption, s.handler);
        action->setShortcut(s.keys);
        // Qt honours a short-cut through the widgets its action belongs to. The ShortCuts menu is
        // never shown, so the action is added to the window as well; without this the keys would
        // do nothing.
        addAction(action);
    }

    auto *central = new QWidget(this);
    central->setObjectName("pnlButtons");
    auto *grid = new QGridLayout(central);
    // Each row carries the address of a button member, so the loop below can both create the
    // button and store it in the right field.
    const struct {
        QPushButton **button;
        const char *name, *caption;
        std::function<void()> handler;
    } buttons[] = {
        {&bbtnComm, "bbtnComm", "Co&mmunicate", [this] { ShowCommMenu(); }},
        {&bbtnData, "bbtnData", "&Data", [] { shell::Effect(&E::DoReports); }},
        {&bbtnMaint, "bbtnMaint", "Maintai&n", [] { shell::Effect(&E::TestFm); }},
        {&bbtnSetup, "bbtnSetup", "&Setup", [this] { ShowSetupMenu(); }},
        {&bbtnHelp, "bbtnHelp", "&Help", [] { ui::showHelp("Contents"); }},
        {&BBtnClose, "BBtnClose", "E&xit", [this] { close(); }},
    };
    int index = 0;
    for (const auto &b : buttons) {
        *b.button = ui::newButton(central, b.name, b.caption);
        (*b.button)->setMinimumSize(120, 48);
        // The table is gone once the constructor returns, while the click can come much later. The
        // lambda therefore captures its own copy of the handler; a reference to the row would
        // dangle.
        const std::function<void()> handler = b.handler;
        connect(*b.button, &QPushButton::clicked, this, [handler] { ui::guarded(handler); });
        // Three buttons to a row: index 4, the Help button, lands in row 4 / 3 = 1 and column 4 %
        // 3 = 1, the middle of the second row.
        grid->addWidget(*b.button, index / 3, index % 3);
        ++index;
    }
    setCentralWidget(central);
    resize(420, 200);
    // Last, because a client may ask to open the window, and a problem with listening may show a
    // message; both should meet a finished window.
    startQueryServer();
}

TfrmMainMenu::~TfrmMainMenu()
{
    // Clears the pointer only if it still means this window, so a window created later stays
    // registered.
    if (gMainMenu == this)
        gMainMenu = nullptr;
    // Takes back the handler the constructor installed.
    ui::setExceptionHandler({});
}

QAction *TfrmMainMenu::addItem(QMenu *menu, const char *name, const char *caption, std::function<void()> handler)
{
    QAction *action = menu->addAction(ui::toQt(caption));
    action->setObjectName(name);
    // Exceptions must not travel through Qt's signal delivery, so the guard sits here, around
    // whatever handler the caller passes.
    connect(action, &QAction::triggered, this, [handler] { ui::guarded(handler); });
    return action;
}

void TfrmMainMenu::startQueryServer()
{
    FQueryServer = std::make_unique<dde::Server>(shell::kQueryService, shell::kQueryTopic);
    // Both callbacks are set before Listen(), so the first client to connect finds them in place.
    FQueryServer->SetOnExecuteMacro(shell::ExecuteQueryMacro);
    FQueryServer->SetOnOpen([this] { showMinimized(); });
    // When listening fails the server is dropped and QueryServer() returns null, but the main
    // window goes on without it. A root socket error, checked below, is milder: it brings a
    // warning and the server is kept.
    if (!ui::guarded([this] { FQueryServer->Listen(); })) {
        FQueryServer.reset();
        return;
    }
    // Clients without this session's runtime folder look under the root only.
    if (!FQueryServer->RootSocketError().empty())
        plat::dialogs().MessageText(QString::fromStdString("tillquery run without XDG_RUNTIME_DIR (cron, a service) "
                                                           "cannot reach tillhost: " +
                                                           FQueryServer->RootSocketError()),
                                    plat::MsgDlgType::Warning, plat::mbOK);
}

void TfrmMainMenu::changeEvent(QEvent *event)
{
    // ActivationChange is sent when the window loses activation as well as when it gains it;
    // isActiveWindow() lets only the gain through.
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ui::guarded([this] { FormActivate(); });
}

void TfrmMainMenu::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    // A close that was refused must not end the program, hence the check after the base class has
    // handled the event.
    if (event->isAccepted())
        shell::QuitMessageLoop();
}

void TfrmMainMenu::FormActivate()
{
    // An activation that arrives while the program is being ended must not start the preparation
    // or announce the program.
    if (shell::TerminationRequested())
        return;
    if (FFirstActivation) {
        // Cleared before the wait window appears: showing it and processing messages can change
        // the activation and enter this method again, and the nested call must not prepare
        // everything a second time.
        FFirstActivation = false;
        std::unique_ptr<TWaitWindow> wait = ShowWaitMessage("Initializing Variables... Please Wait");
        // Gives the wait window a chance to paint before the work below blocks the message loop.
        plat::Application::ProcessMessages();
        OpenMachineFile();
        // Called for its effect alone, after the machine file is open. The wait window closes at
        // the end of this block, before the broadcast.
        HistoryManager();
    }
    broadcastKorvelOpen();
}

void TfrmMainMenu::broadcastKorvelOpen()
{
    // Listeners inside the process get the Qt signal; other programs get the same name over the
    // session bus. Without a session bus the second part is skipped silently, and send() does not
    // wait for anyone to answer.
    emit KorvelOpen();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected())
        bus.send(QDBusMessage::createSignal("/tillhost", "org.tillhost.Shell", "KorvelOpen"));
}

void TfrmMainMenu::ShowSetupMenu()
{
    {
        // The inner block destroys the setup window before the activation handler runs.
        TfmSetup setup(this);
        setup.ShowModal();
    }
    FormActivate();
}

void TfrmMainMenu::ShowCommMenu()
{
    using E = shell::TdmEffector;
    // Turns a dispatcher method into a callable without arguments. The inner lambda holds the
    // method pointer by value, so it stays valid after op has returned.
    const auto op = [](void (E::*Operation)()) { return [Operation] { shell::Effect(Operation); }; };
    TCommMenuOps ops;
    ops.PromptedPoll = op(&E::PromptedPoll);
    ops.PollAScript = op(&E::PollAScript);
    ops.PollASchedule = op(&E::PollASchedule);
    ops.SaveAPrg = op(&E::SaveAPrg);
    ops.SaveSelectedPrgs = op(&E::SaveSelectedPrgs);
    ops.SaveAllPrg = op(&E::SaveAllPrg);
    ops.SendAPrg = op(&E::SendAPrg);
    ops.SendSelectedPrgs = op(&E::SendSelectedPrgs);
    ops.SendAllPrg = op(&E::SendAllPrg);
    TfrmCommMenu menu(this, std::move(ops));
    menu.ShowModal();
}

void TfrmMainMenu::OpenDataDirectory()
{
    // The failure callback holds its own copy of the path, so it does not depend on this method
    // still running.
    const std::string folder = plat::hostPath(db::GetAliasPath(DataAlias));
    ui::openOnDesktop(folder, [folder] {
        plat::dialogs().MessageText("No file manager could show the data directory. It is the folder " +
                                        plat::FilePath::Host(folder).Shown() + ".",
                                    plat::MsgDlgType::Information, plat::mbOK);
    });
}
