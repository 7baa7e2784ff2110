#ifndef TILLHOST_TBLSCN_H
#define TILLHOST_TBLSCN_H

/* The C interface of the table-scan library (libtblscn.so, the system's
 * TBLSCN.DLL). A check hands the library, through DEF, the caller's arguments,
 * then a table-definition routine with the table's file name, then a closing
 * call; GET gives the result text (empty for success). The library calls the
 * definition routine back, which describes the table by calling DEF itself
 * with the table, field and index records. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TblScnValue {
    int32_t kind;               /* 0 integer, 1 text, 2 Boolean, 3 procedure */
    int64_t integer;            /* kind 0 */
    const char *text;           /* kind 1: 8-bit text, NUL-terminated */
    int32_t boolean;            /* kind 2: 0 false, otherwise true */
    void (*procedure)(void);    /* kind 3: a table-definition routine */
} TblScnValue;
void DEF(const TblScnValue *values, int32_t high);  /* high = index of the last value */
void GET(char *result);   /* fills up to 255 characters and a NUL; empty = success */

#ifdef __cplusplus
}
#endif

#endif
