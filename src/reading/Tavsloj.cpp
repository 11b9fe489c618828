#include "reading/Tavsloj.h"

#include "controls/Look.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "services/DataFiles.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace reading {

using namespace look;
using services::kRevealPlaces;
using services::kRevealRowPlaces;
using services::kRevealRows;

namespace {

const QColor kGrey{128, 128, 128};

// The status boxes: navy, rounded, with a yellow edge.
class StatusBox : public QFrame
{
public:
    StatusBox(QWidget *parent, int edge) : QFrame(parent), edge_(edge) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kYellow, edge_));
        p.setBrush(kNavy);
        const qreal r = height() / 6.0;
        p.drawRoundedRect(QRectF(rect()).adjusted(edge_ / 2.0, edge_ / 2.0, -edge_ / 2.0, -edge_ / 2.0), r, r);
    }

private:
    int edge_;
};

} // namespace

// ---- A word's place ----

WordPlace::WordPlace(QWidget *parent, int place) : QLabel(parent), place_(place)
{
    setAcceptDrops(true);
}

void WordPlace::dragEnterEvent(QDragEnterEvent *e)
{
    // A place already revealed takes nothing: a word dropped there would be used up.
    if (open_ && e->mimeData()->hasFormat(Tavsloj::wordMimeType()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void WordPlace::dragMoveEvent(QDragMoveEvent *e)
{
    if (open_ && e->mimeData()->hasFormat(Tavsloj::wordMimeType()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void WordPlace::dropEvent(QDropEvent *e)
{
    if (!open_ || !e->mimeData()->hasFormat(Tavsloj::wordMimeType())) {
        e->ignore();
        return;
    }
    bool ok = false;
    const int row = QString::fromLatin1(e->mimeData()->data(Tavsloj::wordMimeType())).toInt(&ok);
    if (!ok) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    emit dropped(place_, row);
}

// ---- The form ----

QString Tavsloj::wordMimeType()
{
    return QStringLiteral("application/x-vistra-reveal-word");
}

Tavsloj::Tavsloj(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state), pc_(state.ScalePercent)
{
    setObjectName(QStringLiteral("Tavsloj"));
    setWindowTitle(QStringLiteral("Vistra"));
    Stage = fullScreenStage(this);
    paintBackground(this, kGrey);
    const auto S = [this](int v) { return platform::scaled(v, pc_); };

    // The title with its shadow, and the yellow bars.
    Label50 = makeLabel(Stage, QStringLiteral("Label50"), arialPixels(S(40), true), Qt::black);
    Label51 = makeLabel(Stage, QStringLiteral("Label51"), arialPixels(S(40), true), kYellow);
    for (QLabel *l : {Label50, Label51}) {
        l->setText(QStringLiteral("Reveal"));
        l->adjustSize();
    }
    Label51->move(S(24), S(6));
    Label50->move(Label51->x() + S(2), Label51->y() + S(2));
    Label51->raise();
    Panel2 = new QFrame(Stage);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel3 = new QFrame(Stage);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    for (QFrame *bar : {Panel2, Panel3})
        paintBackground(bar, kYellow);
    Panel2->setGeometry(Label51->geometry().right() + S(16), S(26), Stage->width() - Label51->geometry().right() - S(40), S(6));
    Panel3->setGeometry(S(24), S(468), Stage->width() - S(48), S(4));

    // The story: seven rows of seven places, the speakers left of them.
    Panel1 = new QFrame(Stage);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    paintBackground(Panel1, kPaleYellow);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(S(16), S(64), Stage->width() - S(32), S(186));
    const QFont words = arialPixels(S(17), true);
    for (int r = 0; r < kRevealRows; ++r) {
        QLabel *name = makeLabel(Panel1, QStringLiteral("namn%1").arg(r + 1), arialPixels(S(14), true), kMaroon);
        name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        name->setGeometry(S(4), S(16 + 24 * r), S(96), S(22));
        namn[std::size_t(r)] = name;
    }
    for (int p = 1; p <= kRevealPlaces; ++p) {
        auto *l = new WordPlace(Panel1, p);
        l->setObjectName(QStringLiteral("Label%1").arg(p));
        l->setFont(words);
        setTextColour(l, kNavy);
        const int row = (p - 1) / kRevealRowPlaces;
        l->move(S(112), S(16 + 24 * row));
        l->hide();
        connect(l, &WordPlace::dropped, this, &Tavsloj::utruta);
        Label[std::size_t(p)] = l;
    }

    // The three status boxes.
    const QStringList captions{QStringLiteral("Correct\nanswers"), QStringLiteral("Solved\ntext"), QStringLiteral("Number of\nattempts")};
    const QStringList boxNames{QStringLiteral("Shape1"), QStringLiteral("Shape2"), QStringLiteral("Shape3")};
    const QStringList valueNames{QStringLiteral("Panel5"), QStringLiteral("Panel6"), QStringLiteral("Panel8")};
    for (int i = 0; i < 3; ++i) {
        auto *box = new StatusBox(Stage, std::max(2, S(3)));
        box->setObjectName(boxNames[i]);
        box->setGeometry(S(212 + 140 * i), S(268), S(128), S(96));
        QLabel *caption = makeLabel(box, QStringLiteral("Caption%1").arg(i + 1), arialPixels(S(15), true), kYellow);
        caption->setText(captions[i]);
        caption->setAlignment(Qt::AlignCenter);
        caption->setGeometry(S(6), S(6), box->width() - S(12), S(40));
        QLabel *value = makeLabel(box, valueNames[i], arialPixels(S(24), true), kYellow);
        value->setAlignment(Qt::AlignCenter);
        value->setGeometry(S(6), S(50), box->width() - S(12), S(36));
        Shape[std::size_t(i)] = box;
        (i == 0 ? Panel5 : i == 1 ? Panel6 : Panel8) = value;
    }

    // Drag mode: the sorted word list at the lower left.
    ListBox1 = new QListWidget(Stage);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFont(arialPixels(S(16), true));
    ListBox1->setGeometry(S(24), S(262), S(170), S(200));
    ListBox1->viewport()->installEventFilter(this);
    ListBox1->installEventFilter(this);

    // What to do with the list, where the guess box stands in the other mode.
    dragHint_ = makeLabel(Stage, QStringLiteral("DragHint"), arialPixels(S(16), true), kYellow);
    dragHint_->setText(QStringLiteral("Dra ett ord från listan till dess plats i texten.\nEsc: välj en annan text."));
    dragHint_->setGeometry(S(212), S(384), S(408), S(60));
    dragHint_->hide();

    // Guess mode: a box to type a word in.
    Panel7 = raisedPanel(Stage, QStringLiteral("Panel7"), kFace);
    Panel7->setGeometry(S(212), S(380), S(408), S(80));
    Label60 = makeLabel(Panel7, QStringLiteral("Label60"), arialPixels(S(17), true), kNavy);
    Label60->setText(QStringLiteral("Guess a word"));
    Label60->adjustSize();
    Label60->move(S(12), S(10));
    Edit1 = new QLineEdit(Panel7);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(20);
    Edit1->setFont(arialPixels(S(18), true));
    setTextColour(Edit1, kNavy);
    Edit1->setGeometry(S(12), S(38), S(200), S(30));
    Edit1->installEventFilter(this);
    Button1 = new QPushButton(QStringLiteral("&Show the story"), Panel7);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFont(arialPixels(S(15), true));
    Button1->setGeometry(S(228), S(36), S(166), S(34));
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &Tavsloj::Button1Click);

    // The start: a story and a way of playing.
    Panel4 = raisedPanel(Stage, QStringLiteral("Panel4"), kFace);
    Panel4->setGeometry(S(120), S(80), S(400), S(330));
    Label52 = makeLabel(Panel4, QStringLiteral("Label52"), arialPixels(S(18), true), kNavy);
    Label52->setText(QStringLiteral("Välj en text"));
    Label52->adjustSize();
    Label52->move(S(24), S(16));
    ListBox2 = new QListWidget(Panel4);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    ListBox2->setFont(arialPixels(S(17), true));
    ListBox2->setGeometry(S(24), S(44), S(110), S(260));
    GroupBox1 = new QGroupBox(QStringLiteral("Välj träningstyp"), Panel4);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setFont(arialPixels(S(15), true));
    GroupBox1->setGeometry(S(152), S(44), S(228), S(150));
    RadioButton1 = new QRadioButton(QStringLiteral("Flytta givna ord till\nrätt plats i texten."), GroupBox1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Gissa orden."), GroupBox1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    for (QRadioButton *b : {RadioButton1, RadioButton2})
        b->setFont(arialPixels(S(15), true));
    RadioButton1->setGeometry(S(12), S(32), S(210), S(48));
    RadioButton2->setGeometry(S(12), S(94), S(210), S(30));
    RadioButton1->setChecked(true);
    Button2 = new QPushButton(QStringLiteral("&Avbryta"), Panel4);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setFont(arialPixels(S(16), true));
    Button2->setGeometry(S(200), S(264), S(140), S(38));
    Button2->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, &QDialog::close);
    connect(ListBox2, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { startStory(item->text().toInt()); });
    auto *hint = makeLabel(Panel4, QStringLiteral("Hint"), arialPixels(S(13)), kNavy);
    hint->setText(QStringLiteral("Dubbelklicka på en text\neller tryck Enter."));
    hint->setGeometry(S(152), S(204), S(228), S(44));

    // A story that cannot be read is told now, and the form goes.
    letastorys();
    if (stories_.isEmpty()) {
        platform::messages().information(services::fileMessage(state_, QStringLiteral("DATA"), state_.CurrentDataFile));
        QTimer::singleShot(0, this, &QDialog::close);
    }
    Resett();
}

void Tavsloj::letastorys()
{
    stories_ = services::revealStories(services::plainLines(state_, state_.CurrentDataFile));
    // A story without a word would be an empty panel.
    for (int i = int(stories_.size()) - 1; i >= 0; --i)
        if (services::parseRevealStory(stories_[i]).countedWords == 0)
            stories_.removeAt(i);
}

void Tavsloj::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    activateWindow();
    if (!storyShown_)
        ListBox2->setFocus();
}

void Tavsloj::Resett()
{
    storyShown_ = false;
    Panel1->hide();
    for (QFrame *s : Shape)
        s->hide();
    for (int p = 1; p <= kRevealPlaces; ++p)
        Label[std::size_t(p)]->hide();
    for (QLabel *n : namn)
        n->hide();
    ListBox2->clear();
    for (int i = 1; i <= stories_.size(); ++i)
        ListBox2->addItem(QString::number(i));
    ListBox2->setCurrentRow(0);
    ListBox1->clear();
    answers_.fill({});
    attempts_ = right_ = 0;
    UpdateInfo();
    Button1->setText(QStringLiteral("&Show the story"));
    Edit1->clear();
    ListBox1->hide();
    dragHint_->hide();
    Panel7->hide();
    Panel4->show();
    Panel4->raise();
    ListBox2->setFocus();
}

void Tavsloj::startStory(int number)
{
    if (number < 1 || number > stories_.size())
        return;
    story_ = services::parseRevealStory(stories_[number - 1]);
    Panel4->hide();
    Panel1->show();
    hidden_.fill({});
    answers_.fill({});
    full_.fill({});
    revealed_.fill(false);
    attempts_ = right_ = 0;
    for (int r = 0; r < kRevealRows; ++r) {
        namn[std::size_t(r)]->setText(story_.rowNames[std::size_t(r)]);
        namn[std::size_t(r)]->setVisible(!story_.rowNames[std::size_t(r)].isEmpty());
    }
    for (int p = 1; p <= kRevealPlaces; ++p) {
        Label[std::size_t(p)]->hide();
        Label[std::size_t(p)]->setOpen(false);
    }
    for (const services::RevealWord &w : story_.words) {
        const auto p = std::size_t(w.place);
        hidden_[p] = w.hidden;
        answers_[p] = w.bare;
        full_[p] = w.written;
        revealed_[p] = !w.counted; // a dash between words is never hidden
        Label[p]->setText(w.hidden);
        Label[p]->setOpen(w.counted);
        Label[p]->show();
    }
    ListBox1->clear();
    ListBox1->addItems(services::revealWordList(story_));
    ListBox1->setCurrentRow(0);
    storyShown_ = true;
    if (RadioButton1->isChecked()) {
        ListBox1->show();
        dragHint_->show();
        Panel7->hide();
        ListBox1->setFocus();
    } else {
        Edit1->clear();
        Edit1->setEnabled(true);
        Button1->setText(QStringLiteral("&Show the story"));
        Panel7->show();
        ListBox1->hide();
        dragHint_->hide();
        Edit1->setFocus();
    }
    for (QFrame *s : Shape)
        s->show();
    UpdateInfo();
    OrdnaLabels();
}

void Tavsloj::OrdnaLabels()
{
    // Each word 10 pixels (scaled) after the one before it in its row.
    const int gap = platform::scaled(10, pc_);
    for (int r = 0; r < kRevealRows; ++r) {
        int right = -1;
        for (int c = 0; c < kRevealRowPlaces; ++c) {
            WordPlace *l = Label[std::size_t(r * kRevealRowPlaces + c + 1)];
            l->adjustSize();
            if (c > 0 && right >= 0)
                l->move(right + gap, l->y());
            if (l->isVisible() || !l->text().isEmpty())
                right = l->geometry().right();
        }
    }
}

void Tavsloj::utruta(int place, int listRow)
{
    if (!storyShown_ || place < 1 || place > kRevealPlaces || revealed_[std::size_t(place)])
        return;
    QListWidgetItem *item = ListBox1->item(listRow);
    if (!item)
        return;
    ++attempts_;
    const auto p = std::size_t(place);
    if (item->text() == answers_[p]) {
        revealed_[p] = true;
        hidden_[p] = full_[p];
        Label[p]->setText(full_[p]);
        Label[p]->setOpen(false);
        ++right_;
        delete ListBox1->takeItem(listRow);
        ListBox1->setCurrentRow(0);
    }
    UpdateInfo();
    OrdnaLabels();
}

void Tavsloj::Textkoll()
{
    const QString typed = Edit1->text();
    if (typed.isEmpty() || typed == QLatin1String("-"))
        return;
    bool matched = false;
    for (int p = 1; p <= kRevealPlaces; ++p) {
        const QString &word = full_[std::size_t(p)];
        if (word.isEmpty() || revealed_[std::size_t(p)])
            continue;
        QString guess = typed;
        const QChar last = word.back();
        if (last == QLatin1Char('.') || last == QLatin1Char(',') || last == QLatin1Char('!') || last == QLatin1Char('?'))
            guess += last;
        if (guess == word) {
            matched = true;
            ++right_;
            ++attempts_;
            revealed_[std::size_t(p)] = true;
            hidden_[std::size_t(p)] = word;
            Label[std::size_t(p)]->setText(word);
            Label[std::size_t(p)]->setOpen(false);
            // The word dragging would have used goes from the list as well.
            const auto found = ListBox1->findItems(answers_[std::size_t(p)], Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (!found.isEmpty())
                delete ListBox1->takeItem(ListBox1->row(found.first()));
        }
    }
    OrdnaLabels();
    Edit1->clear();
    Edit1->setFocus();
    if (!matched)
        ++attempts_;
    UpdateInfo();
}

void Tavsloj::UpdateInfo()
{
    Panel5->setText(QStringLiteral("%1 %").arg(services::percentHalfEven(right_, attempts_)));
    const int solved = services::percentHalfEven(right_, story_.countedWords);
    Panel6->setText(QStringLiteral("%1 %").arg(storyShown_ ? solved : 0));
    Panel8->setText(QString::number(attempts_));
    if (storyShown_ && solved == 100 && right_ >= story_.countedWords) {
        ListBox1->hide();
        dragHint_->hide();
        Panel7->hide();
        OrdnaLabels();
        platform::messages().information(QStringLiteral("Congratulations! You made it!"));
        Resett();
    }
}

void Tavsloj::VisaStory()
{
    for (int p = 1; p <= kRevealPlaces; ++p)
        if (!full_[std::size_t(p)].isEmpty() || revealed_[std::size_t(p)])
            Label[std::size_t(p)]->setText(revealed_[std::size_t(p)] ? hidden_[std::size_t(p)] : full_[std::size_t(p)]);
}

void Tavsloj::HideStory()
{
    for (int p = 1; p <= kRevealPlaces; ++p)
        if (Label[std::size_t(p)]->isVisible())
            Label[std::size_t(p)]->setText(hidden_[std::size_t(p)]);
}

void Tavsloj::Button1Click()
{
    if (Button1->text() == QLatin1String("&Show the story")) {
        Button1->setText(QStringLiteral("&Hide the story"));
        Edit1->setEnabled(false);
        VisaStory();
    } else {
        Button1->setText(QStringLiteral("&Show the story"));
        HideStory();
        Edit1->setEnabled(true);
        Edit1->setFocus();
    }
    OrdnaLabels();
}

void Tavsloj::startDrag()
{
    QListWidgetItem *item = ListBox1->currentItem();
    if (!item)
        return;
    auto *mime = new QMimeData;
    mime->setData(wordMimeType(), QByteArray::number(ListBox1->row(item)));
    mime->setText(item->text());
    auto *drag = new QDrag(ListBox1);
    drag->setMimeData(mime);
    QLabel face(item->text());
    face.setFont(ListBox1->font());
    face.adjustSize();
    drag->setPixmap(face.grab());
    drag->setHotSpot(QPoint(face.width() / 2, face.height() / 2));
    drag->exec(Qt::MoveAction);
}

bool Tavsloj::eventFilter(QObject *o, QEvent *e)
{
    if (o == ListBox1->viewport()) {
        // A press on a word picks it up; the drag starts as the pointer moves.
        if (e->type() == QEvent::MouseButtonPress) {
            auto *m = static_cast<QMouseEvent *>(e);
            if (m->button() == Qt::LeftButton) {
                if (QListWidgetItem *item = ListBox1->itemAt(m->position().toPoint())) {
                    ListBox1->setCurrentItem(item);
                    pressAt_ = m->position().toPoint();
                }
            }
        } else if (e->type() == QEvent::MouseMove) {
            auto *m = static_cast<QMouseEvent *>(e);
            if ((m->buttons() & Qt::LeftButton) && ListBox1->currentItem()
                && (m->position().toPoint() - pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
                startDrag();
                return true;
            }
        }
    }
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Escape && storyShown_) {
            Resett();
            return true;
        }
        if (o == Edit1 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            Textkoll();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Tavsloj::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        if (storyShown_)
            Resett();
        else
            close();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !storyShown_ && ListBox2->currentItem()) {
        startStory(ListBox2->currentItem()->text().toInt());
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace reading

// The menus open this form by its class name.
namespace reading {
namespace {

[[maybe_unused]] const bool kRegistered = core::registerForm("Tavsloj", [](ProgramState &s, QWidget *parent) {
    return new Tavsloj(s, parent);
});

} // namespace
} // namespace reading
