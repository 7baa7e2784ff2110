#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QPushButton;

namespace dde {
class Server;
}

// The main window "Merlow Systems": the buttons and menus through which the
// user reaches everything (each command goes to the dispatcher or opens a
// window), the host of the query server. Its first activation prepares the
// machine file and the event queue; every activation announces the program
// to the desktop as KorvelOpen.
class TfrmMainMenu : public QMainWindow {
    Q_OBJECT

public:
    explicit TfrmMainMenu(QWidget *parent = nullptr);
    ~TfrmMainMenu() override;

    QMenu *mnuMain[6];   // Communicate, Data, Maintain, Setup, Exit, Help
    QMenu *ShortCuts;
    QPushButton *bbtnComm, *bbtnData, *bbtnMaint, *bbtnSetup, *bbtnHelp, *BBtnClose;

    // The activation handler: the first time it prepares the machine file
    // and the queue behind the wait window, every time it sends KorvelOpen.
    void FormActivate();
    // Shows the "Setup Menu", then runs the activation handler again.
    void ShowSetupMenu();
    // Shows the "Communications Menu" with its nine dispatcher operations.
    void ShowCommMenu();
    void OpenDataDirectory();

    // The query server, nil when it could not listen.
    dde::Server *QueryServer() const { return FQueryServer.get(); }

signals:
    void KorvelOpen();

protected:
    void changeEvent(QEvent *event) override;
    // Closing the main window ends tillhost, whatever other window is open.
    void closeEvent(QCloseEvent *event) override;

private:
    QAction *addItem(QMenu *menu, const char *name, const char *caption, std::function<void()> handler);
    void startQueryServer();
    void broadcastKorvelOpen();

    bool FFirstActivation = true;
    std::unique_ptr<dde::Server> FQueryServer;
};

// The main window of the process, nil before it is created.
TfrmMainMenu *frmMainMenu();
