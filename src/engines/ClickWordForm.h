#pragma once
// The click-the-word form: a sentence or word, and a row of options to click
// or to choose by number. After a wrong choice the right option lights up
// and a short Swedish explanation says why.
#include "engines/ExerciseForm.h"
#include "engines/SeriesCore.h"

class OptionRow;
class QLabel;
class QPushButton;

namespace engines {

struct ClickItem
{
    QString sentence;    // field 1, its marked part between < and >
    QStringList options; // in display order
    QString expected;    // the right option's text
    QString translation; // the "!" field, or empty
};

// The click-the-word item of an item's fields for program `programNumber`.
ClickItem readClickItem(const services::Item &fields, int programNumber);
// The Swedish explanation after a wrong choice: one or two lines, or none.
QStringList clickExplanation(int programNumber, const ClickItem &item);
// An option as a worksheet's key writes it: grammar abbreviations as Swedish terms.
QString expandTerm(const QString &option);

class ClickSeries : public SeriesCore
{
public:
    ClickSeries(ProgramState &state, int programNumber);
    const ClickItem &item() const { return item_; }
    const ClickItem &nextItem();
    Outcome judge(int option);

private:
    ClickItem item_;
};

class ClickWordForm : public ExerciseForm
{
    Q_OBJECT
public:
    explicit ClickWordForm(ProgramState &state, QWidget *parent = nullptr);

    ClickSeries &series() { return series_; }
    void writeCurrentItem(worksheets::Choice how) override;

protected:
    SeriesCore &core() override { return series_; }
    bool presentItem() override;
    void resumeAnswering(bool fromStart) override;
    void answeringPaused() override;
    void seriesEnded() override;
    void seriesRestarted() override;

    void keyPressEvent(QKeyEvent *e) override;

private:
    void createControls();
    void judgeOption(int option);
    void chooseOption(int option) override { judgeOption(option); }
    void playItemSound();
    void placeSentence();

    ClickSeries series_;
    int program_ = 0;
    int lineStep_ = 0;
    int sentencePoints_ = 14;

    QLabel *sentenceLine_ = nullptr;
    QLabel *beforeMarked_ = nullptr;
    QLabel *markedPart_ = nullptr;
    QLabel *afterMarked_ = nullptr;
    QLabel *explanation1_ = nullptr;
    QLabel *explanation2_ = nullptr;
    QLabel *translationLabel_ = nullptr;
    OptionRow *options_ = nullptr;
    QPushButton *rulesButton_ = nullptr;
};

} // namespace engines
