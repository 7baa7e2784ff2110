#pragma once

#include <QDialog>
#include <QKeySequence>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/dialogs.h"
#include "platform/core/handlers.h"
#include "platform/ui/shown_entry.h"

class QAbstractButton;
class QPushButton;
class QAction;
class QWindow;

namespace ui {

// What closing a form does with it.
enum class CloseAction { None, Hide, Free };

// The base of the system's forms. The form is named after its designed name
// (objectName), its controls after theirs; the size given is the starting
// client size and layouts take over from there.
//
// ModalResult works as the forms library did: setting it to a non-zero value
// while the form is shown modally closes the form once the handler that set
// it has returned (a handler may set it back to mrNone to keep the form open);
// ShowModal answers it. Closing a modal form any other way answers mrCancel.
// When shown, every one-line edit of the form without a validator of its own
// gets one that refuses text Windows-1252 cannot hold.
class Form : public QDialog {
    Q_OBJECT
public:
    Form(QWidget *owner, const char *name, std::string_view caption, int clientWidth, int clientHeight);

    std::string Caption() const;
    void setCaption(std::string_view caption);

    // Shown while the clerk works in another program, it waits until he is
    // back (ui::waitForTheClerk), showing meanwhile (Showing), and answers
    // mrCancel where it is closed (the work that opened it gives up) or the
    // program closes meanwhile.
    int ShowModal();
    // The modal window open as ShowModal showed the form, which the clerk is
    // back in as the form closes; none once that window has closed.
    QWidget *ShownOver() const { return shownOver_; }
    // Shows the form modeless, without an earlier showing's result, as the
    // one rule on the clerk's keyboard has it (keyboard_back.h keyboardFor):
    // on top and active; or, shown by the program's own work (a timer's, a
    // port's, not a click or key of the clerk's in that window) while he
    // works in a window of his other than one that makes way for it
    // (makeWayForOwnWork), whatever its modality (a modal form, a box, a
    // detail its modal grid owns), taking nothing from that window: neither
    // the keyboard nor the top, nor, where that window is a box, from the
    // window the box belongs to once he answers it, nor, as he closes that
    // window, from the window of his left open he is back in (a grid as its
    // detail closes). It stands above the window behind once those windows
    // and every modal window open then have closed. While he works in another
    // program it shows quietly, taking nothing from it, and nothing of his
    // comes up with it; with a box of his left open, it goes on screen only
    // once he is back in the program, under the box.
    // Shown while a modal form is open, it becomes that form's own window,
    // since every other window is blocked then, then the own window of the
    // modal form still open under it, and returns to its owner, still open,
    // once none is. Shown while a box is open, it goes under the box
    // (ui::BoxOnTop).
    void Show();
    // Shown (Show), and neither hidden nor closed since: on screen, or
    // waiting for the clerk to come back from another program.
    bool Showing() const { return isVisible() || waitsForTheClerk_; }
    void setVisible(bool visible) override;
    // Brings the shown form forward for the program's own work (a poll's
    // step, a watchdog), raised first with Raise: it becomes the active
    // window, as a click of the user's on it does. While the clerk works in a
    // window of his, as Show has it, it takes nothing from that window
    // (neither the keyboard nor the top), and stands above the window behind
    // once it closes, as a form shown meanwhile does; its own box or pick
    // keeps the keyboard above it. While he works in another program, it
    // does nothing.
    void BringForward(bool Raise);
    // Closes the form through FormCloseQuery and FormClose.
    void Close();

    int ModalResult() const { return modalResult_; }
    void setModalResult(int result);

    // Where the form appears when first shown.
    void setCentredOnScreen(bool centred) { centred_ = centred; }
    // A tool window: small caption, no border icons, fixed size.
    void setToolWindow();
    // The action closing takes when FormClose leaves it unchanged (Hide at first).
    void setCloseAction(CloseAction action) { closeAction_ = action; }

