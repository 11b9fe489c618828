/*
 * A timed game in which a pupil enters a name and then must answer five questions right, each
 * drawn from one of three data files chosen at random per question: two files are answered by
 * choosing among option buttons, the third by typing the verb. Each right answer puts an R in the
 * next circle and writes its time, in tenths of a second, under it. A wrong answer shows the right
 * one for a while and then brings another question from the same file, while that question's clock
 * keeps running. After the fifth right answer the total time is shown and the summary bar offers
 * the prize list (once per game), a new game, the settings and leaving. All three files are
 * checked when the form opens, and any fault closes it again; before a game starts, Timer5
 * animates the circles.
 */
#include "games/Tfive.h"

#include "controls/AnswerBox.h"
#include "controls/OptionRow.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "diagnosis/DiagnosisRules.h"
#include "engines/Shell.h"
#include "controls/SummaryBar.h"
#include "games/NameBox.h"
#include "games/TRekord.h"
#include "platform/Clock.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "platform/Screen.h"
#include "services/AnswerChecking.h"
#include "services/DataFiles.h"
#include "services/FileLocation.h"
#include "services/RandomDraws.h"
#include "services/Scrambling.h"
#include "services/TextLayout.h"
#include "services/DataLayouts.h"

#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

namespace games {

using namespace look;

namespace {

// Indexed by FiveFile kind minus one, so the kinds count from 1. Only the Translate kind is
// answered by typing; the other two are choice files.
constexpr const char *kFiveFiles[] = {"brl41031.dat", "brl41032.dat", "brl41033.dat"};
// The loop in fiveQuestion starts at field index 1, the right answer itself, so the right answer
// is always counted as one of the options.
constexpr int kOptionFieldsLooked = 8; // fields 2 to 9
// Option texts are cut to this many characters. A right answer longer than this no longer matches
// its own button, so no button is lit when it is shown.
constexpr int kOptionLength = 30;

QString chooseText() { return QStringLiteral("Choose with the mouse."); }
QString typeText() { return QStringLiteral("Translate the verb into English."); }

// A circle with a white rim; the "R" on it has no background of its own.
QString circleStyle(const QString &name, const QColor &c, int radius)
{
    // The selector names the one label, so the child "R" label, also a QLabel, takes neither the
    // fill nor the rim.
    return QStringLiteral("QLabel#%1 { background: %2; border: 2px solid white; border-radius: %3px; }")
        .arg(name, c.name(), QString::number(radius));
}

// The question as shown: its marked part in green, the rest in blue.
QString questionHtml(const QString &question)
{
    // Part 1 is the marked part and is the only one drawn green. Parts 0 and 2 to 4 are blue, and
    // every part is HTML-escaped because the label shows rich text.
    const auto parts = services::markedParts(question);
    QString html = QStringLiteral("<span style=\"color:#0000ff\">") + parts[0].toHtmlEscaped() + QStringLiteral("</span>");
    if (!parts[1].isEmpty())
        html += QStringLiteral("<span style=\"color:#008000\">") + parts[1].toHtmlEscaped() + QStringLiteral("</span>");
    for (int i = 2; i < 5; ++i)
        html += QStringLiteral("<span style=\"color:#0000ff\">") + parts[i].toHtmlEscaped() + QStringLiteral("</span>");
    return html;
}

} // namespace

// The cast relies on FiveFile's values being 1, 2 and 3.
QString fiveFile(FiveFile kind) { return QString::fromLatin1(kFiveFiles[int(kind) - 1]); }

// Field 0 is the question and field 1 the right answer. A field starting with '!' is a hint
// without its '!', and when there are several the last one wins. For choice files, options are
// read from field 1 on and stop at the first empty, '!' or '£' field. They are then sorted, so the
// right answer is not always first. Example: "q#walk#run#!go" gives options walk, run, sorted to
// run, walk, with hint "go".
FiveQuestion fiveQuestion(const QStringList &fields, bool choice)
{
    FiveQuestion q;
    q.question = fields.value(0);
    q.rightAnswer = fields.value(1);
    for (const QString &f : fields)
        if (f.startsWith(QLatin1Char('!')))
            q.hint = f.mid(1);
    if (!choice)
        return q;
    for (int i = 1; i <= kOptionFieldsLooked && i < fields.size(); ++i) {
        const QString &f = fields[i];
        if (f.isEmpty() || f.startsWith(QLatin1Char('!')) || f.startsWith(QStringLiteral("£")))
            break;
        q.options << f.left(kOptionLength);
    }
    std::sort(q.options.begin(), q.options.end());
    return q;
}

// Returns an empty string when the line is usable, otherwise a Swedish phrase that checkFiles puts
// into its message. Blank or all-space question and answer fields count as missing. Choice lines
// must give from 2 up to kFiveOptionButtons options, counted the same way fiveQuestion counts
// them.
QString fiveItemFault(const QStringList &fields, bool choice)
{
    if (fields.value(0).trimmed().isEmpty())
        return QStringLiteral("frågan saknas");
    if (fields.value(1).trimmed().isEmpty())
        return QStringLiteral("rätt svar saknas");
    if (!choice)
        return {};
    const int n = int(fiveQuestion(fields, true).options.size());
    if (n > kFiveOptionButtons)
        return QStringLiteral("%1 svarsalternativ, men spelet har bara %2 knappar").arg(n).arg(kFiveOptionButtons);
    if (n < 2)
        return QStringLiteral("bara ett svarsalternativ");
    return {};
}

// 123 tenths gives "12.3".
QString tenthsText(int tenths)
{
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

// Builds every widget first, then hands over to FormCreate, which sets up the state and may close
// the form again.
Tfive::Tfive(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state), random_(platform::randomSeed())
{
    setObjectName(QStringLiteral("Tfive"));
    // Kept at least 1 so that sizes built from M never collapse to zero.
    M = std::max<int>(1, state_.MarginUnit);
    Stage = fullScreenStage(this);
    W = Stage->width();
    H = Stage->height();
    const int pc = state_.ScalePercent;

    heading_ = HeadingBox::create(Stage);
    heading_.outer->setObjectName(QStringLiteral("YShape"));
    heading_.inner->setObjectName(QStringLiteral("IShape"));
    heading_.line1->setObjectName(QStringLiteral("rubrik"));

    rpanel = makePanel(Stage, QStringLiteral("rpanel"), palette().color(QPalette::Button));
    const QFont smallBold = arialPixels(platform::scaled(16, pc), true);
    Panel10 = makeLabel(rpanel, QStringLiteral("Panel10"), smallBold, kNavy);
    Panel10->setText(QStringLiteral("START"));
    Panel11 = makeLabel(rpanel, QStringLiteral("Panel11"), smallBold, kNavy);
    Panel11->setText(QStringLiteral("GOAL"));
    for (QLabel *l : {Panel10, Panel11}) {
        l->setAlignment(Qt::AlignCenter);
        l->setFrameStyle(QFrame::Panel | QFrame::Raised);
        paintBackground(l, kYellow);
    }
    // Each circle carries a hidden "R" label of its own, with a sunken time label under it.
    for (int i = 0; i < kFiveQuestions; ++i) {
        circles_[i] = makeLabel(rpanel, QStringLiteral("Shape%1").arg(i + 1), smallBold, Qt::white);
        rLabels_[i] = makeLabel(circles_[i], QStringLiteral("r%1").arg(i + 1), arialPixels(platform::scaled(22, pc), true), Qt::white);
        rLabels_[i]->setText(QStringLiteral("R"));
        rLabels_[i]->setAlignment(Qt::AlignCenter);
        rLabels_[i]->setAttribute(Qt::WA_TranslucentBackground);
        rLabels_[i]->hide();
        tid_[i] = makeLabel(rpanel, QStringLiteral("tid%1").arg(i + 1), smallBold, kNavy);
        tid_[i]->setAlignment(Qt::AlignCenter);
        tid_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        paintBackground(tid_[i], Qt::white);
    }
    ttid = makeLabel(rpanel, QStringLiteral("ttid"), smallBold, kNavy);
    ttid->setAlignment(Qt::AlignCenter);
    ttid->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    paintBackground(ttid, kPaleYellow);

    const QFont questionFont = arialPixels(platform::scaled(24, pc), true);
    InstruktionsLabel = makeLabel(Stage, QStringLiteral("InstruktionsLabel"), arialPixels(platform::scaled(17, pc), true), kGreen);
    Label3 = makeLabel(Stage, QStringLiteral("Label3"), questionFont, kBlue);
    Label3->setWordWrap(true);
    Label3->setTextFormat(Qt::RichText);
    Oversattlabel = makeLabel(Stage, QStringLiteral("Oversattlabel"), arialPixels(platform::scaled(17, pc), true), kNavy);
    Label7 = makeLabel(Stage, QStringLiteral("Label7"), questionFont, kMaroon);

    // Options are numbered from 1. judge takes option 0 to mean a typed answer.
    Panel1 = new OptionRow(Stage, kFiveOptionButtons, QStringLiteral("Panel"), 2);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    connect(Panel1, &OptionRow::chosen, this, [this](int option) { judge(Panel1->text(option), option); });
    connect(Panel1, &OptionRow::pauseAsked, this, &Tfive::pause);

    // The third file's answers are typed. The box keeps its Enter to itself:
    // the last answer brings up the summary bar with the focus on it, and the
    // same key must not go on to press it and start a new game.
    Edit1 = new AnswerBox(Stage, QStringLiteral("Edit1"), questionFont, layouts::layoutOf(core::ItemLayout::WordForm).answerLimit);
    // The guard also drops Enter while the box is disabled after a wrong answer or while the
    // summary bar is up.
    connect(Edit1, &AnswerBox::answered, this, [this] {
        if (Edit1->isEnabled() && Edit1->isVisible() && !Panel9->isVisible())
            judge(Edit1->text(), 0);
    });
    connect(Edit1, &AnswerBox::pauseAsked, this, &Tfive::pause);

    info = raisedPanel(Stage, QStringLiteral("info"), Qt::white);
    infoText_ = makeLabel(info, QStringLiteral("infoText"), arialPixels(platform::scaled(18, pc), true), kNavy);
    infoText_->setText(QStringLiteral("Answer the questions.\nTry to make five R's\nas fast as possible.\n"));
    infoText_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    namePrompt_ = makeLabel(info, QStringLiteral("namePrompt"), arialPixels(platform::scaled(18, pc), true), kNavy);
    namePrompt_->setText(QStringLiteral("Type your name please."));
    namePrompt_->setAlignment(Qt::AlignCenter);
    Edit2 = new QLineEdit(info);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setFont(arialPixels(platform::scaled(18, pc), true));
    // Entering a name starts a game. Escape disables the box and brings up the bar, and resume
    // enables it again while no game has started.
    nameBox_ = new NameBox(Edit2, namePrompt_, 10, this);
    connect(nameBox_, &NameBox::entered, this, &Tfive::startGame);
    connect(nameBox_, &NameBox::escaped, this, [this] {
        Edit2->setEnabled(false);
        pause();
    });

    Panel9 = new SummaryBar(Stage, QStringLiteral("Panel9"),
                            {{QStringLiteral("Button1"), QStringLiteral("&Prize list")},
                             {QStringLiteral("Button2"), QStringLiteral("&Continue")},
                             {QStringLiteral("Button3"), QStringLiteral("&Leave")},
                             {QStringLiteral("Bitbtn1"), QStringLiteral("&Settings")}},
                            {arialPixels(platform::scaled(17, pc), true), std::max(3, platform::scaled(3, pc))});
    Panel9->show(); // laid out before the first pause hides it
    Button1 = Panel9->button(0);
    Button2 = Panel9->button(1);
    Button3 = Panel9->button(2);
    Bitbtn1 = Panel9->button(3);
    // setLeaveButton is given the Leave button, which closes the form.
    Panel9->setLeaveButton(Button3);
    connect(Button1, &QPushButton::clicked, this, &Tfive::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tfive::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tfive::Button3Click);
    connect(Bitbtn1, &QPushButton::clicked, this, &Tfive::BitBtn1Click);

    Timer1.setObjectName(QStringLiteral("Timer1"));
    // Timer1 ticks in tenths of a second while a right answer is on show; Timer5 drives the
    // waiting animation.
    Timer1.setInterval(100);
    Timer5.setObjectName(QStringLiteral("Timer5"));
    Timer5.setInterval(200);
    connect(&Timer1, &QTimer::timeout, this, &Tfive::Timer1Timer);
    connect(&Timer5, &QTimer::timeout, this, &Tfive::Timer5Timer);

    FormCreate();
}

// Returns the first reason the game cannot run, or an empty string. Each file must be found in
// DATA and be readable, must have no faulty line and must have at least one item. Every line is
// counted, but only the first fault and its line number are kept.
QString Tfive::checkFiles() const
{
    for (const FiveFile kind : kFiveFileKinds) {
        const QString name = fiveFile(kind);
        const QString path = files::locate(state_, QStringLiteral("DATA"), name);
        if (path.isEmpty() || !QFileInfo(path).isReadable())
            return services::fileMessage(name.toUpper()) + QStringLiteral(".\nFemman behöver tre filer: BRL41031.DAT, BRL41032.DAT och BRL41033.DAT.");
        QString fault;
        int faultLine = 0;
        int items = 0;
        services::forEachItem(state_, name, [&](int, int line, const QString &text) {
            ++items;
            if (!fault.isEmpty())
                return;
            // Lines are decrypted before they are split on '#', just as they are read for play.
            fault = fiveItemFault(services::dekryptrad(text).split(QLatin1Char('#')), kind != FiveFile::Translate);
            faultLine = line;
        });
        if (!fault.isEmpty())
            return QStringLiteral("Femman kan inte starta: i filen %1 har rad %2 %3.\nRätta raden och försök igen.")
                .arg(name.toUpper())
                .arg(faultLine)
                .arg(fault);
        if (items == 0)
            return QStringLiteral("Femman kan inte starta: filen %1 har inga frågor.").arg(name.toUpper());
    }
    return {};
}

// The file and program number the menu opened with are kept apart, because slumpafil overwrites
// state_.CurrentDataFile with each drawn file. The prize list is later filed under the kept ones.
void Tfive::FormCreate()
{
    openingFile_ = state_.CurrentDataFile;
    openingProgram_ = diagnosis::GeProgramtal(openingFile_);
    state_.ProgramNumber = static_cast<std::uint16_t>(openingProgram_);
    state_.SeriesLength = kFiveQuestions;
    state_.QuestionNumber = 1;
    state_.CorrectCount = 0;
    state_.WrongCount = 0;
    state_.CorrectionMode = false;
    // Layout comes before the check so that a refused form still has its widgets placed.
    Inled();
    heading_.draw(QStringLiteral("THE FIVE"), {}, {}, M);
    AnimationStep = 0;
    refusal_ = checkFiles();
    if (!refusal_.isEmpty()) {
        platform::messages().warning(refusal_);
        Edit2->setEnabled(false);
        // Nothing of the game can run: the form goes as soon as it has opened.
        QTimer::singleShot(0, this, &QDialog::close);
        return;
    }
    Timer5.start();
}

void Tfive::Inled()
{
    // The heading is 40/64 of the width, centred, and 8/48 of the height. W / 64 is divided first,
    // so with W = 1000 the width is 15 * 40 = 600.
    heading_.place(QRect((W - W / 64 * 40) / 2, M, W / 64 * 40, H / 48 * 8));
    const int headingBottom = heading_.outer->geometry().bottom() + 1;

    // The circles between START and GOAL, each with its time under it.
    const int c = H / 12;
    // Circles are a twelfth of the height across, e.g. 60 pixels at H = 720. The START and GOAL
    // labels are at least that wide.
    const int label = std::max(c, services::textWidth(Panel10->font(), QStringLiteral("START")) + M);
    const int timeHeight = tid_[0]->fontMetrics().height() + M / 2;
    // Each slot fits a time such as "888.8" or a circle, whichever is wider, plus a margin.
    const int slot = std::max(c, services::textWidth(tid_[0]->font(), QStringLiteral("888.8")) + M / 2) + M;
    // START and GOAL with their margins on both sides, the row of slots between them, and a
    // closing margin.
    const int width = 2 * (label + M) + kFiveQuestions * slot + M;
    rpanel->setGeometry((W - width) / 2, headingBottom + M, width, c + timeHeight + 2 * M);
    // START sits level with the middle of the circles.
    Panel10->setGeometry(M, M + (c - timeHeight) / 2, label, timeHeight);
    int x = M + label + M;
    for (int i = 0; i < kFiveQuestions; ++i) {
        circles_[i]->setGeometry(x + (slot - c) / 2, M / 2, c, c);
        circles_[i]->setStyleSheet(circleStyle(circles_[i]->objectName(), kNavy, c / 2));
        rLabels_[i]->setGeometry(0, 0, c, c);
        tid_[i]->setGeometry(x + M / 4, M / 2 + c + M / 2, slot - M / 2, timeHeight);
        x += slot;
    }
    Panel11->setGeometry(x + M, Panel10->y(), label, timeHeight);
    // The total time stands under GOAL, on the same line as the question times.
    ttid->setGeometry(x + M, tid_[0]->y(), label, timeHeight);

    InstruktionsLabel->setText(chooseText());
    InstruktionsLabel->adjustSize();
    InstruktionsLabel->move(3 * M, rpanel->geometry().bottom() + 1 + 2 * M);

    const int infoWidth = std::max(W / 2, services::textWidth(namePrompt_->font(), QStringLiteral("Avbryt med Escape.")) + 4 * M);
    const int line = infoText_->fontMetrics().height();
    // Six text lines tall: four for the instructions, one for the prompt and one for the name box.
    info->setGeometry((W - infoWidth) / 2, rpanel->geometry().bottom() + 1 + 3 * M / 2, infoWidth, 6 * line + 4 * M);
    infoText_->setGeometry(M, M, infoWidth - 2 * M, 4 * line);
    namePrompt_->setGeometry(M, M + 4 * line, infoWidth - 2 * M, line);
    Edit2->setGeometry(infoWidth / 4, 2 * M + 5 * line, infoWidth / 2, line + M / 2);

    // The bar takes 4/48 of the height and 58/64 of the width, just above the bottom edge.
    const int barHeight = H / 48 * 4;
    Panel9->layOutEvenly(QRect(M, H - barHeight - M / 5, W / 64 * 58, barHeight), M);

    // The question widgets stay hidden until a game begins.
    for (QWidget *w : {static_cast<QWidget *>(InstruktionsLabel), static_cast<QWidget *>(Label3),
                       static_cast<QWidget *>(Oversattlabel), static_cast<QWidget *>(Label7), static_cast<QWidget *>(Panel1),
                       static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Panel9)})
        w->hide();
    // Raised so that, once offered, the bar is drawn over the other widgets.
    Panel9->raise();
}

void Tfive::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Before the first game the typing goes to the name box, unless the file check disabled it.
    if (!started_ && Edit2->isEnabled())
        Edit2->setFocus();
    activateWindow();
}

