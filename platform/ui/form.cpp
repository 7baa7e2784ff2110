#include "platform/ui/form.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "platform/core/handlers.h"
#include "platform/core/waits.h"
#include "platform/ui/application.h"
#include "platform/ui/box_on_top.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/field_link.h"
#include "platform/ui/keyboard_back.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/text.h"
#include "platform/ui/window_manager_activation.h"

namespace ui {

Form::Form(QWidget *owner, const char *name, std::string_view caption, int clientWidth, int clientHeight)
    : QDialog(owner)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(toQt(caption));
    resize(clientWidth, clientHeight);
    watchTheKeyboardGoingBack();
    // Where the activation goes: to a window FormActivate opens, or, once it
    // ran, the user's going elsewhere.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *now) {
        if (!now || now == windowHandle()) return;
        if (activating_)
            lend(now);
        else if (!lentTo_.empty() && now->isVisible() &&
                 std::find(lentTo_.begin(), lentTo_.end(), now) == lentTo_.end())
            lentTo_.clear();
    });
    // The user going to another program, as the window manager tells it.
    if (WindowManagerActivation *watch = WindowManagerActivation::instance()) {
        connect(watch, &WindowManagerActivation::named, this, [this](bool ours) {
            if (lentTo_.empty()) return;
            if (ours)
                namedOurs_ = true;
            else if (namedOurs_ && !activating_)
                lentTo_.clear();
        });
    }
}

std::string Form::Caption() const { return textOf(this); }

void Form::setCaption(std::string_view caption) { setWindowTitle(toQt(caption)); }

int Form::ShowModal()
{
    modalResult_ = plat::mrNone;
    // Waiting for the clerk, it counts as shown (Showing): the work that
    // opened it may close it meanwhile, and it is then not shown.
    closed_ = false;
    waitsForTheClerk_ = clerkAway();
    const bool wanted = waitForTheClerk([this] { return waitsForTheClerk_; });
    waitsForTheClerk_ = false;
    if (!wanted) return plat::mrCancel;
    shownOver_ = QApplication::activeModalWidget();
    // Its loop holds the form it is shown over, whoever showed it.
    const plat::HandlerScope open(this);
    inModalLoop_ = true;
    exec();
    inModalLoop_ = false;
    return modalResult_;
}

namespace {

// The mark of a window that makes way for the program's own work.
constexpr const char *kMakesWayForOwnWork = "ui_makesWayForOwnWork";

// The modal window a window shown now becomes the own window of: the
// innermost modal one open that is not a box, since a box stays above every
// window and one shown while it is open goes under it.
QWidget *modalFormOpen()
{
    QWidget *modal = QApplication::activeModalWidget();
    while (modal && BoxOnTop::Holds(modal)) {
        QWidget *owner = modal->parentWidget();
        while (owner && !(owner->isWindow() && owner->isModal() && owner->isVisible()))
            owner = owner->parentWidget();
        modal = owner;
    }
    return modal;
}

// The modal form Form, shown now, becomes the own window of: the one open,
// unless that is Form, owns it or is its own.
QWidget *modalFormOver(const Form &Form)
{
    QWidget *modal = modalFormOpen();
    return modal && modal != &Form && !ownedBy(Form, *modal) && !ownedBy(*modal, Form) ? modal : nullptr;
}

// A modeless form shown while a modal form is open is that form's own window
// until it closes (every other window is blocked meanwhile), then the own
// window of the modal form still open under it, and its owner's again once
// none is: only the link between the windows changes, so the window stays
// mapped and usable throughout.
class ModalWatch : public QObject {
public:
    ModalWatch(Form *form, QWidget *modal) : QObject(form), form_(form), modal_(modal)
    {
        modal->installEventFilter(this);
    }

    // Makes the form the modal form's own. Linked before it is shown, the
    // window manager keeps it above the modal form, and gives it the keyboard
    // as that form's own window; linked once shown, the program alone knows
    // it, so that a window opened by the program's own work takes nothing.
    void Link()
    {
        form_->winId();
        form_->windowHandle()->setTransientParent(modal_->windowHandle());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != modal_ || event->type() != QEvent::Hide) return false;
        modal_->removeEventFilter(this);
        // The modal window list no longer holds the one closing.
        if (QWidget *next = modalFormOver(*form_)) {
            modal_ = next;
            modal_->installEventFilter(this);
            Link();
            return false;
        }
        QWidget *owner = form_->parentWidget();
        if (QWindow *window = form_->windowHandle())
            window->setTransientParent(owner ? owner->window()->windowHandle() : nullptr);
        deleteLater();
        return false;
    }

private:
    Form *form_;
    QPointer<QWidget> modal_;
};

