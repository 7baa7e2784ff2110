#pragma once

#include <QString>
#include <string>
#include <string_view>

// The one way library code talks to the user. The GUI installs a Qt
// implementation, tests a recording one with scripted answers. Code that runs
// unattended never calls it: it writes to its log instead.
namespace plat {

class FilePath;

enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };

// Buttons, combined as a set of bits.
enum MsgDlgButton : unsigned {
    mbYes = 1u << 0, mbNo = 1u << 1, mbOK = 1u << 2, mbCancel = 1u << 3, mbAbort = 1u << 4,
    mbRetry = 1u << 5, mbIgnore = 1u << 6, mbAll = 1u << 7, mbNoToAll = 1u << 8, mbYesToAll = 1u << 9,
};
constexpr unsigned mbYesNo = mbYes | mbNo;
constexpr unsigned mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr unsigned mbOKCancel = mbOK | mbCancel;

// The answer: the modal results of the forms library.
enum ModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
    mrAll = 8, mrNoToAll = 9, mrYesToAll = 10,
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A message box; an empty caption means the program's title.
    virtual int MessageDlg(const std::string &text, MsgDlgType type, unsigned buttons,
                           const std::string &caption = {}) = 0;
    // The same for a text as the user reads it: one that quotes a host path
    // (FilePath::Shown), which 8-bit text cannot always hold. Where messages
    // end as 8-bit text, the text is held in Windows-1252 where it can be,
    // else in UTF-8.
    virtual int MessageText(const QString &text, MsgDlgType type, unsigned buttons, const std::string &caption = {});
    // Asks for one line of text; false when cancelled (value unchanged then).
    virtual bool InputQuery(const std::string &caption, const std::string &prompt, std::string &value) = 0;
    // Asks for a file to open or save; filter as "Text files (*.txt)|*.txt|All (*.*)|*.*".
    // fileName comes in as the file to offer (either kind of path) and goes
    // out as the file chosen: a host path, in whatever letters its folders hold.
    virtual bool OpenFileName(const std::string &title, const std::string &filter, FilePath &fileName) = 0;
    virtual bool SaveFileName(const std::string &title, const std::string &filter, FilePath &fileName) = 0;

    void ShowMessage(const std::string &text) { MessageDlg(text, MsgDlgType::Custom, mbOK); }
    void ShowText(const QString &text) { MessageText(text, MsgDlgType::Custom, mbOK); }
    bool Confirm(const std::string &text, const std::string &caption = {})
    {
        return MessageDlg(text, MsgDlgType::Confirmation, mbYesNo, caption) == mrYes;
    }
};

// A chosen file's path as 8-bit text, for a caller that keeps the name in a
// table or a setting: a system path as it stands, a host path in
// Windows-1252. A name Windows-1252 cannot hold is refused: the user is told
// so in the name's own letters, with why (what keeps the name), and the
// answer is false.
bool NameAsText(const FilePath &chosen, std::string_view why, std::string &name);

// The installed implementation. Without one, every message goes to standard
// error and every question is answered "Cancel" / false.
Dialogs &dialogs();
// Installs an implementation (nullptr restores the default); returns the previous one.
Dialogs *setDialogs(Dialogs *dialogs);

// Counts the boxes asked for while it lives (messages, questions, input and
// file boxes, an error's box), each passed on to the implementation installed
// before it: whoever runs a step learns whether it said something to the user,
// as a check refusing what was typed does.
class BoxCount : private Dialogs {
public:
    BoxCount();
    ~BoxCount() override;
    BoxCount(const BoxCount &) = delete;
    BoxCount &operator=(const BoxCount &) = delete;

    int Count() const { return count_; }

private:
    int MessageDlg(const std::string &text, MsgDlgType type, unsigned buttons, const std::string &caption) override;
    int MessageText(const QString &text, MsgDlgType type, unsigned buttons, const std::string &caption) override;
    bool InputQuery(const std::string &caption, const std::string &prompt, std::string &value) override;
    bool OpenFileName(const std::string &title, const std::string &filter, FilePath &fileName) override;
    bool SaveFileName(const std::string &title, const std::string &filter, FilePath &fileName) override;

    Dialogs *inner_;
    int count_ = 0;
};

// Installs an implementation for as long as it lives, then the previous one.
class DialogsInstalled {
public:
    explicit DialogsInstalled(Dialogs &dialogs) : previous_(setDialogs(&dialogs)) {}
    ~DialogsInstalled() { setDialogs(previous_); }
    DialogsInstalled(const DialogsInstalled &) = delete;
    DialogsInstalled &operator=(const DialogsInstalled &) = delete;

private:
    Dialogs *previous_;
};

} // namespace plat
