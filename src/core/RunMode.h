#pragma once
// What the exercise forms are run for. The numbers are those of the design
// (0 practice … 5 correcting errors in a diagnosis practice); the code asks
// the questions below instead of comparing numbers.
#include <cstdint>

namespace core {

enum class RunMode : std::uint8_t {
    Practice = 0,           // a pupil practises on their own
    worksheet = 1,          // items are collected for a printed worksheet
    Test = 2,               // a diagnosis test
    FirstPractice = 3,      // the practice a failed test calls for ("Practice 1")
    SecondPractice = 4,     // after one good practice series ("Practise 2")
    CorrectingPractice = 5, // correcting the errors of a diagnosis practice
};

constexpr bool isWorksheet(RunMode m) { return m == RunMode::worksheet; }
constexpr bool isTest(RunMode m) { return m == RunMode::Test; }
// Practice 1 or 2 of the diagnosis (not its correcting series).
constexpr bool isDiagnosisPractice(RunMode m) { return m == RunMode::FirstPractice || m == RunMode::SecondPractice; }
// A series whose result the diagnosis records: the test and its two practices.
constexpr bool isDiagnosisSeries(RunMode m) { return isTest(m) || isDiagnosisPractice(m); }
// A pupil learning rather than being tested or choosing items: the helps,
// correcting errors and the rules are there.
constexpr bool isLearning(RunMode m) { return !isWorksheet(m) && !isTest(m); }
// The progress squares count right and wrong answers.
constexpr bool countsSquares(RunMode m) { return m == RunMode::Practice || m == RunMode::CorrectingPractice; }

} // namespace core

// ProgramState's field bears the type's name, as the design names it.
using core::RunMode;