    // A keyboard short-cut of the form, as the items of a hidden menu carried them;
    // the action is named after the menu item. A short-cut does not move the
    // focus: the control in hand is left first (its checks run, events.h
    // leaveEntryInHand), and the handler runs guarded once none refused and
    // the bound controls wrote what was typed into them. An enabled short-cut
    // wins over the key the focused control of the form would take for itself
    // (Ctrl+A, Ctrl+C, Ctrl+E ...), as a menu's did; clearing an action's keys
    // or disabling it gives the key back to the control.
    QAction *addShortCut(const char *name, const QKeySequence &keys, std::function<void()> handler);
    // A short-cut that cancels (the form, or the record's changes), as
    // addShortCut has it, but its handler writes nothing the bound controls
    // hold: what was typed is dropped with the rest, never checked first.
    QAction *addCancelShortCut(const char *name, const QKeySequence &keys, std::function<void()> handler);
    // Makes every bound control of the form write its pending change into
    // its field; those of the windows it owns (a grid's detail) are written,
    // their entries left with every check first, as the data posts or moves
    // to another row (DataSource::UpdateRecord).
    void UpdatePendingEdits();

    // A button whose click sets the form's ModalResult.
    void setButtonModalResult(QAbstractButton *button, int result);

    // The row the form shows its entries from (a program form's current
    // record), which another window may move (the grid of a detail form).
    // One row, unless the form says otherwise.
    virtual QVariant RowShown() const { return {}; }
    // Whether FormActivate runs for the clerk coming back to the form on the
    // row he left it on: an activation he makes after the first since the
    // form was shown, its row the same. What he typed there stays then
    // (LoadedEntries); a form whose row another window moved meanwhile
    // shows the row it moved to.
    bool Returning() const { return returning_; }
    // How often the clerk came back to the form: tells one return from another.
    unsigned Returns() const { return returns_; }
    // While he comes back: what entry, one the form loaded itself
    // (LoadedEntries), showed as he did; nil otherwise.
    const ShownEntry *ShownOnReturn(const QWidget &entry) const;

protected:
    // The events of a form; each runs guarded. A form that is not visible (one
    // closed meanwhile) runs no FormActivate, whatever activation the window
    // system still reports for it. FormActivate runs once for each activation
    // the user makes: a window it opens (a box it shows, the box of its error,
    // a form), or a box the form shows at any other time (an entry's check
    // refusing, OK's message), takes the activation away, and the activation
    // the window system gives back when that window closes runs it not again:
    // what the clerk typed and the form corrected stays as it is. So a
    // FormActivate that warns warns once, however many steps the window
    // system takes to give it back. The user going to another window of the program, or to
    // another program, and back makes a new activation: his return
    // (Returning), in which what he typed and left there stays (LoadedEntries).
    virtual void FormShow() {}
    virtual void FormActivate() {}
    virtual void FormCloseQuery(bool &canClose) { (void)canClose; }
    virtual void FormClose(CloseAction &action) { (void)action; }
    // Runs FormActivate again, as for the clerk's return to the row he left
    // (Returning), for the row another window changed while the form stays
    // as it is (a grid's cell typed under its open detail): the entries the
    // form loaded itself that he changed keep what he typed, the others show
    // the row as it stands now.
    void ActivateForRowChange();

    void showEvent(QShowEvent *event) override;
    // Enter: the default button, once the entry in hand is left without a refusal.
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class FormWork;

    // The button Enter clicks: one of the form's own, default, shown and enabled.
    QPushButton *defaultButton() const;

    // The action of a short-cut whose handler runs guarded.
    QAction *shortCut(const char *name, const QKeySequence &keys, std::function<void()> handler);
    // The activation change the form was told of.
    void activationChanged();
    // A window took the activation while FormActivate ran: one it opened
    // (a box, a form) is lent the activation; one shown before it began
    // took it as a step of the window manager's, not for long.
    void lend(QWindow *taker);
    // The clerk comes back to the row (Returning): what each entry the form
    // loaded itself shows now.
    void noteShownOnReturn();
    // The form is active again and every window that took the activation
    // from its FormActivate has closed: the window system gives it back.
    bool givenBack() const;

