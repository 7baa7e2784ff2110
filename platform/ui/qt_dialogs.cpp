#include "platform/ui/qt_dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <utility>

#include "platform/core/handlers.h"
#include "platform/core/paths.h"
#include "platform/ui/box_on_top.h"
#include "platform/ui/keyboard_back.h"
#include "platform/ui/text.h"

namespace ui {
namespace {

constexpr std::pair<unsigned, QMessageBox::StandardButton> kButtons[] = {
    {plat::mbYes, QMessageBox::Yes},         {plat::mbNo, QMessageBox::No},
    {plat::mbOK, QMessageBox::Ok},           {plat::mbCancel, QMessageBox::Cancel},
    {plat::mbAbort, QMessageBox::Abort},     {plat::mbRetry, QMessageBox::Retry},
    {plat::mbIgnore, QMessageBox::Ignore},   {plat::mbNoToAll, QMessageBox::NoToAll},
    {plat::mbYesToAll, QMessageBox::YesToAll},
};

int resultOf(QMessageBox::StandardButton b)
{
    switch (b) {
    case QMessageBox::Yes: return plat::mrYes;
    case QMessageBox::No: return plat::mrNo;
    case QMessageBox::Ok: return plat::mrOk;
    case QMessageBox::Abort: return plat::mrAbort;
    case QMessageBox::Retry: return plat::mrRetry;
    case QMessageBox::Ignore: return plat::mrIgnore;
    case QMessageBox::NoToAll: return plat::mrNoToAll;
    case QMessageBox::YesToAll: return plat::mrYesToAll;
    default: return plat::mrCancel;
    }
}

QMessageBox::Icon iconOf(plat::MsgDlgType type)
{
    switch (type) {
    case plat::MsgDlgType::Warning: return QMessageBox::Warning;
    case plat::MsgDlgType::Error: return QMessageBox::Critical;
    case plat::MsgDlgType::Information: return QMessageBox::Information;
    case plat::MsgDlgType::Confirmation: return QMessageBox::Question;
    case plat::MsgDlgType::Custom: break;
    }
    return QMessageBox::NoIcon;
}

QString titleOf(const std::string &caption)
{
    return caption.empty() ? QApplication::applicationName() : toQt(caption);
}

QString lineBreaks(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// The window the box closed last belonged to, while the activation that box
// gave up has reached no window yet.
QPointer<QWidget> &ownerOfClosedBox()
{
    static QPointer<QWidget> owner;
    [[maybe_unused]] static const QMetaObject::Connection reached =
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, [](QWindow *now) {
            if (now) owner = nullptr;
        });
    return owner;
}

// The window boxes belong to while a BoxesBelongTo lives.
QPointer<QWidget> &boxesBelongTo()
{
    static QPointer<QWidget> window;
    return window;
}

// The window a box (a message, a question, a file chooser) belongs to: the
// one a BoxesBelongTo names, else the active one. A box shown as the one
// before it closes, while the activation is between windows (the second box
// of a warning), belongs to the window the one before belonged to, so that,
// as it closes, the window manager gives the activation back to the window
// that warned, not to whichever window it picks among the program's.
QWidget *ownerOfBox()
{
    if (QWidget *named = boxesBelongTo(); named && named->isVisible()) return named;
    if (QWidget *active = QApplication::activeWindow()) return active;
    QWidget *previous = ownerOfClosedBox();
    return previous && previous->isVisible() ? previous : nullptr;
}

// Shows a box belonging to Owner modally, above every window of the program;
// a box shown after it, before the activation reaches another window, belongs
// to the window it belonged to last.
int showBox(QDialog &box, QWidget *owner)
{
    // Its loop holds the window it belongs to, whoever opened it.
    const plat::HandlerScope open(&box);
    const BoxOnTop onTop(box, owner);
    const int result = box.exec();
    QWidget *active = QApplication::activeWindow();
    ownerOfClosedBox() = active && active != &box ? nullptr : BoxOnTop::WindowOf(&box);
    return result;
}

bool askFile(QFileDialog::AcceptMode mode, const std::string &title, const std::string &filter,
             plat::FilePath &fileName)
{
    if (!waitForTheClerk()) return false;
    QWidget *owner = ownerOfBox();
    QFileDialog dialog(owner, toQt(title));
    dialog.setObjectName(QStringLiteral("dlgFile"));
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!filter.empty()) dialog.setNameFilters(qtFileFilter(filter).split(QStringLiteral(";;")));
    if (!fileName.Text().empty()) dialog.selectFile(fileName.Shown());
    if (showBox(dialog, owner) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = plat::FilePath::Host(dialog.selectedFiles().constFirst().toStdString());
    return true;
}

} // namespace

BoxesBelongTo::BoxesBelongTo(QWidget &Window) : previous_(boxesBelongTo()) { boxesBelongTo() = &Window; }

BoxesBelongTo::~BoxesBelongTo() { boxesBelongTo() = previous_; }

QString qtFileFilter(const std::string &filter)
{
    const QStringList parts = toQt(filter).split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ');
        const QString name = parts[i].trimmed();
        out << (name.endsWith(u')') && name.contains(u'(') ? name : name + QStringLiteral(" (") + patterns + u')');
    }
    return out.join(QStringLiteral(";;"));
}

