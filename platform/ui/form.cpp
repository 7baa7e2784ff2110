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
    shownOver_ = QApplication::activeModalWidget();
    // Its loop holds the form it is shown over, whoever showed it.
    const plat::HandlerScope open(this);
    inModalLoop_ = true;
    exec();
    inModalLoop_ = false;
    return modalResult_;
}

namespace {

// Shows a window without taking the keyboard from the window that has it.
void showQuietly(QWidget &Window)
{
    Window.setAttribute(Qt::WA_ShowWithoutActivating, true);
    Window.show();
    Window.setAttribute(Qt::WA_ShowWithoutActivating, false);
}

// The mark of a window that makes way for the program's own work.
constexpr const char *kMakesWayForOwnWork = "ui_makesWayForOwnWork";

// Window belongs to Owner: Owner, or a window it owns, is its owner.
bool ownedBy(const QWidget &Window, const QWidget &Owner)
{
    for (const QWidget *w = Window.parentWidget(); w; w = w->parentWidget())
        if (w == &Owner) return true;
    return false;
}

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
            // By the window system's word, which the window going leaves as
            // it was (not the active window, which it clears).
            if (!visible) inAnotherProgram_ = !QGuiApplication::focusWindow();
        });
    }

    std::vector<QPointer<Form>> shown_;
    // No window of the program's was active as the window left.
    bool inAnotherProgram_ = false;
};

// Form, shown or brought forward beside the clerk's window In, stands above
// the window behind once In, the window of his that In is a box of, and every
// modal window open now have closed.
void shownBeside(QWidget &In, Form &Form)
{
    ShownUnder::Add(In, Form);
    if (QWidget *boxOwner = BoxOnTop::WindowOf(&In); boxOwner && !makesWayForOwnWork(*boxOwner))
        ShownUnder::Add(*boxOwner, Form);
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != &Form && window->isVisible() && window->isModal()) ShownUnder::Add(*window, Form);
}

// A window of the program's own work shown beside the window the clerk types
// in, while the window manager maps it: a window manager may give it the
// keyboard for a moment as it maps it and give it back (icewm), which is no
// going of his there. The window he types in stays his until the window
// manager has done with the map, and where it gave the shown window the
// keyboard meanwhile, until the keyboard has left that window again.
class MappedBeside : public QObject {
public:
    static void Add(Form &Shown, QWidget &TypedIn)
    {
        WindowManagerActivation *system = WindowManagerActivation::instance();
        if (!system) return;
        auto *mapping = new MappedBeside(Shown, TypedIn);
        system->AfterItHandled(*mapping, [mapping] { mapping->mapped(); });
    }
    // The window of his Window, so shown, was shown beside, while it maps;
    // none for any other window.
    static QWidget *TypedIn(const QWidget &Window)
    {
        const auto *mapping =
            static_cast<const MappedBeside *>(Window.findChild<QObject *>(kName, Qt::FindDirectChildrenOnly));
        QWidget *typedIn = mapping ? mapping->typedIn_.data() : nullptr;
        return typedIn && typedIn->isVisible() ? typedIn : nullptr;
    }

private:
    static constexpr QLatin1StringView kName{"ui_mapped_beside"};

    MappedBeside(Form &Shown, QWidget &TypedIn) : QObject(&Shown), shown_(Shown), typedIn_(&TypedIn)
    {
        setObjectName(kName);
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *now) {
            if (now != shown_.windowHandle()) done();
        });
    }

    // The window manager has done with the map: where the clerk goes from
    // now on is his own going, but for a keyboard it left in the shown window
    // by then.
    void mapped()
    {
        const WindowManagerActivation *system = WindowManagerActivation::instance();
        if (!system || !system->HadTheKeyboard(shown_)) done();
    }

    void done()
    {
        typedIn_ = nullptr;
        disconnect(qGuiApp, nullptr, this, nullptr);
        deleteLater();
    }

    Form &shown_;
    QPointer<QWidget> typedIn_;
};

// The window the clerk works in now: the active window, but the window of his
// a window of the program's own work was shown beside while the window
// manager maps that one (MappedBeside).
QWidget *clerksActiveWindow()
{
    QWidget *active = QApplication::activeWindow();
    QWidget *typedIn = active ? MappedBeside::TypedIn(*active) : nullptr;
    return typedIn ? typedIn : active;
}

