#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/object_file.h"
#include "framework/component.h"
#include "platform/core/exception.h"

class TObjectReader;
class TObjectWriter;
class TObjectDatabase;
class tEcr;

// One configured cash register: its identity, its register model and ROM
// version (the model object, with its programs and reports), its program set,
// how it is reached, its store and machine numbers and free contact data.
class tMachine : public TComponent {
    DECLARE_OBJ_CLASS(tMachine);
    tMachine() = default;
    // Frees the model object.
    ~tMachine() override;

    std::string MachineId;     // key, unique among stored machines
    std::string DialStr;       // number dialled through a dialing device
    std::string ProgramID;     // program set: first part of the program table names
    std::string Contact1;
    std::string Contact2;
    std::string Address;
    std::string State;
    std::string City;
    std::string Phone;
    std::string Fax;
    std::int32_t Zip = 0;
    std::string CommPort;      // "Direct to COM<n>" or a dialing device's name
    std::string SwitchType;    // "None", "4 Port", "8 Port", "Distributed", "CAS-81"
    std::int32_t SwitchNumber = 0;
    std::int32_t BaudRate = 0;
    std::int32_t StoreNumber = 0;
    std::int32_t MachineNumber = 0;
    std::string ROMVersion;    // carried through the stream only
    std::uint8_t Currency = 0; // "Currency Decimal Places"

    // The model object, owned; nil until a model is chosen.
    tEcr *GetEcr() const { return FEcr; }
    // Takes over Ecr (freeing the one held) and becomes its owner.
    void SetEcr(tEcr *Ecr);

    // "Machine Maintenance" on this machine (Mode 1 new machine, 0 edit);
    // true when the user saved.
    bool DoMaint(int Mode, const std::vector<std::string> &IdsInUse);
    // Stores this machine over the stored machine with the same MachineId.
    // When no stored machine has the id (it was deleted meanwhile) nothing is
    // stored and false is returned.
    bool Update();

private:
    tEcr *FEcr = nullptr;

    friend void ReadMachine(TObject &Obj, TObjectReader &Reader);
    friend void WriteMachine(const TObject &Obj, TObjectWriter &Writer);
};

// The object file "Machine": key "MachineId" (string of size 32), index
// "MachineId" (primary and unique).
class tMachineFile : public TObjectFile {
    DECLARE_OBJ_CLASS(tMachineFile);
    explicit tMachineFile(TObjectDatabase &Database);

protected:
    void ObjectToFields(const TObject &Obj) override;
    void FieldsToObject(TObject &Obj) override;
    void DefineFields() override;
    void DefineIndexes() override;
};

// The stream of a machine: MachineId, CommPort, BaudRate, ROMVersion,
// StoreNumber, MachineNumber, DialStr, ProgramID, Contact1, Contact2,
// SwitchNumber, Address, State, City, Currency (0 to 255), Zip, Phone, Fax,
// SwitchType, then the model object as a nested object.
void ReadMachine(TObject &Obj, TObjectReader &Reader);
void WriteMachine(const TObject &Obj, TObjectWriter &Writer);

// A stored machine that does not read (or reads as a machine of another id):
// "Machine <id> could not be read: <reason>".
class EMachineUnreadable : public plat::Exception {
public:
    using Exception::Exception;
    const char *ClassName() const override { return "EMachineUnreadable"; }
};

// The registry. Every operation but OpenMachineFile waits while another one
// (reached through message processing) holds the file, takes it, and gives it
// back on every path.

// The open machine file, nil before OpenMachineFile.
tMachineFile *MachineFile();
// Opens the machine file once, creating the table when it is missing.
void OpenMachineFile();
// A copy (the caller's) of the stored machine with exactly this id, nil when
// none. A stored machine of that id that does not read raises
// EMachineUnreadable.
tMachine *FindMachine(const std::string &MachineId);
// Whether a machine is stored under this id as FindMachine looks it up (the
// same keyed match of the index "MachineId"), without reading it: a stored
// machine that does not read counts as stored.
bool MachineStored(const std::string &MachineId);
// Every stored MachineId, once each (case ignored as sameTextNoCase ignores
// it: the first spelling met stays), in the order of the index.
// A stored machine that does not read (or reads as another machine) is still
// listed, and said once per call to Log, or through the Dialogs service
// without one: "Machine <id> could not be read: <reason>". Nothing is rewritten.
void LoadMachineIds(std::vector<std::string> &List, const std::function<void(const std::string &)> &Log = nullptr);
// A stored machine as other programs' machine list shows it: its id and its
// model object's maker, model and ROM names (HasModel false without one).
struct TMachineNames {
    std::string MachineId;
    bool HasModel = false;
    std::string MfgName;
    std::string ModelName;
    std::string RomName;
};
// Every stored machine as LoadMachineIds lists it (and says, through the
// Dialogs service), each with the names its model object has in FindMachine's
// copy. Each stored object is fetched once and read up to its model object's
// class name; it is read whole only for a class not met before. A listed
// machine that does not read raises as FindMachine does (once every one was
// said), and List is left empty.
void LoadMachineNames(std::vector<TMachineNames> &List);
// Why the stored machine of exactly this id cannot serve: "Machine <id> does
// not exist", or EMachineUnreadable's text when its own values do not read;
// empty when they read. Only the machine's own values are read.
std::string MachineProblem(const std::string &MachineId);
// Deletes the stored machine of exactly this id without reading it (so one
// that does not read can go too); false when none is stored.
bool DeleteMachine(const std::string &MachineId);
// The "Machine List" dialog (Mode 0 pick, 1 maintain): a copy of the chosen machine or nil.
tMachine *PickMachine(int Mode);
// Rewrites the file's current object and caches a copy of it.
void UpdateCurrentMachine(tMachineFile &File);
// Drops the cached copy FindMachine keeps when it is of this MachineId; called
// whenever the stored machine of that id is deleted, so that FindMachine no
// longer answers with it.
void ForgetCachedMachine(const std::string &MachineId);
// Program end: closes and frees the machine file and the cached copy.
void CloseMachineFile();
// Whether an operation of the registry holds the file.
bool MachineFileBusy();
