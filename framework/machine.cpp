#include "framework/machine.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <unordered_set>

#include "foundation/filer.h"
#include "foundation/global_values.h"
#include "foundation/memory_stream.h"
#include "foundation/obj_exceptions.h"
#include "foundation/obj_registry.h"
#include "foundation/object_database.h"
#include "foundation/object_stream.h"
#include "foundation/stored_key.h"
#include "framework/ecr.h"
#include "framework/ecr_prg.h"
#include "framework/errors.h"
#include "framework/pickers.h"
#include "platform/core/cp1252.h"
#include "platform/core/dialogs.h"
#include "platform/core/waits.h"

IMPLEMENT_OBJ_CLASS(tMachine, TComponent)
IMPLEMENT_ABSTRACT_OBJ_CLASS(tMachineFile, TObjectFile)

namespace {

tMachineFile *machineFile = nullptr;
std::unique_ptr<tMachine> cachedMachine;
bool machineFileBusy = false;

// Holds the machine file for one operation: waits while another holds it
// (processing messages, never giving up) and releases it on every path.
class TBusyGuard {
public:
    TBusyGuard()
    {
        while (machineFileBusy)
            plat::RandomPauseProcessing(10);
        machineFileBusy = true;
    }
    ~TBusyGuard() { machineFileBusy = false; }
    TBusyGuard(const TBusyGuard &) = delete;
    TBusyGuard &operator=(const TBusyGuard &) = delete;
};

void cache(const tMachine &machine)
{
    cachedMachine.reset(CloneAs(&machine));
}

void forget(const std::string &MachineId)
{
    if (cachedMachine && cachedMachine->MachineId == MachineId)
        cachedMachine.reset();
}

// The stored key of the record under the cursor.
std::string storedId(tMachineFile &File)
{
    return File.FieldByName("MachineId").GetAsString();
}

// Reads the machine stored under Id at the cursor. A record whose object does
// not read, or reads as a machine of another id (a copy of another machine's
// bytes), is no machine of that id: the error names it.
tMachine &readStored(tMachineFile &File, const std::string &Id)
{
    std::string reason;
    try {
        File.LoadCurrent();
        // The object's id as the key field keeps it.
        if (storedId(File) == Id)
            return static_cast<tMachine &>(File.GetCurrent());
        reason = "it holds machine " + static_cast<tMachine &>(File.GetCurrent()).MachineId;
    } catch (const std::exception &e) {
        reason = e.what();
    }
    throw EMachineUnreadable("Machine " + Id + " could not be read: " + reason);
}

// The machine's own values, as its stream holds them before the model object.
void ReadMachineValues(tMachine &m, TReader &Reader)
{
    m.MachineId = Reader.ReadString();
    m.CommPort = Reader.ReadString();
    m.BaudRate = Reader.ReadInteger();
    m.ROMVersion = Reader.ReadString();
    m.StoreNumber = Reader.ReadInteger();
    m.MachineNumber = Reader.ReadInteger();
    m.DialStr = Reader.ReadString();
    m.ProgramID = Reader.ReadString();
    m.Contact1 = Reader.ReadString();
    m.Contact2 = Reader.ReadString();
    m.SwitchNumber = Reader.ReadInteger();
    m.Address = Reader.ReadString();
    m.State = Reader.ReadString();
    m.City = Reader.ReadString();
    const std::int32_t currency = Reader.ReadInteger();
    CheckRange(currency, 0, 255);
    m.Currency = std::uint8_t(currency);
    m.Zip = Reader.ReadInteger();
    m.Phone = Reader.ReadString();
    m.Fax = Reader.ReadString();
    m.SwitchType = Reader.ReadString();
}

// The class name of the object whose stream header starts at the reader,
// empty for a stored nil; the reader is left on the object's values.
std::string readObjectHeader(TReader &Reader)
{
    char signature[4];
    Reader.Read(signature, sizeof signature);
    if (std::memcmp(signature, "TPF0", sizeof signature) != 0)
        throw EReadError(SInvalidImage);
    std::string className(Reader.ReadStringView());
    if (className == "*NilObject*")
        return {};
    std::uint8_t version[2];
    Reader.Read(version, sizeof version);
    return className;
}

// Reads the stored machine under Id at the cursor up to the class name of its
// model object, which it returns (empty for none): its own values go into
// Into, and its stored bytes stay in Stream for a whole read. Raises as
// readStored does for a record that is no machine of that id.
std::string readStoredHead(tMachineFile &File, const std::string &Id, tMachine &Into, TMemoryStream &Stream)
{
    std::string reason;
    try {
        File.Database()->Driver().ReadObject(File.Handle(), Stream);
        Stream.Seek(0);
        TReader reader(Stream);
        const std::string className = readObjectHeader(reader);
        if (className.empty() || !FindStreamableClass(className)->InheritsFrom(tMachine::ClassRef()))
            throw EInvalidObjectType();
        ReadMachineValues(Into, reader);
        if (Into.MachineId == Id)
            return readObjectHeader(reader);
        reason = "it holds machine " + Into.MachineId;
    } catch (const std::exception &e) {
        reason = e.what();
    }
    throw EMachineUnreadable("Machine " + Id + " could not be read: " + reason);
}

// The whole machine of Id whose head readStoredHead read from Stream.
std::unique_ptr<tMachine> readWhole(TMemoryStream &Stream, const std::string &Id)
{
    try {
        Stream.Seek(0);
        TObjectStream objects(&Stream, false);
        std::unique_ptr<TObject> obj(objects.ReadObject());
        if (!obj || !obj->InheritsFrom(tMachine::ClassRef()))
            throw EInvalidObjectType();
        return std::unique_ptr<tMachine>(static_cast<tMachine *>(obj.release()));
    } catch (const std::exception &e) {
        throw EMachineUnreadable("Machine " + Id + " could not be read: " + e.what());
    }
}

void say(const std::string &Text, const std::function<void(const std::string &)> &Log)
{
    if (Log)
        Log(Text);
    else
        plat::dialogs().ShowMessage(Text);
}

// Walks the stored machines in the order of the index "MachineId" and hands
// each id to Listed once: an id that differs only in case (as sameTextNoCase
// compares) from one met before is not listed again, so the first spelling
// stays. Each record's object is fetched once and read up to its model
// object's class name (ModelClass); a record that does not read is said
// (to Log, or through the Dialogs service without one) and still listed,
// with the error as Problem.
void listMachines(const std::function<void(const std::string &)> &Log,
                  const std::function<void(const std::string &Id, const std::string &ModelClass,
                                           const EMachineUnreadable *Problem, TMemoryStream &Stream)> &Listed)
{
    TBusyGuard busy;
    OpenMachineFile();
    tMachineFile &file = *machineFile;
    std::unordered_set<std::string> folded;
    // One stream for every record, so that its room is made once.
    TMemoryStream stream;
    for (bool more = file.FirstKey(); more; more = file.NextKey()) {
        const std::string id = storedId(file);
        stream.Clear();
        std::string modelClass;
        std::optional<EMachineUnreadable> problem;
        try {
            tMachine head;
            modelClass = readStoredHead(file, id, head, stream);
        } catch (const EMachineUnreadable &e) {
            say(e.Message(), Log);
            problem = e;
        }
        if (folded.insert(plat::upperCase(id)).second)
            Listed(id, modelClass, problem ? &*problem : nullptr, stream);
    }
}

} // namespace

