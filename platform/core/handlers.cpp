/*
 * Tracks which objects have a handler in progress, so that freeing one can wait for its own code
 * to return. HandlerScope pushes the receiver and pops it; HandlerRunning searches that stack and
 * the parked sets, matching through parents; DeleteLaterWhenIdle queues an object still held, and
 * the end of a scope releases those no longer held. The lists are shared statics with no lock.
 */
#include "platform/core/handlers.h"

#include "platform/core/handler_stack.h"

#include <QPointer>
#include <algorithm>
#include <vector>

namespace plat {
namespace {

// The receiver of each handler on the stack, innermost last; one freed
// while its handler ran stands as null and holds nothing.
std::vector<QPointer<const QObject>> &running()
{
    static std::vector<QPointer<const QObject>> stack;
    return stack;
}

// The handlers of the tasks put aside.
std::vector<ParkedHandlers *> &parked()
{
    static std::vector<ParkedHandlers *> sets;
    return sets;
}

// Objects to be freed once their handlers have returned.
std::vector<QPointer<QObject>> &waiting()
{
    static std::vector<QPointer<QObject>> objects;
    return objects;
}

// The walk starts at Object itself, so an object owns itself; a null Object, such as a freed
// receiver, is owned by nothing.
bool owns(const QObject *Owner, const QObject *Object)
{
    for (; Object; Object = Object->parent())
        if (Object == Owner)
            return true;
    return false;
}

void freeThoseIdle()
{
    std::vector<QPointer<QObject>> &objects = waiting();
    std::vector<QPointer<QObject>> idle;
    const auto held = std::stable_partition(objects.begin(), objects.end(), [](const QPointer<QObject> &Object) {
        return Object && HandlerRunning(Object);
    });
    // The tail also holds entries already destroyed, which the null check below skips.
    std::move(held, objects.end(), std::back_inserter(idle));
    objects.erase(held, objects.end());
    for (const QPointer<QObject> &object : idle)
        if (object)
            object->deleteLater();
}

} // namespace

HandlerScope::HandlerScope(const QObject *Object)
{
    running().emplace_back(Object);
}

HandlerScope::~HandlerScope()
{
    // Popped first, so the ending handler no longer counts when the queue is checked. Scopes must
    // end in reverse order of their start, since this drops whatever is on top.
    running().pop_back();
    if (!waiting().empty())
        freeThoseIdle();
}

bool HandlerRunning(const QObject *Object)
{
    if (!Object)
        return false;
    const auto holds = [Object](const ParkedHandlers &Stack) {
        return std::any_of(Stack.begin(), Stack.end(),
                           [Object](const QPointer<const QObject> &Receiver) { return owns(Object, Receiver.data()); });
    };
    return holds(running()) ||
           std::any_of(parked().begin(), parked().end(), [&](const ParkedHandlers *Set) { return holds(*Set); });
}

bool HandlerRunningNow(const QObject *Object)
{
    const std::vector<QPointer<const QObject>> &stack = running();
    return Object && !stack.empty() && owns(Object, stack.back().data());
}

void DeleteLaterWhenIdle(QObject *Object)
{
    if (!Object)
        return;
    if (!HandlerRunning(Object)) {
        Object->deleteLater();
        return;
    }
    std::vector<QPointer<QObject>> &objects = waiting();
    if (std::none_of(objects.begin(), objects.end(), [Object](const QPointer<QObject> &O) { return O == Object; }))
        objects.emplace_back(Object);
}

std::size_t HandlerDepth() { return running().size(); }

void ParkHandlers(std::size_t Depth, ParkedHandlers &Into)
{
    ParkedHandlers &stack = running();
    // With five handlers and Depth 2, the last three move to Into; a Depth past the end moves
    // none.
    Into.assign(stack.begin() + std::ptrdiff_t(std::min(Depth, stack.size())), stack.end());
    stack.resize(std::min(Depth, stack.size()));
    parked().push_back(&Into);
}

void UnparkHandlers(ParkedHandlers &From)
{
    std::erase(parked(), &From);
    // Back on top in their old order, so the resumed task's scopes pop their own entries.
    running().insert(running().end(), From.begin(), From.end());
    From.clear();
}

} // namespace plat
