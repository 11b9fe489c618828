#pragma once
// The story generator: a photo album of random sentences put together from
// three lists of sentence parts, one sentence a click, with a remark now and
// then, until a round of 21 photos has been seen.
#include "controls/FormBoxes.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <random>

class QLabel;
class QPushButton;
class QFrame;
class SummaryBar;
struct ProgramState;

namespace listening {

constexpr int kStoryRound = 21;

// The three lists of a file's plain lines: each section closed by "#", empty lines skipped.
std::array<QStringList, 3> storyParts(const QStringList &plainLines);
// The remark shown after sentence `count` of a round, or "" (which clears it).
QString storyRemark(int count);

class StoryGenerator : public QDialog
{
    Q_OBJECT
public:
    explicit StoryGenerator(ProgramState &state, QWidget *parent = nullptr);

    QString sentence() const;
    QString remark() const;
    int count() const { return counter_; }

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void readParts();
    void generateSentence();

    ProgramState &state_;
    std::mt19937 random_;
    std::array<QStringList, 3> parts_;
    std::array<std::vector<int>, 3> orders_;
    int counter_ = 0;

    QWidget *stage_ = nullptr;
    look::HeadingBox heading_;
    QFrame *introPanel_ = nullptr;
    QLabel *infoText_ = nullptr;
    QPushButton *startButton_ = nullptr;
    QFrame *photoCard_ = nullptr;
    QLabel *sentenceLabel_ = nullptr;
    QLabel *remarkLabel_ = nullptr;
    SummaryBar *bar_ = nullptr;
    QPushButton *nextButton_ = nullptr;
    QPushButton *leaveButton_ = nullptr;
};

} // namespace listening
