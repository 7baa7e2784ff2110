#pragma once

#include <string>

#include "models/sam5200/forms/part_forms.h"

class QComboBox;
class QGroupBox;
class QLineEdit;

// The serial ports' settings: the line and the device shown, the device's
// options edited. Each option is stored as soon as it is typed or chosen,
// once it passes the check OK makes (a value out of range is said and not
// stored; one the clerk left as shown is not checked); Cancel puts back what
// the ports held when the form was opened.
class TSam5200CommForm : public TSam5200PartForm {
    Q_OBJECT
public:
    void btnOKClick(QObject *Sender) override;
    void btnCancelClick() override;

protected:
    TSam5200CommForm(QWidget *AOwner, const char *Name, bool Chain);

    // The two groups of one port's controls, their names ending in Suffix.
    void addPort(QWidget *Parent, const char *Suffix, const char *Title);
    // The port's controls from the edited row.
    void showPort(const char *Suffix);
    void showDeviceList(const char *Suffix, bool RemoteJournal);
    // The column behind a control of the port.
    virtual std::string column(const char *Control, const char *Suffix) const = 0;
    // Goes to the row a port's values live in (the only row, or the chosen
    // port's); false when there is none yet.
    virtual bool goToPortRow(const char *Suffix) = 0;
    // The key of a new port row: the chosen port, 0 for the 5215 block's single row.
    virtual int portNumber() const { return 0; }
    // The OK checks of the options of one port the clerk changed; false after
    // the message.
    bool checkPort(const char *Suffix);
    virtual bool checkAll() = 0;

    // The options as the edited rows show them.
    ui::LoadedEntries FLoaded;

private:
    void editPortRow(const char *Suffix);
    void storeEdit(const char *Control, const char *Suffix);
    void storeCombo(const char *Control, const char *Suffix);
    bool FChain;
};

class TFrmEcrPrgSam5200CommOpts : public TSam5200CommForm {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam5200CommOpts(QWidget *AOwner = nullptr);

    QGroupBox *GroupBox3, *GroupBox4;

    void FormActivate() override;

protected:
    std::string column(const char *Control, const char *Suffix) const override;
    bool goToPortRow(const char *Suffix) override;
    bool checkAll() override;

private:
    bool FTwoPorts = false;
};

class TFrmEcrPrgSam5200CommOpts160 : public TSam5200CommForm {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam5200CommOpts160(QWidget *AOwner = nullptr);

    QComboBox *cbPortNo;

    void FormActivate() override;
    void cbPortNoChange();

protected:
    std::string column(const char *Control, const char *Suffix) const override;
    bool goToPortRow(const char *Suffix) override;
    int portNumber() const override;
    bool checkAll() override;
};
