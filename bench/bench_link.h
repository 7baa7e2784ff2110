#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comms/comm_sam.h"
#include "comms/progress_log.h"
#include "framework/machine.h"
#include "platform/serial/com_port.h"
#include "testsupport/family/table_rows.h"

class tEcrPrg;

namespace simreg {
class Register;
}

// Exchanges with a register (the simulated one or one on a port) for the
// benches that run them.

// Every family's classes and the communications' registered; the data alias made.
void RegisterBenchClasses();

// A link on COM1 to Device (TILLHOST_COM1), with a machine "Bench" of the model class.
struct BenchLink {
    BenchLink(const char *EcrClass, const std::string &Device);
    // Frees the link, then the poll, program and object databases it opened.
    ~BenchLink();
    BenchLink(const BenchLink &) = delete;
    BenchLink &operator=(const BenchLink &) = delete;

    // Runs Start and delivers events until the exchange's outcome comes;
    // MpmInitial when none came in ten minutes or GiveUp held first.
    tMpMessage Run(const std::function<void()> &Start, const std::function<bool()> &GiveUp = {});

    serial::ComPort port;
    tMachine machine;
    TProgressLog log;
    QObject receiver;
    std::vector<tMpMessage> outcomes;
    std::unique_ptr<TdmCommSam> dm;
};

// The memory record every SAM6500 logon reads (Z3 off), in the register.
void SetSam6500LogonMemory(simreg::Register &Reg);
// The "Memory & Version" record a SAM1000 logon reads, as the family's
// class Mem writes it from Values (through the file Scratch), in the register.
void SetSam1000LogonMemory(tEcrPrg &Mem, const testsupport::TableRow &Values, const std::string &Scratch,
                           simreg::Register &Reg);
