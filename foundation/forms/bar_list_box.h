#pragma once

#include <QColor>
#include <QFont>
#include <QListWidget>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/image_list.h"

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TBarStyle { tbsLowered, tbsRaised, tbsColor };
enum TImagePos { ipLeft, ipRight };

class TBarListBox;
using TBarGetIndexEvent = std::function<void(TBarListBox *sender, int itemIndex, int &imageIndex)>;
using TBarDrawItemEvent =
    std::function<void(TBarListBox *sender, int index, QPainter &painter, const QRect &rect, bool selected)>;

// An owner-drawn list box with a fixed item height: the selected item on a
// coloured bar in its own font, optional images beside the texts, optional
// alternating row colours.
class TBarListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TBarListBox(QWidget *parent = nullptr, const char *name = nullptr);

    TAlignment Alignment() const { return alignment_; }
    void setAlignment(TAlignment value);
    QColor BarColor() const { return barColor_; }
    void setBarColor(const QColor &value);
    QFont BarFont() const { return barFont_; }
    void setBarFont(const QFont &value);
    QColor BarFontColor() const { return barFontColor_; }
    void setBarFontColor(const QColor &value);
    TBarStyle BarStyle() const { return barStyle_; }
    void setBarStyle(TBarStyle value);
    ui::ImageList *Images() const { return images_; }
    void setImages(ui::ImageList *value);
    TImagePos ImagePos() const { return imagePos_; }
    void setImagePos(TImagePos value);
    uint8_t Offset() const { return offset_; }
    void setOffset(uint8_t value);
    bool OddEvenColors() const { return oddEvenColors_; }
    void setOddEvenColors(bool value);
    QColor OddColor() const { return oddColor_; }
    void setOddColor(const QColor &value);
    QColor EvenColor() const { return evenColor_; }
    void setEvenColor(const QColor &value);
    // The list's own colour.
    QColor Color() const { return color_; }
    void setColor(const QColor &value);
    int ItemHeight() const { return itemHeight_; }

    TBarGetIndexEvent OnGetImageIndex;
    // When set, draws the items instead of the rules of the list.
    TBarDrawItemEvent OnDrawItem;

    // The list box operations in 8-bit text.
    void AddItem(std::string_view text);
    std::string ItemText(int index) const;
    int ItemIndex() const { return currentRow(); }
    void setItemIndex(int index) { setCurrentRow(index); }

    // Draws one item by the list's rules.
    void DrawItem(QPainter &painter, int index, QRect rect, bool selected, bool focused);

protected:
    void changeEvent(QEvent *event) override;

private:
    void recomputeItemHeight();
    void redraw();
    void relayout();

    TAlignment alignment_ = taLeftJustify;
    QColor barColor_{215, 233, 214};
    QFont barFont_;
    QColor barFontColor_{Qt::red};
    TBarStyle barStyle_ = tbsLowered;
    QPointer<ui::ImageList> images_;
    TImagePos imagePos_ = ipLeft;
    uint8_t offset_ = 3;
    bool oddEvenColors_ = false;
    QColor oddColor_{209, 209, 209};
    QColor evenColor_{225, 225, 225};
    QColor color_{215, 233, 214};
    int itemHeight_ = 20;
};
