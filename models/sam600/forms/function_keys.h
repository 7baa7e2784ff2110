#pragma once

#include "models/sam650/forms/function_keys.h"

// The SAM600 function-key catalogues: the keys of the SAM650 firmware 3.3
// without its level and macro keys (59 keys, "Not Assigned" among them),
// each opening its pattern's form. Firmware "2.3 - 2.4" and "3.4".
class TdmEcrPrgSam600FuncKey23 : public TdmEcrPrgSam650FuncKey {
public:
    TdmEcrPrgSam600FuncKey23();
};

// Firmware "1.1" to "1.9": the "F/S Tend" key on the SAM650 form.
class TdmEcrPrgSam600FuncKey33 : public TdmEcrPrgSam650FuncKey {
public:
    TdmEcrPrgSam600FuncKey33();
};

// "Function Key" of the firmware "2.3 - 2.4" and "3.4".
class TfrmEcrPrgSam600FuncKey23 : public TfrmEcrPrgSam650FuncKey {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam600FuncKey23(QWidget *AOwner = nullptr);
};

// "Function Key" of the firmware "1.1" to "1.9".
class TfrmEcrPrgSam600FuncKey33 : public TfrmEcrPrgSam650FuncKey {
    Q_OBJECT
public:
    explicit TfrmEcrPrgSam600FuncKey33(QWidget *AOwner = nullptr);
};
