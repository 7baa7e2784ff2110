/*
 * Builds a register model with its programs and reports, runs the model, program and report picks,
 * and streams these objects. Create fills the two arrays from the ROM row of the class; the
 * selectors list names from them and hand out copies, so the model's own objects are not given
 * away. ReadEcr reads both arrays back and reconciles them with a freshly made model of the same
 * class. StreamEcr is shared state: a scope sets it around reads, writes and clones, and
 * createStreamed takes the owner from it.
 */
#include "framework/ecr.h"

#include <algorithm>
#include <iostream>
#include <set>

#include "foundation/obj_array.h"
#include "foundation/obj_compare.h"
#include "foundation/obj_registry.h"
#include "foundation/object_stream.h"
#include "framework/class_list.h"
#include "framework/ecr_prg.h"
#include "framework/ecr_rpt.h"
#include "framework/errors.h"
#include "framework/pickers.h"
#include "framework/samsung.h"
#include "platform/core/cp1252.h"

IMPLEMENT_OBJ_CLASS(tEcr, TComponent)

tEcr *StreamEcr = nullptr;

// Keeps the value found on entry, so scopes can nest: a clone made while a model is being streamed
// puts that model back when it ends.
TStreamEcrScope::TStreamEcrScope(tEcr *Ecr) : FPrevious(StreamEcr)
{
    StreamEcr = Ecr;
}

TStreamEcrScope::~TStreamEcrScope()
{
    StreamEcr = FPrevious;
}

namespace {

TCompareResult compareNames(const std::string &a, const std::string &b)
{
    // This order is by character code and respects case, while the lookups by name further down
    // ignore case.
    const int c = a.compare(b);
    return c == 0 ? crEqual : c < 0 ? crLess : crGreater;
}

TCompareResult ComparePrgs(const TObject *A, const TObject *B)
{
    return compareNames(const_cast<tEcrPrg *>(static_cast<const tEcrPrg *>(A))->PrgName(),
                        const_cast<tEcrPrg *>(static_cast<const tEcrPrg *>(B))->PrgName());
}

TCompareResult CompareRpts(const TObject *A, const TObject *B)
{
    return compareNames(const_cast<tEcrRpt *>(static_cast<const tEcrRpt *>(A))->RptName(),
                        const_cast<tEcrRpt *>(static_cast<const tEcrRpt *>(B))->RptName());
}

} // namespace

void RegisterModelCompareFuncs()
{
    RegisterCompareFunc("ComparePrgs", ComparePrgs);
    RegisterCompareFunc("CompareRpts", CompareRpts);
}

tEcr::~tEcr()
{
    // Either array may be nil, in a blank object or after ReadEcr; delete accepts that.
    delete Prgs;
    delete Rpts;
}

void tEcr::Create(TComponent *AOwner)
{
    TComponent::Create(AOwner);
    if (!Prgs)
        Prgs = new TArray(tEcrPrg::ClassRef(), ComparePrgs, 1, 1);
    if (!Rpts)
        Rpts = new TArray(tEcrRpt::ClassRef(), CompareRpts, 1, 1);
    if (const TRomRow *rom = FindRomRow(ClassType()))
        addRomClasses(*rom);
}

namespace {

// The class of a ROM row's name; nil for a class not built into this
// program yet (a later release adds it), said once in the log.
TClass romClass(const char *Name)
{
    const TClass c = RomRowClass(Name);
    // The set lives as long as the program, and insert reports true just for a name not yet in it,
    // so a class missing from several models is logged once.
    static std::set<std::string> told;
    if (!c && told.insert(Name).second)
        std::cerr << "tillhost: " << Name << " is not available; its machines go without it" << std::endl;
    return c;
}

} // namespace

void tEcr::addRomClasses(const TRomRow &Rom)
{
    for (const char *prg : Rom.Prgs)
        if (TClass c = romClass(prg))
            AddPrg(c);
    for (const char *rpt : Rom.Rpts)
        if (TClass c = romClass(rpt))
            AddRpt(c);
    // Sorting waits until both arrays are filled, so one pass orders each of them.
    if (Rom.Sorted) {
        Prgs->Sort();
        Rpts->Sort();
    }
}