tMachine::~tMachine()
{
    try {
        delete FEcr;
    } catch (...) {
    }
}

void tMachine::SetEcr(tEcr *Ecr)
{
    if (Ecr == FEcr)
        return;
    delete FEcr;
    FEcr = Ecr;
    if (FEcr)
        FEcr->SetOwner(this);
}

bool tMachine::DoMaint(int Mode, const std::vector<std::string> &IdsInUse)
{
    TPickers *pickers = Pickers();
    return pickers && pickers->MaintainMachine(*this, Mode, IdsInUse);
}

bool tMachine::Update()
{
    TBusyGuard busy;
    OpenMachineFile();
    tMachineFile &file = *machineFile;
    file.SetIndexName("MachineId");
    file.SetCurrent(this);
    if (!file.FindKey()) {
        forget(MachineId);
        return false;
    }
    file.SetCurrent(this);
    file.Update();
    cache(*this);
    return true;
}

tMachineFile::tMachineFile(TObjectDatabase &Database) : TObjectFile(Database, "Machine", tMachine::ClassRef()) {}

void tMachineFile::ObjectToFields(const TObject &Obj)
{
    FieldByName("MachineId").SetAsString(static_cast<const tMachine &>(Obj).MachineId);
}

void tMachineFile::FieldsToObject(TObject &Obj)
{
    static_cast<tMachine &>(Obj).MachineId = FieldByName("MachineId").GetAsString();
}

