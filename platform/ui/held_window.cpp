/*
 * Hides a window at once but defers its freeing; a null, as from a HeldWindow whose window is
 * already gone, is ignored.
 */
#include "platform/ui/held_window.h"

#include <QWidget>

#include "platform/core/handlers.h"

namespace ui {

void LetWindowGo(QWidget *Window)
{
    if (!Window)
        return;
    Window->hide();
    plat::DeleteLaterWhenIdle(Window);
}

} // namespace ui