tEcr *tEcr::CreateBySelection(TComponent *AOwner, tEcr *&Ecr)
{
    // This object just runs the pick. It is deleted on the normal and the failing path alike,
    // unless the pick put this same object into Ecr, which the pointer comparison detects.
    tEcr *self = CreateComponent<tEcr>(AOwner);
    try {
        self->SelectModel(Ecr, 0);
    } catch (...) {
        if (Ecr != self)
            delete self;
        throw;
    }
    if (Ecr != self)
        delete self;
    return Ecr;
}

std::string tEcr::GetMfgName() { return "Manufacturer Undefined"; }
std::string tEcr::GetModelName() { return "Model Undefined"; }
std::string tEcr::GetRomName()
{
    const TRomRow *rom = FindRomRow(ClassType());
    return rom ? rom->RomName : "ROM UNDEFINED";
}
std::unique_ptr<TCommDm> tEcr::CreateCommDm() { return nullptr; }
void tEcr::GetDefltRom(std::string &S) { S.clear(); }
void tEcr::GetModel(tEcr *&Ecr) { SelectModel(Ecr, 0); }

int tEcr::ModelsSupported(std::vector<TClass> &List, int High)
{
    // The lower bound 1 is the number of classes returned, so a High of 0 is refused. The nil
    // after the class is not part of the returned count.
    CheckRange(High, 1, 255);
    List = {tEcrSamsung::ClassRef(), nullptr};
    return 1;
}

int tEcr::PrgCount() const { return Prgs ? Prgs->Count() : 0; }
int tEcr::RptCount() const { return Rpts ? Rpts->Count() : 0; }
// Indexes start at 1, and the array must exist: on a blank object PrgCount and RptCount give 0, so
// loops up to the count do not get here.
tEcrPrg *tEcr::Prg(int Index) const { return static_cast<tEcrPrg *>(Prgs->At(Index)); }
tEcrRpt *tEcr::Rpt(int Index) const { return static_cast<tEcrRpt *>(Rpts->At(Index)); }

void tEcr::AddPrg(TClass PrgClass)
{
    Prgs->Add(CreateComponent(PrgClass, this));
}

void tEcr::AddRpt(TClass RptClass)
{
    Rpts->Add(CreateComponent(RptClass, this));
}

void tEcr::addPrgNames(std::vector<std::string> &List, unsigned Need, unsigned Exclude)
{
    for (int i = 1; i <= PrgCount(); ++i) {
        // One bit of Need is enough to qualify and one bit of Exclude is enough to drop out. A
        // program with both EcrPrgSend and EcrPrgNotSendAll is therefore listed by PrgsToSend but
        // not by PrgsToSendAll.
        const tEcrPrgCapSet caps = Prg(i)->PrgCapSet();
        if ((caps & Need) && !(caps & Exclude))
            List.push_back(Prg(i)->PrgName());
    }
}

void tEcr::PrgsToSend(std::vector<std::string> &List) { addPrgNames(List, EcrPrgSend, 0); }
void tEcr::PrgsToSendAll(std::vector<std::string> &List) { addPrgNames(List, EcrPrgSend, EcrPrgNotSendAll); }
void tEcr::PrgsToSave(std::vector<std::string> &List) { addPrgNames(List, EcrPrgReceive, 0); }

void tEcr::PrgsToMaint(std::vector<std::string> &List)
{
    List.clear();
    addPrgNames(List, EcrPrgMaint, 0);
}

// Runs one level of the pick. GetModel of the chosen entry may open the next level before this one
// returns, so the levels nest and share the one Ecr reference.
void tEcr::SelectModel(tEcr *&Ecr, int Mode)
{
    static const char *const levels[] = {"Manufacturer", "Model", "ROM Version"};
    if (Mode < 0 || Mode > 2)
        throw EAssertionFailed("Unknown Mode in SelectModel");
    std::vector<TClass> classes;
    const int count = ModelsSupported(classes, 255);

    struct Entry {
        std::string name;
        std::unique_ptr<tEcr> object;
    };
    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i) {
        // A class record does not give the display name, so one ownerless object of each class is
        // made to ask it. The entries own these objects until the end of the pick.
        std::unique_ptr<tEcr> object(static_cast<tEcr *>(CreateComponent(classes[i], nullptr)));
        std::string name = Mode == 0 ? object->MfgName() : Mode == 1 ? object->ModelName() : object->RomName();
        entries.push_back({std::move(name), std::move(object)});
    }
    // The names and the entries must stay in the same order, because the picker answers with an
    // index into the names. Sorting comes first for that reason; names equal but for case keep the
    // order of ModelsSupported.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry &a, const Entry &b) { return CompareStringsNoCase(a.name, b.name) == crLess; });
    std::vector<std::string> names;
    for (const Entry &e : entries)
        names.push_back(e.name);

    TPickers *pickers = Pickers();
    // The index is checked by at, so a wrong one throws instead of reaching a foreign object.
    const bool ok = pickers && pickers->PickModel(std::string("Select ") + levels[Mode], names,
                                                  [&](int index) { entries.at(size_t(index)).object->GetModel(Ecr); });
    if (!ok)
        Ecr = nullptr;
    // If the result is one of this level's objects, its ownership passes to the caller; the others
    // are freed with the entries. When a deeper level made the result, no entry matches here,
    // since that level has already released it. After a cancel Ecr is nil and again none matches.
    for (Entry &e : entries)
        if (e.object.get() == Ecr)
            e.object.release();
}

