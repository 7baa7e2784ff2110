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
    dialogs().MessageText(QString::fromStdString(NotWindows1252(chosen.Text(), why)), MsgDlgType::Error, mbOK);
    return false;
}

Dialogs &dialogs() { return *current; }

Dialogs *setDialogs(Dialogs *d)
{
    Dialogs *old = current;
    current = d ? d : &fallback;
    return old;
}

} // namespace plat
