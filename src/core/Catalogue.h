#pragma once
// What a program number means to the parts of the program that are not its
// form: tables keyed on the number, read by menus, engines, praise and the
// diagnosis alike.
namespace diagnosis {

// The slot (1..20) of the diagnosis subject a regular exercise trains; 0 for any other.
int DiagnosisSlotOfProgram(int programNumber);

} // namespace diagnosis
