/*
 * Edits a field's text in a memo, asking the link for an edit before typed, composed or pasted
 * text gets in; a refusal drops the input. show fills the memo from the field, a text change marks
 * the link modified, and write stores the text when the link asks for it.
 */
#include "platform/ui/db_memo.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace ui {

DBMemo::DBMemo(QWidget *parent, const char *name, DataSource *source, std::string dataField)
    : Memo(parent, name), FieldControl(this)
{
    link_->onDataChange = [this] { show(); };
    link_->onUpdateData = [this] { write(); };
    link_->onStateChange = [this] { QPlainTextEdit::setReadOnly(!link_->canModify()); };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!loading_) link_->modified();
    });
    link_->setFieldName(std::move(dataField));
    link_->setDataSource(source);
}

void DBMemo::setReadOnly(bool value)
{
    link_->readOnly = value;
    QPlainTextEdit::setReadOnly(!link_->canModify());
}

void DBMemo::show()
{
    // setText raises textChanged, and without the flag merely showing a record would mark it
    // modified.
    loading_ = true;
    QPlainTextEdit::setReadOnly(!link_->canModify());
    const db::Field *f = link_->shownField();
    setText(f ? (f->IsBlob() ? f->AsString() : f->ShownText(false)) : std::string());
    loading_ = false;
}

void DBMemo::write()
{
    db::Field *f = link_->field();
    if (f->IsBlob()) f->SetAsString(Text());
    else f->SetText(Text());
}

void DBMemo::keyPressEvent(QKeyEvent *event)
{
    // Backspace, Delete, paste and cut are tested by themselves, as their text may be empty or a
    // control character below 0x20. Arrow keys, which carry no text, move the cursor without
    // starting an edit.
    const bool changes = (!event->text().isEmpty() && (event->text()[0].unicode() >= 0x20 || event->text() == "\r")) ||
                         event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete ||
                         event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut);
    if (changes && !link_->edit()) {
        event->accept();
        return;
    }
    Memo::keyPressEvent(event);
}

// A character an input method commits is typing as a key's is.
void DBMemo::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty() && !link_->edit()) {
        event->accept();
        return;
    }
    Memo::inputMethodEvent(event);
}

void DBMemo::insertFromMimeData(const QMimeData *source)
{
    if (link_->edit()) Memo::insertFromMimeData(source);
}

} // namespace ui
