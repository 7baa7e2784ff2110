/*
 * Sets up a SAM650 machine for the form tests and opens its forms on tables. The constructor
 * registers the classes and forms and picks a model; open and openPattern then free the form
 * before, set the table and keep the new form in form_. The remaining helpers imitate typing and
 * check where widgets stand in a grid layout.
 */
#include "models/sam650/forms/tests/forms_fixture.h"

#include <QGridLayout>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <utility>

#include "framework/forms/registration.h"
#include "framework/registration.h"
#include "models/sam650/forms/pattern_form.h"
#include "models/sam650/forms/registration.h"
#include "models/sam650/model.h"

Sam650Forms::Sam650Forms()
{
    RegisterFrameworkClasses();
    RegisterSam650Classes();
    RegisterFrameworkForms();
    RegisterSam650Forms();
    // The model is chosen by class name, so this follows the registrations.
    useModel("tEcrSam650V081");
}

TFrmEcrPrgMnt &Sam650Forms::open(const char *Cls, const std::vector<Row> &Rows, bool Detail)
{
    closeForm();   // before the fill, so no form's handlers see it
    fill(Cls, Rows);
    tEcrPrg &p = prg(Cls);
    return openClass(Detail ? p.GetDetailForm() : p.GetFormClass(), &p);
}

TfrmEcrPrgSam650FuncKeysPat &Sam650Forms::openPattern(const char *FormClass, db::Table &Keys, tEcrPrg &Prg,
                                                      const char *Title)
{
    closeForm();
    useTable(Keys);
    form_ = (*FindPrgFormClass(FormClass))(nullptr);
    form_->CreateForPrg(&Prg, Keys, source_);
    form_->setCaption(Title);
    form_->FormActivate();
    return static_cast<TfrmEcrPrgSam650FuncKeysPat &>(*form_);
}

namespace {

// The row and column of the named control in the grid that lays it out.
std::pair<int, int> gridPlace(const QWidget &Form, const std::string &Name)
{
    const QWidget *w = Form.findChild<QWidget *>(QString::fromStdString(Name));
    if (!w) {
        ADD_FAILURE() << Name << " is missing";
        return {-1, -1};
    }
    for (const QGridLayout *grid : Form.findChildren<QGridLayout *>()) {
        // indexOf gives -1 for a widget this grid does not lay out itself, and the search goes on
        // to the next grid.
        const int index = grid->indexOf(w);
        if (index < 0)
            continue;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        return {row, column};
    }
    ADD_FAILURE() << Name << " stands in no grid";
    return {-1, -1};
}

} // namespace

void TypeText(QLineEdit *Edit, const QString &Text)
{
    Edit->setText(Text);
    // setText alone does not emit textEdited. The signal carries the box's own text, which may
    // have been cut to its maximum length.
    emit Edit->textEdited(Edit->text());
}

void ExpectGroupInOneColumn(const QWidget &Form, const char *Heading, const std::vector<std::string> &Boxes)
{
    SCOPED_TRACE(Heading);
    const auto [row, column] = gridPlace(Form, Heading);
    // With the heading at row 2, column 1, the first box belongs at row 3 and the second at row 4,
    // both in column 1.
    for (size_t i = 0; i < Boxes.size(); ++i)
        EXPECT_EQ(gridPlace(Form, Boxes[i]), std::make_pair(row + 1 + int(i), column)) << Boxes[i];
}
