#include "platform/ui/db_edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QStyle>
#include <algorithm>

#include "platform/ui/controls.h"
#include "platform/ui/edit_mask.h"
#include "platform/ui/text.h"

namespace ui {
namespace {

// A value shown and never edited here is shown whole: the edit grows to its
// text, the style's frame, the text margins and 2 px a side around it.
void widenToText(QLineEdit &Edit)
{
    const int frame = Edit.hasFrame() ? Edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &Edit) : 0;
    const QMargins margins = Edit.textMargins();
    const int needs =
        Edit.fontMetrics().horizontalAdvance(Edit.displayText()) + 2 * frame + margins.left() + margins.right() + 4;
    if (needs > Edit.minimumWidth()) Edit.setMinimumWidth(needs);
}

} // namespace

DBEdit::DBEdit(QWidget *parent, const char *name, DataSource *source, std::string dataField)
    : QLineEdit(parent), FieldControl(this)
{
    setObjectName(QString::fromLatin1(name));
    setValidator(new Cp1252Validator(this));
    link_->onDataChange = [this] { show(); };
    link_->onUpdateData = [this] { write(); };
    link_->onStateChange = [this] { updateEditable(int(text().size())); };
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!loading_) link_->modified();
    });
    link_->setFieldName(std::move(dataField));
    link_->setDataSource(source);
}

void DBEdit::setReadOnly(bool value)
{
    link_->readOnly = value;
    updateEditable(int(text().size()));
    if (value) widenToText(*this);
}

void DBEdit::setEditMask(std::string mask)
{
    editMask_ = std::move(mask);
    show();
}

void DBEdit::setMaxLength(int length)
{
    maxLength_ = length;
    updateEditable(int(text().size()));
}

std::string DBEdit::mask() const
{
    if (!editMask_.empty()) return editMask_;
    const db::Field *f = link_->field();
    return f ? f->EditMask : std::string();
}

std::string DBEdit::Text() const
{
    std::string out;
    fromQt(text(), out);
    return out;
}

void DBEdit::updateEditable(int shownLength)
{
    QLineEdit::setReadOnly(!link_->canModify());
    const db::Field *f = link_->field();
    // A stored value longer than what may be typed shows whole: the limit
    // stops typing, never cuts what the field holds.
    const int length = std::max(maxLength_ > 0                                            ? maxLength_
                                : f && f->DataType() == db::ftString && f->Size() > 0 ? f->Size()
                                                                                      : 32767,
                                shownLength);
    // Setting the same length again would drop the selection.
    if (maxLength() != length) QLineEdit::setMaxLength(length);
}

void DBEdit::show()
{
    loading_ = true;
    const db::Field *f = link_->field();
    const QString shown = f ? toQt(f->ShownText(false)) : QString();
    updateEditable(int(shown.size()));
    const QString qtMask = toInputMask(mask()).qtMask;
    if (inputMask() != qtMask) setInputMask(qtMask);
    if (text() != shown) setText(shown);
    if (link_->readOnly) widenToText(*this);
    loading_ = false;
}

void DBEdit::write()
{
    db::Field *f = link_->field();
    const std::string m = mask();
    f->SetText(m.empty() ? Text() : maskedValue(m, displayText()));
}

void DBEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && link_->isModified() && !cancelButtonOf(window())) {
        link_->reset();
        selectAll();
        event->accept();
        return;
    }
    const bool changes = (!event->text().isEmpty() && event->text()[0].unicode() >= 0x20) ||
                         event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
                         event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut);
    if (changes && !link_->edit()) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// A character an input method commits (a compose key, a Unicode entry) is
// typing as a key's is: it starts the edit, or is refused where typing is.
void DBEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty() && !link_->edit()) {
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

} // namespace ui
