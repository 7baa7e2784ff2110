/*
 * Runs the data division before the install and passes its failure to ChangeBDE afterwards; a
 * failed division lets the install go on, a refused one stops it.
 */
#include "installer/setup_steps.h"

#include "installer/bde_config.h"
#include "installer/data_divide.h"

bool TSetupSteps::DivideData(TDivideProgress *progress)
{
    const TDataDivider::Outcome outcome = TDataDivider(progress).BDE();
    divisionFailed_ = outcome == TDataDivider::Outcome::Failed || outcome == TDataDivider::Outcome::Refused;
    return outcome != TDataDivider::Outcome::Refused;
}

void TSetupSteps::AfterInstallObjects() { ChangeBDE(divisionFailed_); }