// Circles are numbered from 1. The style is rebuilt because the colour lives in the style sheet,
// and the radius is half the width so the label stays round.
void Tfive::setCircle(int n, const QColor &c, bool showR)
{
    QLabel *circle = circles_[n - 1];
    circle->setStyleSheet(circleStyle(circle->objectName(), c, circle->width() / 2));
    rLabels_[n - 1]->setVisible(showR);
}

// A repeating cycle of six 200 ms steps. Step 0 turns circle 1 blue; step k from 1 to 4 turns
// circles 1 to k+1 blue with R's on the first k; step 5 turns all navy again. Example: at step 2,
// circles 1 to 3 are blue, with R's on 1 and 2.
void Tfive::Timer5Timer()
{
    if (AnimationStep == 0) {
        setCircle(1, kBlue, false);
    } else if (AnimationStep <= 4) {
        for (int n = 1; n <= AnimationStep + 1; ++n)
            setCircle(n, kBlue, n <= AnimationStep);
    } else {
        for (int n = 1; n <= kFiveQuestions; ++n)
            setCircle(n, kNavy, false);
        AnimationStep = 0;
        return;
    }
    ++AnimationStep;
}

void Tfive::RestoreR()
{
    for (int n = 1; n <= kFiveQuestions; ++n) {
        setCircle(n, kNavy, false);
        tid_[n - 1]->clear();
    }
    ttid->clear();
}

