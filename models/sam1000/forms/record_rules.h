#pragma once

#include <QLineEdit>
#include <array>

#include "models/sam1000/forms/declared_form.h"
#include "platform/db/table.h"
#include "platform/ui/loaded_entries.h"

class QComboBox;
class QLabel;

// The serial port's detail form: the "Type" list offers the models of the
// device kind chosen and hides for kinds without models.
class TfrmEcrPrgSam1000SerialPort : public sam1000::TFrmSam1000DeclDtl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam1000SerialPort(QWidget *AOwner);
    void FormActivate() override;
    // The device list changed: "Type" refilled and shown, or hidden.
    void cbxDeviceNumExit();

private:
    void showTypes(std::int64_t DeviceNum);
};

// The recipe's detail form: each item's ingredient number is typed in an
// edit of its own and shown with the ingredient's descriptor; the "Find
// Ingredients" lists show numbers and descriptors in step.
class TfrmEcrPrgSam1000Recipe : public sam1000::TFrmSam1000DeclDtl {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam1000Recipe(QWidget *AOwner);

    static constexpr int kItems = 20;
    std::array<QLineEdit *, kItems + 1> edtNum{};   // 1 to 20
    std::array<QLabel *, kItems + 1> lblDesc{};
    QComboBox *cbxNumList, *cbxDescList;

    void FormActivate() override;
    // A number the clerk changed that is no whole number from 0 to 999
    // becomes "0"; every item's descriptor is looked up again.
    void edtNum15KeyUp();
    // "Ingred Num01" to "Ingred Num20" := the number edits the clerk
    // changed (one left as shown keeps its column); then OK.
    void btnOKClick(QObject *Sender) override;

private:
    void lookUp();
    db::Table tblIngredient;
    ui::LoadedEntries FLoaded;
};

void RegisterSam1000RecordRuleForms();
