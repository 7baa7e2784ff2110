// Every window the programs and reports of every family open through the
// form registries, on every firmware: each shows its texts whole with the
// application font and fits the screen, or scrolls.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/class_list.h"
#include "framework/form_registry.h"
#include "framework/forms/tests/model_forms_fixture.h"
#include "models/sam1000/model.h"
#include "shell/registration.h"
#include "testsupport/form_fit.h"

namespace {

// Runs Act on the next modal window, unless Pending is cleared first.
void onNextModal(std::shared_ptr<bool> Pending, std::function<void(QWidget *)> Act)
{
    QTimer::singleShot(0, [Pending, Act] {
        if (!*Pending)
            return;
        if (QWidget *modal = QApplication::activeModalWidget()) {
            *Pending = false;
            Act(modal);
        } else {
            onNextModal(Pending, Act);
        }
    });
}

class EveryRegisteredForm : public fftest::ModelForms {
protected:
    EveryRegisteredForm()
    {
        shell::RegisterClasses();
        showOnBind_ = true;
        widestRow_ = true;
    }

    // A SAM1000 firmware with the memory sizes its register's logon gives.
    void useModel(const char *RomClass) override
    {
        fftest::ModelForms::useModel(RomClass);
        if (auto *sam1000 = dynamic_cast<tEcrSam1000 *>(model_.get())) {
            TSam1000MemoryParams params;
            params.LinesWLU = 8;
            params.PriceLvls = 1;
            sam1000->SetMemoryParams(params);
        }
    }

    void check(const std::string &Form, const std::string &Where, QWidget &Window)
    {
        opened_.insert(Form);
        for (const std::string &fault : testsupport::FormFitFaults(Window))
            faults_[Form + " (" + Where + ")"].push_back(fault);
    }

    // Checks the modal window that Open shows, and closes it.
    void checkModal(const std::string &Form, const std::string &Where, const std::function<void()> &Open)
    {
        auto pending = std::make_shared<bool>(true);
        onNextModal(pending, [&](QWidget *Window) {
            check(Form, Where, *Window);
            Window->close();
        });
        Open();
        EXPECT_FALSE(*pending) << Form << " opens as a modal window";
        *pending = false;
    }

    // The program and report forms every firmware of the family names.
    void walkFamily(TClass Family)
    {
        SCOPED_TRACE(Family->Name);
        useModel(Family->Name);
        std::vector<TClass> roms;
        model_->ModelsSupported(roms, 255);
        walkMaintainedForms([&](tEcrPrg &Prg, const std::string &Form) {
            // Controls the activation made show once the queued calls ran.
            QCoreApplication::sendPostedEvents();
            check(Form, Prg.ClassName(), *form_);
        });
        std::set<std::string> seen;
        for (TClass rom : roms) {
            if (!rom)
                continue;
            useModel(rom->Name);
            for (int i = 1; i <= model_->PrgCount(); ++i) {
                tEcrPrg &p = *model_->Prg(i);
                const std::string form = p.GetPrgOptFrmClass();
                if (FindOptionsForm(form) && seen.insert(p.ClassName()).second)
                    checkModal(form, p.ClassName(), [&] { p.MntPrgOpts(); });
            }
            for (int i = 1; i <= model_->RptCount(); ++i) {
                tEcrRpt &r = *model_->Rpt(i);
                const std::string form = r.GetOptFrmClass();
                if (FindOptionsForm(form) && seen.insert(r.ClassName()).second)
                    checkModal(form, r.ClassName(), [&] { r.MntRptOpts(); });
            }
        }
    }

    std::set<std::string> opened_;
    std::map<std::string, std::vector<std::string>> faults_;
};

// The maintenance, detail and options windows of every program and report of
// every firmware, each shown over a row of the widest values and then
// activated as the program opens it, then each registered window no program
// names (opened blank): none cuts a label, button, check box, title (bold, as
// the current column's), cell of a data grid or read-only field, and none is
// larger than 1004 x 700.
TEST_F(EveryRegisteredForm, ShowsItsTextsWholeAndFitsTheScreen)
{
    for (TClass family : FamilyModels())
        walkFamily(family);
    useModel(FamilyModels().front()->Name);
    for (const std::string &name : RegisteredPrgFormClasses()) {
        if (opened_.count(name))
            continue;
        QPointer<TFrmEcrPrgMnt> form = (*FindPrgFormClass(name))(nullptr);
        form->show();
        check(name, "blank", *form);
        delete form.data();
    }
    std::set<std::string> optionsNotOpened;
    for (const std::string &name : RegisteredOptionsForms())
        if (!opened_.count(name))
            optionsNotOpened.insert(name);
    EXPECT_EQ(optionsNotOpened, std::set<std::string>{}) << "every options form is named by a program or report";
    for (const auto &[form, faults] : faults_)
        for (const std::string &fault : faults)
            ADD_FAILURE() << form << ": " << fault;
}

} // namespace
