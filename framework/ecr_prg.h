#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ecr_fnct.h"
#include "framework/table_scan.h"
#include "framework/typed_rule.h"
#include "platform/db/value.h"

class TTableStaging;
struct TPrgInfo;
class tEcrPrg;

// What a program can do.
enum tEcrPrgCaps : unsigned {
    EcrPrgSend = 1u << 0,        // it can be sent to the register
    EcrPrgReceive = 1u << 1,     // it can be received
    EcrPrgMaint = 1u << 2,       // it can be edited
    EcrPrgNotSendAll = 1u << 3,  // it is left out of "send all"
};
using tEcrPrgCapSet = unsigned;

// A value that does not fit its bytes while a transfer file is built: names
// the program, the table row (1-based) and, where known, the column.
class EPrgConvertError : public plat::Exception {
public:
    EPrgConvertError(const std::string &PrgName, std::int64_t Row, const std::string &Column,
                     const std::string &Reason);
    const char *ClassName() const override { return "EPrgConvertError"; }

    std::string PrgName;
    std::int64_t Row;
    std::string Column;
};

// A field converter's failure, naming the column it was converting; the
// program's transfer turns it into EPrgConvertError.
class EFieldConvertError : public plat::Exception {
public:
    EFieldConvertError(const std::string &Column, const std::string &Reason);
    const char *ClassName() const override { return "EFieldConvertError"; }

    std::string Column;
};

// A program whose register numbers the records by their place in the
// transfer: the column that keeps the number, the first record's number and
// the last place's (none where only the column's type bounds it).
// OrderOnly: the records carry a key of their own (a PLU's code), by which
// the register finds them, so that the number only orders the rows sent and
// a place left without its row moves no record.
// GreatestShown: the last place the program's grid shows, where it shows
// fewer than the register keeps. A clerk numbers a row with none beyond it,
// since the row would leave the only window that shows it; a row numbered
// beyond it as received or restored stays in the table, unseen, and goes.
struct TNumberPlaces {
    std::string Column;
    std::int64_t Least = 1;
    std::optional<std::int64_t> Greatest = std::nullopt;
    bool OrderOnly = false;
    std::optional<std::int64_t> GreatestShown = std::nullopt;
};

// Inside the catch block of a field's conversion that reads other tables too
// (a PLU's sale lists): a table that failed (db::EDatabaseError) goes on as it
// is, so that the send is tried again; any other failure is the value's and
// becomes EFieldConvertError naming Column, Prefix before its text.
[[noreturn]] void RethrowFieldError(const std::string &Column, const std::string &Prefix = {});

// The data source that Maintain puts on the program's table for its form.
class tEcrPrgMaint {
public:
    tEcrPrgMaint(tEcrPrg &Prg, db::Table &Table) : Prg(Prg), DataSet(&Table) {}
    tEcrPrg &Prg;
    db::Table *DataSet;
    bool Enabled = true;
    // Data-aware controls start editing by themselves.
    bool AutoEdit = true;
};

// One program of a register model (PLU file, groups, clerks, keys, options):
// its table in the program database, the defaults of a new table, the check of
// the table's structure, the conversion between the table and the transfer
// file, and its maintenance form.
class tEcrPrg : public tEcrFnct {
    DECLARE_OBJ_CLASS(tEcrPrg);
    ~tEcrPrg() override;

    void Create(TComponent *AOwner) override;

    // Restored from the stored machine and written back with it; nothing else sets it.
    plat::TDateTime LastMod() const { return FLastMod; }
    void SetLastMod(plat::TDateTime Value) { FLastMod = Value; }
    // When the program was last received and stored into its table.
    plat::TDateTime LastSvd() const { return FLastSvd; }
    void SetLastSvd(plat::TDateTime Value) { FLastSvd = Value; }
    // When the register last accepted the whole program.
    plat::TDateTime LastSnt() const { return FLastSnt; }
    void SetLastSnt(plat::TDateTime Value) { FLastSnt = Value; }

    tEcrPrgCapSet PrgCapSet() { return GetPrgCapSet(); }
    std::uint8_t PrgCode() { return GetPrgCode(); }
    std::string PrgName() { return GetPrgName(); }
    std::int16_t MaxRecsInBlk() { return GetMaxRecsInBlk(); }

