/*
 * Runs "The Five", a timed quiz: the player must answer five questions right as fast as possible,
 * and each right answer fills one circle with an R and shows its time in tenths of a second. Each
 * question comes from one of three data files drawn at random. Two of the files are answered by
 * choosing among option buttons, the third by typing. A wrong answer shows the right one for a
 * while and then asks another question from the same file, while the clock keeps running. The form
 * first checks all three files and closes at once if one is missing or faulty; otherwise it
 * animates the circles until a name is typed. startGame, drawFile, goToNextItem and showQuestion
 * set up each question, judge scores it, and after the fifth right answer endSeries opens the
 * pause bar, whose buttons enter the total time in the high-score table once, start a new game,
 * open the settings or leave.
 */
#include "games/FiveGame.h"

#include "controls/AnswerBox.h"
#include "controls/OptionRow.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "diagnosis/DiagnosisRules.h"
#include "engines/Shell.h"
#include "controls/SummaryBar.h"
#include "games/NameBox.h"
#include "games/RecordWindow.h"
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

// Indexed by int(kind) - 1 in fiveFile, so the file kinds count from 1 and must stay in this
// order.
constexpr const char *kFiveFiles[] = {"brl41031.dat", "brl41032.dat", "brl41033.dat"};
constexpr int kOptionFieldsLooked = 8; // fields 2 to 9
// Each option shown on a button is cut to this many characters. A right answer longer than this
// never equals its own cut option, so no option is lit on a wrong answer.
constexpr int kOptionLength = 30;

QString chooseText() { return QStringLiteral("Choose with the mouse."); }
QString typeText() { return QStringLiteral("Translate the verb into English."); }

// A circle with a white rim; the "R" on it has no background of its own.
QString circleStyle(const QString &name, const QColor &c, int radius)
{
    return QStringLiteral("QLabel#%1 { background: %2; border: 2px solid white; border-radius: %3px; }")
        .arg(name, c.name(), QString::number(radius));
}

// The question as shown: its marked part in green, the rest in blue.
QString questionHtml(const QString &question)
{
    // Part 1 is the marked stretch; parts 0 and 2 to 4 are drawn in the normal blue, and an empty
    // part adds an empty span that shows nothing.
    const auto parts = services::markedParts(question);
    // Each part is HTML-escaped because the label is rich text: a "<" in the data would otherwise
    // be read as markup.
    QString html = QStringLiteral("<span style=\"color:#0000ff\">") + parts[0].toHtmlEscaped() + QStringLiteral("</span>");
    if (!parts[1].isEmpty())
        html += QStringLiteral("<span style=\"color:#008000\">") + parts[1].toHtmlEscaped() + QStringLiteral("</span>");
    for (int i = 2; i < 5; ++i)
        html += QStringLiteral("<span style=\"color:#0000ff\">") + parts[i].toHtmlEscaped() + QStringLiteral("</span>");
    return html;
}

} // namespace

// kind must lie in 1..3; any other value indexes outside kFiveFiles.
QString fiveFile(FiveFile kind) { return QString::fromLatin1(kFiveFiles[int(kind) - 1]); }

// fields[0] is the item's field 1, the question, and fields[1] its field 2, the right answer. With
// choice set, the options are taken from fields 2 to 9 and sorted.
FiveQuestion fiveQuestion(const QStringList &fields, bool choice)
{
    FiveQuestion q;
    q.question = fields.value(0);
    q.rightAnswer = fields.value(1);
    // Every field is scanned, so with several "!" fields the last one gives the hint, without its
    // "!".
    for (const QString &f : fields)
        if (f.startsWith(QLatin1Char('!')))
            q.hint = f.mid(1);
    if (!choice)
        return q;
    // The right answer in fields[1] is always the first option taken. Example: {"q", "run",
    // "walk", "!to go"} gives the options {"run", "walk"} (the "!" field ends the list) and the
    // hint "to go".
    for (int i = 1; i <= kOptionFieldsLooked && i < fields.size(); ++i) {
        const QString &f = fields[i];
        if (f.isEmpty() || f.startsWith(QLatin1Char('!')) || f.startsWith(QStringLiteral("£")))
            break;
        q.options << f.left(kOptionLength);
    }
    // Sorting hides which button holds the right answer. The order is by character code, so upper
    // case comes before lower case.
    std::sort(q.options.begin(), q.options.end());
    return q;
}

