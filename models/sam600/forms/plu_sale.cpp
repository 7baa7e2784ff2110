/*
 * Gives the shared sale-list editor and grid listing their SAM600 names: the PLU program's class,
 * the columns read from it and the columns printed for each list.
 */
#include "models/sam600/forms/plu_sale.h"

TfrmEcrPrgSam600PLUSale::TfrmEcrPrgSam600PLUSale(QWidget *AOwner)
    : TFrmEcrPrgPluSale(AOwner, "frmEcrPrgSam600PLUSale", {"tEcrPrgSam600Plu", "PLU Code", "Description", "Price 1"})
{
}

TFrmEcrPrgSam600PLUSaleQr::TFrmEcrPrgSam600PLUSaleQr()
{
    AddListingHeader("PLU Sale");
    AddColumns({{"List Number", "List Num", 80},
                {"List Name", "List Name", 150},
                {"List Begin Date", "List Begin Date", 130},
                {"List End Date", "List End Date", 130}});
}
