#pragma once
// The counters beside the heading box: two columns, each a caption over a
// value ("Question" over "3/20", "Correct" over "2"), under an optional
// title strip ("Diagnosis: Test"). The diagnosis series count with it, and
// the word trainer shows its questions and score in it.
#include <QFrame>

class QLabel;

class CounterPanel : public QFrame
{
    Q_OBJECT
public:
    // diagnosisPanel_ on `parent` in the `face` colour, with the title strip
    // diagnosisCountPanel_ (diagnosisLabel1_) and the columns diagnosisLabel2_ over diagnosisLabel3_ and
    // diagnosisLabel4_ over diagnosisLabel5_; captions "Question" and "Correct"; hidden.
    CounterPanel(QWidget *parent, int scalePercent, const QColor &face);

    // At `area` (of its parent); the columns under the title's room when
    // `titleRoom`, else from the top.
    void layOut(const QRect &area, int margin, bool titleRoom);
    // The title strip with `title`, or none.
    void showTitle(const QString &title);
    void hideTitle();
    void setCaptions(const QString &left, const QString &right);
    // The values; shown at once, even while the form is busy.
    void setValues(const QString &left, const QString &right);

private:
    QFrame *titleStrip_ = nullptr;
    QLabel *title_ = nullptr;
    QLabel *leftCaption_ = nullptr;
    QLabel *leftValue_ = nullptr;
    QLabel *rightCaption_ = nullptr;
    QLabel *rightValue_ = nullptr;
};
