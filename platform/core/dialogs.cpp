#include "platform/core/dialogs.h"

#include <iostream>

#include "platform/core/cp1252.h"

namespace plat {
namespace {

class StderrDialogs : public Dialogs {
public:
    int MessageDlg(const std::string &text, MsgDlgType, unsigned, const std::string &caption) override
    {
        std::cerr << "tillhost: " << (caption.empty() ? "" : caption + ": ") << text << '\n';
        return mrCancel;
    }
    int MessageText(const QString &text, MsgDlgType, unsigned, const std::string &caption) override
    {
        std::cerr << "tillhost: " << (caption.empty() ? "" : caption + ": ") << text.toStdString() << '\n';
        return mrCancel;
    }
    bool InputQuery(const std::string &, const std::string &, std::string &) override { return false; }
    bool OpenFileName(const std::string &, const std::string &, std::string &) override { return false; }
    bool SaveFileName(const std::string &, const std::string &, std::string &) override { return false; }
};

StderrDialogs fallback;
Dialogs *current = &fallback;

} // namespace

int Dialogs::MessageText(const QString &text, MsgDlgType type, unsigned buttons, const std::string &caption)
{
    return MessageDlg(eightBitText(text.toStdString()), type, buttons, caption);
}

Dialogs &dialogs() { return *current; }

Dialogs *setDialogs(Dialogs *d)
{
    Dialogs *old = current;
    current = d ? d : &fallback;
    return old;
}

} // namespace plat