// Numbers outside 1 to kFiveQuestions are ignored.
void Tfive::UpdateR(int n)
{
    if (n >= 1 && n <= kFiveQuestions)
        setCircle(n, kBlue, true);
}

// Stores the name cut to 20 characters, clears the last game's circles, times and counters, and
// draws the first question. The clock starts only after that question is on show.
void Tfive::startGame(const QString &name)
{
    state_.PlayerNames[1] = name.left(20);
    info->hide();
    Edit2->clear();
    started_ = true;
    finished_ = false;
    entered_ = false;
    totalTenths_ = 0;
    state_.SeriesLength = kFiveQuestions;
    state_.QuestionNumber = 1;
    state_.CorrectCount = 0;
    state_.WrongCount = 0;
    Timer5.stop();
    RestoreR();
    slumpafil();
    NyPost();
    questionStartMs_ = platform::steadyMs();
}

void Tfive::slumpafil()
{
    // Each of the three files is equally likely, and the draw is made again for every new question
    // after a right answer.
    fileKind_ = kFiveFileKinds[std::uniform_int_distribution<int>(0, 2)(random_)];
    state_.CurrentDataFile = fiveFile(fileKind_);
    if (fileKind_ == FiveFile::Translate) {
        Edit1->clear();
        Panel1->hide();
        Edit1->show();
        Edit1->setEnabled(true);
    } else {
        Edit1->hide();
    }
}