void tMachineFile::DefineFields()
{
    AddField("MachineId", fkString, 32);
}

void tMachineFile::DefineIndexes()
{
    AddIndex("MachineId", 3, {"MachineId"});
}

void WriteMachine(const TObject &Obj, TObjectWriter &Writer)
{
    const auto &m = static_cast<const tMachine &>(Obj);
    Writer.WriteString(m.MachineId);
    Writer.WriteString(m.CommPort);
    Writer.WriteInteger(m.BaudRate);
    Writer.WriteString(m.ROMVersion);
    Writer.WriteInteger(m.StoreNumber);
    Writer.WriteInteger(m.MachineNumber);
    Writer.WriteString(m.DialStr);
    Writer.WriteString(m.ProgramID);
    Writer.WriteString(m.Contact1);
    Writer.WriteString(m.Contact2);
    Writer.WriteInteger(m.SwitchNumber);
    Writer.WriteString(m.Address);
    Writer.WriteString(m.State);
    Writer.WriteString(m.City);
    Writer.WriteInteger(m.Currency);
    Writer.WriteInteger(m.Zip);
    Writer.WriteString(m.Phone);
    Writer.WriteString(m.Fax);
    Writer.WriteString(m.SwitchType);
    WriteNestedObject(Writer, m.FEcr);
}

void ReadMachine(TObject &Obj, TObjectReader &Reader)
{
    auto &m = static_cast<tMachine &>(Obj);
    ReadMachineValues(m, Reader);

    // A model object that cannot be read becomes an empty base model object.
    std::unique_ptr<tEcr> ecr;
    try {
        std::unique_ptr<TObject> obj(ReadNestedObject(Reader));
        if (obj && !obj->InheritsFrom(tEcr::ClassRef()))
            throw EInOutError("Not a model object");
        ecr.reset(static_cast<tEcr *>(obj.release()));
    } catch (const std::exception &) {
        ecr.reset(CreateComponent<tEcr>(nullptr));
    }
    // A maker- or model-level object is rebuilt as its default ROM version.
    if (ecr && !ecr->Prgs) {
        std::string suffix;
        ecr->GetDefltRom(suffix);
        const TClass rom = FindStreamableClass(ecr->ClassName() + suffix);
        ecr.reset(static_cast<tEcr *>(CreateComponent(rom, nullptr)));
    }
    m.FEcr = ecr.release();
    if (m.FEcr)
        m.FEcr->SetOwner(&m);
}

tMachineFile *MachineFile()
{
    return machineFile;
}

bool MachineFileBusy()
{
    return machineFileBusy;
}

void OpenMachineFile()
{
    if (machineFile)
        return;
    OpenObjectDatabase();
    auto file = std::make_unique<tMachineFile>(*ObjectDatabase);
    OpenObjectFile(*file);
    machineFile = file.release();
}

namespace {

// The machine file (open) with MachineId as the key of its MachineId index.
// The caller holds the file busy.
tMachineFile &keyedMachineFile(const std::string &MachineId)
{
    tMachineFile &file = *machineFile;
    file.SetIndexName("MachineId");
    file.FieldByName("MachineId").SetAsString(MachineId);
    return file;
}

// Moves the machine file's cursor to the machine stored under MachineId;
// false when there is none. The caller holds the file busy.
bool seekMachine(const std::string &MachineId)
{
    OpenMachineFile();
    if (machineFile->IsEmpty())
        return false;
    return keyedMachineFile(MachineId).FindStoredKey();
}

} // namespace

