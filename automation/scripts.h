#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/object_file.h"
#include "framework/component.h"
#include "platform/core/exception.h"

class TArray;
class TObjectDatabase;
class TObjectReader;
class TObjectWriter;
class tActn;
class tEcr;
class tMachine;

// A script's completion callback: the status of a finished action (2 success,
// 4 failure or cancel) and the number of actions finished so far.
using TScrptCallBack = std::function<void(std::uint8_t Status, std::int32_t Count)>;

// A named, ordered list of poll actions for one register model. Running it
// for a machine queues one event per action and starts the machine's port.
class tScrpt : public TComponent {
    DECLARE_OBJ_CLASS(tScrpt);
    tScrpt() = default;
    // Clears and frees the action list.
    ~tScrpt() override;

    // Creates the action list (item class tActn, "CompareActns", capacity 1,
    // growth 1) and sets NextActn to 0.
    void Create(TComponent *AOwner) override;
    // A new script for the class of Ecr; without Ecr the user picks a model
    // (EUserAbort "User Abort" when none is picked).
    static std::unique_ptr<tScrpt> CreateScrpt(TComponent *AOwner, tEcr *Ecr);

    TArray *Actions = nullptr;   // owned; the actions in the order of performance
    std::int8_t NextActn = 0;
    TClass EcrClass = nullptr;
    std::string ScrptID;
    TScrptCallBack CallBack;
    std::int32_t DoneCount = 0;
    bool AutoReport = false;
    bool AutoExport = false;
    std::uint8_t AppendFile = 0;
    std::string FileName;

    TClass GetEcrClass() const { return EcrClass; }
    std::int32_t ActionCount() const;

    // Opens "Script Maintenance" over this script for the machine; true when
    // it closed with OK. The form edits this object; it stores nothing.
    bool Maint(tMachine &Machine);

    // Queues every action for the machine, in order, and starts the machine's
    // port. When queueing fails after k of n actions, the k queued run (the
    // port is started), each of the n-k others counts as one failed callback
    // when a callback was given, and the error is raised afterwards. Returns
    // the number of events queued. WithQueue, when given, runs inside the
    // transaction that queues the first events.
    std::int32_t Run(tMachine &Machine, bool AutoReport, TScrptCallBack CallBack, bool AutoExport,
                     std::uint8_t AppendFile, const std::string &FileName, bool StartedByCalendar,
                     const std::string &ScheduleId, const std::function<void()> &WithQueue = {});
    // One finished action: DoneCount + 1, then the stored callback.
    void ScrptCallBack(std::uint8_t Status);
    // Steps through the actions, copying the options into the one handed out.
    bool GetNextActn(tActn *&Actn);

private:
    // The queue's callbacks reach the script only through this, so that a
    // script freed before its events end is never touched.
    struct TAlive {
        tScrpt *Script;
    };
    std::shared_ptr<TAlive> FAlive;
};

// The object file "Scripts": key "ScrptId" (string of size 32, 31 characters),
// index "ScrptId" (primary and unique).
class tScrptFile : public TObjectFile {
    DECLARE_OBJ_CLASS(tScrptFile);
    explicit tScrptFile(TObjectDatabase &Database);

protected:
    // Raises when the id does not fit the key, so that two ids never share one.
    void ObjectToFields(const TObject &Obj) override;
    void FieldsToObject(TObject &Obj) override;
    void DefineFields() override;
    void DefineIndexes() override;
};

// An id that does not fit the key of its file.
class EIdTooLong : public plat::Exception {
public:
    using plat::Exception::Exception;
};

// The longest id the key of "Scripts" and "Sched" holds.
inline constexpr std::size_t kMaxAutomationIdLength = 31;

// The machine id for which scripts are being read; actions read meanwhile
// join that machine's model object.
extern std::string ScrptMachineId;
// Held around every use of the Scripts file, and by a scheduled event while
// it sets ScrptMachineId and loads its script.
extern bool ScrptFileBusy;
extern bool ScrptLoadBusy;

// The open "Scripts" file, opened on first use (a missing table is created;
// a table that does not open otherwise raises and is left alone).
tScrptFile &OpenScriptFile();
// Program end: closes the Scripts file and clears ScrptMachineId.
void CloseScriptFile();

// Appends the ids of the stored scripts (of exactly the class of Ecr when one
// is given) not yet in List (case ignored). A stored script whose model class
// is unknown is skipped and left stored.
void LoadScriptList(std::vector<std::string> &List, const tEcr *Ecr);
// A copy of the stored script with the id, nil when none.
std::unique_ptr<tScrpt> FindScript(const std::string &Id);
// Whether FindScript finds a script stored under the id, without reading it: a
// stored script that does not read counts as stored.
bool ScriptStored(const std::string &Id);

// The "Script List" window: for Ecr and the machine, in Mode 0 (select) or 1
// (maintain); the chosen script (a copy) or nil. The GUI installs it.
using TScriptListForm = std::function<std::unique_ptr<tScrpt>(tEcr &Ecr, tMachine &Machine, tScrptFile &File,
                                                              int Mode)>;
void SetScriptListForm(TScriptListForm Form);
// The "Script Maintenance" window over a script for a machine; true on OK.
using TScriptMaintForm = std::function<bool(tScrpt &Script, tMachine &Machine)>;
void SetScriptMaintForm(TScriptMaintForm Form);

// Sets ScrptMachineId, opens the Scripts file and shows the Script List; nil
// without a GUI.
std::unique_ptr<tScrpt> PickScript(tMachine &Machine, tEcr &Ecr, int Mode);

void ReadScrpt(TObject &Obj, TObjectReader &Reader);
void WriteScrpt(const TObject &Obj, TObjectWriter &Writer);