void Tfive::NyPost()
{
    Edit1->clear();
    // The program number follows the drawn file, not the one kept from opening.
    state_.ProgramNumber = diagnosis::GeProgramtal(state_.CurrentDataFile);
    Label7->hide();
    const int f = state_.DataFileIndex;
    // The position comes from the draw positions kept for the current data file's index.
    item_ = services::readItem(state_, state_.CurrentDataFile, services::haemta_slumptal(state_, state_.DrawPositions[f], f));
    QStringList fields;
    for (int i = 1; i <= services::Item::kMaxFields; ++i)
        fields << item_.field(i);
    // Trailing empty fields are dropped, so the list ends at the last filled field.
    while (!fields.isEmpty() && fields.back().isEmpty())
        fields.removeLast();
    question_ = fiveQuestion(fields, fileKind_ != FiveFile::Translate);
    showQuestion();
    // Stopping Timer5 here ends the waiting animation. Stopping Timer1 with a zero count ends any
    // display of a right answer.
    Timer5.stop();
    Timer1.stop();
    tickCount_ = 0;
}

void Tfive::showQuestion()
{
    // The instruction is placed first, and the question, answer area, right answer and hint are
    // then placed under it in that order.
    InstruktionsLabel->setText(fileKind_ == FiveFile::Translate ? typeText() : chooseText());
    InstruktionsLabel->adjustSize();
    InstruktionsLabel->show();
    const int left = InstruktionsLabel->x();
    Label3->setText(questionHtml(question_.question));
    Label3->setFixedWidth(W - left - 2 * M);
    Label3->adjustSize();
    // The question starts two instruction heights below the instruction's top.
    Label3->move(left, InstruktionsLabel->y() + InstruktionsLabel->height() * 2);
    Label3->show();
    const int line = Label3->fontMetrics().height();
    const int below = Label3->geometry().bottom() + 1 + line / 2;
    if (!question_.hint.isEmpty()) {
        // The last hint stays until the window closes.
        Oversattlabel->setText(question_.hint);
        Oversattlabel->adjustSize();
        Oversattlabel->show();
    }
    if (fileKind_ == FiveFile::Translate) {
        Panel1->hide();
        Edit1->setGeometry(left, below, W - left - 2 * M, line + M / 2);
        Edit1->setEnabled(true);
        Edit1->show();
        Edit1->setFocus();
        Label7->move(left, Edit1->geometry().bottom() + 1 + 2 * M);
    } else {
        Edit1->hide();
        // The options are laid out within the width left to the right margin.
        Panel1->setOptions(question_.options, arialPixels(platform::scaled(22, state_.ScalePercent), true), M, M, 0, W - left - 2 * M);
        Panel1->move(left, below);
        Panel1->setEnabled(true);
        // The first option starts lit.
        Panel1->light(1);
        Panel1->show();
        // The form keeps the focus so that keyPressEvent gets the option keys.
        setFocus();
        Label7->move(left, Panel1->geometry().bottom() + 1 + 2 * M);
    }
    Oversattlabel->move(left, Label7->y() + Label7->fontMetrics().height() + M);
}

