#pragma once

#include <QClipboard>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

// How a user puts text into an edit of a form: typed key by key, or pasted
// from the clipboard with Ctrl+V.
enum class Entry { Typed, Pasted };

// Focus enters Edit, Text replaces what it shows (typed or pasted; an empty
// text typed deletes it), and focus leaves it, as a user tabbing on. For test programs that link Qt6::Test.
inline void enterText(QLineEdit &Edit, const QString &Text, Entry How = Entry::Typed)
{
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason), out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&Edit, &in);
    Edit.selectAll();
    if (How == Entry::Pasted) {
        QGuiApplication::clipboard()->setText(Text);
        QTest::keyClick(&Edit, Qt::Key_V, Qt::ControlModifier);
    } else if (Text.isEmpty()) {
        QTest::keyClick(&Edit, Qt::Key_Delete);
    } else {
        // QTest names keys for ASCII only; a letter beyond it comes as the
        // text of a key the keyboard does not name, as a layout's own keys do.
        // A character no key gives (a control character) comes as the commit
        // of an input method, as a compose key or a Unicode entry gives it.
        for (const QChar c : Text) {
            if (!c.isPrint()) {
                QInputMethodEvent commit;
                commit.setCommitString(QString(c));
                QCoreApplication::sendEvent(&Edit, &commit);
            } else if (c.unicode() < 0x80) {
                QTest::keyClick(&Edit, c.toLatin1());
            } else {
                QTest::sendKeyEvent(QTest::Click, &Edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }
    QCoreApplication::sendEvent(&Edit, &out);
}
