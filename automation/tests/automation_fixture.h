#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "comms/tests/queue_fixture.h"

class tSchedule;
class tScrpt;

namespace autotest {

// How a test damages the calendar's record, "CalendarRuns.DB".
enum class TRecordDamage {
    None,
    CutShort,          // half its pages cut off, its header intact
    HeaderOverwritten, // its first 100 bytes overwritten
    Folder,            // a folder in its place: every read and write of it fails, whoever runs tillhost
    EarlierForm,       // its rows as a tillhost that kept no offsets left them, without that field
    ByPlaceForm,       // its rows as a tillhost that numbered a run's events by place left them, without
                       // the events a due time was handed out with
};

using queuetest::Bytes;
using queuetest::hex;
using queuetest::hexOf;
using queuetest::streamOf;
using queuetest::streamText;
using queuetest::operator+=;

// A queue test with the automation classes registered and its files closed
// afterwards, and helpers that store scripts and schedules.
class AutomationTest : public queuetest::CommsTest {
protected:
    explicit AutomationTest(plat::ManualClock::Timers Timers = plat::ManualClock::Timers::Real);
    ~AutomationTest() override;

    // A script for the SAM5100 model with one report action per class given.
    std::unique_ptr<tScrpt> script(const std::string &Id, const std::vector<std::string> &RptClasses);
    void storeScript(const tScrpt &Script);
    void storeSchedule(const tSchedule &Schedule);
    // A schedule with one event per (machine, script, hh, mm).
    struct Ev {
        std::string machine, script;
        int hour, minute;
    };
    std::unique_ptr<tSchedule> schedule(const std::string &Id, const std::vector<Ev> &Events);

    // The object column of the row with the key, read and written with SQLite.
    Bytes storedObject(const std::string &File, const std::string &KeyField, const std::string &Key);
    void writeStoredObject(const std::string &File, const std::string &KeyField, const std::string &Key,
                           const Bytes &Object);
    std::vector<std::string> storedKeys(const std::string &File, const std::string &KeyField);

    // Damages the calendar's record as a disk or another program would, or
    // takes it back to its earlier form.
    void damageCalendarRecord(TRecordDamage How);

    // Ends every pending event with the status, in queue order; Statuses
    // gives one per event, the last repeated.
    void finishPending(const std::vector<std::uint8_t> &Statuses);
};

} // namespace autotest
