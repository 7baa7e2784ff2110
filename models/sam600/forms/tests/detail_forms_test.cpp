// The SAM600 detail forms, headless through their named controls.
#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "models/sam600/forms/detail_forms.h"
#include "models/sam600/forms/registration.h"
#include "models/sam600/model.h"
#include "models/sam650/forms/tests/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

// A SAM600 machine of "3.4" under the SAM650 forms fixture.
class Sam600DetailForms : public Sam650Forms {
protected:
    Sam600DetailForms()
    {
        RegisterSam600Classes();
        RegisterSam600Forms();
        useModel("tEcrSam600V034");
    }
};

// The group's three numbers are corrected to 0 when left out of range,
// the first failure only; the four ports and their serial flags are shown.
TEST_F(Sam600DetailForms, TheGroupFormKeepsItsNumbersInRange)
{
    auto &form = static_cast<TfrmEcrPrgSam600Grp &>(
        open("tEcrPrgSam600Grp", {{{"Number", 1}, {"KV Color", 2}, {"KP Port 4 Ser", true}}}, true));
    EXPECT_TRUE(control<QLineEdit>("dbeAgeVerification")->isVisibleTo(&form));
    EXPECT_TRUE(control<QCheckBox>("chkKPPort4Ser")->isChecked());
    ASSERT_NE(control<QCheckBox>("chkKPPort3"), nullptr);
    const struct {
        const char *edit, *column, *text;
        const char *message;
    } cases[] = {
        {"dbeKVColor", "KV Color", "9", "Valid Values are 0-8"},
        {"dbeKVGroupNum", "KV Group Num", "9", "Valid Values are 0-8"},
        {"dbeAgeVerification", "Age Verification", "6", "Valid Values are 0-5"},
        {"dbeAgeVerification", "Age Verification", "5", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edit);
        dialogs_.clear();
        control<QLineEdit>(c.edit)->setText(c.text);
        form.Validate();
        if (c.message) {
            EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{c.message});
            EXPECT_EQ(table_->FieldByName(c.column).AsInteger(), 0);
        } else {
            EXPECT_TRUE(dialogs_.messages().empty());
        }
    }
}

} // namespace
