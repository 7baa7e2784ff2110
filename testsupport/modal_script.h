#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>

class QWidget;

namespace testsupport {

// Answers modal windows from inside their own loops, in order: each step
// names the window (objectName) it waits for and what to do with it. A modal
// window left open for kLeftOpenMs of real time is closed as a test failure,
// so that a window no step answers ends the test instead of hanging it.
class ModalScript : public QObject {
public:
    using Act = std::function<void(QWidget &Window)>;
    static constexpr qint64 kLeftOpenMs = 5000;

    ModalScript();
    void then(const char *Window, Act Do);
    bool done() const { return steps_.empty(); }

private:
    void look();

    struct Step {
        QString window;
        Act act;
    };
    std::deque<Step> steps_;
    QTimer timer_;
};

} // namespace testsupport
