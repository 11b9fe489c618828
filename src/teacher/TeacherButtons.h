#pragma once
// The buttons of the teacher's windows: named for tests and screen readers,
// and never the default, so Enter in the item table edits a cell instead of
// pressing whichever button happens to be first.
#include <QString>

class QPushButton;
class QWidget;

namespace teacher {

QPushButton *teacherButton(QWidget *parent, const char *name, const QString &caption);

} // namespace teacher
