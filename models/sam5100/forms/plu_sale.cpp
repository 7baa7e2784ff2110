/*
 * Gives the shared sale-list editor this model's table and column names.
 */
#include "models/sam5100/forms/plu_sale.h"

TfrmEcrPrgSam5100PLUSale::TfrmEcrPrgSam5100PLUSale(QWidget *AOwner)
    : TFrmEcrPrgPluSale(AOwner, "frmEcrPrgSam5100PLUSale", {"tEcrPrgSam5100PLU", "PLU Number", "Descriptor", "Price"})
{
}
