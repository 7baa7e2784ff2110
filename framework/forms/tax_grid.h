#pragma once

#include <QTableWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/typed_rule.h"
#include "platform/core/currency.h"

class tEcrPrg;
namespace db {
class Field;
}

// The bracket grid of the tax-table editors (SAM650 and SAM5100): columns
// "Tax", "Begin Range" and "End Range"; data row 0 is the non-taxable range
// (0.00 to the non-taxable amount), row n (1 to the number of breaks) the
// n-th break, its tax the first tax amount plus (n - 1) cents. The register
// keeps a break as its width in cents, both ends counted. Amounts are exact
// to the hundredth and shown with two decimals.
class TTaxBracketGrid : public QTableWidget {
    Q_OBJECT
public:
    TTaxBracketGrid(QWidget *Parent, const char *Name);

    // The rows of Breaks breaks with their tax and the first begin; every
    // other cell empty. With no breaks only the title row and row 0 remain
    // (row 0 unwritten).
    void Build(plat::Currency NonTaxable, plat::Currency FirstTax, int Breaks);
    // The ranges of the breaks from their widths (Widths[n - 1] for break n),
    // each beginning a cent after the end of the row above.
    void FillRanges(const std::vector<std::int64_t> &Widths);
    // A click on the "End Range" cell of data row Row: "You must complete the
    // previous line before this line." while the row above has no end; else
    // the new end through the tax-entry dialog (at least the row's begin),
    // the later rows moved by the change and the next row begun a cent after.
    void EndRangeClick(int Row);
    // What the send writes of a break's width (Prg's rule for its column
    // Break), held to what the column itself keeps (a small integer to
    // 32767): an end whose width it cannot write is refused where it is
    // typed. No bound until it is given.
    void TakeWidthRule(tEcrPrg *Prg, const db::Field &Break);
    TTypedRule WidthRule;
    // Whether break n (1 to the number of breaks) has its end.
    bool HasEnd(int Break) const;
    // Break n's width in cents, both ends counted (end - begin truncated, + 1).
    std::int64_t Width(int Break) const;

    static std::string Money(plat::Currency Value);
    // A money text as an exact amount; the parser's conversion error for no number.
    static plat::Currency ParseMoney(const std::string &Text);

private:
    void setCell(int Row, int Col, plat::Currency Value);
    bool cellEmpty(int Row, int Col) const;
    plat::Currency cell(int Row, int Col) const;
};
