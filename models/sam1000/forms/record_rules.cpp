/*
 * Adds behaviour to two detail forms that rows of data cannot express: the serial port form, whose
 * list of types depends on the device chosen, and the recipe form, whose ingredient numbers are
 * checked and shown with their descriptors. Each passes its declared rows to the shared base
 * class, which must build the controls before the constructor looks them up or adds to the grid.
 * On activation the base runs first, and the form then fills its own controls from the current
 * record. On OK the recipe form writes its numbers into the record before the base takes over.
 */
#include "models/sam1000/forms/record_rules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <string>

#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/sibling_table.h"
#include "framework/table_def.h"
#include "models/sam1000/programs/programs.h"
#include "platform/core/string_to_number.h"
#include "platform/db/field.h"
#include "platform/ui/controls.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/events.h"

namespace {

using K = TDtlControl;
using L = sam1000::TListMap;

// The position in this list is the device number: cbxDeviceNumExit passes the chosen index
// straight to showTypes. "Scale", for instance, is device 4.
const char *const devices[] = {"Disable", "Printer",      "K/V",          "Polling",      "Scale",
                               "Scanner", "EFT Terminal", "Coin Changer", "Pole Display", "Liquor"};
const char *const stopBits[] = {"1", "2"};
const char *const parities[] = {"None", "Even", "Odd"};
const char *const dataBits[] = {"7", "8"};
const char *const bauds[] = {"2400", "9600", "19200", "38400", "57600"};
// Runs parallel to bauds, so both must keep the same length and order: the third text, "19200",
// pairs with the third value, 19200.
const int baudRates[] = {2400, 9600, 19200, 38400, 57600};

// The device type row names no texts, because showTypes supplies them. Row 6 of column 0 is left
// free for the baud rate in baudList.
const K serialPort[] = {
    {"dbeNumber", "Number", K::Display, "Port Number", 0, 0},
    {"dbeDescriptor", "Descriptor", K::Edit, "Descriptor", 1, 0},
    {"cbxDeviceNum", "Device Num", K::Choice, "Number", 2, 0, 0, "", 0, 0, 0, devices},
    {"cbxDeviceType", "Device Type", K::Choice, "Type", 3, 0},
    {"dbeFeedBefore", "Feed Before", K::Number, "Before Printng", 4, 0, 2},
    {"dbeFeedAfter", "Feed After", K::Number, "After Printing", 5, 0, 2},
    {"cbxStopBits", "Stop Bits", K::Choice, "Stop Bits", 0, 1, 0, "", 0, 0, 0, stopBits},
    {"cbxParity", "Parity", K::Choice, "Parity", 1, 1, 0, "", 0, 0, 0, parities},
    {"cbxDataBits", "Data Bits", K::Choice, "Data Bits", 2, 1, 0, "", 0, 0, 0, dataBits},
    {"dbeLogoSize", "Logo Size", K::Number, "Logo Size", 3, 1, 1},
    {"chkCutting", "Cutting", K::Check, "Cutting after Printing", 4, 1},
    {"chkBitmap", "Bitmap", K::Check, "Print Bitmap", 5, 1},
    {"chkKickDrawer", "Kick Drawer", K::Check, "In Case of Printer Kick Drawer", 6, 1},
    {"dbeRetry", "Retry", K::Number, "# of Retries", 7, 1, 2},
    {"dbeMaxLine", "Max Line", K::Number, "Lines on \"Hard\" Slip", 8, 1, 2},
};
const L baudList[] = {{"cbxBaudRate", "Baud", "Baud Rate", 6, 0, bauds, L::Values, 0, baudRates}};
const sam1000::TSam1000Form serialForm = {"TfrmEcrPrgSam1000SerialPort", "frmEcrPrgSam1000SerialPort", "Serial Port",
                                          true, serialPort, baudList};

const char *const recipeKinds[] = {"Ingredient", "Another Recipe"};
// Puts the type on Row and the quantity on Row + 1. The third row of each item is left empty for
// the number box that the form's constructor adds.
#define SAM1000_RECIPE_ITEM(N, Row, Col)                                                                        \
    {"cbxRecipeType" #N, "Recipe Type" #N, K::Choice, "Recipe Item " #N " Type", Row, Col, 0, "", 0, 0, 0,     \
     recipeKinds},                                                                                              \
        {"dbeQuantity" #N, "Quantity" #N, K::Number, "Quantity", Row + 1, Col, 7}
// Items 11 to 20 use column 2, not 1, since each item needs extra grid space at its right for the
// ingredient's descriptor.
const K recipe[] = {
    {"dbeNumber", "Number", K::Display, "Number", 0, 0},
    {"dbeDescriptor", "Descriptor", K::Edit, "Descriptor", 0, 1},
    SAM1000_RECIPE_ITEM(01, 1, 0),  SAM1000_RECIPE_ITEM(02, 4, 0),  SAM1000_RECIPE_ITEM(03, 7, 0),
    SAM1000_RECIPE_ITEM(04, 10, 0), SAM1000_RECIPE_ITEM(05, 13, 0), SAM1000_RECIPE_ITEM(06, 16, 0),
    SAM1000_RECIPE_ITEM(07, 19, 0), SAM1000_RECIPE_ITEM(08, 22, 0), SAM1000_RECIPE_ITEM(09, 25, 0),
    SAM1000_RECIPE_ITEM(10, 28, 0), SAM1000_RECIPE_ITEM(11, 1, 2),  SAM1000_RECIPE_ITEM(12, 4, 2),
    SAM1000_RECIPE_ITEM(13, 7, 2),  SAM1000_RECIPE_ITEM(14, 10, 2), SAM1000_RECIPE_ITEM(15, 13, 2),
    SAM1000_RECIPE_ITEM(16, 16, 2), SAM1000_RECIPE_ITEM(17, 19, 2), SAM1000_RECIPE_ITEM(18, 22, 2),
    SAM1000_RECIPE_ITEM(19, 25, 2), SAM1000_RECIPE_ITEM(20, 28, 2),
};
const sam1000::TSam1000Form recipeForm = {"TfrmEcrPrgSam1000Recipe", "frmEcrPrgSam1000Recipe", "Recipe", true, recipe,
                                          {}, {}, nullptr, {}, nullptr, nullptr, 900, 680, true};

// Highest ingredient number accepted when typed; 0 stands for "Not Assigned".
constexpr int kMaxIngredient = 999;

} // namespace

TfrmEcrPrgSam1000SerialPort::TfrmEcrPrgSam1000SerialPort(QWidget *AOwner)
    : sam1000::TFrmSam1000DeclDtl(AOwner, serialForm)
{
    auto *device = findChild<QComboBox *>("cbxDeviceNum");
    // Qt emits activated only when the user picks an item, not when code sets the index. Loading a
    // record therefore does not come through here, and FormActivate has to call showTypes itself.
    connect(device, &QComboBox::activated, this, [this] { cbxDeviceNumExit(); });
}

// Replaces the type list with the models of the given device and hides the box when there are
// none.
void TfrmEcrPrgSam1000SerialPort::showTypes(std::int64_t DeviceNum)
{
    auto *type = findChild<ui::DBComboBox *>("cbxDeviceType");
    std::vector<std::string> items;
    for (const TWord &w : tEcrPrgSam1000SerialPort::DeviceModels(DeviceNum))
        items.push_back(w.Text);
    type->setItems(items);
    type->setVisible(!items.empty());
}

void TfrmEcrPrgSam1000SerialPort::FormActivate()
{
    sam1000::TFrmSam1000DeclDtl::FormActivate();
    const db::Field &device = tblToUse->FieldByName("Device Num");
    // A record without a device asks for the models of -1, which is not a position in devices.
    showTypes(device.IsNull() ? -1 : device.AsInteger());
}

void TfrmEcrPrgSam1000SerialPort::cbxDeviceNumExit()
{
    showTypes(findChild<QComboBox *>("cbxDeviceNum")->currentIndex());
}

TfrmEcrPrgSam1000Recipe::TfrmEcrPrgSam1000Recipe(QWidget *AOwner)
    : sam1000::TFrmSam1000DeclDtl(AOwner, recipeForm)
{
    // The cast is unchecked, so it relies on the base having given the client area a grid layout.
    auto *grid = static_cast<QGridLayout *>(ClientArea()->layout());
    for (int n = 1; n <= kItems; ++n) {
        // Matches the free third row of SAM1000_RECIPE_ITEM. Item 14 gives 3 * 3 + 3 = 12, just
        // below its type on row 10 and quantity on row 11. Its column is 2, so label, box and
        // descriptor go to grid columns 4, 5 and 6.
        const int row = 3 * ((n - 1) % 10) + 3, col = n <= 10 ? 0 : 2;
        edtNum[n] = new QLineEdit(ClientArea());
        edtNum[n]->setObjectName(QString("edtNum%1").arg(n));
        lblDesc[n] = new QLabel(ClientArea());
        lblDesc[n]->setObjectName(QString("lblDesc%1").arg(n));
        grid->addWidget(ui::newLabel(ClientArea(), ("lblNumber" + std::to_string(n)).c_str(), "Number", edtNum[n]),
                        row, 2 * col);
        grid->addWidget(edtNum[n], row, 2 * col + 1);
        grid->addWidget(lblDesc[n], row, 2 * col + 2);
        // All boxes share one handler, which checks every item whichever box had the key.
        ui::onKeyUp(edtNum[n], [this](int &, Qt::KeyboardModifiers) { edtNum15KeyUp(); });
    }
    cbxNumList = new QComboBox(ClientArea());
    cbxNumList->setObjectName("cbxNumList");
    cbxDescList = new QComboBox(ClientArea());
    cbxDescList->setObjectName("cbxDescList");
    for (QComboBox *list : {cbxNumList, cbxDescList})
        ui::widenToItems(list);
    grid->addWidget(new QLabel("Find Ingredients", ClientArea()), 0, 4);
    grid->addWidget(cbxNumList, 0, 5);
    grid->addWidget(cbxDescList, 0, 6);
    // The two lists drive each other, so finding by number also shows the descriptor and the
    // reverse. This does not loop, because Qt signals only a real change of index. It needs both
    // lists to hold the same items in the same order.
    connect(cbxNumList, &QComboBox::currentIndexChanged, cbxDescList, &QComboBox::setCurrentIndex);
    connect(cbxDescList, &QComboBox::currentIndexChanged, cbxNumList, &QComboBox::setCurrentIndex);
}

// Shows the descriptor beside each number, or clears it when the table is not open, the text is no
// number or no such ingredient exists. FindKey moves tblIngredient's cursor, so don't call this
// while stepping through that table.
void TfrmEcrPrgSam1000Recipe::lookUp()
{
    for (int n = 1; n <= kItems; ++n) {
        double key = 0;
        const bool found = tblIngredient.Active() && plat::TryStrToFloat(edtNum[n]->text().toStdString(), key) &&
                           tblIngredient.FindKey({std::int32_t(key)});
        lblDesc[n]->setText(found ? QString::fromStdString(tblIngredient.FieldByName("Descriptor").AsString())
                                  : QString());
    }
}

void TfrmEcrPrgSam1000Recipe::FormActivate()
{
    sam1000::TFrmSam1000DeclDtl::FormActivate();
    OpenSiblingTable(Prg(), "tEcrPrgSam1000Ingredient", tblIngredient);
    // Without the blockers, clearing and filling one list would move the index of the other while
    // their contents differ.
    const QSignalBlocker quietNumbers(cbxNumList), quietDescriptors(cbxDescList);
    cbxNumList->clear();
    cbxDescList->clear();
    // The first entry of both lists stands for no ingredient, so row k of the table is at index k,
    // counting from 1.
    cbxNumList->addItem("0");
    cbxDescList->addItem("Not Assigned");
    if (tblIngredient.Active())
        for (tblIngredient.First(); !tblIngredient.Eof(); tblIngredient.Next()) {
            cbxNumList->addItem(QString::fromStdString(tblIngredient.FieldByName("Number").AsString()));
            cbxDescList->addItem(QString::fromStdString(tblIngredient.FieldByName("Descriptor").AsString()));
        }
    FLoaded.clear();
    for (int n = 1; n <= kItems; ++n) {
        const db::Field &number = tblToUse->FieldByName(NumberedColumn("Ingred Num", n, 2));
        edtNum[n]->setText(QString::number(number.IsNull() ? 0 : number.AsInteger()));
        // Must follow setText, so that the text as shown is what later changes are measured
        // against. An empty field is shown as 0 and, if left alone, is not written back.
        FLoaded.loaded(edtNum[n]);
    }
    lookUp();
}

void TfrmEcrPrgSam1000Recipe::edtNum15KeyUp()
{
    for (int n = 1; n <= kItems; ++n) {
        bool whole = false;
        const int value = edtNum[n]->text().toInt(&whole);
        // Only a box the clerk changed is corrected, so a stored number outside 0 to 999 stays
        // until edited. Typing 1000, a letter or clearing the box gives 0.
        if (FLoaded.changed(edtNum[n]) && (!whole || value < 0 || value > kMaxIngredient))
            edtNum[n]->setText("0");
    }
    lookUp();
}

void TfrmEcrPrgSam1000Recipe::btnOKClick(QObject *Sender)
{
    // The record is put into editing before any field is set, and the base handler comes last so
    // that it finds the new numbers in place.
    sam1000::EditRow(*tblToUse);
    for (int n = 1; n <= kItems; ++n)
        if (FLoaded.changed(edtNum[n]))
            tblToUse->FieldByName(NumberedColumn("Ingred Num", n, 2)).SetText(edtNum[n]->text().toStdString());
    sam1000::TFrmSam1000DeclDtl::btnOKClick(Sender);
}

// These forms are registered by class, since they carry code of their own besides their declared
// rows.
void RegisterSam1000RecordRuleForms()
{
    RegisterPrgForm<TfrmEcrPrgSam1000SerialPort>("TfrmEcrPrgSam1000SerialPort");
    RegisterPrgForm<TfrmEcrPrgSam1000Recipe>("TfrmEcrPrgSam1000Recipe");
}
