#pragma once

#include <QPlainTextEdit>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// A multi-line text editor over 8-bit text whose lines end in CR LF, as the
// system stores them. Typed or pasted text Windows-1252 cannot hold is refused.
class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Memo(QWidget *parent = nullptr, const char *name = nullptr);

    std::string Text() const;
    void setText(std::string_view text);
    std::vector<std::string> Lines() const;
    void setLines(const std::vector<std::string> &lines);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};

} // namespace ui
