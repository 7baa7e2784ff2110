#pragma once

#include <QPointer>
#include <QWidget>

#include "testsupport/recording_dialogs.h"

namespace testsupport {

// A RecordingDialogs whose messages are windows, as on screen: each shows a
// modal window ("dlgMessage") over the active one, which closes with its
// scripted answer once it is the active window, as the user answers a box.
// As it closes, the activation goes back to the window it was shown over, as
// a desktop's window manager gives it back (the offscreen platform gives it
// to no window). So a window that shows a box as it is activated meets the
// activation that box gives back.
class WindowedDialogs : public RecordingDialogs {
public:
    // Messages beyond this many show no window, so that a window that shows
    // its box again at each activation ends the test instead of hanging it.
    static constexpr int kMostWindows = 20;

    int MessageText(const QString &text, plat::MsgDlgType type, unsigned buttons,
                    const std::string &caption) override;

private:
    int windows_ = 0;
    // The window the activation goes back to.
    QPointer<QWidget> returnTo_;
};

} // namespace testsupport
