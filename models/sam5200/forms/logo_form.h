#pragma once

#include <QImage>
#include <QPoint>

#include "framework/forms/prg_mnt_ctrl.h"
#include "platform/ui/loaded_entries.h"

class QLabel;

// The graphic logo: 384 by 192 pixels, a table row of 48 bytes a pixel row
// (the first pixel in the top bit, a set bit black). The picture is a working
// copy: drawn on with the mouse (left button black, right white), loaded from
// and saved to bitmap files, stored into the table by OK only.
class TFrmEcrPrgSam5200GraphicLogo : public TFrmEcrPrgMntCtrl {
    Q_OBJECT
public:
    explicit TFrmEcrPrgSam5200GraphicLogo(QWidget *AOwner = nullptr);

    static constexpr int kWidth = 384, kHeight = 192, kBytes = kWidth / 8;

    QLabel *Image1;
    QPushButton *btnOpenPic, *btnSavePic;
    QImage &Picture() { return FPicture; }

    // Paints the picture from the table's rows (a missing row is white); the
    // clerk's drawing as he comes back to the form.
    void FormActivate() override;
    // Stores the top left 384 by 192 pixels into rows 1 to 192; only exact
    // black is a set bit; a byte 16 is stored as 8, and the picture then
    // shows what was stored.
    void btnOKClick(QObject *Sender) override;
    void btnOpenPicClick();
    void btnSavePicClick();

    void Image1MouseDown(Qt::MouseButton Button, QPoint At);
    void Image1MouseMove(QPoint At);
    void Image1MouseUp();

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    enum class TMode { None, Black, White };
    void paintRows();
    void showPicture();

    QImage FPicture;
    // The picture as the rows gave it: OK leaves the stored rows as they are
    // while the picture is still this one; a drawing stays as the clerk comes
    // back to the form.
    ui::LoadedEntries FLoaded;
    TMode FMode = TMode::None;
    QPoint FLast;
};
