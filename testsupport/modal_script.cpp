#include "testsupport/modal_script.h"

#include <QApplication>
#include <QDateTime>
#include <QVariant>
#include <QWidget>
#include <gtest/gtest.h>

namespace testsupport {

ModalScript::ModalScript()
{
    connect(&timer_, &QTimer::timeout, this, [this] { look(); });
    timer_.start(5);
}

void ModalScript::then(const char *Window, Act Do)
{
    steps_.push_back({QString::fromLatin1(Window), std::move(Do)});
}

void ModalScript::look()
{
    QWidget *window = QApplication::activeModalWidget();
    if (!window)
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (!window->property("seen").isValid())
        window->setProperty("seen", now);
    // A window left open is a failure, not a hang.
    if (now - window->property("seen").toLongLong() > kLeftOpenMs) {
        ADD_FAILURE() << window->objectName().toStdString() << " was left open";
        window->close();
        return;
    }
    if (steps_.empty() || window->property("scripted").toBool() || window->objectName() != steps_.front().window)
        return;
    window->setProperty("scripted", true);
    Act act = std::move(steps_.front().act);
    steps_.pop_front();
    // The act may open a window of its own: the timer must go on meanwhile.
    QTimer::singleShot(0, window, [window, act] { act(*window); });
}

} // namespace testsupport
