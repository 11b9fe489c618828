#pragma once
// A diagnosis protocol window that only notes what it was asked to do.
#include "diagnosis/DiagnosisRules.h"

#include <QString>
#include <map>

class FakeProtocol : public diagnosis::ProtocolView
{
public:
    void enableWindow() override { ++enabled; }
    void drawProtocol() override { ++redrawn; }
    void setStateCell(int slot, const QString &text) override { cells[slot] = text; }
    void hideInformation() override { ++hidden; }

    int enabled = 0;
    int redrawn = 0;
    int hidden = 0;
    std::map<int, QString> cells;
};