// The modeless forms the program's own work showed or brought forward beside
// a window of the clerk's (or a modal window open then), in the order shown:
// as that window closes they are raised above the window behind, the last
// shown on top, unless the clerk is back in a window of his (backFrom), which
// stays above them and has taken the keyboard as that window left
// (watchTheKeyboardGoingBack), or in another program, where nothing of the
// program's comes up. Made before the form's ModalWatch, it runs after every
// one of them (the filter installed last runs first).
class ShownUnder : public QObject {
public:
    static void Add(QWidget &Window, Form &Shown)
    {
        auto *list = static_cast<ShownUnder *>(Window.findChild<QObject *>(kName, Qt::FindDirectChildrenOnly));
        if (!list) list = new ShownUnder(Window);
        if (std::find(list->shown_.begin(), list->shown_.end(), &Shown) == list->shown_.end())
            list->shown_.emplace_back(&Shown);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != parent() || event->type() != QEvent::Hide) return false;
        watched->removeEventFilter(this);
        // Back in a window of his, it is raised, also without a window
        // manager; back in the main window, the windows shown meanwhile stand
        // above it; in another program (the window closed by the program's
        // own work), nothing of the program's comes up over it.
        if (!inAnotherProgram_) {
            if (QWidget *back = backFrom(*static_cast<QWidget *>(watched))) {
                back->raise();
            } else {
                for (const QPointer<Form> &form : shown_)
                    if (form && form->isVisible()) form->raise();
            }
        }
        deleteLater();
        return false;
    }

private:
    static constexpr QLatin1StringView kName{"ui_shown_under"};

    explicit ShownUnder(QWidget &Window) : QObject(&Window)
    {
        setObjectName(kName);
        Window.installEventFilter(this);
        connect(Window.windowHandle(), &QWindow::visibleChanged, this, [this](bool visible) {
            if (!visible) inAnotherProgram_ = clerkAway();
        });
    }

    std::vector<QPointer<Form>> shown_;
    // The clerk worked in another program as the window left.
    bool inAnotherProgram_ = false;
};

// Form, shown or brought forward beside the clerk's window In (none: while
// he works in another program), stands above the window behind once In, the
// window of his that In is a box of, and every modal window open now have
// closed.
void shownBeside(QWidget *In, Form &Form)
{
    if (In) {
        ShownUnder::Add(*In, Form);
        if (QWidget *boxOwner = BoxOnTop::WindowOf(In); boxOwner && !makesWayForOwnWork(*boxOwner))
            ShownUnder::Add(*boxOwner, Form);
    }
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != &Form && window->isVisible() && window->isModal()) ShownUnder::Add(*window, Form);
}

// Window is a box of Form's: a modal window other than a form, shown over it
// (an entry's check refusing, a message of its OK's).
bool boxOf(const QWidget &Window, const Form &Form)
{
    return Window.isModal() && !qobject_cast<const ui::Form *>(&Window) && Window.parentWidget() == &Form;
}

} // namespace

void makeWayForOwnWork(QWidget &Window) { Window.setProperty(kMakesWayForOwnWork, true); }

bool makesWayForOwnWork(const QWidget &Window) { return Window.property(kMakesWayForOwnWork).toBool(); }

namespace {

// Links a window of the work to each modal form that blocks it as it opens.
class UsableUnderHisForms : public QObject {
public:
    explicit UsableUnderHisForms(Form &Window) : QObject(&Window), form_(Window) { Window.installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &form_ || event->type() != QEvent::WindowBlocked) return false;
        // A box holds every window, this one too.
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal == modalFormOver(form_)) (new ModalWatch(&form_, modal))->Link();
        return false;
    }

private:
    Form &form_;
};

} // namespace

void staysUsableUnderHisForms(Form &Window) { new UsableUnderHisForms(Window); }

