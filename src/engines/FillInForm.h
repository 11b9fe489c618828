#pragma once
// The fill-in form: a sentence with one or two gaps, each answered by typing
// into an edit box that stands in the sentence itself.
#include "engines/ExerciseForm.h"
#include "engines/FillInSeries.h"
#include "engines/FillInWorksheet.h"

#include <vector>

class QLineEdit;
class QLabel;
class QPushButton;

namespace engines {

class FillInForm : public ExerciseForm
{
    Q_OBJECT
public:
    explicit FillInForm(ProgramState &state, QWidget *parent = nullptr);

    FillInSeries &series() { return series_; }

    void writeCurrentItem(worksheets::Choice how) override;

protected:
    SeriesCore &core() override { return series_; }
    bool presentItem() override;
    void resumeAnswering(bool fromStart) override;
    void answeringPaused() override;
    void seriesEnded() override;
    void seriesRestarted() override;

    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void createControls();
    void clearLabels();
    // Lays a text out from (left, top): its plain parts as labels, its gaps
    // as edit boxes (answer lines) or coloured parts (model lines).
    int layOutLine(const QString &text, int top, bool answerLine, bool oneLineModel, int &gapIndex);
    void showItem();
    void judge(int box);
    void showAnswer(int box, const QString &text, const QColor &colour);
    void pause(int box);
    void onHelpButton();
    void onLampButton();
    void onLampClicked();
    void recolourLamp();
    void focusBox(int box);
    AnswerBox *box(int n) const { return n == 1 ? answerBox1_ : answerBox2_; }

    FillInSeries series_;
    int program_ = 0;
    bool lampOn_ = false;
    bool lampAllowed_ = true;
    bool inFirstBox_ = true;
    int activeBox_ = 1;
    int nextHelp_ = 0;
    int sentenceLeft_ = 0;
    int lineHeight_ = 0;

    std::vector<QLabel *> sentence_; // Label3 .. Label13
    std::size_t sentenceUsed_ = 0;   // labels in use by the item on screen
    QLabel *afterGap_[2] = {nullptr, nullptr}; // the text right after each gap
    QLabel *gapAnswer1_ = nullptr;
    QLabel *gapAnswer2_ = nullptr;
    QLabel *help1_ = nullptr;
    QLabel *help2_ = nullptr;
    AnswerBox *answerBox1_ = nullptr;
    AnswerBox *answerBox2_ = nullptr;
    QPushButton *lampButton_ = nullptr;
    RoundedBox *lamp_ = nullptr;
    QPushButton *rulesButton_ = nullptr;
    QPushButton *helpButton_ = nullptr;
    QLabel *worksheetPreview_[2] = {nullptr, nullptr};
};

} // namespace engines
