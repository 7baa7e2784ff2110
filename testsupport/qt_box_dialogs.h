#pragma once

#include "testsupport/recording_dialogs.h"

namespace testsupport {

// A RecordingDialogs whose messages are the program's own boxes
// (ui::QtDialogs): each opens over the active window with its own loop, as on
// screen, and the loop holds that window while it runs. What whileNextShown
// gives runs inside the box's loop once the box is up (the program's events
// reach the program through that loop, as while a clerk leaves a box open);
// the box is then answered with the scripted answer, as by a click on its
// button. Show the box while no step of the program is half done: a step
// that processes messages in the box's loop would have the action run under
// it, holding that step until the action returns.
class QtBoxDialogs : public RecordingDialogs {
public:
    int MessageText(const QString &text, plat::MsgDlgType type, unsigned buttons,
                    const std::string &caption) override;
};

} // namespace testsupport
