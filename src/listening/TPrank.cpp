#include "listening/TPrank.h"

#include "controls/Look.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "diagnosis/DiagnosisRules.h"
#include "platform/Clock.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "platform/Screen.h"
#include "platform/TextPrintout.h"
#include "services/DataFiles.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <numeric>

namespace listening {

using namespace look;

QList<CrazyStory> crazyStories(const QStringList &plainLines)
{
    QList<CrazyStory> stories;
    bool open = false;
    for (const QString &line : plainLines) {
        if (line.startsWith(QLatin1Char('$'))) {
            stories.push_back({line.mid(1), {line}, {}});
            open = true;
        } else if (line == QLatin1String("#")) {
            open = false;
            continue;
        } else if (open) {
            stories.back().lines << line;
        } else {
            continue;
        }
        for (int at = line.indexOf(QLatin1Char('#')); at >= 0 && at + 1 < line.size(); at = line.indexOf(QLatin1Char('#'), at + 1)) {
            const int kind = line[at + 1].digitValue();
            if (kind >= 1 && kind <= kCrazyGapKinds)
                ++stories.back().gaps[std::size_t(kind)];
        }
    }
    return stories;
}

QString fillCrazyLine(const QString &line, const std::array<QStringList, kCrazyGapKinds + 1> &words,
                      std::array<int, kCrazyGapKinds + 1> &used)
{
    QString out;
    const int start = line.startsWith(QLatin1Char('$')) ? 1 : 0;
    for (int i = start; i < line.size(); ++i) {
        if (line[i] != QLatin1Char('#')) {
            out += line[i];
            continue;
        }
        // A gap and its kind; a "#" at the end of a line or of an unknown kind goes.
        if (i + 1 < line.size()) {
            const int kind = line[i + 1].digitValue();
            if (kind >= 1 && kind <= kCrazyGapKinds)
                out += words[std::size_t(kind)].value(used[std::size_t(kind)]++);
            ++i;
        }
    }
    return out;
}

TPrank::TPrank(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state), random_(platform::randomSeed())
{
    setObjectName(QStringLiteral("Prank"));
    setWindowTitle(QStringLiteral("Vistra"));
    M = std::max<int>(1, state_.MarginUnit);
    Stage = fullScreenStage(this);
    W = Stage->width();
    H = Stage->height();
    const int pc = state_.ScalePercent;

    Shape1 = new RoundedBox(Stage, kYellow);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape2 = new RoundedBox(Stage, kNavy);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Label2 = makeLabel(Stage, QStringLiteral("Label2"), arialPixels(platform::scaled(37, pc), true), kYellow);
    Label2->setText(QStringLiteral("Prank"));
    Label2->setAlignment(Qt::AlignCenter);

    Panel1 = raisedPanel(Stage, QStringLiteral("Panel1"), palette().color(QPalette::Button));
    Label1 = makeLabel(Panel1, QStringLiteral("Label1"), arialPixels(platform::scaled(19, pc), true), kNavy);
    Label1->setText(QStringLiteral("Choose one of these stories"));
    ListBox1 = new QListWidget(Panel1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFont(arialPixels(platform::scaled(19, pc), true));
    ListBox1->installEventFilter(this);
    connect(ListBox1, &QListWidget::itemClicked, this, &TPrank::chooseStory);

    Panel3 = raisedPanel(Stage, QStringLiteral("Panel3"), palette().color(QPalette::Button));
    Label3 = makeLabel(Panel3, QStringLiteral("Label3"), arialPixels(platform::scaled(21, pc), true), kGreen);
    for (int i = 0; i < kCrazyWordsOfAKind; ++i)
        ord_[std::size_t(i)] = makeLabel(Panel3, QStringLiteral("ord%1").arg(i + 1), arialPixels(platform::scaled(19, pc), true), kNavy);
    Edit1 = new QLineEdit(Panel3);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFont(arialPixels(platform::scaled(19, pc), true));
    Edit1->setMaxLength(20);
    Edit1->installEventFilter(this);
    Panel3->hide();

    Panel4 = raisedPanel(Stage, QStringLiteral("Panel4"), palette().color(QPalette::Button));
    Memo1 = new QPlainTextEdit(Panel4);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setFont(arialPixels(platform::scaled(19, pc)));
    const QFont buttons = arialPixels(platform::scaled(17, pc), true);
    auto button = [&](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, Panel4);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(buttons);
        b->setAutoDefault(true);
        return b;
    };
    BitBtn1 = button("BitBtn1", QStringLiteral("&Print"));
    Button2 = button("Button2", QStringLiteral("&New story"));
    Button1 = button("Button1", QStringLiteral("&Leave"));
    connect(BitBtn1, &QPushButton::clicked, this, &TPrank::BitBtn1Click);
    connect(Button2, &QPushButton::clicked, this, &TPrank::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::close);
    Panel4->hide();
    FormCreate();
}

void TPrank::FormCreate()
{
    state_.ProgramNumber = static_cast<std::uint16_t>(diagnosis::GeProgramtal(state_.CurrentDataFile));
    layOut();
    bool read = false;
    stories_ = crazyStories(services::plainLines(state_, state_.CurrentDataFile, &read));
    if (!read || stories_.isEmpty()) {
        platform::messages().information(QStringLiteral("Filen ") + state_.CurrentDataFile + QStringLiteral(" finns inte eller är felaktig"));
        QTimer::singleShot(0, this, &QDialog::close);
        return;
    }
    for (const CrazyStory &s : stories_)
        ListBox1->addItem(s.title);
    ListBox1->setCurrentRow(0);
}

void TPrank::layOut()
{
    const int boxWidth = W / 2;
    const int boxHeight = H / 48 * 7;
    Shape1->setGeometry((W - boxWidth) / 2, M, boxWidth, boxHeight);
    Shape2->setGeometry(Shape1->geometry().adjusted(6, 6, -6, -6));
    Label2->setGeometry(Shape2->x() + M / 2, Shape2->y(), Shape2->width() - M, Shape2->height());
    const int top = Shape1->geometry().bottom() + 1 + M;
    const int bottom = H - M / 2;
    Panel1->setGeometry(W / 6, top, W * 2 / 3, bottom - top);
    Label1->setGeometry(M, M, Panel1->width() - 2 * M, Label1->fontMetrics().height() + M / 2);
    ListBox1->setGeometry(M, Label1->geometry().bottom() + M, Panel1->width() - 2 * M, Panel1->height() - Label1->height() - 3 * M);

    Panel3->setGeometry(W / 6, top, W * 2 / 3, bottom - top);
    const int line = Label3->fontMetrics().height();
    Label3->setGeometry(M, M / 2, Panel3->width() - 2 * M, line);
    for (int i = 0; i < kCrazyWordsOfAKind; ++i)
        ord_[std::size_t(i)]->setGeometry(2 * M, M / 2 + (i + 1) * 4 * line / 3, Panel3->width() - 4 * M, line);
    Edit1->setGeometry(2 * M, ord_[0]->y(), Panel3->width() / 2, line + M / 2);

    Panel4->setGeometry(M / 2, top, W - M, bottom - top);
    const int bh = platform::scaled(30, state_.ScalePercent);
    Memo1->setGeometry(M / 2, M / 2, Panel4->width() - M, Panel4->height() - bh - 2 * M);
    const int bw = (Panel4->width() - 4 * M) / 3;
    int x = M;
    for (QPushButton *b : {BitBtn1, Button2, Button1}) {
        b->setGeometry(x, Panel4->height() - bh - M / 2, bw, bh);
        x += bw + M;
    }
}

void TPrank::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    activateWindow();
    for (QStringList &w : words_)
        w.clear();
    if (Panel1->isVisible())
        ListBox1->setFocus();
}

