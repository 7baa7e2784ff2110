#pragma once

#include <QObject>

#include "keyboard/keyboard_sheets.h"

class TStringList;

// The keyboard-layout editor as a keyboard program form uses it. The caller
// fills Keys with one TButtonProps per grid cell of the Sheets (column by
// column with ColumnOrder, else row by row; the first grid's cells before the
// second's) and Functions with its catalogue (each line's object a
// TFunctionKey), calls Execute, and reads the same TButtonProps back once it
// returns: closing the editor always writes the layout back. Pass one entry
// per cell: with fewer, the last entry stands for every cell after it and ends
// up describing the last cell; an empty Keys is refused (EKeyboardLayout)
// before the editor opens.
class TPEP : public QObject {
    Q_OBJECT
public:
    explicit TPEP(QObject *owner = nullptr);

    void Execute(const TKeyboardSheets &Sheets, TStringList &Functions, TStringList &Keys);
};

// A keyboard form's editor: a TPEP named PEP1 owned by Form, with Run set
// to execute it.
TPEP *NewFormEditor(QObject *Form, TKeyboardEditorRun &Run);