    // Virtual operations, in slot order.
    virtual std::int16_t GetBlkAdnlBytes();      // 0: bytes of a block beyond its records
    virtual std::int16_t GetLastBlk();           // 32767
    virtual std::int16_t GetFirstBlk();          // 1
    virtual std::int16_t GetRecOffset();         // 0: bytes between the header and the first record
    virtual std::int32_t GetDefltRecs();         // 1: records CreateDeflt writes
    // The constants below come from the class's row of its family's class
    // list (PrgInfo); the value after each is that of a class without one.
    virtual std::string GetGrdRptForm();         // "": listing print form class
    virtual std::string GetDetailForm();         // "": detail form of the grid maintenance form
    virtual std::string GetFormClass();          // "": maintenance form class
    virtual std::int16_t GetMaxRecsInBlk();      // 1
    virtual std::string GetPrgOptFrmClass();     // TfmEcrRptOptNone
    virtual std::string GetProgramID();          // the Program ID, "Default" when empty
    virtual tEcrPrgCapSet GetPrgCapSet();        // send, receive, maintain
    virtual std::uint8_t GetPrgCode();           // 0
    virtual std::string GetPrgName();            // "Undefined"
    // Makes the table object (owned by the program) and keeps it.
    virtual db::Table *CreateTblObj();
    // Class of the program stored next in the same transfer file; nil.
    virtual TClass GetNextPrgClass();
    // Writes one table row into the block buffer: the fields of the row's
    // layout; EAbstractError for a class without one.
    virtual void BufFromRec(TBlockBuf &Buf, db::Table &Table, std::int16_t &Pos, std::int16_t Index);
    // The row's number column from RecordNumber, then the fields of its layout.
    void BufToRec(db::Table &Table, const TBlockBuf &Buf, std::int16_t &Pos, std::int16_t Index) override;
    // The number of record Index (from 0) of the block in hand, from 1: the
    // register numbers its records by their place in the transfer, the
    // blocks before holding GetMaxRecsInBlk each (RecordsBefore).
    virtual std::int32_t RecordNumber(std::int16_t Index);
    // A register sends a program in full blocks but the last, whatever its
    // records carry: a block after one of fewer records fails the store
    // (NoteBlockRecords).
    bool BlocksFullButLast() override;
    // The row's record size and table definition.
    std::int16_t GetPrgRecSize() override;
    const db::TableDef *GetTableDef() override;

    // The class's row of its family's class list; nil for a class without one.
    const TPrgInfo *PrgInfo();
    // What a clerk may type into Field, a column of the program's table on
    // the row in hand: what the send writes of it (SendRule) that the
    // column keeps (WithinColumn), the number column no place beyond those
    // shown (GreatestShown); nothing when it keeps what is typed.
    std::optional<TTypedRule> TypedRule(const db::Field &Field);
    // What the send can write of a value of Field: decimals and bounds;
    // nothing when it keeps what is typed. The number column takes the
    // numbers of the register's places (NumberPlaces); the others, from the
    // class's row, as its layout writes them (LayoutRule); a class that
    // writes a column in code answers for it, from the bytes it writes
    // (FieldTypedRule).
    virtual std::optional<TTypedRule> SendRule(const db::Field &Field);
    // The column the register numbers by the record's place, with the numbers
    // of its places; nothing for a program without one. From the class's
    // row: NumberColumn, from 1 to Places, OrderOnly when it names a
    // RecordKey, GreatestShown from ShownPlaces.
    virtual std::optional<TNumberPlaces> NumberPlaces();
    // A send writes the rows of Table, in its order, each to the next place:
    // raises EPrgConvertError naming the first row whose number is not that
    // place's (a number beyond the places, a place left without its row, a
    // row out of order), so that no row reaches the register under another
    // number; with OrderOnly only a number beyond the places, or none. Leaves Table on its first row. Nothing for a program without
    // NumberPlaces. PrgFlFromTbl runs it before the first block; a class that
    // sends another table's rows by place runs it on that table.
    virtual void CheckNumberPlaces(db::Table &Table);
    // Whether the class's record carries Column: false for a column of its
    // row's UncarriedColumns; a class whose record the register's memory
    // sizes answers for the columns beyond them.
    virtual bool Carries(const std::string &Column);
    // Whether the record of Field's row in hand (the row a grid visits as it
    // reads it) carries Field, a column its record carries for some rows
    // only (a rate tax's breaks, the times of an entry turned off): the send
    // writes nothing of it for the other rows and stops for none of their
    // values, and every grid, window and listing shows it empty there and
    // takes nothing typed. True by default.
    virtual bool CarriesOnRow(const db::Field &Field);
    // What Field's row in hand shows of it in every grid, window and listing:
    // what the send writes of it. A time of day goes to the minute, as the
    // register keeps it; a class whose send writes a column of its own
    // derivation (a sum of others) gives that. Nothing where the row does
    // not carry Field.
    virtual db::Value ShownValue(const db::Field &Field);
    // Puts the typed checks (AttachTypedEntryChecks, with TypedRule) on
    // the columns of Table, the program's table or another object open on
    // its file, and shows none the record does not carry (Carries): such a
    // field is not Visible, so that no grid shows it and a form hides the
    // controls bound to it. A column of the row's UntypedColumns is
    // db::Field::ShownOnly, read-only in every grid and form. Each field
    // shows each row as CarriesOnRow and ShownValue say (db::Field::OnCarried,
    // db::Field::OnShown). OpenPrgTable does so for the program's table.
    void AttachTypedEntry(db::DataSet &Table);
    // A value typed into Field (a grid's cell, a form's bound entry, a paste)
    // passed its checks and is stored: the class writes what it gives the
    // row's other columns, those the register reads from it, or raises to
    // refuse it, leaving Field as it was. Nothing by default.
    virtual void AfterTyped(db::Field &Field);
    // Builds the next send block from the table; leaves Len 0 when there is none.
    virtual void BufFromTbl(TBlockBuf &Buf, std::int32_t &BlkNum, std::int32_t &Len, db::Table &Table);
    // Stores one received block into the table (BlkNum and BlkLen describe it).
    virtual void BufToTbl(db::Table &Table, const TBlockBuf &Buf);
    // Fills a new table with default records.
    virtual void CreateDeflt(db::Table &Table);
    // Defines the table's fields and indexes for a plain create.
    virtual void DefPrgTblFlds(db::Table &Table);
    // Hands the class's table definition to the table-scan library.
    virtual void PrgTableRestruct();
    virtual void CheckTables(const TTblScnArgs &Args);
    virtual void PrgFlFromTbl(const std::string &FileName, bool NewFile);
    virtual void AfterPrgFlFromTbl(const std::string &FileName);
    virtual void PrgFlToTbl(const std::string &FileName);
    virtual void AfterPrgFlToTbl(const std::string &FileName);
    virtual void Maintain();

