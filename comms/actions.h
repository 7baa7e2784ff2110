#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/object.h"

class TObjectReader;
class TObjectWriter;
class tEcr;
class tEcrPrg;
class tEcrRpt;
class tMachine;

// The machine id in force while an action is read from a stream: a read
// program or report joins that machine's model object. Set only through
// TActionReaderScope, for exactly one read or copy.
const std::string &ActionMachineId();
// Whether a TActionReaderScope is alive.
bool ActionReaderBusy();

// Takes ActionReaderBusy (waiting as every busy flag does, EQueueBusy after
// the bound) and sets ActionMachineId for the life of the scope; both go back
// to what they were on every path.
class TActionReaderScope {
public:
    explicit TActionReaderScope(const std::string &MachineId);
    ~TActionReaderScope();
    TActionReaderScope(const TActionReaderScope &) = delete;
    TActionReaderScope &operator=(const TActionReaderScope &) = delete;

private:
    std::string FPrevious;
};

// For reads of stored events that show or move them without running them
// (the start-up move, the history windows): while a loan lends, an action
// read from a stream gets no machine (Machine stays nil) and its program or
// report joins a model object of the action's own model class (EcrClass),
// one per class, made once and kept by the loan. No machine is read, and the
// read objects stream as with a machine of their own; they must be freed
// before the loan ends.
//
// The lending is process-wide: an action that anything else reads while it
// lends (messages processed meanwhile) joins a lent model too. A loan that
// keeps its models WhileLent lends only for the life of a TLend of it, so a
// walk that processes messages between its reads lends for each read alone.
class TActionModelLoan {
public:
    enum class TLending { Always, WhileLent };
    explicit TActionModelLoan(TLending Lending = TLending::Always);
    ~TActionModelLoan();
    TActionModelLoan(const TActionModelLoan &) = delete;
    TActionModelLoan &operator=(const TActionModelLoan &) = delete;

    // The kept model object of the class; nil when the class is no model class.
    tEcr *Model(TClass EcrClass);

    // Lends the loan's models for the life of the scope; what lent before
    // lends again after it.
    class TLend {
    public:
        explicit TLend(TActionModelLoan &Loan);
        ~TLend();
        TLend(const TLend &) = delete;
        TLend &operator=(const TLend &) = delete;

    private:
        TActionModelLoan *FPrevious;
    };

private:
    TLending FLending;
    TActionModelLoan *FPrevious = nullptr;
    std::map<TClass, std::unique_ptr<tEcr>> FModels;
};

// One unit of work of a session against one register: send a program,
// receive a program or read a report. Queue, session and link hand actions to
// each other as copies made by streaming; the stream carries ModelName, the
// model class and the program or report, never the machine or the options.
class tActn : public TObject {
    DECLARE_OBJ_CLASS(tActn);
    tActn() = default;
    // Frees the program or report (descendants), then the machine.
    ~tActn() override;

    std::string ModelName;     // ModelName of the model object the action was made for
    TClass EcrClass = nullptr; // class of that model object
    // Set by scripts and restored by the queue; the report branch of the link
    // copies them into the report object before a poll.
    bool AutoReport = false;
    bool AutoExport = false;
    std::uint8_t AppendFile = 0;
    std::string FileName;
    // A copy (owned) of the machine the action runs on, or nil.
    tMachine *Machine = nullptr;

    // A blank action of Cls (tActn or a descendant) with Create run.
    static std::unique_ptr<tActn> CreateActn(TClass Cls, const tMachine *AMachine, tEcr &Ecr);
    // Machine := a copy of AMachine (or nil), EcrClass and ModelName from Ecr.
    virtual void Create(const tMachine *AMachine, tEcr &Ecr);

    // Virtual operations, in slot order.
    virtual std::string GetName();          // the program's or report's name; empty in the base
    virtual std::string GetTitle();         // "UNDEFINED"
    // Picks the program or report through the model object and its options
    // window; true when one was chosen and its options closed with OK.
    virtual bool Choose(tEcr &Ecr);
    // Whether the program or report belongs to a model object.
    virtual bool HasOwner();
    // GetTitle, then " - " and GetName when the name is not empty.
    std::string DispTitle();
    // The options window of the program or report; false without one.
    virtual bool EditActn();

