#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <memory>

#include "platform/core/handlers.h"

using plat::DeleteLaterWhenIdle;
using plat::HandlerRunning;
using plat::HandlerScope;

namespace {

void deliverDeferredDeletes()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// A handler runs for its object and for every object that owns it: a
// window's control, or a box the window parents, holds the window. A sibling's
// or an owned object's freed meanwhile holds nothing.
TEST(Handlers, AHandlerHoldsItsObjectAndItsOwnersOnly)
{
    QObject window;
    auto *control = new QObject(&window);
    auto *box = new QObject(control);
    QObject other;
    EXPECT_FALSE(HandlerRunning(&window));
    {
        const HandlerScope scope(box);
        EXPECT_TRUE(HandlerRunning(box));
        EXPECT_TRUE(HandlerRunning(control));
        EXPECT_TRUE(HandlerRunning(&window));
        EXPECT_FALSE(HandlerRunning(&other));
        {
            const HandlerScope inner(&other);
            EXPECT_TRUE(HandlerRunning(&other));
            EXPECT_TRUE(HandlerRunning(&window)) << "the outer handler still runs";
        }
        EXPECT_FALSE(HandlerRunning(&other));
    }
    EXPECT_FALSE(HandlerRunning(&window));
    EXPECT_FALSE(HandlerRunning(nullptr));

    auto *gone = new QObject(&window);
    {
        const HandlerScope scope(gone);
        delete gone;
        EXPECT_FALSE(HandlerRunning(&window)) << "a receiver freed in its handler holds nothing";
    }
}

// An object no handler of which runs goes with the next deferred deletes; one
// whose handler runs (here, waiting in a box that delivers events) outlasts
// every delivery until that handler returns, and then goes.
TEST(Handlers, AnObjectIsFreedOnceItsHandlersHaveReturned)
{
    QPointer<QObject> idle = new QObject;
    DeleteLaterWhenIdle(idle);
    deliverDeferredDeletes();
    EXPECT_TRUE(idle.isNull());

    QPointer<QObject> window = new QObject;
    QPointer<QObject> control = new QObject(window);
    {
        const HandlerScope click(control);
        DeleteLaterWhenIdle(window);
        DeleteLaterWhenIdle(window);
        deliverDeferredDeletes();
        EXPECT_FALSE(window.isNull()) << "held while its control's handler runs";
        {
            const HandlerScope timer(nullptr);
            deliverDeferredDeletes();
        }
        EXPECT_FALSE(window.isNull()) << "another handler's end frees nothing held";
    }
    deliverDeferredDeletes();
    EXPECT_TRUE(window.isNull()) << "freed once the handler returned";
    EXPECT_TRUE(control.isNull());
}
