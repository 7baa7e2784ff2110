#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "foundation/object.h"
#include "framework/ecr_prg.h"
#include "framework/field_words.h"
#include "framework/record_layout.h"

class tEcr;

// A register family as data: one row per program class, report class and
// ROM version. The framework's program, report and model bases answer their
// constant getters from the class's row (or its nearest ancestor's), so a
// class adds code only where its record or form needs a rule.

using TColumnList = std::span<const char *const>;

struct TPrgInfo {
    const char *PrgName = "Undefined";
    // The program's code (GetPrgCode) and, for a family that addresses a
    // program with more bytes, the bytes after it.
    std::uint8_t Code[3] = {0, 0, 0};
    // A program sent in several transfers: the address byte that counts them
    // (1 to 3) and the last code number; 0 and 0 for the others.
    std::uint8_t WhichCodeIncs = 0;
    std::uint8_t MaxNumForInc = 0;
    std::int16_t RecSize = 0;
    std::int16_t RecsInBlk = 1;
    tEcrPrgCapSet Caps = EcrPrgSend | EcrPrgReceive | EcrPrgMaint;
    const char *FormClass = "";
    const char *DetailForm = "";
    const char *GrdRptForm = "";
    const db::TableDef &(*Table)() = nullptr;
    // The fields the generic converter moves.
    TRecordLayout Layout = {};
    // The column numbered from the record's place in the transfer; nil when none.
    const char *NumberColumn = nullptr;
    // The records the register keeps of the program, numbered from 1 by their
    // place: the greatest number NumberColumn takes. 0 where the count is not
    // fixed (the class answers NumberPlaces, or the column's type bounds it).
    std::int32_t Places = 0;
    // Where the program's grid shows fewer: the greatest number it shows, the
    // greatest a clerk types (TNumberPlaces::GreatestShown). 0: all of them.
    std::int32_t ShownPlaces = 0;
    // The column of the record by which the register finds it (a PLU's
    // code); NumberColumn then only orders the rows sent. Nil when the place
    // is the record's only key.
    const char *RecordKey = nullptr;
    // Columns that travel but that the class converts in code.
    TColumnList CodedColumns = {};
    // Columns only this system keeps (never sent, never received).
    TColumnList LocalColumns = {};
    // Columns of a table file that other firmware's records carry and this
    // class's does not (named whole): no grid or form of the class shows
    // them, so none is typed, and its send writes nothing of them and stops
    // for none of their values.
    TColumnList UncarriedColumns = {};
    // Columns no clerk types, which the class or its forms write themselves
    // (the record's place in the register's file, the sums the send writes
    // of other columns), named whole: every grid and form shows them
    // read-only.
    TColumnList UntypedColumns = {};
    // Code columns shown as words, in every form of the program's table.
    std::span<const TColumnWords> Words = {};
};

// A report whose class has a row stores each record as "Poll Id", its
// number column, the layout's fields and the descriptor looked up; its
// class adds code for the columns with rules of their own.
struct TRptInfo {
    std::uint8_t Code = 0;
    const char *RptName = "Undefined";
    const char *ReportForm = "";
    const db::TableDef &(*Table)() = nullptr;
    TRecordLayout Layout = {};
    // The column numbered from the record's place in the poll: its running
    // number (RecordIndex) plus NumberFrom. Nil when none.
    const char *NumberColumn = nullptr;
    std::int8_t NumberFrom = 0;
    // The column that takes the "Descriptor" of the row of the owning
    // model's program DescriptorPrg keyed by the record's number, "Undefined"
    // when there is none.
    const char *DescriptorColumn = nullptr;
    const char *DescriptorPrg = nullptr;
};

struct TPrgClassRow {
    TClass (*Class)();
    const TPrgInfo *Info;
};

struct TRptClassRow {
    TClass (*Class)();
    const TRptInfo *Info;
};

// A ROM version: its class, RomName, and the class names of its programs
// and reports in the order it holds them (Sorted: then sorted by name).
struct TRomRow {
    TClass (*Class)();
    const char *RomName;
    TColumnList Prgs;
    TColumnList Rpts;
    bool Sorted = false;
};

struct TFamilyClassList {
    // The model-level class of the model pick.
    TClass (*Model)();
    std::span<const TPrgClassRow> Prgs;
    std::span<const TRptClassRow> Rpts;
    std::span<const TRomRow> Roms;
};

// Registers every class of the list for streaming (model and ROM versions as
// register classes, programs and reports with their readers and writers) and
// keeps the rows for the getters. Later calls with the same list do nothing.
void RegisterFamilyClasses(const TFamilyClassList &List);

// The model-level classes of the registered families, in registration order.
std::vector<TClass> FamilyModels();

// The class a ROM row names; nil for a class not built into this program
// yet (a family lists the classes of its later releases by name).
TClass RomRowClass(const char *Name);

// A model's ModelsSupported over its ROM rows: List gets the classes of
// Roms (but Hidden, a version no longer offered) in order and then nil; the
// count must lie within High (a range error otherwise) and is returned.
int ListRomClasses(std::span<const TRomRow> Roms, std::vector<TClass> &List, int High, TClass Hidden = nullptr);

// The row of Class or of its nearest ancestor that has one; nil when none.
const TPrgInfo *FindPrgInfo(TClass Class);
const TRptInfo *FindRptInfo(TClass Class);
const TRomRow *FindRomRow(TClass Class);

// Declares a program or report class of a family that needs no code beyond its row.
#define DECLARE_LISTED_CLASS(Name, Base)                                                           \
    class Name : public Base {                                                                     \
        DECLARE_OBJ_CLASS(Name);                                                                   \
                                                                                                   \
    protected:                                                                                     \
        Name() = default;                                                                          \
    }

// A family's class list as an X-macro of (class, base, row) entries runs
// these: one defines the class references, the other makes the list rows.
#define IMPLEMENT_LISTED_CLASS(Name, Base, Row) IMPLEMENT_OBJ_CLASS(Name, Base)
#define LISTED_CLASS_ROW(Name, Base, Row) {&Name::ClassRef, &Row},
