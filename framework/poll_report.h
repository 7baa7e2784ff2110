#pragma once

#include <memory>
#include <string>

class tEcr;
class tEcrRpt;
class tMachine;

// The report object of a stored poll, found as the poll's windows find it:
// the report of that class in the machine's model when the machine still
// exists, else one made from the class names stored with the poll (owned by
// the machine's model, or by a model made from the stored model class). It
// holds the machine copy and whatever it made, and frees them.
class TPollReport {
public:
    // Raises the class registry's exception when a class it must make is not registered.
    TPollReport(const std::string &MachineId, const std::string &EcrRptClass, const std::string &EcrClass);
    ~TPollReport();
    TPollReport(const TPollReport &) = delete;
    TPollReport &operator=(const TPollReport &) = delete;

    tEcrRpt &Rpt() const { return *FRpt; }
    // Whether the report object was made for this poll (not the machine's own).
    bool Created() const { return FOwnRpt != nullptr; }

private:
    std::unique_ptr<tMachine> FMachine;
    std::unique_ptr<tEcr> FOwnEcr;
    std::unique_ptr<tEcrRpt> FOwnRpt;
    tEcrRpt *FRpt = nullptr;
};
