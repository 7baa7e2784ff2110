#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;
class tEcrPrg;
class TFrmEcrPrgMnt;
class TFrmEcrPrgMntGrdQr;

// The form classes a program names by class name (GetFormClass,
// GetDetailForm, GetGrdRptForm). Each family registers its forms at start-up:
//
//   RegisterPrgForm<TfrmEcrPrgSam5100PLU>("TfrmEcrPrgSam5100PLU");
//   RegisterGrdRptForm<TFrmEcrPrgSam5100PLUQr>("TFrmEcrPrgSam5100PLUQr");
//
// A maintenance form class registered here is also what tEcrPrg::Maintain
// shows: a new form of the class, bound by CreateForPrg to the program's
// table, shown modally and freed when it closes.

// Makes a blank form of a maintenance form class (not yet bound).
using TPrgFormClass = std::function<TFrmEcrPrgMnt *(QWidget *AOwner)>;
// Makes a listing print form.
using TGrdRptFormClass = std::function<std::unique_ptr<TFrmEcrPrgMntGrdQr>()>;

void RegisterPrgFormClass(const std::string &Name, TPrgFormClass Make);
void RegisterGrdRptFormClass(const std::string &Name, TGrdRptFormClass Make);
// Nil for a name nobody registered (an empty name included).
const TPrgFormClass *FindPrgFormClass(const std::string &Name);
// The names registered, sorted.
std::vector<std::string> RegisteredPrgFormClasses();
const TGrdRptFormClass *FindGrdRptFormClass(const std::string &Name);

// A function key's option form: ListForm's table positioned on the row of
// KeyNumber (its primary key), a form of class FormClass made on that table
// and data source (with Prg, which may be nil), captioned Title and shown
// modally, then freed; a row it left in edit state is posted. "Unsupported
// Option" when no form of that class is registered.
void MaintainKeyRow(TFrmEcrPrgMnt &ListForm, const std::string &FormClass, tEcrPrg *Prg, std::int32_t KeyNumber,
                    const std::string &Title);

template <class T>
void RegisterPrgForm(const std::string &Name)
{
    RegisterPrgFormClass(Name, [](QWidget *AOwner) -> TFrmEcrPrgMnt * { return new T(AOwner); });
}

template <class T>
void RegisterGrdRptForm(const std::string &Name)
{
    RegisterGrdRptFormClass(Name, []() -> std::unique_ptr<TFrmEcrPrgMntGrdQr> { return std::make_unique<T>(); });
}
