/*
 * Runs the dialog that edits one key's title, type, function, colour, font and picture. FormShow
 * takes the values set beforehand, builds a preview from them and keeps a snapshot. The button
 * handlers then change KeyColor, KeyFont and KeyPicture and pass each change on to the preview,
 * while title, type and function stay in their controls. FormClose compares all of them with the
 * snapshot to set Changed. Values set after FormShow would therefore count as edits.
 */
#include "keyboard/forms/button_type.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "keyboard/forms/pep_btn.h"
#include "keyboard/string_list.h"
#include "platform/core/dialogs.h"
#include "platform/core/paths.h"
#include "platform/ui/controls.h"
#include "platform/ui/keyboard_back.h"
#include "platform/ui/text.h"

// Pairs of description and patterns, split by bars. graphicFor tests the same extensions, so a new
// format has to be added in both places.
const char *const TButtonType::kPictureFilter =
    "All (*.bmp;*.ico;*.emf;*.wmf)|*.bmp;*.ico;*.emf;*.wmf|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|"
    "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";

namespace {

// Returns false and leaves color as it was when waitForTheClerk refuses or the user cancels.
bool qtColor(int32_t &color)
{
    if (!ui::waitForTheClerk())
        return false;
    const QColor initial(QRgb(0xFF000000u | ColorToRgb(color)));
    const QColor chosen = QColorDialog::getColor(initial);
    if (!chosen.isValid())
        return false;
    // Back to blue in the high byte: red 255, green 128, blue 0 becomes 0x0080FF. A system colour
    // comes back as a plain one, so accepting clBtnFace as shown gives 0xF0F0F0.
    color = int32_t((chosen.blue() << 16) | (chosen.green() << 8) | chosen.red());
    return true;
}

bool qtFont(TKeyFont &font)
{
    bool ok = false;
    if (!ui::waitForTheClerk())
        return false;
    const QFont chosen = QFontDialog::getFont(&ok, toQFont(font));
    if (!ok)
        return false;
    // The Qt dialog has no text colour to return, so font.Color keeps its value.
    font.Name = ui::fromQt(chosen.family());
    font.Size = chosen.pointSize();
    font.Bold = chosen.bold();
    font.Italic = chosen.italic();
    font.Underline = chosen.underline();
    font.StrikeOut = chosen.strikeOut();
    return true;
}

// The picture class by the file's extension; a bitmap otherwise.
std::unique_ptr<TGraphic> graphicFor(const QString &fileName)
{
    // Lower case first, so that "KEY.ICO" is taken as an icon too.
    const QString lower = fileName.toLower();
    if (lower.endsWith(QStringLiteral(".ico")))
        return std::make_unique<TIcon>();
    if (lower.endsWith(QStringLiteral(".emf")) || lower.endsWith(QStringLiteral(".wmf")))
        return std::make_unique<TMetafile>();
    return std::make_unique<TBitmap>();
}

} // namespace

