/*
 * Keeps one installed factory for each kind of window and calls it when a window is asked for;
 * while none is installed the caller gets a null pointer.
 */
#include "framework/windows.h"

#include "platform/core/waits.h"

namespace {

TProgressWindowFactory &progressFactory()
{
    static TProgressWindowFactory factory;
    return factory;
}

TWaitWindowFactory &waitFactory()
{
    static TWaitWindowFactory factory;
    return factory;
}

} // namespace

void SetProgressWindowFactory(TProgressWindowFactory Factory)
{
    progressFactory() = std::move(Factory);
}

void SetWaitWindowFactory(TWaitWindowFactory Factory)
{
    waitFactory() = std::move(Factory);
}

std::unique_ptr<TProgressWindow> ShowSaveProgress(const std::string &Caption)
{
    return progressFactory() ? progressFactory()(Caption) : nullptr;
}

std::unique_ptr<TWaitWindow> ShowWaitMessage(const std::string &Text)
{
    std::unique_ptr<TWaitWindow> window = waitFactory() ? waitFactory()(Text) : nullptr;
    // Lets the new window paint before the caller's work holds up the message loop; other event
    // handlers can run here too.
    plat::Application::ProcessMessages();
    return window;
}