void Tfive::judge(const QString &given, int option)
{
    // Answers count only during a running game, while the bar is hidden and while no right answer
    // is on show.
    if (!started_ || finished_ || Panel9->isVisible() || Timer1.isActive())
        return;
    // A typed verb is right whatever its letter case: "Run" is the word asked for.
    const bool right = services::judgeAnswer(question_.rightAnswer, item_.alternatives(), given,
                                             services::Comparison::AnyLetterCaseButOuterPunctuation)
                           .isRight();
    if (!right) {
        ++state_.WrongCount;
        // indexOf gives -1 when the right answer is not among the options, which makes 0.
        const int shown = int(question_.options.indexOf(question_.rightAnswer)) + 1;
        Panel1->light(shown); // none lit when no option is the answer itself
        Panel1->setEnabled(false);
        if (option == 0)
            Edit1->setEnabled(false);
        Label7->setText(question_.rightAnswer);
        Label7->adjustSize();
        Label7->show();
        // Timer1 then counts up to the display time set in AnswerShowSeconds.
        tickCount_ = 0;
        Timer1.start();
        setFocus();
        return; // the clock runs on: a wrong answer costs time
    }
    ++state_.CorrectCount;
    const qint64 now = platform::steadyMs();
    // Rounded to the nearest tenth. 12 349 ms gives (12349 + 50) / 100 = 123, shown as "12.3". The
    // span runs from the previous right answer, so time lost on wrong answers is included.
    const int tenths = int((now - questionStartMs_ + 50) / 100);
    // CorrectCount has just become 1 to 5, so it picks the time label under the circle that gets
    // the R.
    tid_[state_.CorrectCount - 1]->setText(tenthsText(tenths));
    totalTenths_ += tenths;
    UpdateR(state_.CorrectCount);
    ++state_.QuestionNumber;
    // QuestionNumber is one more than the right answers so far, so the sixth value ends the game.
    if (state_.QuestionNumber <= kFiveQuestions) {
        slumpafil();
        NyPost();
        // The next question's clock starts at the moment this answer was judged.
        questionStartMs_ = now;
    } else {
        Avslutning();
    }
}

