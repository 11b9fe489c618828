#pragma once
// The teacher's password before the teacher's tools open outside the
// diagnosis window (`vistra --teacher`): the same password and the same
// check as the diagnosis window's login as "Lärare".
class QWidget;
struct ProgramState;

namespace teacher {

// Asks for the password (three tries); true when it is the teacher's. Sets
// the teacher mode and remembers the password as the diagnosis window does.
bool askTeacherPassword(ProgramState &s, QWidget *parent);

} // namespace teacher
