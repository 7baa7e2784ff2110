// tillshots: makes the pictures of docs/ offscreen, each window as a user
// sees it on a fresh system root, under a strip with its title: the machine
// form with its port chooser (over sample serial devices, as a shop's
// adapters would show), the schedule calendar, a running schedule, and the
// Communicate window of a poll whose port's device is missing: once failed
// for good, and once waiting for its deferred retry.
//   tillshots <folder>   (always offscreen; scripts/screenshots.sh)
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

#include "automation/forms/calendar_window.h"
#include "automation/forms/schedule_window.h"
#include "automation/schedules.h"
#include "automation/scripts.h"
#include "automation/stored_objects.h"
#include "foundation/obj_array.h"
#include "comms/actions.h"
#include "comms/com_ctrl.h"
#include "comms/communicate.h"
#include "comms/forms/communicate_form.h"
#include "comms/history.h"
#include "comms/history_event.h"
#include "comms/poll_session.h"
#include "framework/ecr.h"
#include "framework/forms/get_comm_port.h"
#include "framework/forms/machine_maint.h"
#include "framework/machine.h"
#include "models/sam5100/model.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/owner_only_file.h"
#include "platform/core/ports.h"
#include "platform/core/waits.h"
#include "platform/serial/serial_devices.h"
#include "platform/ui/application.h"
#include "shell/registration.h"
#include "shell/startup.h"

