/*
 * Builds a named push button that is never auto-default, whose accessible name is the caption
 * without its '&' mnemonic markers.
 */
#include "teacher/TeacherButtons.h"

#include <QPushButton>

namespace teacher {

QPushButton *teacherButton(QWidget *parent, const char *name, const QString &caption, const QString &description)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    if (!description.isEmpty()) {
        b->setAccessibleDescription(description);
        b->setToolTip(description);
    }
    b->setAutoDefault(false);
    return b;
}

} // namespace teacher
