/*
 * Passes the PLU program's class and columns to the shared editor.
 */
#include "models/sam650/forms/plu_sale.h"

TfrmEcrPrgSam650PLUSale::TfrmEcrPrgSam650PLUSale(QWidget *AOwner)
    : TFrmEcrPrgPluSale(AOwner, "frmEcrPrgSam650PLUSale", {"tEcrPrgSam650Plu", "PLU Code", "Description", "Price 1"})
{
}
