/*
 * Gathers the registration calls of the framework, the machine models, comms, polled and
 * automation parts into one function, so that start-up has a single call to make. The framework
 * and model classes go first, followed by forms, listings and prints, with the comms, polled and
 * automation groups at the end. The program's main runs it before creating the comm control and
 * preparing the data folders, so the registrations are in place by then.
 */
#include "shell/registration.h"

#include "automation/forms/registration.h"
#include "automation/registration.h"
#include "comms/forms/registration.h"
#include "comms/registration.h"
#include "framework/forms/registration.h"
#include "framework/registration.h"
#include "models/sam5100/forms/registration.h"
#include "models/sam5100/model.h"
#include "models/sam1000/forms/registration.h"
#include "models/sam1000/forms/report_options.h"
#include "models/sam1000/model.h"
#include "models/sam1000/print/listings.h"
#include "models/sam1000/print/report_prints.h"
#include "models/sam5200/forms/registration.h"
#include "models/sam5200/model.h"
#include "models/sam650/forms/registration.h"
#include "models/sam600/forms/registration.h"
#include "models/sam650/model.h"
#include "models/sam1000/forms/registration.h"
#include "models/sam600/model.h"
#include "models/sam6500/forms/registration.h"
#include "models/sam6500/model.h"
#include "models/sam6500/print/registration.h"
#include "polled/registration.h"

namespace shell {

void RegisterClasses()
{
    RegisterFrameworkClasses();
    // Each model has its classes registered in this block and its forms in the next, so a new
    // model belongs in both.
    RegisterSam5100Classes();
    RegisterSam650Classes();
    RegisterSam600Classes();
    RegisterSam1000Classes();
    RegisterSam5200Classes();
    RegisterSam6500Classes();
    RegisterFrameworkForms();
    RegisterSam5100Forms();
    RegisterSam650Forms();
    RegisterSam600Forms();
    RegisterSam1000Forms();
    RegisterSam1000Listings();
    RegisterSam5200Forms();
    RegisterSam1000Forms();
    RegisterSam6500Forms();
    RegisterSam1000ReportOptionForms();
    RegisterSam1000ReportPrints();
    RegisterSam6500Prints();
    RegisterComms();
    RegisterPolledClasses();
    RegisterCommsForms();
    RegisterAutomationClasses();
    RegisterAutomationForms();
}

} // namespace shell
