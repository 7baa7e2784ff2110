/*
 * Enters this model's editing forms in the form registry, each class under its own class name as
 * text, either here or through the register function of its group.
 */
#include "models/sam6500/forms/editing_forms.h"

#include "framework/forms/form_classes.h"
#include "models/sam6500/forms/comm_forms.h"
#include "models/sam6500/forms/function_key_list.h"
#include "models/sam6500/forms/key_option_form.h"
#include "models/sam6500/forms/keyboard_form.h"
#include "models/sam6500/forms/message_forms.h"
#include "models/sam6500/forms/option_forms.h"
#include "models/sam6500/forms/plu_forms.h"
#include "models/sam6500/forms/record_forms.h"
#include "models/sam6500/forms/tax_table_form.h"
#include "models/sam6500/print/program_listings.h"

void RegisterSam6500EditingForms()
{
    // The template argument fixes the class that is made and the string the name it goes by. Keep
    // the two spelled alike, since a mistyped string still compiles.
    RegisterPrgForm<tfrmEcrPrgSam6500FnctKys>("tfrmEcrPrgSam6500FnctKys");
    RegisterPrgForm<tfrmEcrPrgSam6500FnctKysVII>("tfrmEcrPrgSam6500FnctKysVII");
    // Adds one entry for each row of sam6500::KeyForms() plus the percent keys' form.
    RegisterSam6500KeyOptionForms();
    RegisterPrgForm<TfrmEcrPrgSamPLU>("TfrmEcrPrgSamPLU");
    RegisterPrgForm<TfrmEcrPrgSam6500PLUSale>("TfrmEcrPrgSam6500PLUSale");
    RegisterPrgForm<TfrmEcrPrgSam6500PluGrd>("TfrmEcrPrgSam6500PluGrd");
    RegisterSam6500Listings();
    RegisterPrgForm<TFrmEcrPrgSam6500TaxTableFm>("TFrmEcrPrgSam6500TaxTableFm");
    RegisterSam6500MessageForms();
    RegisterSam6500CommForms();
    RegisterSam6500OptionForms();
    RegisterSam6500RecordForms();
    RegisterPrgForm<TFrmEcrPrgSam6500Keyboard>("TFrmEcrPrgSam6500Keyboard");
}
