/*
 * Edits a one-bit picture kept as one table row per pixel line. Activation decodes the rows into
 * an image, the mouse handlers and the bitmap import change only that image, and OK packs it back
 * into bytes inside one transaction. FLoaded remembers the picture that came from the rows, which
 * decides both what a return to the form shows and whether OK rewrites existing rows. The image
 * may be larger than the logo; display and storage use its top left corner.
 */
#include "models/sam5200/forms/logo_form.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "framework/table_staging.h"
#include "platform/core/dialogs.h"
#include "platform/core/paths.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"

namespace {

const char *const kFilter = "Bitmap File|*.bmp";
// The register prints a byte 16 of a logo line as a control code.
constexpr unsigned char kControlByte = 16;
// 16 is the single bit 0x10, the fourth pixel of its eight, and 8 is 0x08, the fifth: the swap
// moves a lone black dot one pixel to the right.
constexpr unsigned char kStoredInstead = 8;

QImage blank()
{
    QImage image(TFrmEcrPrgSam5200GraphicLogo::kWidth, TFrmEcrPrgSam5200GraphicLogo::kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

TFrmEcrPrgSam5200GraphicLogo::TFrmEcrPrgSam5200GraphicLogo(QWidget *AOwner)
    : TFrmEcrPrgMntCtrl(AOwner, "FrmEcrPrgSam5200GraphicLogo", 520, 420), FPicture(blank())
{
    setCaption("Graphic Logo");
    auto *layout = new QVBoxLayout(ClientArea());
    Image1 = new QLabel(ClientArea());
    Image1->setObjectName("Image1");
    Image1->setFixedSize(kWidth, kHeight);
    // With tracking on, moves arrive without a button held too, and Image1MouseMove keeps FLast up
    // to date from them.
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);
    layout->addWidget(Image1);
    int n = 1;
    for (const char *line : {"Note:  Any picture you import must be a bitmap. This picture will automatically",
                             "be converted to black and white and will be cropped so that it will fit in a ",
                             "384 x 192 pixel area.",
                             "You may draw directly on the picture.  Use the left mouse button to draw in",
                             "black and the right mouse button to draw in white."})
        layout->addWidget(ui::newLabel(ClientArea(), ("lblNote" + std::to_string(n++)).c_str(), line));
    btnOpenPic = ui::newButton(ClientArea(), "btnOpenPic", "Open Pic");
    btnSavePic = ui::newButton(ClientArea(), "btnSavePic", "Save Pic");
    ui::addButtonRow(layout, {btnOpenPic, btnSavePic});
    ui::onClick(btnOpenPic, [this] { btnOpenPicClick(); });
    ui::onClick(btnSavePic, [this] { btnSavePicClick(); });
    for (QPushButton *b : {btnExport, btnImport}) {
        b->hide();
        b->setEnabled(false);
    }
    showPicture();
}

void TFrmEcrPrgSam5200GraphicLogo::showPicture()
{
    // An imported bitmap can exceed the logo, so only the area that OK stores is shown.
    Image1->setPixmap(QPixmap::fromImage(FPicture.copy(0, 0, kWidth, kHeight)));
}

void TFrmEcrPrgSam5200GraphicLogo::FormActivate()
{
    TFrmEcrPrgMntCtrl::FormActivate();
    // A stroke whose release never reached the label must not go on drawing when the form comes
    // back.
    FMode = TMode::None;
    paintRows();
}

void TFrmEcrPrgSam5200GraphicLogo::paintRows()
{
    if (!tblToUse || !tblToUse->Active())
        return;
    tblToUse->CheckBrowseMode();
    QImage rows = blank();
    for (int line = 1; line <= kHeight; ++line) {
        if (!tblToUse->FindKey({line}))
            continue;
        const std::string bytes = tblToUse->FieldByName("LogoData").AsBytes();
        // A value shorter than 48 bytes ends the loop early and leaves the rest of the line white.
        // Pixel 10 is read from byte 1 with mask 0x80 >> 2 = 0x20.
        for (int x = 0; x < kWidth && std::size_t(x / 8) < bytes.size(); ++x)
            if (static_cast<unsigned char>(bytes[std::size_t(x / 8)]) & (0x80 >> (x % 8)))
                rows.setPixel(x, line - 1, qRgb(0, 0, 0));
    }
    tblToUse->First();
    // The 0 is the entry's key and must match the one given to changedValue in btnOKClick, or OK
    // would compare with another entry.
    FPicture = FLoaded.loadedValue(*this, 0, QVariant::fromValue(FPicture), QVariant::fromValue(rows)).value<QImage>();
    showPicture();
}

void TFrmEcrPrgSam5200GraphicLogo::btnOKClick(QObject *Sender)
{
    if (tblToUse && tblToUse->Active()) {
        db::Table &t = *tblToUse;
        t.CheckBrowseMode();
        // A picture left as the rows gave it leaves their bytes as stored.
        const bool drawn = FLoaded.changedValue(0, QVariant::fromValue(FPicture));
        // All 192 lines are stored in one transaction, so that a failure part way does not leave
        // half of a new logo among old rows.
        RunInTransaction(t.DatabaseName(), [&] {
            for (int line = 1; line <= kHeight; ++line) {
                // Without a drawing only missing rows are written, so the table still ends up with
                // every line from 1 to 192.
                if (!drawn && t.FindKey({line}))
                    continue;
                std::string bytes(kBytes, '\0');
                for (int x = 0; x < kWidth; ++x) {
                    // Pixels outside the image count as white, and the mask drops the alpha byte,
                    // which would otherwise keep black from comparing equal to 0.
                    const bool black = x < FPicture.width() && line - 1 < FPicture.height() &&
                                       (FPicture.pixel(x, line - 1) & 0xFFFFFF) == 0;
                    if (black)
                        bytes[std::size_t(x / 8)] = char(bytes[std::size_t(x / 8)] | (0x80 >> (x % 8)));
                }
                // Runs after all eight pixels of each byte are set, because only the finished
                // value counts: 0x18 contains the same bit but stays as it is.
                for (char &b : bytes)
                    if (static_cast<unsigned char>(b) == kControlByte)
                        b = char(kStoredInstead);
                if (t.FindKey({line})) {
                    t.Edit();
                } else {
                    t.Append();
                    t.FieldByName("Line").SetAsInteger(line);
                }
                t.FieldByName("LogoData").SetAsBytes(bytes);
                t.Post();
            }
        });
        // What the register will print.
        paintRows();
        // paintRows has left browse mode on the first row, so the row is put in edit state again
        // before the inherited handler runs.
        t.Edit();
    }
    TFrmEcrPrgMntCtrl::btnOKClick(Sender);
}

void TFrmEcrPrgSam5200GraphicLogo::btnOpenPicClick()
{
    plat::FilePath file;
    if (!plat::dialogs().OpenFileName("Open Pic", kFilter, file))
        return;
    // Loading into a local image leaves the present picture untouched when the file cannot be
    // read.
    QImage loaded;
    if (!loaded.load(file.Shown(), "BMP")) {
        plat::dialogs().ShowText("Cannot read the bitmap " + file.Shown());
        return;
    }
    // Black and white, at least the logo's size (white beyond a smaller bitmap).
    const QImage mono = loaded.convertToFormat(QImage::Format_Mono).convertToFormat(QImage::Format_RGB32);
    // The larger of both sizes is kept, so a 500 by 100 bitmap gives a 500 by 192 picture. RGB32
    // lets the mouse pens paint on it afterwards.
    FPicture = QImage(std::max(mono.width(), int(kWidth)), std::max(mono.height(), int(kHeight)), QImage::Format_RGB32);
    FPicture.fill(Qt::white);
    QPainter(&FPicture).drawImage(0, 0, mono);
    showPicture();
}

void TFrmEcrPrgSam5200GraphicLogo::btnSavePicClick()
{
    plat::FilePath file;
    if (!plat::dialogs().SaveFileName("Save Pic", kFilter, file))
        return;
    if (!FPicture.save(file.Shown(), "BMP"))
        plat::dialogs().ShowText("Cannot write the bitmap " + file.Shown());
}

void TFrmEcrPrgSam5200GraphicLogo::Image1MouseDown(Qt::MouseButton Button, QPoint At)
{
    // Pressing only sets the colour and the starting point; pixels change with the first move.
    if (Button == Qt::LeftButton)
        FMode = TMode::Black;
    else if (Button == Qt::RightButton)
        FMode = TMode::White;
    FLast = At;
}

void TFrmEcrPrgSam5200GraphicLogo::Image1MouseMove(QPoint At)
{
    if (FMode != TMode::None) {
        QPainter painter(&FPicture);
        painter.setPen(QPen(FMode == TMode::Black ? Qt::black : Qt::white, 1));
        // Joining the last point to the new one leaves no gaps when the mouse moves fast.
        painter.drawLine(FLast, At);
        painter.end();
        showPicture();
    }
    FLast = At;
}

void TFrmEcrPrgSam5200GraphicLogo::Image1MouseUp()
{
    FMode = TMode::None;
}

bool TFrmEcrPrgSam5200GraphicLogo::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == Image1) {
        // The cast gives null for events of other kinds; it is used only in the three mouse cases,
        // which swallow their event.
        auto *mouse = dynamic_cast<QMouseEvent *>(Event);
        switch (Event->type()) {
        case QEvent::MouseButtonPress:
            Image1MouseDown(mouse->button(), mouse->position().toPoint());
            return true;
        case QEvent::MouseMove:
            Image1MouseMove(mouse->position().toPoint());
            return true;
        case QEvent::MouseButtonRelease:
            Image1MouseUp();
            return true;
        default:
            break;
        }
    }
    return TFrmEcrPrgMntCtrl::eventFilter(Watched, Event);
}