void Form::Show()
{
    // A window shown anew has no result yet: an earlier showing's OK is not
    // this one's.
    if (!isVisible()) modalResult_ = plat::mrNone;
    const Keyboard keyboard = keyboardFor(*this, false);
    if (keyboard.rule == Keyboard::WhenHeIsBack) {
        if (!isVisible() && !waitsForTheClerk_) {
            waitsForTheClerk_ = true;
            whenTheClerkIsBack(*this, [this] {
                if (waitsForTheClerk_) Show();
            });
        }
        return;
    }
    if (keyboard.rule == Keyboard::Quietly && isVisible()) return;
    // Before the form's ModalWatch: raised as the clerk's windows close, it is
    // linked to the window left open first.
    if (keyboard.rule != Keyboard::Takes) shownBeside(keyboard.his, *this);
    QWidget *modal = modalFormOver(*this);
    ModalWatch *watch = modal ? new ModalWatch(this, modal) : nullptr;
    if (keyboard.rule == Keyboard::Takes) {
        if (watch)
            watch->Link();
        show();
        takeTheKeyboard(*this, true);
        return;
    }
    QWidget *typedIn = keyboard.typedIn;
    showQuietly(*this, typedIn);
    if (watch)
        watch->Link();
    // Above the window shown, also without a window manager; a window manager
    // that gives a window opening the keyboard whatever it is told (icewm)
    // gives it back, and that moment is no going of his (showQuietly).
    if (typedIn) takeTheKeyboard(*typedIn, true);
}

void Form::BringForward(bool Raise)
{
    if (!isVisible()) return;
    const Keyboard keyboard = keyboardFor(*this, false);
    if (keyboard.rule == Keyboard::Quietly || keyboard.rule == Keyboard::WhenHeIsBack) return;
    // Its own box, or a pick of its own, keeps the keyboard above it.
    QWidget *open = QApplication::activeModalWidget();
    if (open && open != this && ownedBy(*open, *this)) {
        if (Raise) raise();
        return;
    }
    if (keyboard.rule == Keyboard::Beside) {
        shownBeside(keyboard.his, *this);
        return;
    }
    takeTheKeyboard(*this, Raise);
}

void Form::Close() { close(); }

void Form::setVisible(bool visible)
{
    // Shown, or taken off the screen (a window let go as its work ends), it
    // waits no longer.
    waitsForTheClerk_ = false;
    QDialog::setVisible(visible);
}

void Form::setModalResult(int result)
{
    modalResult_ = result;
    if (result == plat::mrNone || !inModalLoop_ || closePending_) return;
    closePending_ = true;
    QTimer::singleShot(0, this, [this] {
        closePending_ = false;
        if (modalResult_ != plat::mrNone && inModalLoop_ && isVisible()) close();
    });
}

void Form::setToolWindow()
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(size());
}

QAction *Form::addShortCut(const char *name, const QKeySequence &keys, std::function<void()> handler)
{
    return shortCut(name, keys, [this, handler] {
        if (!leaveEntryInHand(this)) return;
        UpdatePendingEdits();
        handler();
    });
}

QAction *Form::addCancelShortCut(const char *name, const QKeySequence &keys, std::function<void()> handler)
{
    return shortCut(name, keys, std::move(handler));
}

QAction *Form::shortCut(const char *name, const QKeySequence &keys, std::function<void()> handler)
{
    auto *action = new QAction(this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [handler] { guarded(handler); });
    addAction(action);
    if (!watchingShortCuts_) {
        qApp->installEventFilter(this);
        watchingShortCuts_ = true;
    }
    return action;
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    // The focused control asks first whether it may take a key for itself;
    // a short-cut of this form answers no.
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType() ||
        static_cast<QWidget *>(watched)->window() != this)
        return QDialog::eventFilter(watched, event);
    const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
    for (const QAction *action : actions()) {
        if (action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == pressed) {
            event->ignore();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Form::UpdatePendingEdits()
{
    for (FieldLink *link : findChildren<FieldLink *>())
        if (static_cast<QWidget *>(link->parent())->window() == this) link->updateRecord();
}

void Form::setButtonModalResult(QAbstractButton *button, int result)
{
    connect(button, &QAbstractButton::clicked, this, [this, result] { setModalResult(result); });
}

void Form::keyPressEvent(QKeyEvent *event)
{
    // Enter clicks the form's default button, and moves no focus: the entry in
    // hand is left first, as for a button's letter, and a refusal presses nothing.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && defaultButton() && !leaveEntryInHand(this)) return;
    QDialog::keyPressEvent(event);
}

QPushButton *Form::defaultButton() const
{
    for (QPushButton *button : findChildren<QPushButton *>())
        if (button->window() == this && button->isDefault() && button->isVisible() && button->isEnabled())
            return button;
    return nullptr;
}

void Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shown anew, not given back by the window system (a window restored):
    // the user has not left it yet.
    if (!event->spontaneous())
        rowLeft_.reset();
    closed_ = false;
    lentTo_.clear();
    // Every one-line edit of the form refuses text Windows-1252 cannot hold,
    // also those made without ui::newEdit.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        if (!edit->validator()) edit->setValidator(new Cp1252Validator(edit));
    const bool first = !placed_;
    placed_ = true;
    guarded([this] { FormShow(); });
    // Placed at the size FormShow left it.
    FitOnScreen(*this, centred_ && first);
}

void Form::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) activationChanged();
}