int QtDialogs::MessageDlg(const std::string &text, plat::MsgDlgType type, unsigned buttons,
                          const std::string &caption)
{
    return MessageText(toQt(text), type, buttons, caption);
}

int QtDialogs::MessageText(const QString &text, plat::MsgDlgType type, unsigned buttons, const std::string &caption)
{
    // Opened while the clerk works in another program, the box waits for
    // him, its text kept: Qt activates a modal window as it maps it.
    if (!waitForTheClerk()) return plat::mrCancel;
    QWidget *owner = ownerOfBox();
    QMessageBox box(iconOf(type), titleOf(caption), lineBreaks(text), QMessageBox::NoButton, owner);
    box.setObjectName(QStringLiteral("dlgMessage"));
    box.setTextFormat(Qt::PlainText);
    for (const auto &[bit, button] : kButtons)
        if (buttons & bit) box.addButton(button);
    QAbstractButton *all = (buttons & plat::mbAll) ? box.addButton(QStringLiteral("&All"), QMessageBox::AcceptRole)
                                                   : nullptr;
    if (box.buttons().isEmpty()) box.addButton(QMessageBox::Ok);
    showBox(box, owner);
    if (all && box.clickedButton() == all) return plat::mrAll;
    return resultOf(box.standardButton(box.clickedButton()));
}

bool QtDialogs::InputQuery(const std::string &caption, const std::string &prompt, std::string &value)
{
    if (!waitForTheClerk()) return false;
    QWidget *owner = ownerOfBox();
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("dlgInputQuery"));
    dialog.setWindowTitle(titleOf(caption));
    auto *layout = new QVBoxLayout(&dialog);
    auto *label = new QLabel(toQt(prompt), &dialog);
    label->setTextFormat(Qt::PlainText);
    auto *edit = new QLineEdit(toQt(value), &dialog);
    edit->setObjectName(QStringLiteral("edtValue"));
    edit->setValidator(new Cp1252Validator(edit));
    edit->selectAll();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    std::string typed;
    if (showBox(dialog, owner) != QDialog::Accepted || !fromQt(edit->text(), typed)) return false;
    value = typed;
    return true;
}

bool QtDialogs::OpenFileName(const std::string &title, const std::string &filter, plat::FilePath &fileName)
{
    return askFile(QFileDialog::AcceptOpen, title, filter, fileName);
}

bool QtDialogs::SaveFileName(const std::string &title, const std::string &filter, plat::FilePath &fileName)
{
    return askFile(QFileDialog::AcceptSave, title, filter, fileName);
}

} // namespace ui