TButtonType::TButtonType(QWidget *owner) : ui::Form(owner, "ButtonType", "Button Type", 330, 170)
{
    setCentredOnScreen(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    auto *grid = new QGridLayout(this);
    EditTitle = ui::newEdit(this, "EditTitle");
    // The position in this list, 0 for Single to 4 for Triple Horizontal, is the value that gets
    // recorded and compared, so the order matters.
    BtnTypeCBox = ui::newComboBox(this, "BtnTypeCBox",
                                  {"Single", "Dual Horizontal", "Dual Vertical", "Quad", "Triple Horizontal"});
    FunctCB = ui::newComboBox(this, "FunctCB", {});
    grid->addWidget(ui::newLabel(this, "Label1", "Title", EditTitle), 0, 0);
    grid->addWidget(EditTitle, 0, 1, 1, 3);
    grid->addWidget(ui::newLabel(this, "Label2", "Btn Type", BtnTypeCBox), 1, 0);
    grid->addWidget(BtnTypeCBox, 1, 1);
    grid->addWidget(ui::newLabel(this, "Label3", "Functions", FunctCB), 2, 0);
    grid->addWidget(FunctCB, 2, 1);
    ColorButton = ui::newButton(this, "ColorButton", "Color");
    FontButton = ui::newButton(this, "FontButton", "Font");
    IconButton = ui::newButton(this, "IconButton", "Icon");
    ClearButton = ui::newButton(this, "ClearButton", "Clear");
    grid->addWidget(ColorButton, 1, 2);
    grid->addWidget(FontButton, 2, 2);
    grid->addWidget(IconButton, 1, 3);
    grid->addWidget(ClearButton, 2, 3);
    BitBtnOK = ui::newButton(this, "BitBtnOK", "OK");
    BitBtnCancel = ui::newButton(this, "BitBtnCancel", "Cancel");
    grid->addWidget(BitBtnOK, 4, 2);
    grid->addWidget(BitBtnCancel, 4, 3);
    FontL = ui::newLabel(this, "FontL", "FontL");
    LOnEnterFont = ui::newLabel(this, "LOnEnterFont", "LOnEnterFont");
    // These two labels never show; they only carry the chosen font and the font at entry.
    FontL->hide();
    LOnEnterFont->hide();
    // Row 3 holds no control and is kept 30 pixels high for the preview that FormShow puts there.
    grid->setRowMinimumHeight(3, 30);

    setButtonModalResult(BitBtnOK, plat::mrOk);
    // Cancel needs a handler of its own because it sets Cancelled besides the modal result.
    connect(BitBtnCancel, &QPushButton::clicked, this, [this] { BitBtnCancelClick(); });
    connect(ColorButton, &QPushButton::clicked, this, [this] { ColorButtonClick(); });
    connect(FontButton, &QPushButton::clicked, this, [this] { FontButtonClick(); });
    connect(IconButton, &QPushButton::clicked, this, [this] { IconButtonClick(); });
    connect(ClearButton, &QPushButton::clicked, this, [this] { ClearButtonClick(); });
    ChooseColor = qtColor;
    ChooseFont = qtFont;
}

TButtonType::~TButtonType() = default;

void TButtonType::SetFunctions(const TStringList &functions)
{
    // This drops any picture, so KeyPicture has to be set after SetFunctions, not before. The
    // names go in by catalogue order, which makes the combo box index the function's index.
    KeyPicture.reset();
    FunctCB->clear();
    for (int i = 0; i < functions.Count(); ++i)
        FunctCB->addItem(ui::toQt(functions.Strings(i)));
}

void TButtonType::showFontName()
{
    // The title box takes the face and style but stays at 8 points in black, so a 24 point white
    // font remains readable and fits. FontL gets the font in full.
    EditTitle->setFont(toQFont(TKeyFont{KeyFont.Name, 8, clBlack, KeyFont.Bold, KeyFont.Italic, KeyFont.Underline,
                                        KeyFont.StrikeOut}));
    FontL->setFont(toQFont(KeyFont));
}

void TButtonType::FormShow()
{
    Cancelled = false;
    // A fresh preview at every showing; the one of the last showing goes.
    delete preview_;
    preview_ = new TPepBtn(this);
    preview_->setObjectName(QStringLiteral("Preview"));
    // In the free row under the Font button, so it covers no control.
    preview_->setFixedSize(30, 25);
    static_cast<QGridLayout *>(layout())->addWidget(preview_, 3, 2, Qt::AlignLeft | Qt::AlignVCenter);
    preview_->setCaption("Test");
    preview_->setColor(KeyColor);
    preview_->setKeyFont(KeyFont);
    preview_->setPicture(KeyPicture.get());
    preview_->show();
    InitialColor = KeyColor;
    enterFont_ = KeyFont;
    LOnEnterFont->setFont(toQFont(enterFont_));
    InitialType = int16_t(BtnTypeCBox->currentIndex());
    InitialFunc = int16_t(FunctCB->currentIndex());
    InitialTitle = ui::textOf(EditTitle);
    // The snapshot needs its own copy, since KeyPicture can be replaced or cleared while the
    // dialog is open.
    InitialPicture = CopyGraphic(KeyPicture.get());
    showFontName();
}

void TButtonType::ColorButtonClick()
{
    // Before the first showing there is no preview, and KeyColor stands in.
    int32_t color = preview_ ? preview_->Color() : KeyColor;
    if (!ChooseColor(color))
        return;
    KeyColor = color;
    if (preview_)
        preview_->setColor(color);
}

void TButtonType::FontButtonClick()
{
    // The chooser works on a copy, so cancelling leaves KeyFont unchanged.
    TKeyFont font = KeyFont;
    if (!ChooseFont(font))
        return;
    KeyFont = font;
    if (preview_)
        preview_->setKeyFont(font);
    showFontName();
}

void TButtonType::IconButtonClick()
{
    plat::FilePath fileName;
    if (!plat::dialogs().OpenFileName("Open", kPictureFilter, fileName))
        return;
    QFile file(fileName.Shown());
    if (!file.open(QIODevice::ReadOnly))
        throw plat::Exception("Cannot open file \"" + plat::ShownPath(fileName) + "\".");
    // The new picture is filled before it replaces KeyPicture; a file that can not be opened, or
    // an exception while loading, leaves the old one in place.
    auto picture = graphicFor(fileName.Shown());
    picture->SetData(file.readAll().toStdString());
    KeyPicture = std::move(picture);
    if (preview_)
        preview_->setPicture(KeyPicture.get());
}

void TButtonType::ClearButtonClick()
{
    KeyPicture.reset();
    if (preview_)
        preview_->setPicture(nullptr);
}

void TButtonType::BitBtnCancelClick()
{
    Cancelled = true;
    setModalResult(plat::mrCancel);
}

void TButtonType::FormClose(ui::CloseAction &action)
{
    (void)action;
    // Picture contents are not compared: this is true only when there was no graphic at entry and
    // there is none now. A key that has a picture thus counts as changed even if nothing was
    // touched.
    const bool samePicture = !HasGraphic(InitialPicture.get()) && !HasGraphic(KeyPicture.get());
    Changed = !(KeyColor == InitialColor && KeyFont == enterFont_ && BtnTypeCBox->currentIndex() == InitialType &&
                FunctCB->currentIndex() == InitialFunc && ui::textOf(EditTitle) == InitialTitle && samePicture);
}