std::unique_ptr<tEcrPrg> tEcr::SelectAPrg(int Mode)
{
    std::vector<std::string> names;
    if (Mode == 0)
        PrgsToSend(names);
    else if (Mode == 1)
        PrgsToSave(names);
    else
        PrgsToMaint(names);
    std::string chosen;
    TPickers *pickers = Pickers();
    // A missing picker gives the same nil as a cancel, so callers cannot tell the two apart.
    if (!pickers || !pickers->PickProgram(Mode, names, chosen))
        return nullptr;
    return CopyPrgByName(chosen);
}

bool tEcr::SelectPrgs(int Mode, std::vector<TNamedPrg> &Chosen)
{
    std::vector<std::string> names, picked;
    if (Mode == 0)
        PrgsToSend(names);
    else if (Mode == 1)
        PrgsToSave(names);
    else
        PrgsToMaint(names);
    TPickers *pickers = Pickers();
    if (!pickers || !pickers->PickPrograms(Mode, names, picked))
        return false;
    // Cleared after the pick has succeeded, so a cancel leaves the caller's list as it was. A
    // picked name that matches no program is still added, with a nil copy.
    Chosen.clear();
    for (const std::string &name : picked)
        Chosen.push_back({name, CopyPrgByName(name)});
    return true;
}

std::unique_ptr<tEcrRpt> tEcr::SelectARpt()
{
    std::vector<std::string> names;
    MakeRptLstBx(names);
    std::string chosen;
    TPickers *pickers = Pickers();
    if (!pickers || !pickers->PickReport(names, chosen))
        return nullptr;
    return CopyRptByName(chosen);
}

void tEcr::MakeRptLstBx(std::vector<std::string> &List)
{
    List.clear();
    for (int i = 1; i <= RptCount(); ++i) {
        const std::string name = Rpt(i)->RptName();
        // The first spelling met is the one listed: "Sales" followed by "SALES" gives just
        // "Sales".
        if (std::none_of(List.begin(), List.end(),
                         [&](const std::string &s) { return plat::sameTextNoCase(s, name); }))
            List.push_back(name);
    }
}

tEcrPrg *tEcr::FindPrg(const std::string &ClassName) const
{
    for (int i = 1; i <= PrgCount(); ++i)
        if (Prg(i)->ClassName() == ClassName)
            return Prg(i);
    return nullptr;
}

tEcrRpt *tEcr::FindRpt(const std::string &ClassName) const
{
    for (int i = 1; i <= RptCount(); ++i)
        if (plat::sameTextNoCase(Rpt(i)->ClassName(), ClassName))
            return Rpt(i);
    return nullptr;
}

std::unique_ptr<tEcrPrg> tEcr::CopyPrgByName(const std::string &Name)
{
    for (int i = 1; i <= PrgCount(); ++i)
        if (plat::sameTextNoCase(Prg(i)->PrgName(), Name)) {
            // While the copy is made, StreamEcr names this model, so createStreamed can give the
            // copy its owner. The scope ends after the return value has been built.
            const TStreamEcrScope scope(this);
            return std::unique_ptr<tEcrPrg>(CloneAs(Prg(i)));
        }
    return nullptr;
}

