/*
 * Puts a tree of report classes under tEcrRptSam, so that each report kind has a class identity of
 * its own. Only tEcrRptSamGroup and tEcrRptSamDaily declare an override here; the others take
 * their whole handling of a poll from their bases. The protected constructors keep outside code
 * from declaring such an object directly.
 */
#pragma once

#include "framework/samsung.h"

// SAM6500 report classes that the ROM versions create and the link, the
// report store and the query maps name by class, until their decoders come.
class tEcrRptSamGroup : public tEcrRptSam {
    DECLARE_OBJ_CLASS(tEcrRptSamGroup);
    void ResetTotals() override;

protected:
    tEcrRptSamGroup() = default;
};

class tEcrRptSamGrp025 : public tEcrRptSamGroup {
    DECLARE_OBJ_CLASS(tEcrRptSamGrp025);

protected:
    tEcrRptSamGrp025() = default;
};

class tEcrRptSamPLU : public tEcrRptSam {
    DECLARE_OBJ_CLASS(tEcrRptSamPLU);

protected:
    tEcrRptSamPLU() = default;
};

// Derives from the PLU report, not from tEcrRptSamGroup, so the ResetTotals of that class does not
// apply here.
class tEcrRptSamPLUByGroup : public tEcrRptSamPLU {
    DECLARE_OBJ_CLASS(tEcrRptSamPLUByGroup);

protected:
    tEcrRptSamPLUByGroup() = default;
};

// The daily report reads the periodic area (integer option 1 := 1).
class tEcrRptSamDaily : public tEcrRptSam {
    DECLARE_OBJ_CLASS(tEcrRptSamDaily);
    void Create(TComponent *AOwner) override;

protected:
    tEcrRptSamDaily() = default;
};

#define DECLARE_SAM6500_REPORT_STUB(Name, Base)                                                    \
    class Name : public Base {                                                                     \
        DECLARE_OBJ_CLASS(Name);                                                                   \
                                                                                                   \
    protected:                                                                                     \
        Name() = default;                                                                          \
    }

DECLARE_SAM6500_REPORT_STUB(tEcrRptSam6500Cshr, tEcrRptSam);
DECLARE_SAM6500_REPORT_STUB(tEcrRptSamFinancial, tEcrRptSam);
DECLARE_SAM6500_REPORT_STUB(tEcrRptSamTime, tEcrRptSam);
DECLARE_SAM6500_REPORT_STUB(tEcrRptSamGstChk, tEcrRptSam);
// From here to tEcrRptSamGstChk223 each class derives from the one before, so the order of these
// lines matters. An override put into tEcrRptSamGstChk028 also reaches 205 and 223, but not 025.
DECLARE_SAM6500_REPORT_STUB(tEcrRptSamGstChk025, tEcrRptSamGstChk);
DECLARE_SAM6500_REPORT_STUB(tEcrRptSamGstChk028, tEcrRptSamGstChk025);
DECLARE_SAM6500_REPORT_STUB(tEcrRptSamGstChk205, tEcrRptSamGstChk028);
DECLARE_SAM6500_REPORT_STUB(tEcrRptSamGstChk223, tEcrRptSamGstChk205);
DECLARE_SAM6500_REPORT_STUB(tEcrRptSamGrandTotal, tEcrRptSam);
DECLARE_SAM6500_REPORT_STUB(tEcrRptSamClerkTime, tEcrRptSam);
