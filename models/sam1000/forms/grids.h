#pragma once

#include "framework/forms/prg_mnt_grd.h"

// The family's small variants of the program grid.

// A message or descriptor grid showing only the rows of the places it shows
// (the program's NumberPlaces: up to GreatestShown, else Greatest); a row
// numbered beyond them, as received, stays in the table unseen. The count is
// of the rows shown.
class TFrmEcrPrgSam1000FilteredGrd : public TFrmEcrPrgMntGrd {
    Q_OBJECT
public:
    TFrmEcrPrgSam1000FilteredGrd(QWidget *AOwner, const char *Name);
    void FormActivate() override;
};

// The NLU grid: the link column is edited in the detail form only.
class TFrmEcrPrgMntSam1000NLUGrd : public TFrmEcrPrgMntGrd {
    Q_OBJECT
public:
    explicit TFrmEcrPrgMntSam1000NLUGrd(QWidget *AOwner);
    void FormActivate() override;
};

// The WLU grid: a WLU number has at most 3 characters.
class TfrmEcrPrgMntSam1000WluGrd : public TFrmEcrPrgMntGrd {
    Q_OBJECT
public:
    explicit TfrmEcrPrgMntSam1000WluGrd(QWidget *AOwner);
    ~TfrmEcrPrgMntSam1000WluGrd() override;
    void FormActivate() override;
    // Refuses the save of a row whose number is longer than 3 characters
    // with "WLU number is limited to 3 characters."; the row stays in edit.
    void tblToUseBeforePost(db::DataSet &DataSet);
};

void RegisterSam1000Grids();