namespace {

// Writes the picture in 256 colours, which keeps a window's picture small,
// readable by everyone: it is documentation.
bool save(const QImage &Image, const QString &Folder, const char *Name)
{
    const QString path = QDir(Folder).filePath(Name);
    if (!Image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither).save(path)) {
        std::fprintf(stderr, "tillshots: %s could not be written\n", qPrintable(path));
        return false;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The window laid out and painted, under a strip with its title (offscreen
// windows have no frame of their own).
QImage shot(QWidget &Window)
{
    Window.show();
    plat::Application::ProcessMessages();
    const QImage inside = Window.grab().toImage();
    const int strip = Window.fontMetrics().height() + 10;
    QImage framed(inside.width() + 2, inside.height() + strip + 1, QImage::Format_ARGB32);
    framed.fill(QColor(96, 96, 96));
    QPainter painter(&framed);
    painter.fillRect(1, 1, inside.width(), strip - 1, QColor(52, 101, 164));
    painter.setPen(Qt::white);
    painter.setFont(Window.font());
    painter.drawText(QRect(8, 1, inside.width() - 16, strip - 1), Qt::AlignLeft | Qt::AlignVCenter,
                     Window.windowTitle());
    painter.drawImage(1, strip, inside);
    return framed;
}

// Delivers events until Done holds; false after about ten seconds.
bool pumpUntil(const std::function<bool()> &Done)
{
    for (int i = 0; i < 1000 && !Done(); ++i)
        plat::SleepProcessing(10);
    return Done();
}

std::unique_ptr<tMachine> sampleMachine(const std::string &Port)
{
    auto machine = std::make_unique<tMachine>();
    machine->MachineId = "Front Till";
    machine->ProgramID = "Store1";
    machine->StoreNumber = 1;
    machine->MachineNumber = 1;
    machine->CommPort = Port;
    machine->BaudRate = 9600;
    machine->SwitchType = "None";
    machine->SetEcr(CreateComponent<tEcrSam510037>(nullptr));
    return machine;
}

bool machineForm(const QString &Folder)
{
    plat::setDialingDevice("Office Modem", "COM3");
    serial::SetSerialDeviceLister([] {
        return std::vector<serial::SerialDevice>{
            {"/dev/ttyUSB0", "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A12345-if00-port0",
             "FT232R USB UART (FTDI, serial A12345)"},
            {"/dev/ttyACM0", "/dev/serial/by-id/usb-Prolific_PL2303GT_B678-if00", "PL2303GT (Prolific, serial B678)"},
            {"/dev/ttyS0", "", "ttyS0"}};
    });
    std::unique_ptr<tMachine> machine = sampleMachine("Direct to COM1");
    TfmMachineMaint form(*machine, 0);
    QImage image = shot(form);
    TfmDeviceSelection chooser;
    chooser.SetDeviceText(machine->CommPort);
    const QImage over = shot(chooser);
    chooser.hide();
    form.hide();
    serial::SetSerialDeviceLister({});
    // The chooser as it opens over the form, below its Comm Port field.
    QImage both(std::max(image.width(), over.width() + 40), image.height() + over.height() / 2,
                QImage::Format_ARGB32);
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawImage(0, 0, image);
    painter.drawImage(40, both.height() - over.height(), over);
    painter.end();
    return save(both, Folder, "machine-port-chooser.png");
}

bool calendar(const QString &Folder)
{
    TfrmCalendar form({"1/20/2027", "1=Close", "8=Morning", "15=Close"}, {"Morning", "Close"}, {"Close=255"}, {});
    return save(shot(form), Folder, "calendar.png");
}

// "Schedule" of a night's run: its events pending, the first to start selected.
bool runningSchedule(const QString &Folder)
{
    std::unique_ptr<tMachine> front = sampleMachine("Direct to COM1");
    front->MachineId = "Bar Till";
    std::unique_ptr<tMachine> back = sampleMachine("Direct to COM2");
    back->MachineId = "Back Office";
    OpenMachineFile();
    for (tMachine *machine : {front.get(), back.get()}) {
        MachineFile()->SetCurrent(machine);
        MachineFile()->Insert();
    }
    std::unique_ptr<tScrpt> script = tScrpt::CreateScrpt(nullptr, front->GetEcr());
    script->ScrptID = "Day End";
    std::unique_ptr<tActn> action = tActn::CreateActn(tActnRpt::ClassRef(), front.get(), *front->GetEcr());
    static_cast<tActnRpt &>(*action).SetRpt(*front->GetEcr()->FindRpt("tEcrRptSam5100Financial"));
    script->Actions->Add(action.release());
    InsertStoredObject(OpenScriptFile(), ScrptFileBusy, "ScrptFileBusy", *script);
    std::unique_ptr<tSchedule> schedule(CreateComponent<tSchedule>(nullptr));
    schedule->ScheduleId = "Night";
    const struct {
        const char *machine;
        int hour, minute;
    } events[] = {{"Bar Till", 10, 31}, {"Back Office", 10, 45}, {"Bar Till", 22, 0}, {"Back Office", 22, 15}};
    for (const auto &e : events) {
        auto *event = CreateComponent<tSchEvent>(schedule.get());
        event->MachineId = e.machine;
        event->ScrptId = script->ScrptID;
        event->SetTimeOfDay(plat::EncodeTime(e.hour, e.minute, 0, 0));
        schedule->Events->Add(event);
    }
    const TScheduleRunOptions options = PrepareScheduleRun(*schedule, false, plat::Now());
    auto *window = new TfmSchedule(std::move(schedule), options);
    window->PollTimerTimer();
    const bool saved = save(shot(*window), Folder, "running-schedule.png");
    window->PollTimer->stop();
    delete window;
    CloseMachineFile();
    return saved;
}

// A prompted poll of the machine, whose port's device is missing (its
// adapter was unplugged).
void queueFailingPoll(const tMachine &Machine)
{
    std::unique_ptr<tActn> action = tActn::CreateActn(tActnRpt::ClassRef(), &Machine, *Machine.GetEcr());
    static_cast<tActnRpt &>(*action).SetRpt(*Machine.GetEcr()->FindRpt("tEcrRptSam5100Financial"));
    std::unique_ptr<tHistoryEvent> event =
        tHistoryEvent::CreateEvent(false, "User", "Prompted", Machine.MachineId, Machine.CommPort, *action, {});
    HistoryManager().AddPending(*event);
    HistoryManager().StartNextEvent(Machine.CommPort);
}

// The poll fails for good: its window stays, saying why.
bool pollFailed(const QString &Folder, const tMachine &Machine)
{
    tHistory &history = HistoryManager();
    history.SetInitRetry(0);
    history.SetDefRetry(0);
    queueFailingPoll(Machine);
    TfrmCommunicate *window = nullptr;
    const bool kept = pumpUntil([&] {
        if (fmComCtrl->SessionCount() != 0)
            return false;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<TfrmCommunicate *>(w); form && form->isVisible())
                window = form;
        return window != nullptr;
    });
    if (!kept) {
        std::fprintf(stderr, "tillshots: the failed poll's window did not stay\n");
        return false;
    }
    const bool saved = save(shot(*window), Folder, "communicate-poll-failed.png");
    window->btnClose->click();
    return saved;
}

// The poll waits for its deferred retry, counting the seconds down.
bool pollWaiting(const QString &Folder, const tMachine &Machine)
{
    tHistory &history = HistoryManager();
    history.SetInitRetry(1);
    history.SetDefRetry(2);
    history.SetWaitTime(30);
    queueFailingPoll(Machine);
    TfrmCommunicate *window = nullptr;
    const bool waiting = pumpUntil([&] {
        for (int slot = 1; slot <= fmComCtrl->SessionCount(); ++slot) {
            TPollSession *session = fmComCtrl->Session(slot);
            if (!session || !session->CommForm || session->CommForm->mmoProgress.Lines().empty())
                continue;
            if (session->CommForm->mmoProgress.LastText().rfind("Waiting for Deferred Retry", 0) == 0) {
                window = dynamic_cast<TfrmCommunicate *>(session->CommForm->View());
                return window != nullptr;
            }
        }
        return false;
    });
    if (!waiting) {
        std::fprintf(stderr, "tillshots: the poll did not reach its deferred retry\n");
        return false;
    }
    return save(shot(*window), Folder, "communicate-failed-poll.png");
}

bool failedPolls(const QString &Folder)
{
    plat::setComPortDevice(6, "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A12345-if00-port0-gone");
    std::unique_ptr<tMachine> machine = sampleMachine("Direct to COM6");
    OpenMachineFile();
    MachineFile()->SetCurrent(machine.get());
    MachineFile()->Insert();
    return pollFailed(Folder, *machine) && pollWaiting(Folder, *machine);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tillshots <folder>\n");
        return 2;
    }
    QTemporaryDir root;
    qputenv("TILLHOST_ROOT", root.path().toUtf8());
    // Offscreen, on a screen of a shop's size (the plugin's own is 800 x 600).
    const QString screen = QDir(root.path()).filePath("screen.json");
    QFile config(screen);
    if (!config.open(QIODevice::WriteOnly) ||
        config.write(R"({"screens": [{"name": "shop", "x": 0, "y": 0, "width": 1280, "height": 1024,
                        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0) {
        std::fprintf(stderr, "tillshots: %s could not be written\n", qPrintable(screen));
        return 1;
    }
    config.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen).toUtf8());
    plat::UseOwnerOnlyUmask();
    ui::Application app(argc, argv);
    ui::Application::setApplicationName("tillhost");
    // A fixed day, so the pictures stay the same from one run to the next.
    plat::ManualClock clock(plat::EncodeDate(2027, 1, 20) + plat::EncodeTime(10, 30, 0, 0));
    plat::setClock(&clock);
    shell::RegisterClasses();
    CreateComCtrl();
    shell::PrepareDataFolders();
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const bool ok = machineForm(folder) && calendar(folder) && runningSchedule(folder) && failedPolls(folder);
    FreeComCtrl();
    shell::CloseDataFiles();
    plat::setClock(nullptr);
    return ok ? 0 : 1;
}
