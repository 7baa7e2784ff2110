#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/component.h"
#include "framework/ecr_queries.h"

class TArray;
class TObjectReader;
class TObjectWriter;
class tEcrPrg;
class tEcrRpt;
struct TRomRow;
namespace db {
class Query;
class Table;
}

// A link data module as the model object makes it (the link's TdmCommBase
// derives from it).
class TCommDm {
public:
    virtual ~TCommDm() = default;
};

// A program picked with its name (SelectPrgs).
struct TNamedPrg {
    std::string Name;
    std::unique_ptr<tEcrPrg> Prg;
};

// One register model in one firmware (ROM) version: maker, model and ROM
// names, the programs it can exchange (Prgs) and the reports it can be polled
// for (Rpts). The class tree has four levels: tEcr, the maker (tEcrSamsung),
// one class per model, one class per ROM version, whose Create fills Prgs and
// Rpts with one object of each program and report class of that firmware.
class tEcr : public TComponent {
    DECLARE_OBJ_CLASS(tEcr);
    ~tEcr() override;

    // Programs (item class tEcrPrg, "ComparePrgs") and reports (tEcrRpt,
    // "CompareRpts"), owned; nil in a blank object.
    TArray *Prgs = nullptr;
    TArray *Rpts = nullptr;

    // Makes Prgs and Rpts when they do not exist yet and, for a ROM version
    // listed in its family's class list, adds the programs and reports of its
    // row. Other ROM-version classes run it and then add theirs (AddPrg, AddRpt).
    void Create(TComponent *AOwner) override;
    // Component creation only, without Prgs and Rpts.
    void CreateEmpty(TComponent *AOwner) { TComponent::Create(AOwner); }
    // Runs the model pick on a tEcr; the result (nil after a cancel) is in Ecr and returned.
    static tEcr *CreateBySelection(TComponent *AOwner, tEcr *&Ecr);

    std::string MfgName() { return GetMfgName(); }
    std::string ModelName() { return GetModelName(); }
    std::string RomName() { return GetRomName(); }

    // Virtual operations, in slot order.
    virtual std::string GetMfgName();              // "Manufacturer Undefined"
    virtual std::string GetModelName();            // "Model Undefined"
    virtual std::string GetRomName();              // the ROM row's RomName, else "ROM UNDEFINED"
    // Fills List with the classes one level down, then nil; returns their
    // count. High (the most the caller takes) below the count is a range error.
    virtual int ModelsSupported(std::vector<TClass> &List, int High);
    // The link data module of the model (the caller's); nil in the base.
    virtual std::unique_ptr<TCommDm> CreateCommDm();
    // The ROM suffix that rebuilds a stored model-level object; empty in the base.
    virtual void GetDefltRom(std::string &S);
    // The next level of the model pick: tEcr and the maker run SelectModel,
    // a ROM-version class puts itself into Ecr.
    virtual void GetModel(tEcr *&Ecr);
    // Names of the programs that can be sent / sent with "send all" / received
    // (added to List) and maintained (List cleared first).
    virtual void PrgsToSend(std::vector<std::string> &List);
    virtual void PrgsToSendAll(std::vector<std::string> &List);
    virtual void PrgsToSave(std::vector<std::string> &List);
    virtual void PrgsToMaint(std::vector<std::string> &List);
    // The model pick of one level: Mode 0 manufacturer, 1 model, 2 ROM version.
    virtual void SelectModel(tEcr *&Ecr, int Mode);

    // The query field maps (base: empty names) and the lists and poll extracts built on them.
    virtual void GetPLUPrgFields(TPLUPrgFields &F);
    virtual void GetPLU2APrgFields(TPLUPrgFields &F);
    virtual void GetUPCPrgFields(TPLUPrgFields &F);
    virtual void GetPLURptFields(TPLURptFields &F);
    virtual void GetPLURpt2AFields(TPLURptFields &F);
    virtual void GetFnclRptFields(TFnclRptFields &F);
    virtual void GetGroupPrgFields(TGroupPrgFields &F);
    virtual void GetGroupPrg2AFields(TGroupPrgFields &F);
    virtual void GetGroupRptFields(TGroupRptFields &F);
    virtual void GetGroupRpt2AFields(TGroupRptFields &F);
    virtual void GetEmplPrgFields(TEmplPrgFields &F);
    virtual void GetEmplRptFields(TEmplRptFields &F);
    virtual void GetFnclList(std::vector<std::string> &List);
    virtual void GetPLUList(std::vector<std::string> &List);
    virtual void GetPLU2AList(std::vector<std::string> &List);
    virtual void GetUPCList(std::vector<std::string> &List);
    virtual void GetGroupList(std::vector<std::string> &List);
    virtual void GetGroup2AList(std::vector<std::string> &List);
    virtual void GetEmplList(std::vector<std::string> &List);
    virtual void GetPLUPoll(std::vector<std::string> &List, const std::string &PollId);
    virtual void GetPLU2APoll(std::vector<std::string> &List, const std::string &PollId);
    virtual void GetFnclPoll(std::vector<std::string> &List, const std::string &PollId);
    virtual void GetGroupPoll(std::vector<std::string> &List, const std::string &PollId);
    virtual void GetGroup2APoll(std::vector<std::string> &List, const std::string &PollId);
    virtual void GetTKPoll(std::vector<std::string> &List, const std::string &PollId);
    virtual void GetPLUPrgInfo(std::vector<std::string> &List);
    virtual void GetUPCPrgInfo(std::vector<std::string> &List);