void Form::activationChanged()
{
    if (!isVisible()) return;
    if (!isActiveWindow()) {
        // The window now active; while the window system has not yet said
        // which, the modal window just shown (a box).
        QWidget *taker = QApplication::activeWindow();
        if (!taker) taker = QApplication::activeModalWidget();
        if (taker && (activating_ || boxOf(*taker, *this))) lend(taker->windowHandle());
        if (!activating_) rowLeft_ = RowShown();
        return;
    }
    // Given back while FormActivate still runs, or after it ran.
    if (activating_ || givenBack()) return;
    lentTo_.clear();
    shownBefore_.clear();
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && window != windowHandle()) shownBefore_.emplace_back(window);
    returning_ = rowLeft_ == RowShown();
    if (returning_) noteShownOnReturn();
    QPointer<Form> self(this);
    activating_ = true;
    guarded([this] { FormActivate(); });
    if (!self) return;
    activating_ = false;
    returning_ = false;
    shownOnReturn_.clear();
    shownBefore_.clear();
}

void Form::noteShownOnReturn()
{
    ++returns_;
    for (const QWidget *entry : findChildren<QWidget *>())
        if (entry->window() == this && entry->property(kLoadedEntry).toBool())
            shownOnReturn_.emplace_back(entry, ShownIn(*entry));
}

void Form::ActivateForRowChange()
{
    if (!isVisible()) return;
    returning_ = true;
    noteShownOnReturn();
    QPointer<Form> self(this);
    guarded([this] { FormActivate(); });
    if (!self) return;
    returning_ = false;
    shownOnReturn_.clear();
}

const ShownEntry *Form::ShownOnReturn(const QWidget &entry) const
{
    for (const auto &[shown, was] : shownOnReturn_)
        if (shown == &entry) return &was;
    return nullptr;
}

void Form::lend(QWindow *taker)
{
    if (!taker || taker == windowHandle() || std::find(lentTo_.begin(), lentTo_.end(), taker) != lentTo_.end() ||
        std::find(shownBefore_.begin(), shownBefore_.end(), taker) != shownBefore_.end())
        return;
    if (lentTo_.empty()) namedOurs_ = false;
    lentTo_.emplace_back(taker);
}

bool Form::givenBack() const
{
    if (lentTo_.empty()) return false;
    for (const QPointer<QWindow> &window : lentTo_)
        if (window && window->isVisible()) return false;
    return true;
}

void Form::closeEvent(QCloseEvent *event)
{
    bool canClose = true;
    CloseAction action = closeAction_;
    guarded([&] {
        FormCloseQuery(canClose);
        if (canClose) FormClose(action);
    });
    if (!canClose || action == CloseAction::None) {
        event->ignore();
        modalResult_ = plat::mrNone;
        return;
    }
    event->accept();
    closed_ = true;
    waitsForTheClerk_ = false;
    if (inModalLoop_ && modalResult_ == plat::mrNone) modalResult_ = plat::mrCancel;
    setResult(modalResult_);
    // Freed once none of its handlers runs: a work of the form can close it
    // while a box or a wait of another of its handlers is open.
    if (action == CloseAction::Free) plat::DeleteLaterWhenIdle(this);
}

void Form::reject() { close(); }

FormWork::FormWork(Form &form) : form_(form), handling_(&form), started_(!form.working_) { form.working_ = true; }

FormWork::~FormWork()
{
    if (started_) form_.working_ = false;
}

bool FormWork::Ended() const { return form_.closed_ || plat::Application::Terminated(); }

} // namespace ui
