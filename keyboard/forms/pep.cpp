/*
 * Runs the editor modally on a layout built from the caller's sheets and lists.
 */
#include "keyboard/forms/pep.h"

#include "keyboard/forms/keyboard_window.h"
#include "keyboard/keyboard_layout.h"

TPEP::TPEP(QObject *owner) : QObject(owner) {}

void TPEP::Execute(const TKeyboardSheets &Sheets, TStringList &Functions, TStringList &Keys)
{
    // Declared before the window, which holds a reference to it and so must be destroyed first.
    TKeyboardLayout layout(Sheets.TwoPages, Sheets.Cols, Sheets.Rows, Sheets.Cols2, Sheets.Rows2,
                           TScreenGeometry::FromPaper(Sheets.KeyWidth, Sheets.KeyHeight, Sheets.GapX, Sheets.GapY,
                                                      Sheets.Margin, Sheets.Metric),
                           Functions, Keys, Sheets.ColumnOrder, Sheets.Landscape);
    TKeyboard window(nullptr, layout);
    window.ShowModal();
    window.CloseLayout();
}

TPEP *NewFormEditor(QObject *Form, TKeyboardEditorRun &Run)
{
    auto *pep = new TPEP(Form);
    pep->setObjectName("PEP1");
    // Run keeps a plain pointer to an object Form owns, so it must not be called once Form is
    // gone.
    Run = [pep](const TKeyboardSheets &Sheets, TStringList &Functions, TStringList &Keys) {
        pep->Execute(Sheets, Functions, Keys);
    };
    return pep;
}