    void SetProgramID(const std::string &S);
    // The table file name without folder: Program ID + "." + TableName + ".db".
    std::string PrgTableFileName();
    // The program's open table on its first row; a missing table is created
    // and filled with the defaults.
    db::Table &OpenPrgTable();
    // Whether the program's table file exists (without making it).
    bool PrgTableExists();
    bool MntPrgOpts();

    // The send mark. PrgFlFromTbl keeps the time it built the transfer file
    // as a pending mark; the send exchange calls ConfirmSent once the
    // register accepted the whole program, which makes it LastSnt. A failed
    // send leaves LastSnt (and so every changes-only selection) as it was.
    bool HasPendingSnt() const { return FHasPendingSnt; }
    plat::TDateTime PendingSnt() const { return FPendingSnt; }
    void SetPendingSnt(plat::TDateTime Value);
    void ConfirmSent();
    void DiscardPendingSnt() { FHasPendingSnt = false; }

    // The receive scope: one store for a program received in several
    // transfers (one PrgFlToTbl each). Without a scope every PrgFlToTbl is a
    // store of its own. Inside one, the transfers are converted into a
    // staging copy, and CommitReceive writes them all into the table in one
    // transaction; DiscardReceive (or freeing the program) drops them.
    void BeginReceive();
    void CommitReceive();
    void DiscardReceive();
    // A transfer that failed inside the scope voids the whole receive: later
    // transfers and CommitReceive raise until DiscardReceive.
    bool InReceive() const { return FReceiving; }
    // A part of a composite program stores the same transfer into its own
    // table inside this program's receive (AfterPrgFlToTbl runs inside the
    // scope): the part begins a receive of its own, and this program's
    // CommitReceive writes the tables only once every one was converted (a
    // part that fails leaves every table as it was), the parts first and
    // this program's own table last.
    // DiscardReceive and BeginReceive drop the parts' receives too. A part
    // joined already in this receive stays as it is.
    void JoinReceive(tEcrPrg &Part);

    std::string GetDataBaseName() override;

protected:
    tEcrPrg();

    // Builds the blocks of a transfer file from the open table into Blocks,
    // Buf holding the block in hand (the last block of the file when
    // appending): BufFromTbl until it leaves BlkLen at 0. A program sent in
    // several transfers builds only the part of the transfer in hand.
    virtual void AddTransferBlocks(TBlockBuf &Buf, db::Table &Table, std::vector<std::string> &Blocks);
    // Whether a stored transfer replaces the table's rows (true) or adds to
    // them; a program received in several transfers adds from the second on.
    virtual bool StoreReplacesRows();
    // The table a transfer is stored into: the staging copy of the receive in hand.
    db::Table &ReceiveTable();
    // The table object, nil before the first OpenPrgTable.
    db::Table *TableObj() const { return FTable.get(); }
    // Replaces the table object (a subclass's own table kind).
    void SetTableObj(std::unique_ptr<db::Table> Table);

private:
    // The word handlers of the class's code columns on the open table.
    void attachWords(db::Table &Table);
    // This program and the parts joined to its receive, each after its head.
    void receiveChain(std::vector<tEcrPrg *> &Chain);

    plat::TDateTime FLastMod = 0;
    plat::TDateTime FLastSvd = 0;
    plat::TDateTime FLastSnt = 0;
    std::string FProgramID;
    std::unique_ptr<tEcrPrgMaint> FMaint;
    std::unique_ptr<db::Table> FTable;
    plat::TDateTime FPendingSnt = 0;
    bool FHasPendingSnt = false;
    bool FReceiving = false;
    bool FReceiveFailed = false;
    const TPrgInfo *FInfo = nullptr;
    bool FInfoLooked = false;
    std::unique_ptr<TTableStaging> FStaging;
    // The parts joined to the receive in hand (programs of the same model).
    std::vector<tEcrPrg *> FReceiveParts;
};
