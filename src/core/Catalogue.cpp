#include "core/Catalogue.h"

#include <array>

namespace diagnosis {
namespace {

struct SlotOfProgram
{
    int program;
    int slot;
};

constexpr std::array<SlotOfProgram, 23> kSlotOfProgram = {{
    {1001, 1}, {1002, 2}, {1003, 3}, {1004, 4}, {31041, 5}, {31051, 6}, {31052, 7}, {32014, 8},
    {32015, 8}, {35021, 9}, {35033, 10}, {35034, 11}, {35011, 12}, {35045, 13}, {35081, 14}, {35082, 14},
    {35107, 15}, {35108, 16}, {35112, 17}, {35116, 17}, {35117, 18}, {36011, 19}, {36012, 20},
}};

} // namespace

int DiagnosisSlotOfProgram(int programNumber)
{
    for (const auto &e : kSlotOfProgram)
        if (e.program == programNumber)
            return e.slot;
    return 0;
}

} // namespace diagnosis
