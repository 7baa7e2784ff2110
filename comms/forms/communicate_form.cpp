#include "comms/forms/communicate_form.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "comms/forms/log_prints.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/text.h"

namespace {

constexpr int kWidth = 324;
constexpr int kHeight = 600;
constexpr int kColumnShift = 234;
constexpr int kLightRefreshMs = 250;

} // namespace

TfrmCommunicate::TfrmCommunicate(TCommunicate &Logic)
    : ui::Form(nullptr, "frmCommunicate", Logic.Caption(), kWidth, 400), FLogic(&Logic)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    ui::makeWayForOwnWork(*this);
    // Cancel and Cancel All stop the poll also while a form of the clerk's is open.
    ui::staysUsableUnderHisForms(*this);
    auto *layout = new QVBoxLayout(this);
    auto *lights = new QHBoxLayout;
    static const char *const kLights[] = {"TXD", "RXD", "CTS", "DSR", "DCD", "ERROR"};
    for (int i = 0; i < 6; ++i) {
        ApdStatusLight[i] = new QLabel(kLights[i], this);
        ApdStatusLight[i]->setObjectName(QString("ApdStatusLight%1").arg(i + 1));
        ApdStatusLight[i]->setAutoFillBackground(true);
        lights->addWidget(ApdStatusLight[i]);
    }
    layout->addLayout(lights);
    mmoProgress = new QPlainTextEdit(this);
    mmoProgress->setObjectName("mmoProgress");
    mmoProgress->setReadOnly(true);
    mmoProgress->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(mmoProgress, 1);
    lblWaiting = new QLabel(this);
    lblWaiting->setObjectName("lblWaiting");
    lblWaiting->setWordWrap(true);
    layout->addWidget(lblWaiting);
    auto *buttons = new QHBoxLayout;
    btnCancel = ui::newButton(this, "btnCancel", "Cancel");
    btnCancelAll = ui::newButton(this, "btnCancelAll", "Cancel All");
    btPrint = ui::newButton(this, "btPrint", "Print");
    btnClose = ui::newButton(this, "btnClose", "Close");
    btnClose->hide();
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnCancelAll);
    buttons->addWidget(btPrint);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);

    ui::onClick(btnCancel, [this] { FLogic->btnCancelClick(); });
    ui::onClick(btnCancelAll, [this] { FLogic->btnCancelAllClick(); });
    // The lines as they stand when Print is pressed: the session may end, and
    // the window outlive it, while the printer's box is open.
    ui::onClick(btPrint, [this] { PrintLines(std::vector<std::string>(lines())); });
    ui::onClick(btnClose, [this] { close(); });
    connect(&FLogic->mmoProgress, &TProgressLog::Changed, this, [this] { showLines(); });
    connect(FLogic, &TCommunicate::WaitingChanged, this,
            [this] { lblWaiting->setText(ui::toQt(FLogic->WaitingFor())); });
    connect(&FLightTimer, &QTimer::timeout, this, [this] { refreshLights(); });
    FLightTimer.startMs(kLightRefreshMs);
    // The lamps show their state from the start, not only from the first refresh.
    refreshLights();
    place();
    showLines();
    ButtonsChanged();
}

TfrmCommunicate::~TfrmCommunicate() = default;

void TfrmCommunicate::place()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int left = (screen.width() - kWidth) / 2 + FLogic->Column() * kColumnShift;
    move(left, (screen.height() - kHeight) / 2);
}

const std::vector<std::string> &TfrmCommunicate::lines() const
{
    return FLogic ? FLogic->mmoProgress.Lines() : FLines;
}

void TfrmCommunicate::showLines()
{
    QString text;
    const std::vector<std::string> &shown = lines();
    for (std::size_t i = 0; i < shown.size(); ++i)
        text += (i ? "\n" : "") + ui::toQt(shown[i]);
    mmoProgress->setPlainText(text);
    mmoProgress->verticalScrollBar()->setValue(mmoProgress->verticalScrollBar()->maximum());
}

void TfrmCommunicate::refreshLights()
{
    serial::ComPort *port = FLogic ? FLogic->LinePort() : nullptr;
    const std::uint64_t sent = port ? port->BytesSent() : 0;
    const std::uint64_t received = port ? port->BytesReceived() : 0;
    // A new port's counts start from nothing.
    const bool samePort = port == FSeenPort;
    const bool on[6] = {sent != (samePort ? FSeenSent : 0),
                        received != (samePort ? FSeenReceived : 0),
                        port && port->CTS(),
                        port && port->DSR(),
                        port && port->DCD(),
                        FLogic && FLogic->LineErrorCount() != FSeenErrors};
    FSeenPort = port;
    FSeenSent = sent;
    FSeenReceived = received;
    FSeenErrors = FLogic ? FLogic->LineErrorCount() : 0;
    for (int i = 0; i < 6; ++i) {
        QPalette palette = ApdStatusLight[i]->palette();
        const QColor lit = i == 5 ? QColor(Qt::red) : QColor(Qt::green);
        const QColor dark = i == 5 ? QColor(Qt::darkRed) : QColor(Qt::darkGreen);
        palette.setColor(QPalette::Window, on[i] ? lit : dark);
        // The caption black on a lit lamp and white on a dark one, readable on either.
        palette.setColor(QPalette::WindowText, on[i] ? QColor(Qt::black) : QColor(Qt::white));
        ApdStatusLight[i]->setPalette(palette);
    }
}

void TfrmCommunicate::ButtonsChanged()
{
    const bool on = FLogic && FLogic->CancelEnabled();
    btnCancel->setEnabled(on);
    btnCancelAll->setEnabled(on);
}

bool TfrmCommunicate::OutliveSession(const std::string &Reason)
{
    FLines = FLogic->mmoProgress.Lines();
    disconnect(FLogic, nullptr, this, nullptr);
    disconnect(&FLogic->mmoProgress, nullptr, this, nullptr);
    FLogic = nullptr;
    FLightTimer.stop();
    refreshLights();
    ButtonsChanged();
    lblWaiting->setText(ui::toQt(Reason.empty() ? std::string("The poll failed.") : "The poll failed: " + Reason));
    btnClose->show();
    setCloseAction(ui::CloseAction::Free);
    // Left open, it does not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    return true;
}

void TfrmCommunicate::TakeFocus()
{
    BringForward(false);
}

void TfrmCommunicate::BringToFront()
{
    BringForward(true);
}

void TfrmCommunicate::FormCloseQuery(bool &CanClose)
{
    // The program's end closes every window; it ends the poll too.
    CanClose = FLogic == nullptr || plat::Application::Terminated();
}

int TfrmCommunicate::CancelOwnDialogs()
{
    // A store in progress is activity wherever its window was opened: the
    // link's receive shows its save-progress window on its own (on screen
    // once the clerk is back, where he left a box open in another program).
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const auto *form = qobject_cast<const ui::Form *>(window);
        if (form && form->Showing() && window->objectName() == "fmSaveProgress")
            return -1;
    }
    // A question of the session's waiting for the clerk in another program
    // counts as open.
    QList<QDialog *> open;
    for (QDialog *dialog : findChildren<QDialog *>()) {
        const auto *form = qobject_cast<const ui::Form *>(dialog);
        if (form ? form->Showing() : dialog->isVisible())
            open.append(dialog);
    }
    for (QDialog *dialog : open)
        dialog->reject();
    return int(open.size());
}
