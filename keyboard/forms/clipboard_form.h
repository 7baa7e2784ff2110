#pragma once

#include <QPointer>

#include "platform/ui/form.h"

class QAction;
class QMenu;
class QPushButton;
class TKeyboardLayout;
class TKeyPanelView;
class TPepBtn;

// "Clipboard For Recently Used Keys": the modeless window that shows the keys
// removed or replaced in the editor (the editor's history, newest first),
// copies one back ("Copy" on a key) and takes pastes ("Paste" on its grid).
// It shares the editor's lists through the layout model; closing only hides it.
class TClipboardfrm : public ui::Form {
    Q_OBJECT
public:
    TClipboardfrm(QWidget *owner, TKeyboardLayout &layout);

    QPushButton *BitBtn1;
    TKeyPanelView *Panel1;
    QMenu *PopupMenu1, *PopupMenu2;
    QAction *Copy1, *Paste1;
    bool Deactivated = false;

    // Shows the model's history panel and the state of its Paste.
    void Sync();
    void StringGrid1MouseDown(int x, int y, bool rightButton);
    void Copy1Click();
    void Paste1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    TKeyboardLayout &layout_;
    QWidget *area_;
    QPointer<TPepBtn> popupKey_;
};