// At 100 ms a tick, 3 seconds of display means 30 ticks. With zero seconds the first tick ends the
// wait.
void Tfive::Timer1Timer()
{
    if (++tickCount_ < state_.AnswerShowSeconds * 10)
        return;
    Timer1.stop();
    // fileKind_ is not drawn again here, so the new question comes from the same file.
    NyPost(); // a new question of the same file
}

void Tfive::Avslutning()
{
    finished_ = true;
    Timer1.stop();
    ttid->setText(tenthsText(totalTenths_));
    for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(InstruktionsLabel),
                       static_cast<QWidget *>(Label3), static_cast<QWidget *>(Label7), static_cast<QWidget *>(Panel1)})
        w->hide();
    // An entry already made in this game stays shut out.
    Button1->setEnabled(!entered_);
    Bitbtn1->setEnabled(true);
    Panel9->offer(Button2);
}

// Ignored while the bar is already up. questionStartMs_ is left as it is, so time spent paused
// counts toward the answer's time.
void Tfive::pause()
{
    if (Panel9->isVisible())
        return;
    Panel1->setEnabled(false);
    if (Edit1->isVisible())
        Edit1->setEnabled(false);
    // Only a finished game may enter the table, and only once.
    Button1->setEnabled(finished_ && !entered_);
    Panel9->offer(Button2);
}

