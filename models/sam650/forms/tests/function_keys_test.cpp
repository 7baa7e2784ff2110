/*
 * Tests the function key window and the two kinds of form it opens, from the choice in the list to
 * the bytes in the transfer file. The forms opened from it are modal, so a handler is set with
 * whenModal before the click that opens one; the click returns only once the handler has closed
 * it. Edits are then read from table_ and from the block that sent writes anew.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include "framework/block_file.h"
#include "framework/ecr_prg.h"
#include "framework/forms/form_classes.h"
#include "framework/forms/sorted_names.h"
#include "framework/forms/tests/pick_helpers.h"
#include "models/sam650/forms/function_keys.h"
#include "models/sam650/forms/pattern_form.h"
#include "models/sam650/forms/tests/forms_fixture.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

namespace {

class Sam650FunctionKeys : public Sam650Forms {
protected:
    TfrmEcrPrgSam650FuncKey &keys(const char *Cls = "tEcrPrgSam650Fnct33")
    {
        table(Cls);
        return static_cast<TfrmEcrPrgSam650FuncKey &>(openClass(prg(Cls).GetFormClass(), &prg(Cls)));
    }
    // The sent record's bytes.
    std::string sent()
    {
        prg("tEcrPrgSam650Fnct33").PrgFlFromTbl("C:\\keys.prg", true);
        return ReadBlockFile("C:\\keys.prg").Blocks.at(0);
    }
};

TEST_F(Sam650FunctionKeys, TheListsHoldTheCataloguesByTitle)
{
    TfrmEcrPrgSam650FuncKey &f = keys();
    EXPECT_EQ(f.lbxFctnKeys->count(), 74);
    EXPECT_EQ(LineText(*f.lbxFctnKeys, 0), "%1");
    EXPECT_FALSE(f.btnOK->isVisibleTo(&f));
    // The old form goes before the model changes under it.
    delete form_.data();
    useModel("tEcrSam650V020");
    EXPECT_EQ(keys("tEcrPrgSam650Fnct").lbxFctnKeys->count(), 58);
}

TEST_F(Sam650FunctionKeys, MaintainOpensTheKeysPatternFormOnItsRowAndTheBitsAreSent)
{
    TfrmEcrPrgSam650FuncKey &f = keys();
    f.btnMaintain->click();   // nothing chosen: nothing opens
    fftest::selectLine(*f.lbxFctnKeys, "Cash");
    std::string caption;
    whenModal<TfrmEcrPrgSam650FuncKeysPat>([&](TfrmEcrPrgSam650FuncKeysPat *pattern) {
        caption = pattern->Caption();
        EXPECT_EQ(pattern->Pattern().Pattern, 1);
        pattern->Boxes[3]->setChecked(true);   // "Does Drawer Open", bit 3
        pattern->findChild<QPushButton *>("btnOK")->click();
    });
    f.btnMaintain->click();
    EXPECT_EQ(caption, "Cash");
    // Cash is key number 10; ticking box 3 sets bit 3 of its status, which is 8.
    ASSERT_TRUE(table_->FindKey({10}));
    EXPECT_EQ(table_->FieldByName("Status1").AsInteger(), 8);
    // Two bytes come first, then 21 for each key: key 10 starts after nine records, and its status
    // is byte 16 of the record, offset 207 in all.
    EXPECT_EQ(sent()[2 + 9 * 21 + 16], char(8));

    fftest::selectLine(*f.lbxFctnKeys, "Modifier 1");
    whenModal<TfrmEcrPrgSam650FuncKeysPat>([&](TfrmEcrPrgSam650FuncKeysPat *pattern) {
        caption = pattern->objectName().toStdString();
        pattern->findChild<QPushButton *>("btnCancel")->click();
    });
    f.btnMaintain->click();
    EXPECT_EQ(caption, "frmEcrPrgSam650FuncKeysPat1733");

    // A macro key can be chosen in the list but has no pattern form, so Maintain answers with a
    // message.
    fftest::selectLine(*f.lbxFctnKeys, "Macro 01");
    f.btnMaintain->click();
    EXPECT_EQ(dialogs_.messages(), std::vector<std::string>{"Unsupported Option"});
}

TEST_F(Sam650FunctionKeys, TheLookupFormStoresKeyNumberPlus92InTheLastRow)
{
    TfrmEcrPrgSam650FuncKey &f = keys();
    table_->Last();
    table_->Edit();
    // 102 is 92 plus key number 10, shown as Cash. 250 matches no entry, so its box has no
    // selection.
    table_->FieldByName("FL 2 Key 1").SetAsInteger(102);
    table_->FieldByName("FL 2 Key 3").SetAsInteger(250);
    table_->Post();
    whenModal<TfrmEcrPrgSam650FuncLookup>([](TfrmEcrPrgSam650FuncLookup *lookup) {
        EXPECT_EQ(lookup->LookupNumber, 2);
        EXPECT_EQ(lookup->cbx[0]->currentText(), "Cash");
        EXPECT_EQ(lookup->cbx[1]->currentText(), "Not Assigned");
        EXPECT_EQ(lookup->cbx[2]->currentIndex(), -1);
        lookup->cbx[0]->setCurrentText("Check");
        lookup->findChild<QPushButton *>("btnOK")->click();
    });
    f.Button2->click();
    table_->Last();
    // Check is key 21 and is stored as 113. An unassigned key is stored as 92, while the unmatched
    // 250 stays as it was because nobody chose anything in its box.
    EXPECT_EQ(table_->FieldByName("FL 2 Key 1").AsInteger(), 21 + 92);
    EXPECT_EQ(table_->FieldByName("FL 2 Key 2").AsInteger(), 92);
    EXPECT_EQ(table_->FieldByName("FL 2 Key 3").AsInteger(), 250);
    EXPECT_EQ(table_->FieldByName("FL 1 Key 1").AsInteger(), 92);
    const std::string block = sent();
    // The last row follows 100 records of 21 bytes, and the first key of lookup 2 is its byte 8.
    EXPECT_EQ(block[2 + 2100 + 8], char(113));
}

} // namespace
