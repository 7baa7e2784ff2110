#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

// Runs Act on the modal form of class T once it is the active one: call it
// before the code that opens the form, from the thread of the event loop.
template <class T>
void whenModal(std::function<void(T *)> Act)
{
    QTimer::singleShot(0, [Act] {
        if (auto *form = qobject_cast<T *>(QApplication::activeModalWidget()))
            Act(form);
        else
            whenModal<T>(Act);
    });
}
