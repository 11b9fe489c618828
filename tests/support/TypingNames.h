#pragma once
// Typing a name into a name box as a pupil does: each character as the key
// that writes it (Swedish letters, and an emoji whole, its two halves in one
// key event, as an input method sends it); characters no key writes (a tab
// inside the box, "\0" and other control characters) come with a paste.
#include <QLineEdit>
#include <QTest>

namespace typing {

inline bool writtenByAKey(char32_t c)
{
    const auto category = QChar::category(c);
    return QChar::isPrint(c) || category == QChar::Other_Format || category == QChar::Other_PrivateUse;
}

inline void typeName(QLineEdit *edit, const QString &text)
{
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (writtenByAKey(c))
            QTest::sendKeyEvent(QTest::KeyAction::Click, edit, Qt::Key_unknown, one, Qt::NoModifier);
        else
            edit->insert(one);
    }
}

} // namespace typing