    // The program selector (Mode 0 send, 1 save, 2 maintain): a copy of the
    // chosen program, nil after a cancel.
    std::unique_ptr<tEcrPrg> SelectAPrg(int Mode);
    // Several picks: each chosen name with a copy of its program; false after a cancel.
    bool SelectPrgs(int Mode, std::vector<TNamedPrg> &Chosen);
    // The report selector: a copy of the chosen report, nil after a cancel.
    std::unique_ptr<tEcrRpt> SelectARpt();
    // Clears List and adds each RptName once (case ignored), in Rpts order.
    void MakeRptLstBx(std::vector<std::string> &List);
    // The program of exactly this class name (the object itself), nil when none.
    tEcrPrg *FindPrg(const std::string &ClassName) const;
    // The report of this class name, case ignored (the object itself), nil when none.
    tEcrRpt *FindRpt(const std::string &ClassName) const;
    // A copy (owned by the caller, owner this model) of the first program or
    // report whose name equals Name, case ignored; nil when none.
    std::unique_ptr<tEcrPrg> CopyPrgByName(const std::string &Name);
    std::unique_ptr<tEcrRpt> CopyRptByName(const std::string &Name);
    // The program-ID form for this model's programs.
    void MntPrgIds(const std::string &DefaultId);

    // For ROM-version classes: one program / report of the class, owned by this model.
    void AddPrg(TClass PrgClass);
    void AddRpt(TClass RptClass);
    // The program or report at index 1..Count.
    tEcrPrg *Prg(int Index) const;
    tEcrRpt *Rpt(int Index) const;
    int PrgCount() const;
    int RptCount() const;

protected:
    tEcr() = default;
    // Runs Visit on the rows of one poll of the report of class RptClass;
    // false (nothing run) when the model has no such report or no poll of
    // it was ever stored (its table is missing).
    bool openPoll(const std::string &RptClass, const std::string &PollId,
                  const std::function<void(db::Query &)> &Visit);

private:
    // A ROM version listed in its family's class list: its programs and reports.
    void addRomClasses(const TRomRow &Rom);
    void addPrgNames(std::vector<std::string> &List, unsigned Need, unsigned Exclude);
    // The table of the program of class PrgClass as List: its row count,
    // then Line of each row; "0" alone when the model has no such program.
    void listPrgRows(const std::string &PrgClass, std::vector<std::string> &List,
                     const std::function<std::string(db::Table &)> &Line);
    void plulist(const TPLUPrgFields &F, std::vector<std::string> &List);
    void groupList(const TGroupPrgFields &F, std::vector<std::string> &List);
    void pluPoll(const TPLURptFields &F, std::vector<std::string> &List, const std::string &PollId);
    void groupPoll(const TGroupRptFields &F, std::vector<std::string> &List, const std::string &PollId);
    void pluPrgInfo(const TPLUPrgFields &F, std::vector<std::string> &List);
};

// Registers the compare functions "ComparePrgs" and "CompareRpts".
void RegisterModelCompareFuncs();

// The model object being streamed: program and report objects read from a
// stream take it as their owner. Set by the model object's stream procedures
// for the length of the read or write; nil otherwise.
extern tEcr *StreamEcr;

// Sets StreamEcr for the life of the scope.
class TStreamEcrScope {
public:
    explicit TStreamEcrScope(tEcr *Ecr);
    ~TStreamEcrScope();
    TStreamEcrScope(const TStreamEcrScope &) = delete;
    TStreamEcrScope &operator=(const TStreamEcrScope &) = delete;

private:
    tEcr *FPrevious;
};

// Stream procedures of model, program and report classes; every such class
// registers these under its exact class name (RegisterEcrClass,
// RegisterPrgClass, RegisterRptClass), so its objects stream as version 1.
void ReadEcr(TObject &Obj, TObjectReader &Reader);
void WriteEcr(const TObject &Obj, TObjectWriter &Writer);
void ReadPrg(TObject &Obj, TObjectReader &Reader);
void WritePrg(const TObject &Obj, TObjectWriter &Writer);
void ReadRpt(TObject &Obj, TObjectReader &Reader);
void WriteRpt(const TObject &Obj, TObjectWriter &Writer);
// Read past the fields of a program or report (after its header) exactly as
// ReadPrg and ReadRpt read them, failing as they fail, without making the object.
void SkipPrg(TObjectReader &Reader);
void SkipRpt(TObjectReader &Reader);
void RegisterEcrClass(TClass Cls);
void RegisterPrgClass(TClass Cls);
void RegisterRptClass(TClass Cls);
