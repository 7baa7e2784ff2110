/*
 * Prints messages to a stream and works out each reply from the buttons offered. The constructor
 * installs the object and the destructor puts the former Dialogs back, so nested instances must
 * end in reverse order.
 */
#include "installer/headless_dialogs.h"

#include <ostream>

namespace installer {

HeadlessDialogs::HeadlessDialogs(std::ostream &err, bool assumeYes)
    : err_(err), assumeYes_(assumeYes), previous_(plat::setDialogs(this))
{
}

HeadlessDialogs::~HeadlessDialogs() { plat::setDialogs(previous_); }

int HeadlessDialogs::MessageDlg(const std::string &text, plat::MsgDlgType, unsigned buttons, const std::string &)
{
    err_ << text << '\n';
    return answer(buttons);
}

int HeadlessDialogs::MessageText(const QString &text, plat::MsgDlgType, unsigned buttons, const std::string &)
{
    err_ << text.toStdString() << '\n';
    return answer(buttons);
}

int HeadlessDialogs::answer(unsigned buttons) const
{
    // Yes is tested first: offered with OK, it still gives mrYes or mrNo by assumeYes_. Offered
    // with Yes to All, it gives mrNo even when assumeYes_ is set.
    if (buttons & plat::mbYes) return assumeYes_ && !(buttons & plat::mbYesToAll) ? plat::mrYes : plat::mrNo;
    if (buttons & plat::mbOK) return plat::mrOk;
    if (buttons & plat::mbNo) return plat::mrNo;
    return plat::mrCancel;
}

bool HeadlessDialogs::InputQuery(const std::string &, const std::string &, std::string &) { return false; }
bool HeadlessDialogs::OpenFileName(const std::string &, const std::string &, plat::FilePath &) { return false; }
bool HeadlessDialogs::SaveFileName(const std::string &, const std::string &, plat::FilePath &) { return false; }

} // namespace installer