std::unique_ptr<tEcrRpt> tEcr::CopyRptByName(const std::string &Name)
{
    for (int i = 1; i <= RptCount(); ++i)
        if (plat::sameTextNoCase(Rpt(i)->RptName(), Name)) {
            const TStreamEcrScope scope(this);
            return std::unique_ptr<tEcrRpt>(CloneAs(Rpt(i)));
        }
    return nullptr;
}

void tEcr::MntPrgIds(const std::string &DefaultId)
{
    if (TPickers *pickers = Pickers())
        pickers->EditProgramIds(*this, DefaultId);
}

// Streams ---------------------------------------------------------------------

namespace {

// A nested array, or nil when it cannot be read.
TArray *readArray(TObjectReader &reader)
{
    // A read error or an object of another class gives nil, which ReadEcr answers with the class's
    // own defaults. The object is released after the cast has succeeded, so one of the wrong class
    // is freed here.
    try {
        std::unique_ptr<TObject> obj(ReadNestedObject(reader));
        if (auto *array = dynamic_cast<TArray *>(obj.get())) {
            obj.release();
            return array;
        }
    } catch (const std::exception &) {
    }
    return nullptr;
}

} // namespace

void WriteEcr(const TObject &Obj, TObjectWriter &Writer)
{
    const auto &ecr = static_cast<const tEcr &>(Obj);
    const TStreamEcrScope scope(const_cast<tEcr *>(&ecr));
    // Programs go before reports; ReadEcr reads them back in this order.
    WriteNestedObject(Writer, ecr.Prgs);
    WriteNestedObject(Writer, ecr.Rpts);
}

void ReadEcr(TObject &Obj, TObjectReader &Reader)
{
    auto &ecr = static_cast<tEcr &>(Obj);
    // Must be set before the arrays are read, because the programs and reports inside them are
    // created with StreamEcr as owner.
    const TStreamEcrScope scope(&ecr);
    std::unique_ptr<TArray> prgs(readArray(Reader));
    std::unique_ptr<TArray> rpts(readArray(Reader));

    // The stored arrays are brought in line with what the class defines today.
    std::unique_ptr<tEcr> fresh(static_cast<tEcr *>(CreateComponent(ecr.ClassType(), nullptr)));
    // A class that defines no programs of its own gives nothing to compare with. The stored
    // programs are dropped and the stored reports kept as read, which may leave Rpts nil.
    if (fresh->PrgCount() == 0) {
        ecr.Prgs = nullptr;
        ecr.Rpts = rpts.release();
        return;
    }
    // An equal count keeps the stored array whole, with its IDs, dates and options.
    if (prgs && prgs->Count() == fresh->PrgCount()) {
        ecr.Prgs = prgs.release();
    } else {
        // Otherwise today's set is used and just the program IDs are carried over, matched by
        // exact class name. With 12 stored programs and 13 defined, the model gets 13; the one
        // without a stored match keeps its default ID. Dates and options start from the defaults.
        if (prgs)
            for (int i = 1; i <= fresh->PrgCount(); ++i)
                for (std::int32_t j = 1; j <= prgs->Count(); ++j) {
                    auto *stored = static_cast<tEcrPrg *>(prgs->At(j));
                    if (stored->ClassName() == fresh->Prg(i)->ClassName()) {
                        fresh->Prg(i)->SetProgramID(stored->GetProgramID());
                        break;
                    }
                }
        // The array is cloned rather than taken over because its items have the temporary model as
        // owner, and that model is freed on return. The clone is made under the scope above, so
        // its items get ecr as their owner.
        ecr.Prgs = CloneAs(fresh->Prgs);
    }
    // Reports have no ID to rescue, so a different count replaces them all with new ones, without
    // the stored read dates and options.
    if (rpts && rpts->Count() == fresh->RptCount())
        ecr.Rpts = rpts.release();
    else
        ecr.Rpts = CloneAs(fresh->Rpts);
}