// Before a game the name box gets the focus back. After a game, or while a right answer is on
// show, only the form gets it. Otherwise the current kind's answer control is enabled again.
void Tfive::resume()
{
    Panel9->hide();
    if (!started_) {
        Edit2->setEnabled(true);
        Edit2->setFocus();
        return;
    }
    if (finished_ || Timer1.isActive()) {
        setFocus();
        return;
    }
    if (fileKind_ == FiveFile::Translate) {
        Edit1->setEnabled(true);
        Edit1->setFocus();
    } else {
        Panel1->setEnabled(true);
        setFocus();
    }
}

// Enters the finished game into the prize list once, scored by its total tenths, under the file
// and program the form was opened with.
void Tfive::Button1Click()
{
    if (!finished_ || entered_)
        return;
    entered_ = true;
    Button1->setEnabled(false);
    RecordEntry entry;
    entry.name = recordName(state_.PlayerNames[1]);
    entry.score = storedScore(totalTenths_);
    OpenRecordWindow(state_, entry, openingFile_, openingProgram_, this);
    Bitbtn1->setEnabled(true);
    Button2->setFocus();
}

// Continue starts a new game with the same player after a finished game, and otherwise returns to
// the game as it was.
void Tfive::Button2Click()
{
    Bitbtn1->setEnabled(true);
    if (finished_) {
        // A new game with the same player.
        Panel9->hide();
        startGame(state_.PlayerNames[1]);
        return;
    }
    resume();
}

