#pragma once

#include <QString>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/dialogs.h"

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
    };

    RecordingDialogs();
    ~RecordingDialogs() override;

    // Scripted answers, used in order.
    void answer(int modalResult) { results_.push_back(modalResult); }
    void answerText(std::string text) { texts_.push_back(std::move(text)); }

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
    bool OpenFileName(const std::string &title, const std::string &filter, std::string &fileName) override;
    bool SaveFileName(const std::string &title, const std::string &filter, std::string &fileName) override;

private:
    bool takeText(std::string &value);

    plat::Dialogs *previous_;
    std::vector<Call> calls_;
    std::deque<int> results_;
    std::deque<std::string> texts_;
};

} // namespace testsupport
