#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/dialogs.h"
#include "platform/core/paths.h"

namespace testsupport {

// A Dialogs that records every call and answers from a script. It installs
// itself for its lifetime. Unscripted messages answer `defaultResult`,
// unscripted questions for text or files answer "cancelled".
class RecordingDialogs : public plat::Dialogs {
public:
    struct Call {
        std::string kind;      // "message", "input", "open", "save"
        std::string caption;
        std::string text;      // message text, prompt or title (8-bit, plat::eightBitText)
        plat::MsgDlgType type = plat::MsgDlgType::Custom;
        unsigned buttons = 0;
        QString shown;         // a message's text as the user reads it
        std::string filter = {};  // the files a file dialog offers
    };

    RecordingDialogs();
    ~RecordingDialogs() override;

    // Scripted answers, used in order.
    void answer(int modalResult) { results_.push_back(modalResult); }
    // The file a file dialog answers: a host path, as the real dialog answers,
    // or a system path where the test names the file the system's way.
    void answerFile(plat::FilePath file) { files_.push_back(std::move(file)); }

    // Runs Open as the next message is shown, before it is answered: what
    // happens while its box is open, whose loop delivers the program's
    // events meanwhile (the session goes on, the clock moves, the program
    // closes the window behind it).
    void whileNextShown(std::function<void()> Open) { whileShown_ = std::move(Open); }

    const std::vector<Call> &calls() const { return calls_; }
    // The texts of the messages shown so far.
    std::vector<std::string> messages() const;
    // The same as the user reads them.
    std::vector<QString> shownMessages() const;
    void clear() { calls_.clear(); }

    int defaultResult = plat::mrOk;

    int MessageDlg(const std::string &text, plat::MsgDlgType type, unsigned buttons,
                   const std::string &caption) override;
    int MessageText(const QString &text, plat::MsgDlgType type, unsigned buttons,
                    const std::string &caption) override;
    bool InputQuery(const std::string &caption, const std::string &prompt, std::string &value) override;
    bool OpenFileName(const std::string &title, const std::string &filter, plat::FilePath &fileName) override;
    bool SaveFileName(const std::string &title, const std::string &filter, plat::FilePath &fileName) override;

protected:
    // What whileNextShown gave, taken: a subclass that shows its own box runs it
    // while that box is open.
    std::function<void()> takeWhileShown() { return std::exchange(whileShown_, nullptr); }

private:
    bool takeFile(plat::FilePath &file);

    plat::Dialogs *previous_;
    std::vector<Call> calls_;
    std::deque<int> results_;
    std::deque<plat::FilePath> files_;
    std::function<void()> whileShown_;
};

} // namespace testsupport