// Returns a message naming the first thing that keeps an item from being played, or an empty
// string when the item can be used.
QString fiveItemFault(const QStringList &fields, bool choice)
{
    if (fields.value(0).trimmed().isEmpty())
        return QStringLiteral("frågan saknas");
    if (fields.value(1).trimmed().isEmpty())
        return QStringLiteral("rätt svar saknas");
    if (!choice)
        return {};
    // Counts the options exactly as the game will build them, so the check matches what OptionRow
    // receives.
    const int n = int(fiveQuestion(fields, true).options.size());
    if (n > kFiveOptionButtons)
        return QStringLiteral("%1 svarsalternativ, men spelet har bara %2 knappar").arg(n).arg(kFiveOptionButtons);
    // A choice item needs the right answer plus at least one other option; with fewer the question
    // would give itself away.
    if (n < 2)
        return QStringLiteral("bara ett svarsalternativ");
    return {};
}

QString tenthsText(int tenths)
{
    // Example: 123 tenths gives "12.3" and 7 gives "0.7".
    return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

FiveGame::FiveGame(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state), random_(platform::randomSeed())
{
    setObjectName(QStringLiteral("FiveGame"));
    // The margin is at least one pixel, so the layout stays spread out even when marginUnit is 0
    // or negative.
    margin_ = std::max<int>(1, state_.marginUnit);
    stage_ = fullScreenStage(this);
    stageWidth_ = stage_->width();
    stageHeight_ = stage_->height();
    const int pc = state_.scalePercent;

    heading_ = HeadingBox::create(stage_);
    heading_.outer->setObjectName(QStringLiteral("YShape"));
    heading_.inner->setObjectName(QStringLiteral("IShape"));
    heading_.line1->setObjectName(QStringLiteral("rubrik"));

    // The progress panel holds START, the five circles with their times under them, GOAL and the
    // total time under GOAL.
    progressPanel_ = makePanel(stage_, QStringLiteral("progressPanel"), palette().color(QPalette::Button));
    const QFont smallBold = arialPixels(platform::scaled(16, pc), true);
    startLabel_ = makeLabel(progressPanel_, QStringLiteral("Panel10"), smallBold, kNavy);
    startLabel_->setText(QStringLiteral("START"));
    goalLabel_ = makeLabel(progressPanel_, QStringLiteral("Panel11"), smallBold, kNavy);
    goalLabel_->setText(QStringLiteral("GOAL"));
    for (QLabel *l : {startLabel_, goalLabel_}) {
        l->setAlignment(Qt::AlignCenter);
        l->setFrameStyle(QFrame::Panel | QFrame::Raised);
        paintBackground(l, kYellow);
    }
    for (int i = 0; i < kFiveQuestions; ++i) {
        circles_[i] = makeLabel(progressPanel_, QStringLiteral("Shape%1").arg(i + 1), smallBold, Qt::white);
        rLabels_[i] = makeLabel(circles_[i], QStringLiteral("r%1").arg(i + 1), arialPixels(platform::scaled(22, pc), true), Qt::white);
        rLabels_[i]->setText(QStringLiteral("R"));
        rLabels_[i]->setAlignment(Qt::AlignCenter);
        // The R sits on the circle and lets the circle's colour show through.
        rLabels_[i]->setAttribute(Qt::WA_TranslucentBackground);
        rLabels_[i]->hide();
        timeLabels_[i] = makeLabel(progressPanel_, QStringLiteral("time%1").arg(i + 1), smallBold, kNavy);
        timeLabels_[i]->setAlignment(Qt::AlignCenter);
        timeLabels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        paintBackground(timeLabels_[i], Qt::white);
    }
    totalTimeLabel_ = makeLabel(progressPanel_, QStringLiteral("totalTimeLabel"), smallBold, kNavy);
    totalTimeLabel_->setAlignment(Qt::AlignCenter);
    totalTimeLabel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    paintBackground(totalTimeLabel_, kPaleYellow);

    const QFont questionFont = arialPixels(platform::scaled(24, pc), true);
    instructionLabel_ = makeLabel(stage_, QStringLiteral("InstruktionsLabel"), arialPixels(platform::scaled(17, pc), true), kGreen);
    questionLabel_ = makeLabel(stage_, QStringLiteral("Label3"), questionFont, kBlue);
    questionLabel_->setWordWrap(true);
    questionLabel_->setTextFormat(Qt::RichText);
    translationLabel_ = makeLabel(stage_, QStringLiteral("Oversattlabel"), arialPixels(platform::scaled(17, pc), true), kNavy);
    rightAnswerLabel_ = makeLabel(stage_, QStringLiteral("Label7"), questionFont, kMaroon);

    optionRow_ = new OptionRow(stage_, kFiveOptionButtons, QStringLiteral("Panel"), 2);
    optionRow_->setObjectName(QStringLiteral("Panel1"));
    // A chosen option is judged by its text; its number is passed too, and a number other than 0
    // marks the answer as chosen rather than typed.
    connect(optionRow_, &OptionRow::chosen, this, [this](int option) { judge(optionRow_->text(option), option); });
    connect(optionRow_, &OptionRow::pauseAsked, this, &FiveGame::pause);

    // The third file's answers are typed. The box keeps its Enter to itself:
    // the last answer brings up the summary bar with the focus on it, and the
    // same key must not go on to press it and start a new game.
    answerEdit_ = new AnswerBox(stage_, QStringLiteral("Edit1"), questionFont, layouts::layoutOf(core::ItemLayout::WordForm).answerLimit);
    connect(answerEdit_, &AnswerBox::answered, this, [this] {
        // The answer is judged only while the box is usable and no pause bar covers the game.
        if (answerEdit_->isEnabled() && answerEdit_->isVisible() && !pauseBar_->isVisible())
            judge(answerEdit_->text(), 0);
    });
    connect(answerEdit_, &AnswerBox::pauseAsked, this, &FiveGame::pause);

    infoPanel_ = raisedPanel(stage_, QStringLiteral("info"), Qt::white);
    infoText_ = makeLabel(infoPanel_, QStringLiteral("infoText"), arialPixels(platform::scaled(18, pc), true), kNavy);
    infoText_->setText(QStringLiteral("Answer the questions.\nTry to make five R's\nas fast as possible.\n"));
    infoText_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    namePrompt_ = makeLabel(infoPanel_, QStringLiteral("namePrompt"), arialPixels(platform::scaled(18, pc), true), kNavy);
    namePrompt_->setText(QStringLiteral("Please type your name."));
    namePrompt_->setAlignment(Qt::AlignCenter);
    nameEdit_ = new QLineEdit(infoPanel_);
    nameEdit_->setObjectName(QStringLiteral("Edit2"));
    nameEdit_->setFont(arialPixels(platform::scaled(18, pc), true));
    // NameBox takes the typed name. On Enter it starts the game; on Escape the name box is
    // disabled and the pause bar shown, and resume enables it again.
    nameBox_ = new NameBox(nameEdit_, namePrompt_, 10, this);
    connect(nameBox_, &NameBox::entered, this, &FiveGame::startGame);
    connect(nameBox_, &NameBox::escaped, this, [this] {
        nameEdit_->setEnabled(false);
        pause();
    });

    pauseBar_ = new SummaryBar(stage_, QStringLiteral("Panel9"),
                            {{QStringLiteral("Button1"), QStringLiteral("&High scores")},
                             {QStringLiteral("Button2"), QStringLiteral("&Continue")},
                             {QStringLiteral("Button3"), QStringLiteral("&Leave")},
                             {QStringLiteral("Bitbtn1"), QStringLiteral("&Settings")}},
                            {arialPixels(platform::scaled(17, pc), true), std::max(3, platform::scaled(3, pc))});
    pauseBar_->show(); // laid out before the first pause hides it
    // The four bar buttons are picked up by position, in the order given in the list above.
    prizeListButton_ = pauseBar_->button(0);
    continueButton_ = pauseBar_->button(1);
    leaveButton_ = pauseBar_->button(2);
    settingsButton_ = pauseBar_->button(3);
    pauseBar_->setLeaveButton(leaveButton_);
    connect(prizeListButton_, &QPushButton::clicked, this, &FiveGame::enterPrizeList);
    connect(continueButton_, &QPushButton::clicked, this, &FiveGame::continueGame);
    connect(leaveButton_, &QPushButton::clicked, this, &FiveGame::leaveGame);
    connect(settingsButton_, &QPushButton::clicked, this, &FiveGame::showSettings);

    correctionTimer_.setObjectName(QStringLiteral("Timer1"));
    // 100 ms is one tenth of a second, which lets endCorrection count answerShowSeconds in tenths.
    correctionTimer_.setInterval(100);
    waitTimer_.setObjectName(QStringLiteral("Timer5"));
    // Drives the circle animation shown while the form waits for a name.
    waitTimer_.setInterval(200);
    connect(&correctionTimer_, &QTimer::timeout, this, &FiveGame::endCorrection);
    connect(&waitTimer_, &QTimer::timeout, this, &FiveGame::animateWaiting);

    createControls();
}

// Returns the first reason the game cannot run, or an empty string. For each file it checks that
// the file can be read, that every item has a question and a right answer, that every choice item
// has a usable number of options, and that the file holds at least one item.
QString FiveGame::checkFiles() const
{
    for (const FiveFile kind : kFiveFileKinds) {
        const QString name = fiveFile(kind);
        const QString path = files::locate(state_, QStringLiteral("DATA"), name);
        if (path.isEmpty() || !QFileInfo(path).isReadable())
            return services::fileMessage(name.toUpper()) + QStringLiteral(".\nFemman behöver tre filer: BRL41031.DAT, BRL41032.DAT och BRL41033.DAT.");
        QString fault;
        int faultLine = 0;
        int items = 0;
        // Only the first faulty line is reported, but the lambda keeps counting items so an empty
        // file can still be told apart.
        services::forEachItem(state_, name, [&](int, int line, const QString &text) {
            ++items;
            if (!fault.isEmpty())
                return;
            // Items are stored scrambled and split on "#". The Translate file is checked as typed
            // answers, so its option count is not checked.
            fault = fiveItemFault(services::unscrambleLine(text).split(QLatin1Char('#')), kind != FiveFile::Translate);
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

void FiveGame::createControls()
{
    // The file and program the form was opened with are kept for the high-score table, since
    // currentDataFile changes with every drawn question.
    openingFile_ = state_.currentDataFile;
    openingProgram_ = diagnosis::dataFileProgramNumber(openingFile_);
    state_.programNumber = static_cast<std::uint16_t>(openingProgram_);
    state_.seriesLength = kFiveQuestions;
    state_.questionNumber = 1;
    state_.correctCount = 0;
    state_.wrongCount = 0;
    state_.correctionMode = false;
    beginSeries();
    heading_.draw(QStringLiteral("THE FIVE"), {}, {}, margin_);
    animationStep_ = 0;
    // The files are checked after the layout, so the form is fully built even when it then refuses
    // to run.
    refusal_ = checkFiles();
    if (!refusal_.isEmpty()) {
        platform::messages().warning(refusal_);
        nameEdit_->setEnabled(false);
        // Nothing of the game can run: the form goes as soon as it has opened.
        QTimer::singleShot(0, this, &QDialog::close);
        return;
    }
    // The circles animate only when the files are fine; startGame stops the animation.
    waitTimer_.start();
}

void FiveGame::beginSeries()
{
    // The heading takes 40/64 of the stage width, centred, and 8/48 of its height. The integer
    // divisions round both down to whole 64ths and 48ths.
    heading_.place(QRect((stageWidth_ - stageWidth_ / 64 * 40) / 2, margin_, stageWidth_ / 64 * 40, stageHeight_ / 48 * 8));
    const int headingBottom = heading_.outer->geometry().bottom() + 1;

    // The circles between START and GOAL, each with its time under it.
    const int c = stageHeight_ / 12;
    const int label = std::max(c, services::textWidth(startLabel_->font(), QStringLiteral("START")) + margin_);
    const int timeHeight = timeLabels_[0]->fontMetrics().height() + margin_ / 2;
    // A slot is wide enough for the circle or for the widest time text, "888.8", plus a margin.
    // Example: stage height 768 gives c = 64; with a text width of 50 and a margin of 8, slot =
    // max(64, 54) + 8 = 72.
    const int slot = std::max(c, services::textWidth(timeLabels_[0]->font(), QStringLiteral("888.8")) + margin_ / 2) + margin_;
    // START and GOAL each take a label's width and a margin, and the five slots fill the space
    // between them.
    const int width = 2 * (label + margin_) + kFiveQuestions * slot + margin_;
    progressPanel_->setGeometry((stageWidth_ - width) / 2, headingBottom + margin_, width, c + timeHeight + 2 * margin_);
    startLabel_->setGeometry(margin_, margin_ + (c - timeHeight) / 2, label, timeHeight);
    int x = margin_ + label + margin_;
    for (int i = 0; i < kFiveQuestions; ++i) {
        circles_[i]->setGeometry(x + (slot - c) / 2, margin_ / 2, c, c);
        circles_[i]->setStyleSheet(circleStyle(circles_[i]->objectName(), kNavy, c / 2));
        rLabels_[i]->setGeometry(0, 0, c, c);
        timeLabels_[i]->setGeometry(x + margin_ / 4, margin_ / 2 + c + margin_ / 2, slot - margin_ / 2, timeHeight);
        x += slot;
    }
    goalLabel_->setGeometry(x + margin_, startLabel_->y(), label, timeHeight);
    totalTimeLabel_->setGeometry(x + margin_, timeLabels_[0]->y(), label, timeHeight);

    instructionLabel_->setText(chooseText());
    instructionLabel_->adjustSize();
    instructionLabel_->move(3 * margin_, progressPanel_->geometry().bottom() + 1 + 2 * margin_);

    // The info panel is at least half the stage wide. Its height holds six text lines: four of
    // rules, one prompt and one for the name box.
    const int infoWidth = std::max(stageWidth_ / 2, services::textWidth(namePrompt_->font(), QStringLiteral("Avbryt med Escape.")) + 4 * margin_);
    const int line = infoText_->fontMetrics().height();
    infoPanel_->setGeometry((stageWidth_ - infoWidth) / 2, progressPanel_->geometry().bottom() + 1 + 3 * margin_ / 2, infoWidth, 6 * line + 4 * margin_);
    infoText_->setGeometry(margin_, margin_, infoWidth - 2 * margin_, 4 * line);
    namePrompt_->setGeometry(margin_, margin_ + 4 * line, infoWidth - 2 * margin_, line);
    nameEdit_->setGeometry(infoWidth / 4, 2 * margin_ + 5 * line, infoWidth / 2, line + margin_ / 2);

    // The pause bar sits at the bottom, 4/48 of the stage high and 58/64 of it wide.
    const int barHeight = stageHeight_ / 48 * 4;
    pauseBar_->layOutEvenly(QRect(margin_, stageHeight_ - barHeight - margin_ / 5, stageWidth_ / 64 * 58, barHeight), margin_);

    // Every game widget starts hidden: the first question shows them, and until then only the info
    // panel and the circles are seen.
    for (QWidget *w : {static_cast<QWidget *>(instructionLabel_), static_cast<QWidget *>(questionLabel_),
                       static_cast<QWidget *>(translationLabel_), static_cast<QWidget *>(rightAnswerLabel_), static_cast<QWidget *>(optionRow_),
                       static_cast<QWidget *>(answerEdit_), static_cast<QWidget *>(pauseBar_)})
        w->hide();
    // Raised so the bar stays above the question widgets whenever it is offered.
    pauseBar_->raise();
}

void FiveGame::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Before a game starts the name box gets the keys; once the game has started the focus is left
    // as the game set it.
    if (!started_ && nameEdit_->isEnabled())
        nameEdit_->setFocus();
    activateWindow();
}

// n counts from 1. The radius is set from the circle's own width, so the circle stays round at any
// size.
void FiveGame::setCircle(int n, const QColor &c, bool showR)
{
    QLabel *circle = circles_[n - 1];
    circle->setStyleSheet(circleStyle(circle->objectName(), c, circle->width() / 2));
    rLabels_[n - 1]->setVisible(showR);
}

void FiveGame::animateWaiting()
{
    // A cycle of six ticks, 1.2 s: step 0 lights circle 1, steps 1 to 4 light circles 1..step+1
    // with R's on 1..step, and step 5 turns them all back to navy and restarts at 0 without
    // counting up.
    if (animationStep_ == 0) {
        setCircle(1, kBlue, false);
    } else if (animationStep_ <= 4) {
        for (int n = 1; n <= animationStep_ + 1; ++n)
            setCircle(n, kBlue, n <= animationStep_);
    } else {
        for (int n = 1; n <= kFiveQuestions; ++n)
            setCircle(n, kNavy, false);
        animationStep_ = 0;
        return;
    }
    ++animationStep_;
}

void FiveGame::clearCircles()
{
    for (int n = 1; n <= kFiveQuestions; ++n) {
        setCircle(n, kNavy, false);
        timeLabels_[n - 1]->clear();
    }
    totalTimeLabel_->clear();
}

void FiveGame::markRight(int n)
{
    // Counts outside 1..5 are ignored, so a sixth right answer cannot index past the circles.
    if (n >= 1 && n <= kFiveQuestions)
        setCircle(n, kBlue, true);
}

void FiveGame::startGame(const QString &name)
{
    // Names are cut to 20 characters; slot 1 of playerNames holds the player of this game.
    state_.playerNames[1] = name.left(20);
    infoPanel_->hide();
    nameEdit_->clear();
    started_ = true;
    finished_ = false;
    entered_ = false;
    totalTenths_ = 0;
    state_.seriesLength = kFiveQuestions;
    state_.questionNumber = 1;
    state_.correctCount = 0;
    state_.wrongCount = 0;
    waitTimer_.stop();
    clearCircles();
    drawFile();
    goToNextItem();
    // The clock starts after the first question is laid out, so drawing it costs the player no
    // time.
    questionStartMs_ = platform::steadyMs();
}

void FiveGame::drawFile()
{
    // Each of the three files is equally likely for every question, independently of the questions
    // before.
    fileKind_ = kFiveFileKinds[std::uniform_int_distribution<int>(0, 2)(random_)];
    state_.currentDataFile = fiveFile(fileKind_);
    if (fileKind_ == FiveFile::Translate) {
        answerEdit_->clear();
        optionRow_->hide();
        answerEdit_->show();
        answerEdit_->setEnabled(true);
    } else {
        answerEdit_->hide();
    }
}

void FiveGame::goToNextItem()
{
    answerEdit_->clear();
    state_.programNumber = diagnosis::dataFileProgramNumber(state_.currentDataFile);
    rightAnswerLabel_->hide();
    // The item number comes from the draw positions kept for the current data file index.
    const int f = state_.dataFileIndex;
    item_ = services::readItem(state_, state_.currentDataFile, services::drawItemNumber(state_, state_.drawPositions[f], f));
    QStringList fields;
    for (int i = 1; i <= services::Item::kMaxFields; ++i)
        fields << item_.field(i);
    // Trailing empty fields are dropped so fiveQuestion sees only the fields the item really has.
    while (!fields.isEmpty() && fields.back().isEmpty())
        fields.removeLast();
    question_ = fiveQuestion(fields, fileKind_ != FiveFile::Translate);
    showQuestion();
    // Stopping both timers here ends the waiting animation and any correction still running when a
    // new question appears.
    waitTimer_.stop();
    correctionTimer_.stop();
    tickCount_ = 0;
}

void FiveGame::showQuestion()
{
    instructionLabel_->setText(fileKind_ == FiveFile::Translate ? typeText() : chooseText());
    instructionLabel_->adjustSize();
    instructionLabel_->show();
    const int left = instructionLabel_->x();
    questionLabel_->setText(questionHtml(question_.question));
    questionLabel_->setFixedWidth(stageWidth_ - left - 2 * margin_);
    questionLabel_->adjustSize();
    // The question starts two instruction heights below the top of the instruction, leaving a
    // blank line between them.
    questionLabel_->move(left, instructionLabel_->y() + instructionLabel_->height() * 2);
    questionLabel_->show();
    const int line = questionLabel_->fontMetrics().height();
    const int below = questionLabel_->geometry().bottom() + 1 + line / 2;
    if (!question_.hint.isEmpty()) {
        // The last hint stays until the window closes.
        translationLabel_->setText(question_.hint);
        translationLabel_->adjustSize();
        translationLabel_->show();
    }
    if (fileKind_ == FiveFile::Translate) {
        optionRow_->hide();
        answerEdit_->setGeometry(left, below, stageWidth_ - left - 2 * margin_, line + margin_ / 2);
        answerEdit_->setEnabled(true);
        answerEdit_->show();
        answerEdit_->setFocus();
        // The right answer label is placed under whichever input is in use, and the hint line goes
        // under the answer label.
        rightAnswerLabel_->move(left, answerEdit_->geometry().bottom() + 1 + 2 * margin_);
    } else {
        answerEdit_->hide();
        optionRow_->setOptions(question_.options, arialPixels(platform::scaled(22, state_.scalePercent), true), margin_, margin_, 0, stageWidth_ - left - 2 * margin_);
        optionRow_->move(left, below);
        optionRow_->setEnabled(true);
        optionRow_->light(1);
        optionRow_->show();
        // The dialog keeps the focus so keyPressEvent can turn keys into options.
        setFocus();
        rightAnswerLabel_->move(left, optionRow_->geometry().bottom() + 1 + 2 * margin_);
    }
    translationLabel_->move(left, rightAnswerLabel_->y() + rightAnswerLabel_->fontMetrics().height() + margin_);
}

void FiveGame::judge(const QString &given, int option)
{
    // Answers are ignored before the game starts, after it ends, while paused and while a
    // correction is shown, so a second click cannot score twice.
    if (!started_ || finished_ || pauseBar_->isVisible() || correctionTimer_.isActive())
        return;
    // A typed verb is right whatever its letter case: "Run" is the word asked for.
    const bool right = services::judgeAnswer(question_.rightAnswer, item_.alternatives(), given,
                                             services::Comparison::AnyLetterCaseButOuterPunctuation)
                           .isRight();
    look::announceVerdict(this, right, question_.rightAnswer);
    if (!right) {
        ++state_.wrongCount;
        // indexOf gives -1 when no option is the right answer, which makes 0 here.
        const int shown = int(question_.options.indexOf(question_.rightAnswer)) + 1;
        optionRow_->light(shown); // none lit when no option is the answer itself
        optionRow_->setEnabled(false);
        if (option == 0)
            answerEdit_->setEnabled(false);
        rightAnswerLabel_->setText(question_.rightAnswer);
        rightAnswerLabel_->adjustSize();
        rightAnswerLabel_->show();
        tickCount_ = 0;
        // The correction lasts answerShowSeconds; endCorrection then asks another question from
        // the same file.
        correctionTimer_.start();
        // Takes the focus from the disabled input so Space reaches keyPressEvent and can end the
        // wait.
        setFocus();
        return; // the clock runs on: a wrong answer costs time
    }
    ++state_.correctCount;
    const qint64 now = platform::steadyMs();
    // Rounds to the nearest tenth: 4349 ms gives 43 and 4350 ms gives 44.
    const int tenths = int((now - questionStartMs_ + 50) / 100);
    // correctCount counts only right answers, so it also numbers the circle and the time label.
    timeLabels_[state_.correctCount - 1]->setText(tenthsText(tenths));
    totalTenths_ += tenths;
    markRight(state_.correctCount);
    ++state_.questionNumber;
    if (state_.questionNumber <= kFiveQuestions) {
        drawFile();
        goToNextItem();
        // The next question's clock starts at the same instant this one stopped, so no time is
        // lost or gained between questions.
        questionStartMs_ = now;
    } else {
        endSeries();
    }
}

void FiveGame::endCorrection()
{
    // Example: answerShowSeconds 3 gives 30 ticks, three seconds. With 0 the first tick already
    // ends the wait.
    if (++tickCount_ < state_.answerShowSeconds * 10)
        return;
    correctionTimer_.stop();
    goToNextItem(); // a new question of the same file
}

void FiveGame::endSeries()
{
    finished_ = true;
    correctionTimer_.stop();
    totalTimeLabel_->setText(tenthsText(totalTenths_));
    for (QWidget *w : {static_cast<QWidget *>(answerEdit_), static_cast<QWidget *>(instructionLabel_),
                       static_cast<QWidget *>(questionLabel_), static_cast<QWidget *>(rightAnswerLabel_), static_cast<QWidget *>(optionRow_)})
        w->hide();
    // The high-score button is offered only if this game's time has not yet been entered.
    prizeListButton_->setEnabled(!entered_);
    settingsButton_->setEnabled(true);
    pauseBar_->offer(continueButton_);
}

void FiveGame::pause()
{
    if (pauseBar_->isVisible())
        return;
    // questionStartMs_ is left as it is, so the time spent paused counts toward the answer's
    // tenths.
    optionRow_->setEnabled(false);
    if (answerEdit_->isVisible())
        answerEdit_->setEnabled(false);
    // Only a finished game may enter the table, and only once.
    prizeListButton_->setEnabled(finished_ && !entered_);
    pauseBar_->offer(continueButton_);
}

void FiveGame::resume()
{
    pauseBar_->hide();
    // Before a game, resuming goes back to the disabled name box.
    if (!started_) {
        nameEdit_->setEnabled(true);
        nameEdit_->setFocus();
        return;
    }
    // After the game, and during a correction, the dialog takes the focus: after the game the
    // player can only use the bar, and during a correction Space can still end the wait.
    if (finished_ || correctionTimer_.isActive()) {
        setFocus();
        return;
    }
    if (fileKind_ == FiveFile::Translate) {
        answerEdit_->setEnabled(true);
        answerEdit_->setFocus();
    } else {
        optionRow_->setEnabled(true);
        setFocus();
    }
}

void FiveGame::enterPrizeList()
{
    if (!finished_ || entered_)
        return;
    entered_ = true;
    prizeListButton_->setEnabled(false);
    RecordEntry entry;
    // The entry holds the stored form of the name and of the total time in tenths.
    entry.name = recordName(state_.playerNames[1]);
    entry.score = storedScore(totalTenths_);
    // The table is opened for the file and program the form was opened with, not for the file of
    // the last question.
    openRecordWindow(state_, entry, openingFile_, openingProgram_, this);
    settingsButton_->setEnabled(true);
    continueButton_->setFocus();
}

void FiveGame::continueGame()
{
    settingsButton_->setEnabled(true);
    // After a finished game Continue plays again with the same name; before that it only resumes.
    if (finished_) {
        // A new game with the same player.
        pauseBar_->hide();
        startGame(state_.playerNames[1]);
        return;
    }
    resume();
}

void FiveGame::leaveGame() { close(); }

void FiveGame::showSettings()
{
    // The settings open only when a shell exists; the game resumes either way unless it has
    // finished.
    if (engines::shell())
        engines::shell()->openSettings(state_, this);
    if (!finished_)
        resume();
}

void FiveGame::mousePressEvent(QMouseEvent *e)
{
    // A right click pauses only during play; otherwise the click goes on to QDialog.
    if (e->button() == Qt::RightButton && started_ && !finished_) {
        pause();
        return;
    }
    QDialog::mousePressEvent(e);
}

void FiveGame::keyPressEvent(QKeyEvent *e)
{
    if (pauseBar_->isVisible()) {
        // While the bar is shown every key goes to it, so nothing reaches the question underneath.
        pauseBar_->pressKey(e);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        pause();
        return;
    }
    if (e->key() == Qt::Key_Space && correctionTimer_.isActive()) {
        // Any count above the limit ends the correction, and this one stays above it for any
        // answerShowSeconds below 2000.
        tickCount_ = 20000; // the wait ends at the next tick
        return;
    }
    if (started_ && !finished_ && optionRow_->isVisible() && optionRow_->isEnabled()) {
        // optionForKey returns 0 for a key that picks no option.
        if (const int option = optionRow_->optionForKey(e)) {
            judge(optionRow_->text(option), option);
            return;
        }
    }
    // No key reaches QDialog::keyPressEvent, so the dialog's own Escape and Enter handling never
    // closes or accepts the form.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return; // never the dialog's default button
}

} // namespace games

// The menus open this form by its class name.
namespace games {
namespace {

// The form is registered while static objects are set up, before any menu can ask for it. The flag
// itself is never read.
[[maybe_unused]] const bool kRegistered = core::registerForm("FiveGame", [](ProgramState &s, QWidget *parent) {
    return new FiveGame(s, parent);
});

} // namespace
} // namespace games