void TPrank::chooseStory()
{
    story_ = ListBox1->currentRow();
    if (story_ < 0 || story_ >= stories_.size())
        return;
    Panel1->hide();
    MataInOrd(1);
}

void TPrank::MataInOrd(int kind)
{
    kind_ = kind;
    if (kind_ > kCrazyGapKinds) {
        SettInOrd();
        return;
    }
    static const char *const kRequests[] = {"", "adjectives.", "substantives in singular.", "substantives in plural."};
    const int count = std::min(stories_[story_].gaps[std::size_t(kind)], kCrazyWordsOfAKind);
    for (QLabel *l : ord_)
        l->clear();
    Label3->setText(QStringLiteral("Type %1 %2").arg(count).arg(QLatin1String(kRequests[kind])));
    next_ = 1;
    Edit1->clear();
    Edit1->move(Edit1->x(), ord_[0]->y());
    Panel3->show();
    Panel3->raise();
    Edit1->setFocus();
}

void TPrank::wordEntered()
{
    if (kind_ < 1 || kind_ > kCrazyGapKinds || !Panel3->isVisible())
        return;
    const int count = std::min(stories_[story_].gaps[std::size_t(kind_)], kCrazyWordsOfAKind);
    if (next_ <= kCrazyWordsOfAKind && count > 0) {
        ord_[std::size_t(next_ - 1)]->setText(Edit1->text().trimmed());
        ++next_;
        Edit1->clear();
        if (next_ <= kCrazyWordsOfAKind)
            Edit1->move(Edit1->x(), ord_[std::size_t(next_ - 1)]->y());
    }
    // A kind the story has no gap of takes one Enter.
    if (next_ > count) {
        QStringList typed;
        for (int i = 0; i < count; ++i)
            typed << ord_[std::size_t(i)]->text();
        // The words go in in an order of their own: the exercises' draws are
        // left alone.
        std::shuffle(typed.begin(), typed.end(), random_);
        words_[std::size_t(kind_)] = typed;
        Panel3->hide();
        MataInOrd(kind_ + 1);
    }
}

