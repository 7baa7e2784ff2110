/*
 * Takes the place of the installed plat::Dialogs while it lives and turns each call into a Call
 * record and an answer. Message answers and file answers wait in separate queues, first in, first
 * out; open and save dialogs share the file queue. Nested instances must end in reverse order,
 * since each puts back the one it replaced.
 */
#include "testsupport/recording_dialogs.h"

#include <utility>

#include "platform/core/cp1252.h"

namespace testsupport {

RecordingDialogs::RecordingDialogs() : previous_(plat::setDialogs(this)) {}

RecordingDialogs::~RecordingDialogs() { plat::setDialogs(previous_); }

std::vector<std::string> RecordingDialogs::messages() const
{
    std::vector<std::string> out;
    for (const Call &c : calls_)
        if (c.kind == "message") out.push_back(c.text);
    return out;
}

std::vector<QString> RecordingDialogs::shownMessages() const
{
    std::vector<QString> out;
    for (const Call &c : calls_)
        if (c.kind == "message") out.push_back(c.shown);
    return out;
}

int RecordingDialogs::MessageDlg(const std::string &text, plat::MsgDlgType type, unsigned buttons,
                                 const std::string &caption)
{
    // Goes through the virtual MessageText, so a subclass's box serves 8-bit messages too and each
    // is recorded once.
    return MessageText(plat::cp1252ToQString(text), type, buttons, caption);
}

int RecordingDialogs::MessageText(const QString &text, plat::MsgDlgType type, unsigned buttons,
                                  const std::string &caption)
{
    calls_.push_back({"message", caption, plat::eightBitText(text.toStdString()), type, buttons, text});
    // The slot is emptied before the action runs, so a message shown by the action does not run it
    // again. That inner message also takes its answer first: with 1 and 2 queued, it gets 1 and
    // this one gets 2.
    if (const std::function<void()> open = std::exchange(whileShown_, nullptr)) open();
    if (results_.empty()) return defaultResult;
    const int r = results_.front();
    results_.pop_front();
    return r;
}

bool RecordingDialogs::InputQuery(const std::string &caption, const std::string &prompt, std::string &)
{
    calls_.push_back({"input", caption, prompt, plat::MsgDlgType::Custom, 0, {}});
    // No window of the program asks for a text: a question is recorded and
    // cancelled.
    return false;
}

bool RecordingDialogs::takeFile(plat::FilePath &file)
{
    // With no file queued, the caller's path stays as it was and false reads as cancelled.
    if (files_.empty()) return false;
    file = files_.front();
    files_.pop_front();
    return true;
}

bool RecordingDialogs::OpenFileName(const std::string &title, const std::string &filter, plat::FilePath &fileName)
{
    calls_.push_back({"open", {}, title, plat::MsgDlgType::Custom, 0, {}, filter});
    return takeFile(fileName);
}

bool RecordingDialogs::SaveFileName(const std::string &title, const std::string &filter, plat::FilePath &fileName)
{
    calls_.push_back({"save", {}, title, plat::MsgDlgType::Custom, 0, {}, filter});
    return takeFile(fileName);
}

} // namespace testsupport
