#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The field maps through which a model names the tables and fields that hold
// its PLU, group, financial and employee data; the defaults are the base's
// answer (empty names).

struct TPLUPrgFields {
    std::string PrgClass;                  // the PLU program whose table holds the items
    std::string KeyField;                  // PLU number
    std::string DescField;
    std::vector<std::string> PriceFields;
    std::string CodeField;
    std::int32_t KeyDigits = 13;           // digits of the PLU number
    std::string DtModifiedField;
    std::string DtAddedField;
    std::string NegativeField;
    std::string GroupField;
    std::string Spare;                     // not used, not reported
    std::string ScaleField;
    std::string ScaleType = "Integer";     // type of the scale flag field
};

struct TPLURptFields {
    std::string RptClass;
    std::string KeyField;
    std::string LevelField;                // when named, only rows of level 1 are reported
    std::string CountField;
    std::string AmountField;
    std::string Extra1;
    std::string Extra2;
};

struct TFnclRptFields {
    std::string RptClass;
    // One row per line (Lines: index field, value field, then index and name
    // of each line), or one row with the value fields named in Lines.
    bool Indexed = false;
    std::int32_t LineCount = 0;
    std::vector<std::string> Lines;
};

struct TGroupPrgFields {
    std::string PrgClass;
    std::string KeyField;
    std::string DescField;
};

struct TGroupRptFields {
    std::string RptClass;
    std::string IndexField;
    std::string TotalField;
};

struct TEmplPrgFields {
    std::string PrgClass;
    std::string KeyField;
    std::string DescField;
    std::vector<std::string> JobFields;    // at most 10 are used
};

struct TEmplRptFields {
    std::string RptClass;
    // Jobs numbered from the employee program's job fields with the hours in
    // one field (true), or jobs 1, 2, ... with one hours field per job, named
    // HoursField followed by the job's JobFields entry (false).
    bool JobsByField = false;
    std::string KeyField;
    std::vector<std::string> JobFields;
    std::string HoursField;
    std::string OvertimeField;
    // The hour values hold minutes in their two decimals.
    bool HoursAsHHMM = false;
};

// Appends the time-keeping pairs of one duration to List: Label, then
// "HH:MM"; a duration of a day or more runs on in further pairs of at most
// 23 hours. With HoursAsHHMM the fraction holds minutes over 100.
void AddTKDuration(std::vector<std::string> &List, const std::string &Label, double Value, bool HoursAsHHMM);
