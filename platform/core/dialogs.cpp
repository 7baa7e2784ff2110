/*
 * Routes messages and questions to one current implementation, which starts as a fallback that
 * writes messages to standard error and declines questions. setDialogs swaps the pointer and
 * returns the old one, so installers nest: BoxCount puts itself in front, counts a request and
 * hands it to the one it displaced. Nested installers must end in reverse order, or the pointer
 * would return to an object already gone.
 */
#include "platform/core/dialogs.h"

#include <iostream>

#include "platform/core/cp1252.h"
#include "platform/core/paths.h"

namespace plat {
namespace {

class StderrDialogs : public Dialogs {
public:
    int MessageDlg(const std::string &text, MsgDlgType, unsigned, const std::string &caption) override
    {
        std::cerr << "tillhost: " << (caption.empty() ? "" : caption + ": ") << text << '\n';
        // Cancel whatever buttons were offered, so Confirm, which tests for mrYes, comes out
        // false.
        return mrCancel;
    }
    int MessageText(const QString &text, MsgDlgType, unsigned, const std::string &caption) override
    {
        std::cerr << "tillhost: " << (caption.empty() ? "" : caption + ": ") << text.toStdString() << '\n';
        return mrCancel;
    }
    bool InputQuery(const std::string &, const std::string &, std::string &) override { return false; }
    bool OpenFileName(const std::string &, const std::string &, FilePath &) override { return false; }
    bool SaveFileName(const std::string &, const std::string &, FilePath &) override { return false; }
};

StderrDialogs fallback;
Dialogs *current = &fallback;

} // namespace

int Dialogs::MessageText(const QString &text, MsgDlgType type, unsigned buttons, const std::string &caption)
{
    return MessageDlg(eightBitText(text.toStdString()), type, buttons, caption);
}

bool NameAsText(const FilePath &chosen, std::string_view why, std::string &name)
{
    if (!chosen.IsHost()) {
        name = chosen.Text();
        return true;
    }
    if (utf8ToCp1252(chosen.Text(), name)) return true;
    // Goes out as MessageText, since the name has just failed to fit Windows-1252.
    dialogs().MessageText(QString::fromStdString(NotWindows1252(chosen.Text(), why)), MsgDlgType::Error, mbOK);
    return false;
}

Dialogs &dialogs() { return *current; }

Dialogs *setDialogs(Dialogs *d)
{
    Dialogs *old = current;
    // A null is never stored, so dialogs() can dereference without a check.
    current = d ? d : &fallback;
    return old;
}

BoxCount::BoxCount() : inner_(setDialogs(this)) {}

BoxCount::~BoxCount() { setDialogs(inner_); }

int BoxCount::MessageDlg(const std::string &text, MsgDlgType type, unsigned buttons, const std::string &caption)
{
    ++count_;
    return inner_->MessageDlg(text, type, buttons, caption);
}

int BoxCount::MessageText(const QString &text, MsgDlgType type, unsigned buttons, const std::string &caption)
{
    // Forwarded as MessageText: the base version would turn the text into 8 bits and come back
    // through this class's MessageDlg.
    ++count_;
    return inner_->MessageText(text, type, buttons, caption);
}

bool BoxCount::InputQuery(const std::string &caption, const std::string &prompt, std::string &value)
{
    ++count_;
    return inner_->InputQuery(caption, prompt, value);
}

bool BoxCount::OpenFileName(const std::string &title, const std::string &filter, FilePath &fileName)
{
    ++count_;
    return inner_->OpenFileName(title, filter, fileName);
}

bool BoxCount::SaveFileName(const std::string &title, const std::string &filter, FilePath &fileName)
{
    ++count_;
    return inner_->SaveFileName(title, filter, fileName);
}

} // namespace plat
