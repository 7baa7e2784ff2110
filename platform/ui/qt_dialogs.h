#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/core/dialogs.h"

namespace ui {

// The Dialogs service of the running program: Qt message boxes, a one-line
// input box that refuses text Windows-1252 cannot hold, and the file dialogs.
// A chosen file is a host path, in whatever letters its folders hold. Each
// box belongs to the window active as it opens (or the one a BoxesBelongTo
// names); one opened as the box before it closes (the second box of a
// warning) belongs to the window that one stood over, so the activation goes
// back to the window that warned. While open, a box stays above every window
// of the program (ui::BoxOnTop). One opened while the clerk works in another
// program waits until he is back (ui::waitForTheClerk). Install it with
// plat::setDialogs.
class QtDialogs : public plat::Dialogs {
public:
    int MessageDlg(const std::string &text, plat::MsgDlgType type, unsigned buttons,
                   const std::string &caption = {}) override;
    int MessageText(const QString &text, plat::MsgDlgType type, unsigned buttons,
                    const std::string &caption = {}) override;
    bool InputQuery(const std::string &caption, const std::string &prompt, std::string &value) override;
    bool OpenFileName(const std::string &title, const std::string &filter, plat::FilePath &fileName) override;
    bool SaveFileName(const std::string &title, const std::string &filter, plat::FilePath &fileName) override;
};

// While it lives, a box opened (a message, a question, an input box, a file
// chooser) belongs to Window, whichever window is active as it opens: the
// check of an entry left in a window the clerk is not in (the detail a grid's
// post leaves the entry of) says its refusal over that window.
class BoxesBelongTo {
public:
    explicit BoxesBelongTo(QWidget &Window);
    ~BoxesBelongTo();
    BoxesBelongTo(const BoxesBelongTo &) = delete;
    BoxesBelongTo &operator=(const BoxesBelongTo &) = delete;

private:
    QPointer<QWidget> previous_;
};

// "Text files (*.txt)|*.txt|All (*.*)|*.*" as a Qt name filter list
// ("Text files (*.txt);;All (*.*)").
QString qtFileFilter(const std::string &filter);

} // namespace ui
