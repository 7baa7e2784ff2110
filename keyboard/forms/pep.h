#pragma once

#include <QObject>
#include <cstdint>

#include "keyboard/keyboard_sheets.h"

class TStringList;

// The keyboard-layout editor as a keyboard program form uses it. The caller
// fills Keys with one TButtonProps per grid cell (column by column with
// ColumnOrder, else row by row; the first grid's cells before the second's)
// and Functions with its catalogue (each line's object a TFunctionKey), calls
// Execute, and reads the same TButtonProps back once it returns: closing the
// editor always writes the layout back. Pass one entry per cell: with fewer,
// the last entry stands for every cell after it and ends up describing the
// last cell; an empty Keys is refused (EKeyboardLayout) before the editor
// opens. The measures are inches, or centimetres with Metric.
class TPEP : public QObject {
    Q_OBJECT
public:
    explicit TPEP(QObject *owner = nullptr);

    void Execute(bool TwoPages, uint8_t Cols, uint8_t Rows, uint8_t Cols2, uint8_t Rows2, double KeyWidth,
                 double KeyHeight, double GapX, double GapY, double Margin, bool Metric, TStringList &Functions,
                 TStringList &Keys, bool ColumnOrder, bool Landscape);
    void Execute(const TKeyboardSheets &Sheets, TStringList &Functions, TStringList &Keys);
};