void Tfive::Button3Click() { close(); }

// The settings open only when a shell exists. A finished game leaves the bar in place afterwards.
void Tfive::BitBtn1Click()
{
    if (engines::shell())
        engines::shell()->openSettings(state_, this);
    if (!finished_)
        resume();
}

void Tfive::mousePressEvent(QMouseEvent *e)
{
    // A right click pauses only during a running game. Other presses go on to QDialog.
    if (e->button() == Qt::RightButton && started_ && !finished_) {
        pause();
        return;
    }
    QDialog::mousePressEvent(e);
}

// No key reaches QDialog::keyPressEvent, so the dialog's own Escape and default-button handling
// never run. While the bar is up it takes every key.
void Tfive::keyPressEvent(QKeyEvent *e)
{
    if (Panel9->isVisible()) {
        Panel9->pressKey(e);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        pause();
        return;
    }
    // Space cuts short the display of a right answer.
    if (e->key() == Qt::Key_Space && Timer1.isActive()) {
        // Any count at or above AnswerShowSeconds * 10 ends the wait, and 20000 covers up to 1999
        // seconds.
        tickCount_ = 20000; // the wait ends at the next tick
        return;
    }
    if (started_ && !finished_ && Panel1->isVisible() && Panel1->isEnabled()) {
        if (const int option = Panel1->optionForKey(e)) {
            judge(Panel1->text(option), option);
            return;
        }
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return; // never the dialog's default button
}

} // namespace games

// The menus open this form by its class name.
namespace games {
namespace {

// Runs during static initialisation; the stored value is never read.
[[maybe_unused]] const bool kRegistered = core::registerForm("Tfive", [](ProgramState &s, QWidget *parent) {
    return new Tfive(s, parent);
});

} // namespace
} // namespace games