namespace {

void writeOptions(const tEcrFnct &fnct, TObjectWriter &writer)
{
    // The floating options come first as one run, then the integers; readOptions depends on this
    // order.
    for (int i = 0; i < tEcrFnct::kOptionCount; ++i)
        writer.WriteInt64AsFloat(fnct.GetFloatOpt(i));
    for (int i = 0; i < tEcrFnct::kOptionCount; ++i)
        writer.WriteInteger(fnct.GetIntOpt(i));
}

// Reads the options into Fnct, or past them when it is nil.
void readOptions(tEcrFnct *fnct, TObjectReader &reader)
{
    // A value of another type is left unread and the option keeps what it had. A stream without
    // floating options thus falls through this loop to the integers, having consumed nothing.
    for (int i = 0; i < tEcrFnct::kOptionCount; ++i)
        if (reader.NextValue() == vaExtended) {
            const std::int64_t value = reader.ReadFloatAsInt64();
            if (fnct)
                fnct->SetFloatOpt(i, value);
        }
    // Integers are read unconditionally, so a stream must hold kOptionCount of them.
    for (int i = 0; i < tEcrFnct::kOptionCount; ++i) {
        const std::int32_t value = reader.ReadInteger();
        if (fnct)
            fnct->SetIntOpt(i, value);
    }
}

// Program and report objects read from a stream are made with the model
// being streamed as their owner.
void createStreamed(tEcrFnct &fnct)
{
    // If Create fails with the streamed model as owner, it is tried again without one. A failure
    // of that second call goes on to the caller.
    try {
        fnct.Create(StreamEcr);
    } catch (const std::exception &) {
        fnct.Create(nullptr);
    }
}

} // namespace

void WritePrg(const TObject &Obj, TObjectWriter &Writer)
{
    auto &prg = const_cast<tEcrPrg &>(static_cast<const tEcrPrg &>(Obj));
    Writer.WriteString(prg.GetProgramID());
    Writer.WriteFloat(prg.LastMod());
    Writer.WriteFloat(prg.LastSvd());
    Writer.WriteFloat(prg.LastSnt());
    writeOptions(prg, Writer);
}

namespace {

// Reads a program's fields into Prg, or past them when it is nil.
void readPrgFields(tEcrPrg *Prg, TObjectReader &Reader)
{
    // All fields are read into locals before Prg is tested, so skipping moves the reader exactly
    // as far as reading does. The order is that of WritePrg.
    const std::string programId = Reader.ReadString();
    const plat::TDateTime lastMod = Reader.ReadFloat();
    const plat::TDateTime lastSvd = Reader.ReadFloat();
    const plat::TDateTime lastSnt = Reader.ReadFloat();
    if (Prg) {
        Prg->SetProgramID(programId);
        Prg->SetLastMod(lastMod);
        Prg->SetLastSvd(lastSvd);
        Prg->SetLastSnt(lastSnt);
    }
    readOptions(Prg, Reader);
}

// Reads a report's fields into Rpt, or past them when it is nil.
void readRptFields(tEcrRpt *Rpt, TObjectReader &Reader)
{
    const plat::TDateTime lastRead = Reader.ReadFloat();
    if (Rpt)
        Rpt->SetLastRead(lastRead);
    readOptions(Rpt, Reader);
}

} // namespace

void ReadPrg(TObject &Obj, TObjectReader &Reader)
{
    auto &prg = static_cast<tEcrPrg &>(Obj);
    // Create runs before the fields are read, so the stored values replace the defaults it sets
    // and not the other way round.
    createStreamed(prg);
    readPrgFields(&prg, Reader);
}

void SkipPrg(TObjectReader &Reader)
{
    readPrgFields(nullptr, Reader);
}

void WriteRpt(const TObject &Obj, TObjectWriter &Writer)
{
    const auto &rpt = static_cast<const tEcrRpt &>(Obj);
    Writer.WriteFloat(rpt.LastRead());
    writeOptions(rpt, Writer);
}

void ReadRpt(TObject &Obj, TObjectReader &Reader)
{
    auto &rpt = static_cast<tEcrRpt &>(Obj);
    // As in ReadPrg, the defaults must be in place before the stored values overwrite them.
    createStreamed(rpt);
    readRptFields(&rpt, Reader);
}

void SkipRpt(TObjectReader &Reader)
{
    readRptFields(nullptr, Reader);
}

void RegisterEcrClass(TClass Cls)
{
    // One pair of procedures serves every model class registered here. It handles just the two
    // arrays, so a field added in a derived class would not be stored.
    RegisterStreamable(Cls, {ReadEcr}, {WriteEcr});
}

void RegisterPrgClass(TClass Cls)
{
    RegisterStreamable(Cls, {ReadPrg}, {WritePrg});
}

void RegisterRptClass(TClass Cls)
{
    RegisterStreamable(Cls, {ReadRpt}, {WriteRpt});
}
