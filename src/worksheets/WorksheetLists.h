#pragma once
// The items chosen for a worksheet: the question list, the answer list and
// the printer's counters. They outlive the exercise forms that fill them.
#include <QStringList>

struct WorksheetLists
{
    QStringList questions;
    QStringList answers;
    int pageNumber = 1;
    int taskCount = 0;
    bool startOfSheet = true;

    // A new, empty worksheet.
    void clear() { *this = WorksheetLists{}; }
};
