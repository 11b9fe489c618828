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

class TStorygin : public QDialog
{
    Q_OBJECT
public:
    explicit TStorygin(ProgramState &state, QWidget *parent = nullptr);

    QString sentence() const;
    QString remark() const;
    int count() const { return counter_; }

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void Laddafil();
    void Genr();

    ProgramState &state_;
    std::mt19937 random_;
    std::array<QStringList, 3> parts_;
    std::array<std::vector<int>, 3> orders_;
    int counter_ = 0;

    QWidget *Stage = nullptr;
    look::HeadingBox heading_;
    QFrame *info = nullptr;
    QLabel *infoText_ = nullptr;
    QPushButton *Button1 = nullptr;
    QFrame *kort = nullptr;
    QLabel *Memo2 = nullptr;
    QLabel *Panel2 = nullptr;
    SummaryBar *bar_ = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
};

} // namespace listening
