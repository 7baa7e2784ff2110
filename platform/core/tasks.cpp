#include "platform/core/tasks.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <limits>
#include <memory>
#include <stdexcept>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>
#include <vector>

#include "platform/core/handler_stack.h"
#include "platform/core/waits.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define TILLHOST_TASKS_ASAN 1
#endif

namespace plat {
namespace {

#if defined(TILLHOST_TASKS_ASAN)
// The sanitizer's frames are larger.
constexpr std::size_t kStackBytes = std::size_t(16) << 20;
#else
// Reserved, not committed: a task touches only the pages it uses. As much as
// a thread of its own would have, for a task that puts a question to the
// clerk runs a window's whole loop on it.
constexpr std::size_t kStackBytes = std::size_t(8) << 20;
#endif
// Tasks kept for reuse once they end.
constexpr std::size_t kKeptTasks = 4;

// The exceptions being handled, which the C++ runtime keeps per thread: each
// task has its own, as a thread would, so a task put aside inside a catch
// block leaves nothing of its exception to the code that goes on.
struct EhGlobals {
    void *caught = nullptr;
    unsigned int uncaught = 0;
};

EhGlobals &ehGlobals()
{
    return *reinterpret_cast<EhGlobals *>(abi::__cxa_get_globals());
}

struct Task {
    ucontext_t own{};
    // Where the task goes back to when it waits or ends: the code that resumed it.
    ucontext_t back{};
    void *mapping = nullptr;
    std::function<void()> body;
    bool done = false;
    bool aside = false;
    // The event loop that resumed the task: a wait inside a deeper loop is
    // that loop's handler's, not the task's.
    int loopLevel = 0;
    EhGlobals eh;
    // The task's handlers, off the stack while it is aside.
    ParkedHandlers handlers;
    std::size_t handlerBase = 0;
    // Resumes the task when its wait is over. Made once, kept with the task:
    // the task may end inside the timer's own signal.
    std::unique_ptr<Timer> timer;
    // Resumes the task of a wait of no length once the loop has delivered
    // what waited (posted events, the ports' data), on any clock: a timer of
    // the loop's own, not of the clock's.
    std::unique_ptr<QTimer> pass;
#if defined(TILLHOST_TASKS_ASAN)
    void *fakeOwn = nullptr;
    void *fakeBack = nullptr;
    const void *backBottom = nullptr;
    std::size_t backSize = 0;
#endif
};

Task *runningTask = nullptr;
Task *starting = nullptr;
int asideCount = 0;
// Kept for the program's life: they are the process's until it ends.
std::vector<Task *> &kept()
{
    static auto *tasks = new std::vector<Task *>;
    return *tasks;
}

std::size_t pageBytes()
{
    static const std::size_t bytes = std::size_t(::sysconf(_SC_PAGESIZE));
    return bytes;
}

void *stackBottom(const Task &T)
{
    return static_cast<char *>(T.mapping) + pageBytes();
}

void resume(Task *T);

Task *newTask()
{
    auto *task = new Task;
    const std::size_t total = kStackBytes + pageBytes();
    task->mapping =
        ::mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (task->mapping == MAP_FAILED) {
        std::perror("tillhost: a task's stack");
        std::abort();
    }
    // The lowest page can be neither read nor written: a task that overruns
    // its stack stops there.
    ::mprotect(task->mapping, pageBytes(), PROT_NONE);
    task->timer = std::make_unique<Timer>();
    task->timer->setSingleShot(true);
    QObject::connect(task->timer.get(), &QTimer::timeout, [task] {
        if (task->aside)
            resume(task);
    });
    task->pass = std::make_unique<QTimer>();
    task->pass->setSingleShot(true);
    task->pass->setInterval(0);
    QObject::connect(task->pass.get(), &QTimer::timeout, [task] {
        if (task->aside)
            resume(task);
    });
    return task;
}

void freeTask(Task *T)
{
    if (kept().size() < kKeptTasks) {
        kept().push_back(T);
        return;
    }
    // Its timer may be the one whose signal runs now.
    T->timer.release()->deleteLater();
    T->pass.release()->deleteLater();
    ::munmap(T->mapping, kStackBytes + pageBytes());
    delete T;
}

void startAside(Task *T)
{
#if defined(TILLHOST_TASKS_ASAN)
    __sanitizer_start_switch_fiber(&T->fakeOwn, T->backBottom, T->backSize);
#else
    (void)T;
#endif
}

// Back on the task's stack: the sanitizer learns the stack it came from.
void finishInside(Task *T, bool First)
{
#if defined(TILLHOST_TASKS_ASAN)
    __sanitizer_finish_switch_fiber(First ? nullptr : T->fakeOwn, &T->backBottom, &T->backSize);
#else
    (void)T;
    (void)First;
#endif
}

void resume(Task *T)
{
    Task *outer = runningTask;
    if (T->aside) {
        T->aside = false;
        --asideCount;
    }
    runningTask = T;
    T->loopLevel = QThread::currentThread()->loopLevel();
    T->handlerBase = HandlerDepth();
    UnparkHandlers(T->handlers);
    EhGlobals &eh = ehGlobals();
    const EhGlobals mine = eh;
    eh = T->eh;
#if defined(TILLHOST_TASKS_ASAN)
    __sanitizer_start_switch_fiber(&T->fakeBack, stackBottom(*T), kStackBytes);
#endif
    swapcontext(&T->back, &T->own);
#if defined(TILLHOST_TASKS_ASAN)
    __sanitizer_finish_switch_fiber(T->fakeBack, nullptr, nullptr);
#endif
    T->eh = eh;
    eh = mine;
    runningTask = outer;
    if (T->done)
        freeTask(T);
}

void entry()
{
    Task *task = starting;
    starting = nullptr;
    finishInside(task, true);
    task->body();
    task->body = nullptr;
    task->done = true;
#if defined(TILLHOST_TASKS_ASAN)
    // The stack is left for good: the sanitizer forgets its fake frames.
    __sanitizer_start_switch_fiber(nullptr, task->backBottom, task->backSize);
#endif
    swapcontext(&task->own, &task->back);
}

// Body with nothing escaping it.
void runGuarded(const std::function<void()> &Body, const TaskFailed &Failed)
{
    try {
        Body();
    } catch (const std::exception &E) {
        Failed(E);
    } catch (...) {
        Failed(std::runtime_error("Unknown error"));
    }
}

} // namespace

void RunTask(std::function<void()> Body, TaskFailed Failed)
{
    if (InTask()) {
        runGuarded(Body, Failed);
        return;
    }
    Task *task = nullptr;
    if (!kept().empty()) {
        task = kept().back();
        kept().pop_back();
    } else {
        task = newTask();
    }
    task->done = false;
    task->eh = {};
    task->body = [Body = std::move(Body), Failed = std::move(Failed)]() noexcept { runGuarded(Body, Failed); };
    getcontext(&task->own);
    task->own.uc_stack.ss_sp = stackBottom(*task);
    task->own.uc_stack.ss_size = kStackBytes;
    task->own.uc_link = nullptr;
    makecontext(&task->own, entry, 0);
    starting = task;
    resume(task);
}

bool InTask()
{
    return runningTask && QThread::currentThread()->loopLevel() == runningTask->loopLevel;
}

void WaitInTask(std::int64_t Ms)
{
    Task *task = runningTask;
    if (scaledMs(Ms) > 0)
        task->timer->startMs(Ms);
    else
        task->pass->start();
    ParkHandlers(task->handlerBase, task->handlers);
    task->aside = true;
    ++asideCount;
    startAside(task);
    swapcontext(&task->own, &task->back);
    finishInside(task, false);
}

int SuspendedTasks() { return asideCount; }

void DrainTasks()
{
    if (asideCount == 0 || !QCoreApplication::instance())
        return;
    ProcessUntil([] { return asideCount == 0; }, std::numeric_limits<std::int64_t>::max() / 4);
}

} // namespace plat
