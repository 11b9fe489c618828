#pragma once
// The boxes that the exercise forms and the games show alike: the heading
// box at the top, the praise box at the end of a series or a game, and the
// picture panel that covers the item. Each is made on a form's stage with
// its controls named as every form names them, and drawn the same way
// wherever it stands, so a game's heading looks like an exercise's.
#include "controls/Look.h"

#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace look {

struct HeadingBox
{
    RoundedBox *outer = nullptr;
    RoundedBox *inner = nullptr;
    QLabel *line1 = nullptr;
    QLabel *line2 = nullptr;
    QLabel *line3 = nullptr;

    // headingOuterBox_, headingInnerBox_ and headingLine1_..headingLine3_ on `parent`.
    static HeadingBox create(QWidget *parent);
    // The outer shape at `outerRect`, the inner one just inside it.
    void place(const QRect &outerRect);
    // One to three heading lines in the inner shape, each shrunk to fit
    // within `margin` of its edges; empty lines are left out.
    void draw(const QString &t1, const QString &t2, const QString &t3, int margin);
};

struct PraiseBox
{
    QFrame *panel = nullptr;
    QFrame *outer = nullptr;
    QFrame *inner = nullptr;
    QLabel *label = nullptr;

    // praisePanel_ with praiseOuterBox_, praiseInnerBox_ and praiseLabel_, hidden.
    static PraiseBox create(QWidget *parent);
    // The words joined by single blanks, 30 pt bold shrinking until they fit,
    // centred in the panel at its present place; the panel is shown in front.
    void show(const QStringList &words, int margin);
};

struct PicturePanel
{
    QFrame *panel = nullptr;
    QLabel *image = nullptr;

    // picturePanel_ in the face colour with Image1, centring its picture; hidden.
    static PicturePanel create(QWidget *parent);
};

struct WorksheetBox
{
    QWidget *panel = nullptr;
    QLabel *label = nullptr;

    // worksheetHeadingPanel_: "Utskrifter" in yellow on maroon in a yellow
    // frame, which tells the teacher that the form writes a worksheet; hidden.
    static WorksheetBox create(QWidget *parent);
    // Shown at `rect` (of its parent), or hidden.
    void draw(bool show, const QRect &rect);
};

} // namespace look