tMachine *FindMachine(const std::string &MachineId)
{
    TBusyGuard busy;
    if (cachedMachine && cachedMachine->MachineId == MachineId)
        return CloneAs(cachedMachine.get());
    cachedMachine.reset();
    if (!seekMachine(MachineId))
        return nullptr;
    tMachineFile &file = *machineFile;
    readStored(file, storedId(file));
    cachedMachine.reset(static_cast<tMachine *>(file.TakeCurrent().release()));
    // Programs of the default set work on the machine's program set.
    if (tEcr *ecr = cachedMachine->GetEcr())
        for (int i = 1; i <= ecr->PrgCount(); ++i)
            if (ecr->Prg(i)->GetProgramID() == "Default")
                ecr->Prg(i)->SetProgramID(cachedMachine->ProgramID);
    return CloneAs(cachedMachine.get());
}

bool MachineStored(const std::string &MachineId)
{
    TBusyGuard busy;
    OpenMachineFile();
    return HasStoredKey(keyedMachineFile(MachineId));
}

void LoadMachineIds(std::vector<std::string> &List, const std::function<void(const std::string &)> &Log)
{
    List.clear();
    listMachines(Log, [&](const std::string &Id, const std::string &, const EMachineUnreadable *, TMemoryStream &) {
        List.push_back(Id);
    });
}

void LoadMachineNames(std::vector<TMachineNames> &List)
{
    // The names by the class a stored model object names; a model object is
    // read whole only for a class not met before, and a class is kept only
    // when the model object it gave is of that class itself.
    static std::map<std::string, TMachineNames> namesOfClass;
    List.clear();
    std::optional<EMachineUnreadable> failure;
    listMachines(nullptr, [&](const std::string &Id, const std::string &ModelClass, const EMachineUnreadable *Problem,
                              TMemoryStream &Stream) {
        if (failure)
            return;
        if (Problem) {
            failure = *Problem;
            return;
        }
        TMachineNames line;
        if (!ModelClass.empty()) {
            auto known = namesOfClass.find(ModelClass);
            if (known != namesOfClass.end()) {
                line = known->second;
            } else {
                std::unique_ptr<tMachine> machine;
                try {
                    machine = readWhole(Stream, Id);
                } catch (const EMachineUnreadable &e) {
                    failure = e;
                    return;
                }
                if (tEcr *ecr = machine->GetEcr()) {
                    line = {{}, true, ecr->MfgName(), ecr->ModelName(), ecr->RomName()};
                    if (ecr->ClassName() == ModelClass)
                        namesOfClass.emplace(ModelClass, line);
                }
            }
        }
        line.MachineId = Id;
        List.push_back(std::move(line));
    });
    if (failure) {
        List.clear();
        throw *failure;
    }
}

std::string MachineProblem(const std::string &MachineId)
{
    TBusyGuard busy;
    OpenMachineFile();
    tMachineFile &file = *machineFile;
    if (!file.IsEmpty()) {
        file.SetIndexName("MachineId");
        file.FieldByName("MachineId").SetAsString(MachineId);
        if (file.FindStoredKey() && storedId(file) == MachineId) {
            try {
                tMachine head;
                TMemoryStream stream;
                readStoredHead(file, MachineId, head, stream);
            } catch (const EMachineUnreadable &e) {
                return e.Message();
            }
            return {};
        }
    }
    return "Machine " + MachineId + " does not exist";
}

bool DeleteMachine(const std::string &MachineId)
{
    TBusyGuard busy;
    OpenMachineFile();
    tMachineFile &file = *machineFile;
    file.SetIndexName("MachineId");
    file.FieldByName("MachineId").SetAsString(MachineId);
    forget(MachineId);
    if (!file.FindStoredKey() || storedId(file) != MachineId)
        return false;
    file.DeleteStored();
    return true;
}

tMachine *PickMachine(int Mode)
{
    {
        TBusyGuard busy;
        OpenMachineFile();
    }
    TPickers *pickers = Pickers();
    return pickers ? pickers->PickMachine(*machineFile, Mode) : nullptr;
}

void UpdateCurrentMachine(tMachineFile &File)
{
    TBusyGuard busy;
    File.Update();
    cache(static_cast<tMachine &>(File.GetCurrent()));
}

void ForgetCachedMachine(const std::string &MachineId)
{
    TBusyGuard busy;
    forget(MachineId);
}

void CloseMachineFile()
{
    cachedMachine.reset();
    if (!machineFile)
        return;
    std::unique_ptr<tMachineFile> file(machineFile);
    machineFile = nullptr;
    CloseObjectFile(*file);
}
