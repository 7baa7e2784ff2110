#pragma once

#include <QFrame>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "keyboard/button_props.h"

class QLabel;

// A key on screen: a panel with a caption label and a stretched picture. A
// click, drag or double-click on the caption acts exactly as one on the key.
// A drag starts once the mouse moves after BeginDrag; where it goes and
// where it ends is told through OnDragMove and OnDragEnd in screen
// coordinates.
class TPepBtn : public QFrame {
    Q_OBJECT
public:
    explicit TPepBtn(QWidget *owner);
    ~TPepBtn() override;

    std::string Caption() const;
    void setCaption(std::string_view caption);
    int32_t Color() const { return color_; }
    void setColor(int32_t color);
    const TKeyFont &KeyFont() const { return font_; }
    void setKeyFont(const TKeyFont &font);
    // Shows the picture stretched over the key; null or empty clears it.
    void setPicture(const TGraphic *picture);
    bool HasPicture() const;
    QLabel *Image() const { return image_; }
    QLabel *Label() const { return label_; }

    void BeginDrag();
    void EndDrag();

    uint8_t BtnType = 0;
    int16_t FuncIndex = -1;
    int BaseFontSize = 8;

    std::function<void(TPepBtn *, Qt::MouseButton)> OnMouseDown;
    std::function<void(TPepBtn *)> OnDblClick;
    std::function<void(TPepBtn *, const QPoint &globalPos)> OnDragMove;
    std::function<void(TPepBtn *, const QPoint &globalPos)> OnDragEnd;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *image_;
    QLabel *label_;
    int32_t color_ = clBtnFace;
    TKeyFont font_;
    bool dragArmed_ = false;
    bool dragging_ = false;
    QPoint pressPos_;
};

// The Qt font of a key font.
QFont toQFont(const TKeyFont &font);
// A picture's image; null when Qt cannot read it.
QImage imageOf(const TGraphic *picture);
