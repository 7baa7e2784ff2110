#pragma once

#include <string_view>

// The field types of the engine's tables, with the Paradox physical type codes
// the table definitions are written in.
namespace db {

enum FieldType {
    ftUnknown,
    ftString,      // alpha, 1 to 255 characters           (257)
    ftFloat,       // number                                (258)
    ftCurrency,    // money                                 (259)
    ftDate,        //                                       (260)
    ftSmallint,    // short integer, 16 bits                (261)
    ftMemo,        // text of any length                    (262)
    ftBlob,        // binary                                (263)
    ftFmtMemo,     // formatted memo                        (264)
    ftParadoxOle,  // OLE                                   (265)
    ftGraphic,     //                                       (266)
    ftInteger,     // long integer, 32 bits                 (267)
    ftTime,        //                                       (268)
    ftDateTime,    // timestamp                             (269)
    ftBoolean,     // logical                               (270)
    ftAutoInc,     // autoincrement                         (271)
    ftBytes,       // fixed-size bytes                      (272)
    ftBCD,         // binary-coded decimal                  (273)
    ftLargeint,    // 64-bit integer (query results only, no Paradox code)
};

// 257..273 for the types above; 0 for ftUnknown and ftLargeint.
int ParadoxTypeCode(FieldType type);
// ftUnknown when the code is none of the Paradox physical types.
FieldType FieldTypeFromParadoxCode(long long code);
// "String", "Float", ... as the forms library names them (without "ft").
std::string_view FieldTypeName(FieldType type);

bool IsBlobType(FieldType type);      // memo, blob, formatted memo, OLE, graphic
bool IsTextType(FieldType type);      // string, memo, formatted memo
bool IsIntegerType(FieldType type);   // smallint, integer, autoinc, largeint
bool IsFloatType(FieldType type);     // float, currency, BCD
bool IsDateType(FieldType type);      // date, time, timestamp
// Whether the type carries a size of its own (string, bytes, BCD).
bool TypeHasSize(FieldType type);

} // namespace db