// The window the clerk works in while the program's own work (a timer's, a
// port's) shows or brings forward Form, which then takes nothing from it,
// neither the keyboard nor the top: the window he works in now
// (clerksActiveWindow), whatever its modality (a modal form, a box, the detail
// a modal grid owns), unless it makes way for that work (the main window, a
// window of the work he went to), where a modal window open stands in for it.
// Where no window of the program's is active (he works in another program), a
// box left open stands in for it, since a window shown under a box cannot take
// the keyboard. None where Form comes forward: another program active, whatever
// other window of his is left open, or only a window of that work that came
// forward by itself since (as with nothing of his open), no such window, Form's
// own (its box), one that owns Form (a grid its detail), or one handling the
// clerk's click or key (Setup's Exports).
QWidget *clerksWindowBeside(const Form &Form)
{
    QWidget *active = clerksActiveWindow();
    QWidget *modal = QApplication::activeModalWidget();
    QWidget *in = active;
    if (!active)
        in = BoxOnTop::Holds(modal) ? modal : nullptr;
    else if (makesWayForOwnWork(*active))
        in = ownWorkHoldsTheKeyboard() ? nullptr : modal;
    if (!in || in == &Form || ownedBy(Form, *in) || ownedBy(*in, Form) || plat::HandlerRunningNow(in)) return nullptr;
    return in;
}

// The clerk works in another program with a box of his left open: the box
// holds the program's input, and a window shown now goes under it.
bool awayFromABoxOfHis()
{
    return !QApplication::activeWindow() && BoxOnTop::Holds(QApplication::activeModalWidget());
}

// The forms the program's own work showed while the clerk worked in another
// program with a box of his left open, in the order shown: none goes on
// screen until he is back in the program (a window of its has the focus
// again), and then each is shown as it would have been (under the box). Put
// on screen meanwhile, a window would be given the keyboard by a window
// manager that gives it to a window opening whatever it is told (icewm), and
// hand it on to the box, which then answers what he types for that program.
class ShownOnHisReturn : public QObject {
public:
    static void Add(Form &Waiting)
    {
        static QPointer<ShownOnHisReturn> list;
        if (!list) list = new ShownOnHisReturn;
        list->waiting_.emplace_back(&Waiting);
    }

private:
    ShownOnHisReturn() : QObject(qApp)
    {
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *now) {
            // Once the program has taken in the window system's word.
            if (now) QTimer::singleShot(0, this, [this] { showWaiting(); });
        });
    }

    void showWaiting()
    {
        for (const QPointer<Form> &form : std::exchange(waiting_, {}))
            if (form && form->Showing() && !form->isVisible()) form->Show();
    }

    std::vector<QPointer<Form>> waiting_;
};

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
    if (!isVisible() && awayFromABoxOfHis()) {
        ShownOnHisReturn::Add(*this);
        waitsForTheClerk_ = true;
        return;
    }
    QWidget *clerks = clerksWindowBeside(*this);
    // Before the form's ModalWatch: raised as the clerk's windows close, it is
    // linked to the window left open first.
    if (clerks) shownBeside(*clerks, *this);
    QWidget *modal = modalFormOver(*this);
    ModalWatch *watch = modal ? new ModalWatch(this, modal) : nullptr;
    if (!clerks) {
        if (watch)
            watch->Link();
        comesForwardWithTheKeyboard(*this);
        show();
        raise();
        activateWindow();
        return;
    }
    // Where his keys went before: the window he works in, or a window of the
    // program's own work he went to while a modal window is open; another
    // program, where a box of his is left open.
    QWidget *typedIn = clerksActiveWindow();
    showQuietly(*this);
    if (watch)
        watch->Link();
    if (!typedIn) return;
    MappedBeside::Add(*this, *typedIn);
    // Above the window shown, also without a window manager; a window manager
    // that gives a window opening the keyboard whatever it is told (icewm)
    // gives it back, and that moment is no going of his (MappedBeside).
    typedIn->raise();
    typedIn->activateWindow();
}

void Form::BringForward(bool Raise)
{
    if (!isVisible()) return;
    // Its own box, or a pick of its own, keeps the keyboard above it.
    QWidget *open = QApplication::activeModalWidget();
    if (open && open != this && ownedBy(*open, *this)) {
        if (Raise) raise();
        return;
    }
    if (QWidget *clerks = clerksWindowBeside(*this)) {
        shownBeside(*clerks, *this);
        return;
    }
    comesForwardWithTheKeyboard(*this);
    if (Raise) raise();
    activateWindow();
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
