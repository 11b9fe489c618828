#pragma once
// The buttons of the teacher's windows: named for tests and screen readers,
// and never the default, so Enter in the item table edits a cell instead of
// pressing whichever button happens to be first.
#include <QString>

class QPushButton;
class QWidget;

namespace teacher {

// A description, where given, is the tooltip and what a screen reader adds to the name.
QPushButton *teacherButton(QWidget *parent, const char *name, const QString &caption, const QString &description = {});

} // namespace teacher
