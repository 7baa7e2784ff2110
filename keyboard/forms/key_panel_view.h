#pragma once

#include <QFrame>
#include <functional>
#include <map>

#include "keyboard/keyboard_layout.h"

class TPepBtn;
namespace ui {
class StringGrid;
}

// A panel of the editor or of its history window on screen: a single-bordered
// frame with the grid as its first child and a key button over the grid for
// every key of the model's panel, in the model's order. It holds no layout of
// its own: Sync makes it show the model's panel again.
class TKeyPanelView : public QFrame {
    Q_OBJECT
public:
    TKeyPanelView(QWidget *parent, const char *name, const char *gridName);

    ui::StringGrid *Grid() const { return grid_; }
    // Shows the panel: geometry, grid cells and keys (made, moved, dropped).
    void Sync(const TLayoutPanel &panel, int top = 0);
    TLayoutKey *KeyOf(const TPepBtn *button) const;
    TPepBtn *ButtonOf(const TLayoutKey *key) const;
    // A point of the grid in the model's units.
    QPoint GridPoint(const QPoint &globalPos) const;

    // Binds the events of a button made for a key.
    std::function<void(TPepBtn *)> OnNewButton;
    // A mouse-down on the grid, in the grid's units.
    std::function<void(int x, int y, Qt::MouseButton button)> OnGridMouseDown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ui::StringGrid *grid_;
    std::map<const TLayoutKey *, TPepBtn *> buttons_;
};
