#include "platform/ui/application.h"

#include "platform/core/dialogs.h"
#include "platform/core/handlers.h"

namespace ui {
namespace {

ExceptionHandler &installed()
{
    static ExceptionHandler handler;
    return handler;
}

} // namespace

void setExceptionHandler(ExceptionHandler handler) { installed() = std::move(handler); }

void handleException(const std::exception &error)
{
    if (installed()) installed()(error);
    else plat::dialogs().MessageDlg(error.what(), plat::MsgDlgType::Error, plat::mbOK);
}

bool guarded(const std::function<void()> &fn)
{
    try {
        fn();
        return true;
    } catch (const std::exception &error) {
        handleException(error);
    }
    return false;
}

bool guarded(const QObject *Of, const std::function<void()> &fn)
{
    const plat::HandlerScope scope(Of);
    return guarded(fn);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    bool result = false;
    guarded(receiver, [&] { result = QApplication::notify(receiver, event); });
    return result;
}

} // namespace ui