    int modalResult_ = plat::mrNone;
    bool inModalLoop_ = false;
    QPointer<QWidget> shownOver_;
    bool centred_ = false;
    bool placed_ = false;
    bool closePending_ = false;
    bool watchingShortCuts_ = false;
    CloseAction closeAction_ = CloseAction::Hide;
    // Closed since it was last shown.
    bool closed_ = false;
    // Shown while the clerk worked in another program (modeless, with a box
    // of his left open; modal): it goes on screen once he is back.
    bool waitsForTheClerk_ = false;
    // A FormWork runs on it.
    bool working_ = false;
    // FormActivate (and the box of an error it raised) is running.
    bool activating_ = false;
    // The row shown as the user last left the form since it was shown; none
    // until he has (every activation before runs FormActivate anew).
    std::optional<QVariant> rowLeft_;
    // It runs for his return; the returns so far; what the entries the form
    // loaded showed as he came back.
    bool returning_ = false;
    unsigned returns_ = 0;
    std::vector<std::pair<QPointer<const QWidget>, ShownEntry>> shownOnReturn_;
    // The windows that took the activation from the form while a
    // FormActivate ran. Until the user goes elsewhere, each activation of the
    // form is the window system giving it back, however many steps a window
    // manager takes for that: kept until the focus goes to another window of
    // the program, or the window manager names another program's window
    // active, and cleared as the form is shown.
    std::vector<QPointer<QWindow>> lentTo_;
    // The other windows shown as FormActivate began, while it runs.
    std::vector<QPointer<QWindow>> shownBefore_;
    // The window manager named one of the program's windows active since the
    // form first lent the activation: only after that is its naming another
    // program's window the user's going there, not a name it has not yet
    // changed.
    bool namedOurs_ = false;
};

// Marks Window as one that makes way for the program's own work: the main
// window, and the windows of that work (a poll's Communicating window, a
// schedule run's window, the Schedule Overdue prompt, a progress window).
// While the clerk is in one with none of his modal windows open, a window
// that work shows or brings forward comes forward and takes the keyboard
// (Form::Show, Form::BringForward); with one open, the window he went to
// keeps both, as every other window of his does.
void makeWayForOwnWork(QWidget &Window);
// Window was marked so.
bool makesWayForOwnWork(const QWidget &Window);
// Window, a window of the program's own work whose buttons stop that work (a
// poll's Cancel and Cancel All), stays usable under a modal form the clerk
// opens while it is on the screen, as one shown while such a form is open
// is: it becomes that form's own window (Form::Show). A box still holds it.
void staysUsableUnderHisForms(Form &Window);

// The work of a form's handler that processes messages while the form stays
// open (a delete by transactions, a listing read in parts, the steps of a
// run shown in a status window), held for the handler's length. In its
// pauses a click, a close or the program's close may arrive:
// - a form runs one work at a time: made while another runs on the form,
//   the work has not Started() and its handler returns at once (a second
//   Delete clicked in the pause of the first starts nothing);
// - after each pause the handler asks Ended(): the form was closed (by the
//   user, or by the program's close), or the program is closing. It then
//   starts no further step. The work is a handler of the form, whoever
//   started it (a click, or the queue's refresh of a window): a form closed
//   meanwhile that is freed on close is freed once the work has returned.
class FormWork {
public:
    explicit FormWork(Form &form);
    ~FormWork();
    FormWork(const FormWork &) = delete;
    FormWork &operator=(const FormWork &) = delete;

    bool Started() const { return started_; }
    bool Ended() const;

private:
    Form &form_;
    const plat::HandlerScope handling_;
    bool started_ = false;
};

} // namespace ui