    // The action picker of prompted polls and scripts: with Actn empty the
    // "Select Action" dialog for Ecr over the three action kinds (Actn stays
    // empty unless it closes with OK); with an action in Actn its Choose runs
    // again and a false answer empties Actn. Copies made meanwhile join
    // AMachine's model object.
    static void SelectActn(const tMachine *AMachine, std::unique_ptr<tActn> &Actn, tEcr &Ecr);

    // A copy of this action made by streaming, whose program or report joins
    // the model object of the machine with MachineId (none when empty or
    // unknown), with this action's options and stored poll; Machine is the
    // machine found, not a copy of this one's.
    std::unique_ptr<tActn> CloneFor(const std::string &MachineId) const;
};

// The base of the two program actions: the program (owned).
class tActnPrg : public tActn {
    DECLARE_OBJ_CLASS(tActnPrg);
    ~tActnPrg() override;

    tEcrPrg *Prg = nullptr;

    std::string GetName() override;
    bool HasOwner() override;
    bool EditActn() override;
    // Stores a copy of APrg in the model object of Machine, which must be set;
    // the caller keeps APrg.
    void SetPrg(const tEcrPrg &APrg);

protected:
    tActnPrg() = default;
    // The program pick in Mode (0 send, 1 save) and its options.
    bool choosePrg(tEcr &Ecr, int Mode);
};

class tActnPrgSnd : public tActnPrg {
    DECLARE_OBJ_CLASS(tActnPrgSnd);
    tActnPrgSnd() = default;
    std::string GetTitle() override;   // "PROGRAM SEND"
    bool Choose(tEcr &Ecr) override;   // a program to send
};

class tActnPrgRec : public tActnPrg {
    DECLARE_OBJ_CLASS(tActnPrgRec);
    tActnPrgRec() = default;
    std::string GetTitle() override;   // "PROGRAM RECEIVE"
    bool Choose(tEcr &Ecr) override;   // a program to save
};

class tActnRpt : public tActn {
    DECLARE_OBJ_CLASS(tActnRpt);
    tActnRpt() = default;
    ~tActnRpt() override;

    tEcrRpt *Rpt = nullptr;
    // The Poll Id this action's poll already stored (0 when none), kept in
    // memory only: a retry after a stored poll must not store it again.
    std::int32_t StoredPollId = 0;

    std::string GetName() override;
    std::string GetTitle() override;   // "REPORT POLL"
    bool Choose(tEcr &Ecr) override;
    bool HasOwner() override;
    bool EditActn() override;
    // Stores a copy of ARpt in the model object of Machine, which must be set;
    // the caller keeps ARpt.
    void SetRpt(const tEcrRpt &ARpt);
};

// The "Select Action" dialog: one line per class (the title of an action of
// it made for Ecr); a click runs that action's Choose and, when it answers
// true, puts a copy made for MachineId into Actn and closes with OK. True
// when it closed with OK. The GUI installs it; without one every pick is
// cancelled.
using TActionPicker = std::function<bool(tEcr &Ecr, const std::string &MachineId, const std::vector<TClass> &Classes,
                                         std::unique_ptr<tActn> &Actn)>;
void SetActionPicker(TActionPicker Picker);

// What a stored action is, as read past its stream: its class, its model
// class and the class of its program or report (nil when it holds none).
struct TStreamedActn {
    TClass Class = nullptr;
    TClass EcrClass = nullptr;
    TClass FnctClass = nullptr;
};

// Reads past the action stored at the reader's position exactly as
// ReadNestedObject reads it, byte for byte, raising where its bytes do not
// read as that read reads them, but makes neither the action nor its program
// or report, and finds no machine and no model. False when its stream is not one this knows to read
// past (an action class's own read procedure, over a program or report
// class's own, of the kind that action holds); the position is then
// undefined, and a whole read tells what the stream holds.
bool SkipNestedActn(TObjectReader &Reader, TStreamedActn &Actn);

// Stream procedures of the four action classes.
void ReadActn(TObject &Obj, TObjectReader &Reader);
void WriteActn(const TObject &Obj, TObjectWriter &Writer);
void ReadActnPrgSnd(TObject &Obj, TObjectReader &Reader);
void WriteActnPrgSnd(const TObject &Obj, TObjectWriter &Writer);
void ReadActnPrgRec(TObject &Obj, TObjectReader &Reader);
void WriteActnPrgRec(const TObject &Obj, TObjectWriter &Writer);
void ReadActnRpt(TObject &Obj, TObjectReader &Reader);
void WriteActnRpt(const TObject &Obj, TObjectWriter &Writer);