void TPrank::SettInOrd()
{
    // Each line filled; a long one wrapped at the text's width, its rest
    // carried into the front of the next line so that the story flows.
    std::array<int, kCrazyGapKinds + 1> used{};
    const QFontMetrics metrics(Memo1->font());
    const int width = Memo1->width() - metrics.averageCharWidth() * 4;
    QStringList out;
    QString carry;
    auto wrap = [&](const QString &text, QStringList &lines) {
        QString current;
        for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString tried = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (!current.isEmpty() && metrics.horizontalAdvance(tried) > width) {
                lines << current;
                current = word;
            } else {
                current = tried;
            }
        }
        if (!current.isEmpty())
            lines << current;
    };
    const QStringList &lines = stories_[story_].lines;
    for (int i = 0; i < lines.size(); ++i) {
        QString text = fillCrazyLine(lines[i], words_, used);
        if (!carry.isEmpty())
            text = carry + (carry.endsWith(QLatin1Char(' ')) ? QString() : QStringLiteral(" ")) + text;
        carry.clear();
        QStringList wrapped;
        wrap(text, wrapped);
        if (i == 0 || wrapped.size() <= 1) {
            out << (wrapped.isEmpty() ? QString() : wrapped.join(QLatin1Char(' ')));
            if (i == 0)
                out << QString(); // the title stands apart
            continue;
        }
        carry = wrapped.takeLast();
        out << wrapped;
    }
    if (!carry.isEmpty())
        out << carry;
    Memo1->setPlainText(out.join(QLatin1Char('\n')));
    Panel4->show();
    Panel4->raise();
    BitBtn1->setFocus();
}

QStringList TPrank::result() const
{
    return Memo1->toPlainText().split(QLatin1Char('\n'));
}

void TPrank::BitBtn1Click()
{
    QStringList lines = result();
    // The title, then the story without the empty line that parts them on screen.
    if (lines.size() > 1 && lines[1].isEmpty())
        lines.removeAt(1);
    platform::printTextLines(this, lines);
    BitBtn1->setFocus();
}

void TPrank::Button2Click()
{
    Panel4->hide();
    Panel1->show();
    ListBox1->setCurrentRow(0);
    ListBox1->setFocus();
}

bool TPrank::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, e);
    auto *k = static_cast<QKeyEvent *>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (k->key() == Qt::Key_Escape && (watched == ListBox1 || watched == Edit1)) {
        close();
        return true;
    }
    if (enter && watched == ListBox1) {
        chooseStory();
        return true;
    }
    if (enter && watched == Edit1) {
        wordEntered();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace listening

// The menus open this form by its class name.
namespace listening {
namespace {

[[maybe_unused]] const bool kRegistered = core::registerForm("TPrank", [](ProgramState &s, QWidget *parent) {
    return new TPrank(s, parent);
});

} // namespace
} // namespace listening
