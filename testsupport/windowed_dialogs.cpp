#include "testsupport/windowed_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

namespace testsupport {
namespace {

constexpr const char *kBoxName = "dlgMessage";

// A message window that closes once it is the active window.
class AnsweredBox : public QDialog {
public:
    explicit AnsweredBox(QWidget *over) : QDialog(over) { setObjectName(QString::fromLatin1(kBoxName)); }

protected:
    void changeEvent(QEvent *event) override
    {
        QDialog::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && isActiveWindow())
            QTimer::singleShot(0, this, [this] { done(0); });
    }
};

} // namespace

int WindowedDialogs::MessageText(const QString &text, plat::MsgDlgType type, unsigned buttons,
                                 const std::string &caption)
{
    const int answer = RecordingDialogs::MessageText(text, type, buttons, caption);
    if (windows_ >= kMostWindows)
        return answer;
    ++windows_;
    // While the window system has not yet given the activation back after a
    // box, it goes back where the last one's went.
    QWidget *active = QApplication::activeWindow();
    if (active && active->objectName() != QLatin1String(kBoxName))
        returnTo_ = active;
    {
        AnsweredBox box(returnTo_);
        box.exec();
    }
    if (returnTo_ && returnTo_->isVisible())
        returnTo_->activateWindow();
    return answer;
}

} // namespace testsupport
