/*
 * Binds the shared sale-list editor to this register's PLU table with its code, descriptor and
 * price columns, then sets the caption and renames controls that the base constructor must already
 * have created.
 */
#include "models/sam1000/forms/plu_sale.h"

#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/db_grid.h"
#include "platform/ui/string_grid.h"

TfrmEcrPrgSam1000PLUSale::TfrmEcrPrgSam1000PLUSale(QWidget *AOwner)
    : TFrmEcrPrgPluSale(AOwner, "frmEcrPrgSam1000PLUSale", {"tEcrPrgSam1000Plu", "Code", "Descriptor", "Price1"})
{
    setCaption("PLU Sale List");
    sgItems->setObjectName("grdItems");
    dbgPLU->setObjectName("grdPLU");
    edtSalesPrice->setObjectName("edtSalePrice");
    edtRegularPrice->setObjectName("edtRegPrice");
    btnFindFirst->setObjectName("btnSearch");
    btnFindNext->setObjectName("btnSearchNext");
}
