/*
 * Converts between the editor's text, with LF line ends, and 8-bit text with CR LF or a list of
 * lines. Keys, input methods and pasting each pass a Windows-1252 check before the base class
 * inserts anything; setText() and setLines() do not go through it.
 */
#include "platform/ui/memo.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include "platform/core/cp1252.h"
#include "platform/ui/text.h"

namespace ui {

Memo::Memo(QWidget *parent, const char *name) : QPlainTextEdit(parent)
{
    if (name) setObjectName(QString::fromLatin1(name));
}

std::string Memo::Text() const
{
    QString text = toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    std::string out;
    fromQt(text, out);
    return out;
}

void Memo::setText(std::string_view text)
{
    QString t = toQt(text);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(t);
}

std::vector<std::string> Memo::Lines() const
{
    std::vector<std::string> lines;
    const QStringList parts = toPlainText().split(u'\n');
    for (const QString &line : parts) {
        std::string out;
        fromQt(line, out);
        lines.push_back(std::move(out));
    }
    // A final line end opens no further line: "a\nb\n" gives a and b, and an empty memo gives no
    // lines. Just one empty part is dropped, so blank lines before it stay.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

void Memo::setLines(const std::vector<std::string> &lines)
{
    QStringList parts;
    for (const std::string &line : lines) parts << toQt(line);
    setPlainText(parts.join(u'\n'));
}

void Memo::keyPressEvent(QKeyEvent *event)
{
    if (!plat::fitsCp1252(event->text())) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void Memo::inputMethodEvent(QInputMethodEvent *event)
{
    // Text still being composed passes unchecked; the check is on what would be committed.
    if (!plat::fitsCp1252(event->commitString())) {
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

bool Memo::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasText() && plat::fitsCp1252(source->text());
}

void Memo::insertFromMimeData(const QMimeData *source)
{
    // Pasting is all or nothing: one character that does not fit refuses the whole text.
    if (canInsertFromMimeData(source)) QPlainTextEdit::insertFromMimeData(source);
}

} // namespace ui
