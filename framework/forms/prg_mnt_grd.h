#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "framework/forms/prg_mnt.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TTableBackup;
namespace ui {
class DBGrid;
class DBNavigator;
class RadioGroup;
} // namespace ui

// The rows of a program's table whose texts its grids widen their columns to
// on opening: every row of the short fixed lists, the first pages of a long table.
constexpr int kPrgFittedRows = 256;

// The "grid" style: the whole table in a grid with a record count, a
// navigator, Copy, Print (the program's listing, else the form), Detail (the
// program's detail form), Export and Import as text, and below it "Search By"
// (a partial, case-blind search in the chosen index's field) with its value.
// A click on a column title sorts by the first index that begins with the
// column's field. Its columns, detail form and listing come from the table
// and the program object.
//
// Short-cuts: Edit Ctrl+E, Cancel Ctrl+C, Delete Ctrl+D, First Ctrl+F, Insert
// Ctrl+I, Last Ctrl+L, Next Ctrl+N, Previous Ctrl+P, Save Ctrl+S (actions
// "Edit1", "Cancel1", "Delete1", "First1", "Insert1", "Last1", "Next1",
// "Previous1", "Save1"); Copy, Detail, Export, Import and Print are reached by
// their buttons' Alt keys.
//
// A derived grid adds its buttons with AddToTopPanel / AddToBottomPanel.
class TFrmEcrPrgMntGrd : public TFrmEcrPrgMnt {
    Q_OBJECT
public:
    explicit TFrmEcrPrgMntGrd(QWidget *AOwner, const char *Name = "FrmEcrPrgMntGrd", int ClientWidth = 640,
                              int ClientHeight = 400);
    ~TFrmEcrPrgMntGrd() override;

    QWidget *pnlTop, *pnlBottom;
    QLabel *lblCount;
    ui::DBNavigator *DBNavigator1;
    QPushButton *btnCopy, *btnPrint, *btnDetail, *btnExport, *btnImport;
    ui::DBGrid *DBGrid1;
    ui::RadioGroup *rgpSearchBy;
    QLineEdit *edtSearchValue;
    QPushButton *btnSearch;
    TTableBackup &TableExport() { return *FTableExport; }
    // The detail form once made (owned by this form).
    TFrmEcrPrgMnt *DetailForm() const { return FDetail; }

    // The inherited activation; the first time, "Search By" gets the field
    // list of every index; the record count, Detail shown only when the
    // program has a detail form, the count refreshed after every post and
    // delete, column 0 chosen after every insert, logical columns offered
    // "False" and "True".
    void FormActivate() override;
    void DBGrid1TitleClick(int Column);
    virtual void btnSearchClick();
    virtual void btnCopyClick();
    void btnDetailClick();
    void btnPrintClick() override;
    void btnExportClick();
    void btnImportClick();
    void tblToUseAfterPost();
    void tblToUseAfterInsert();
    // The "Delete Current Record?" command.
    void RecordDelete();
    // Answers no class; nothing in the system calls it.
    virtual std::string DetailFrmClass();

    void AddToTopPanel(QWidget *Control);
    void AddToBottomPanel(QWidget *Control);

protected:
    void FormClose(ui::CloseAction &Action) override;

private:
    bool isPluProgram();
    void showCount();

    std::unique_ptr<TTableBackup> FTableExport;
    QPointer<TFrmEcrPrgMnt> FDetail;
    bool FSearchFilled = false;
};
