#include "keyboard/forms/pep.h"

#include "keyboard/forms/keyboard_window.h"
#include "keyboard/keyboard_layout.h"

TPEP::TPEP(QObject *owner) : QObject(owner) {}

void TPEP::Execute(bool TwoPages, uint8_t Cols, uint8_t Rows, uint8_t Cols2, uint8_t Rows2, double KeyWidth,
                   double KeyHeight, double GapX, double GapY, double Margin, bool Metric, TStringList &Functions,
                   TStringList &Keys, bool ColumnOrder, bool Landscape)
{
    TKeyboardLayout layout(TwoPages, Cols, Rows, Cols2, Rows2,
                           TScreenGeometry::FromPaper(KeyWidth, KeyHeight, GapX, GapY, Margin, Metric), Functions,
                           Keys, ColumnOrder, Landscape);
    TKeyboard window(nullptr, layout);
    window.ShowModal();
    window.CloseLayout();
}

void TPEP::Execute(const TKeyboardSheets &Sheets, TStringList &Functions, TStringList &Keys)
{
    Execute(Sheets.TwoPages, Sheets.Cols, Sheets.Rows, Sheets.Cols2, Sheets.Rows2, Sheets.KeyWidth, Sheets.KeyHeight,
            Sheets.GapX, Sheets.GapY, Sheets.Margin, Sheets.Metric, Functions, Keys, Sheets.ColumnOrder,
            Sheets.Landscape);
}
