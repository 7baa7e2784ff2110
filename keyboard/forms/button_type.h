#pragma once

#include <functional>
#include <memory>
#include <string>

#include "keyboard/button_props.h"
#include "platform/ui/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TPepBtn;
class TStringList;

// "Button Type": the dialog that makes and changes a key. The editor sets
// the controls, KeyColor, the font (FontL's) and KeyPicture before showing
// it, and reads them, Cancelled and Changed afterwards. Only Cancel cancels:
// closing it any other way applies it.
class TButtonType : public ui::Form {
    Q_OBJECT
public:
    explicit TButtonType(QWidget *owner);
    ~TButtonType() override;

    // A fresh empty picture and the catalogue's names in FunctCB.
    void SetFunctions(const TStringList &functions);

    QLineEdit *EditTitle;
    QComboBox *BtnTypeCBox;
    QComboBox *FunctCB;
    QPushButton *BitBtnOK, *BitBtnCancel, *ColorButton, *FontButton, *IconButton, *ClearButton;
    QLabel *FontL, *LOnEnterFont;

    int32_t KeyColor = clBtnFace;
    std::unique_ptr<TGraphic> KeyPicture;
    // FontL's font: the key's font as chosen.
    TKeyFont KeyFont;
    bool Cancelled = false;
    bool Changed = false;
    TPepBtn *Preview() const { return preview_; }

    // The colour, font and picture-file choosers; replaceable (tests script them).
    std::function<bool(int32_t &color)> ChooseColor;
    std::function<bool(TKeyFont &font)> ChooseFont;

    void ColorButtonClick();
    void FontButtonClick();
    void IconButtonClick();
    void ClearButtonClick();
    void BitBtnCancelClick();

    static const char *const kPictureFilter;

protected:
    void FormShow() override;
    void FormClose(ui::CloseAction &action) override;

private:
    void showFontName();

    int32_t InitialColor = clBtnFace;
    int16_t InitialType = 0;
    int16_t InitialFunc = -1;
    std::string InitialTitle;
    std::unique_ptr<TGraphic> InitialPicture;
    TKeyFont enterFont_;
    TPepBtn *preview_ = nullptr;
};
