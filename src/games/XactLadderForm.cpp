/*
 * Runs the X-act ladder in a frameless full-screen dialog. The data file's lines are unscrambled
 * and counted into levels, the pupil gives a name that may bring back a saved level, and typed
 * answers move the pupil up or down. The third right answer counted since the last rise raises the
 * level; a wrong answer lowers it by one and keeps the right answer on show for three seconds,
 * with answerTimer_ and showingAnswer_ holding that wait. Reaching the top level shows a named
 * diploma. In worksheet mode, items come from the file's draw order and are written to the
 * worksheet.
 */
#include "games/XactLadderForm.h"

#include "controls/Look.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "diagnosis/DiagnosisRules.h"
#include "engines/AnswerLamp.h"
#include "engines/ExerciseForm.h"
#include "engines/SeriesCore.h"
#include "controls/AnswerBox.h"
#include "controls/SummaryBar.h"
#include "games/NameBox.h"
#include "platform/Clock.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "platform/Screen.h"
#include "services/AnswerChecking.h"
#include "services/DataFiles.h"
#include "services/FileLocation.h"
#include "services/PictureFiles.h"
#include "services/RandomDraws.h"
#include "services/Scrambling.h"
#include "services/DataLayouts.h"
#include "worksheets/WorksheetQueueWindow.h"
#include "worksheets/WorksheetItems.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

namespace games {

using namespace look;

namespace {

constexpr int kAnswerSeconds = 3; // the form's own wait, whatever the settings say
// Names are cut to this many characters, both in the name box and when they are stored.
constexpr int kNameLength = 20;

} // namespace

QImage diplomaWithName(const QImage &diploma, const QString &name)
{
    // The name is drawn centred across the picture, with its top 110 pixels down, on an RGB32
    // copy, so the source image is left unchanged.
    QImage image = diploma.convertToFormat(QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font = arialPoints(20, true);
    // A long name is made smaller rather than cut at the picture's edges.
    while (QFontMetrics(font).horizontalAdvance(name) > image.width() - 40 && font.pointSize() > 8)
        font.setPointSize(font.pointSize() - 1);
    p.setFont(font);
    p.setPen(kNavy);
    const int height = QFontMetrics(font).height();
    p.drawText(QRect(0, 110, image.width(), height), Qt::AlignHCenter | Qt::AlignTop, name);
    return image;
}

XactLadderForm::XactLadderForm(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state), random_(platform::randomSeed())
{
    setObjectName(QStringLiteral("Stegran"));
    setWindowTitle(QStringLiteral("Vistra"));
    // The margin is at least one pixel, whatever the state holds.
    margin_ = std::max<int>(1, state_.marginUnit);
    stage_ = fullScreenStage(this);
    stageWidth_ = stage_->width();
    stageHeight_ = stage_->height();
    const int pc = state_.scalePercent;
    worksheet_ = isWorksheet(state_.runMode);

    heading_ = HeadingBox::create(stage_);
    instructionLabel_ = makeLabel(stage_, QStringLiteral("InstruktionsLabel"), arialPixels(platform::scaled(17, pc), true), kGreen);
    const QFont question = arialPixels(platform::scaled(24, pc), true);
    questionLabel_ = makeLabel(stage_, QStringLiteral("Label5"), question, kNavy);
    questionLabel_->setWordWrap(true);
    rightAnswerLabel_ = makeLabel(stage_, QStringLiteral("Label6"), question, kMaroon);
    rightAnswerLabel_->setWordWrap(true);
    rightAnswerLabel_->hide();
    answerEdit_ = new AnswerBox(stage_, QStringLiteral("Edit1"), question, layouts::layoutOf(core::ItemLayout::Xact).answerLimit);
    answerEdit_->installEventFilter(this); // no typing while the answer is on show
    answerEdit_->hide();
    connect(answerEdit_, &AnswerBox::answered, this, &XactLadderForm::judge);
    connect(answerEdit_, &AnswerBox::pauseAsked, this, &XactLadderForm::pause);

    lamp_ = new engines::AnswerLamp(stage_, state_, nullptr, 1, QStringLiteral("Lampknapp"),
                                    QStringLiteral("Click to switch the lamp off."));
    lamp_->setComparison(layouts::layoutOf(core::ItemLayout::Xact).comparison);
    connect(lamp_->button(), &QPushButton::clicked, this, &XactLadderForm::onLampButton);
    // While the lamp is on, every change to the answer recolours it against field 2; in worksheet
    // mode the lamp is left alone.
    connect(answerEdit_, &QLineEdit::textChanged, this, [this] {
        if (lamp_->isOn() && !worksheet_)
            lamp_->recolour(1, answerEdit_->text(), item_.field(2), item_);
    });

    levelPanel_ = new QWidget(stage_);
    levelPanel_->setObjectName(QStringLiteral("levelPanel"));
    levelOuterBox_ = new RoundedBox(levelPanel_, kYellow);
    levelOuterBox_->setObjectName(QStringLiteral("levelOuterBox"));
    levelInnerBox_ = new RoundedBox(levelPanel_, kNavy);
    levelInnerBox_->setObjectName(QStringLiteral("levelInnerBox"));
    levelCaption_ = makeLabel(levelPanel_, QStringLiteral("levelCaption"), arialPixels(platform::scaled(16, pc), true), kYellow);
    levelCaption_->setText(QStringLiteral("NIVÅ"));
    levelCaption_->setAlignment(Qt::AlignCenter);
    levelNumberLabel_ = makeLabel(levelPanel_, QStringLiteral("levelNumberLabel"), arialPoints(18, true), kYellow);
    levelNumberLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    levelGauge_ = new QProgressBar(levelPanel_);
    levelGauge_->setObjectName(QStringLiteral("Gauge1"));
    levelGauge_->setOrientation(Qt::Vertical);
    levelGauge_->setTextVisible(false);
    levelGauge_->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid black; background: white; }"
                                         "QProgressBar::chunk { background: #00ff00; }"));

    namePanel_ = raisedPanel(stage_, QStringLiteral("namePanel"), kNavy);
    const QFont nameFont = arialPixels(platform::scaled(20, pc), true);
    namePromptLabel_ = makeLabel(namePanel_, QStringLiteral("NamnLabel1"), nameFont, kYellow);
    namePromptLabel_->setText(QStringLiteral("Type your name."));
    pressEnterLabel_ = makeLabel(namePanel_, QStringLiteral("NamnLabel2"), nameFont, kYellow);
    pressEnterLabel_->setText(QStringLiteral("Press Enter"));
    nameEdit_ = new QLineEdit(namePanel_);
    nameEdit_->setObjectName(QStringLiteral("Edit2"));
    nameEdit_->setFont(nameFont);
    nameBox_ = new NameBox(nameEdit_, namePromptLabel_, kNameLength, this);
    connect(nameBox_, &NameBox::entered, this, &XactLadderForm::nameEntered);
    connect(nameBox_, &NameBox::escaped, this, &XactLadderForm::pause);

    diplomaPanel_ = raisedPanel(stage_, QStringLiteral("diplomaPanel"), palette().color(QPalette::Button), 0);
    diplomaPicture_ = new QLabel(diplomaPanel_);
    diplomaPicture_->setObjectName(QStringLiteral("Image1"));
    diplomaPanel_->hide();

    // The four buttons are reached below by position: 0 is Continue, 1 Save level, 2 Choose level
    // and 3 Leave.
    pauseBar_ = new SummaryBar(stage_, QStringLiteral("Panel1"),
                            {{QStringLiteral("Button1"), QStringLiteral("&Continue")},
                             {QStringLiteral("Button2"), QStringLiteral("&Save level")},
                             {QStringLiteral("chooseLevelButton"), QStringLiteral("C&hoose level")},
                             {QStringLiteral("Button3"), QStringLiteral("&Leave")}},
                            {arialPixels(platform::scaled(17, pc), true), std::max(3, platform::scaled(3, pc))});
    continueButton_ = pauseBar_->button(0);
    saveLevelButton_ = pauseBar_->button(1);
    chooseLevelButton_ = pauseBar_->button(2);
    leaveButton_ = pauseBar_->button(3);
    connect(continueButton_, &QPushButton::clicked, this, &XactLadderForm::continueLadder);
    connect(saveLevelButton_, &QPushButton::clicked, this, &XactLadderForm::askNameToSave);
    connect(leaveButton_, &QPushButton::clicked, this, &XactLadderForm::leaveLadder);
    connect(chooseLevelButton_, &QPushButton::clicked, this, &XactLadderForm::askNameToLoad);

    WorksheetBox box = WorksheetBox::create(stage_);
    worksheetHeadingPanel_ = box.panel;
    // Only worksheet mode has a worksheet panel; otherwise worksheetPanel_ stays null, which
    // keyPressEvent checks.
    if (worksheet_) {
        worksheetPanel_ = new worksheets::WorksheetPanel(state_, WorksheetQueueWindow::create(state_), *this, stage_);
        worksheetPanel_->setArrowKeysStepCount(true);
        worksheetPanel_->hide();
    }

    answerTimer_.setObjectName(QStringLiteral("Timer1"));
    connect(&answerTimer_, &QTimer::timeout, this, &XactLadderForm::onAnswerShown);
    // createControls needs every widget built above, and it may close the form when the data file
    // fails.
    createControls();
    // The worksheet box is drawn over the level panel's place, which layOut set inside
    // createControls.
    if (worksheet_)
        box.draw(true, levelPanel_->geometry());
}

bool XactLadderForm::diplomaShown() const { return diplomaPanel_->isVisible(); }

QString XactLadderForm::levelFile() const
{
    const QString existing = files::findEntry(state_.diagnosisFolder, QStringLiteral("RXACT.STE"));
    // Uses an RXACT.STE already found in the diagnosis folder, or otherwise the path where one
    // would be made.
    return existing.isEmpty() ? files::join(state_.diagnosisFolder, QStringLiteral("RXACT.STE")) : existing;
}

bool XactLadderForm::readLevelFile()
{
    lines_.clear();
    const QString path = files::locate(state_, QStringLiteral("DATA"), state_.currentDataFile);
    const bool opened = services::forEachLine(path, [this](int, const QString &line) {
        // Each line is stored unscrambled, and empty lines go in as they are.
        lines_.push_back(line.isEmpty() ? line : services::unscrambleLine(line));
        return true;
    });
    // The levels are counted even when the file did not open; levelCount is then 0 and the form
    // gives up.
    levels_ = countXactLevels(lines_);
    if (!opened || levels_.levelCount == 0) {
        platform::messages().information(QStringLiteral("Filen ") + state_.currentDataFile + QStringLiteral(" finns inte eller är felaktig"));
        return false;
    }
    if (levels_.overfull)
        platform::messages().information(QStringLiteral("Nivå %1 i filen %2 har fler än %3 frågor. Bara de %3 första används.")
                                             .arg(levels_.overfull)
                                             .arg(state_.currentDataFile)
                                             .arg(kXactLevelItems));
    // The orders are drawn fresh on each read, from this form's own seeded generator.
    orders_.shuffle(levels_, random_);
    return true;
}

void XactLadderForm::createControls()
{
    // Every run starts at level 1 with no right or wrong answers counted.
    state_.programNumber = static_cast<std::uint16_t>(diagnosis::dataFileProgramNumber(state_.currentDataFile));
    level_ = 1;
    state_.questionNumber = 1;
    state_.correctCount = 0;
    state_.wrongCount = 0;
    heading_.inner->setColour(worksheet_ ? kMaroon : kNavy);
    layOut();
    if (!state_.headingLines[1].isEmpty()) {
        heading_.draw(state_.headingLines[1], state_.headingLines[2], state_.headingLines[3], margin_);
        QStringList heading;
        for (int i = 1; i <= 3; ++i)
            if (!state_.headingLines[i].isEmpty())
                heading << state_.headingLines[i];
        state_.worksheetTitle = heading.join(QLatin1Char(' ')).left(80);
    } else {
        heading_.draw(QStringLiteral("X-AKT"), {}, {}, margin_);
        state_.worksheetTitle = QStringLiteral("X-AKT");
    }
    instructionLabel_->setText(state_.instructionText);
    instructionLabel_->adjustSize();

    if (!readLevelFile()) {
        nameEdit_->setEnabled(false);
        // The close is deferred through the event loop, because the form is still being
        // constructed here.
        QTimer::singleShot(0, this, &QDialog::close);
        return;
    }
    // The gauge spans 0 to the number of levels, so the top level fills it.
    levelGauge_->setRange(0, levels_.levelCount);
    updateLevelBox(0);

    if (worksheet_) {
        levelPanel_->hide();
        namePanel_->hide();
        lamp_->setAllowed(false);
        lamp_->putOut();
        // Worksheet mode skips the name panel and goes straight to the first item.
        state_.seriesLength = engines::kPracticeQuestionCount;
        worksheetPanel_->layOut();
        worksheetPanel_->startWorksheet(false);
        goToNextItem();
        return;
    }
    // The last name used is offered as the default.
    nameEdit_->setText(state_.playerNames[1]);
    savingName_ = false;
    namePanel_->show();
    namePanel_->raise();
}

void XactLadderForm::layOut()
{
    // The division comes first: a 1280-pixel stage gives 1280 / 64 * 40 = 800 pixels of heading
    // width.
    heading_.place(QRect(margin_, margin_, stageWidth_ / 64 * 40, stageHeight_ / 48 * 8));
    const QRect head = heading_.outer->geometry();
    // The level box beside the heading: the number in a navy box, its gauge to the right.
    levelPanel_->setGeometry(head.right() + 1 + margin_, margin_, stageWidth_ - head.right() - 1 - 2 * margin_, head.height());
    // The outer level box is square, as wide as the panel is high, and the navy box sits 6 pixels
    // inside it.
    const int nivWidth = levelPanel_->height();
    levelOuterBox_->setGeometry(0, 0, nivWidth, levelPanel_->height());
    levelInnerBox_->setGeometry(6, 6, nivWidth - 12, levelPanel_->height() - 12);
    const QRect inner = levelInnerBox_->geometry();
    const int gaugeWidth = std::max(10, margin_ * 2);
    // The gauge stands 12 pixels to the right of the navy box and is at least 10 pixels wide.
    levelGauge_->setGeometry(inner.right() + 1 + 12, inner.y(), gaugeWidth, inner.height());
    levelCaption_->setGeometry(inner.x(), inner.y() + 2, inner.width(), levelCaption_->fontMetrics().height());
    levelNumberLabel_->setGeometry(inner.x() + 8, levelCaption_->geometry().bottom(), inner.width() - 16,
                           inner.bottom() - 4 - levelCaption_->geometry().bottom());
    levelCaption_->raise();
    levelNumberLabel_->raise();

    instructionLabel_->move(head.x(), head.bottom() + 1 + margin_);
    const int line = QFontMetrics(questionLabel_->font()).height();
    const int left = head.x() + 4 * margin_;
    const int textWidth = stageWidth_ - left - 2 * margin_;
    // The question gets room for two wrapped lines, one line below the instruction label; the
    // answer box and the right answer label follow below it.
    questionLabel_->setGeometry(left, head.bottom() + 1 + 3 * margin_ + line, textWidth, 2 * line + margin_);
    const int boxHeight = line + platform::scaled(8, state_.scalePercent);
    answerEdit_->setGeometry(left, questionLabel_->geometry().bottom() + 1 + margin_, textWidth, boxHeight);
    rightAnswerLabel_->setGeometry(left, answerEdit_->geometry().bottom() + 1 + margin_, textWidth, 2 * line + margin_);
    const int lampSize = boxHeight - 4;
    // The lamp sits left of the answer box, a third of its own size clear of it.
    lamp_->lamp()->setGeometry(left - 4 * lampSize / 3, answerEdit_->y() + 2, lampSize, lampSize);
    const int bh = platform::scaled(30, state_.scalePercent);
    lamp_->button()->setGeometry(left, rightAnswerLabel_->geometry().bottom() + 1 + margin_, bh + margin_, bh);

    // The bar takes 4/48 of the stage's height at its bottom, and the diploma panel fills the
    // space above it.
    const int barHeight = stageHeight_ / 48 * 4;
    pauseBar_->layOutEvenly(QRect(margin_, stageHeight_ - barHeight - margin_ / 5, stageWidth_ - 2 * margin_, barHeight), margin_);
    diplomaPanel_->setGeometry(margin_, margin_, stageWidth_ - 2 * margin_, pauseBar_->y() - 2 * margin_);

    // The name panel is at least half the stage wide, or wider when half the width of the longest
    // prompt needs it, and four rows high.
    const int boxWidth = std::max(stageWidth_ / 2, namePromptLabel_->fontMetrics().horizontalAdvance(QStringLiteral("Tecknet X går inte att spara. Skriv namnet utan det!")) / 2 + 4 * margin_);
    const int h = namePromptLabel_->fontMetrics().height() + margin_ / 2;
    const int instructionBottom = instructionLabel_->y() + QFontMetrics(instructionLabel_->font()).height();
    namePanel_->setGeometry((stageWidth_ - boxWidth) / 2, instructionBottom + 2 * margin_, boxWidth, 4 * h + 2 * margin_);
    namePromptLabel_->setGeometry(2 * margin_, margin_, boxWidth - 4 * margin_, h);
    namePromptLabel_->setWordWrap(true);
    pressEnterLabel_->setGeometry(2 * margin_, margin_ + h, boxWidth - 4 * margin_, h);
    nameEdit_->setGeometry(2 * margin_, margin_ + 2 * h + margin_ / 2, boxWidth - 4 * margin_, h);
}

void XactLadderForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    activateWindow();
    // Focus goes to whichever input is showing and usable.
    if (namePanel_->isVisible() && nameEdit_->isEnabled())
        nameEdit_->setFocus();
    else if (answerEdit_->isVisible() && answerEdit_->isEnabled())
        answerEdit_->setFocus();
}

void XactLadderForm::updateLevelBox(int points)
{
    // The gauge shows the level itself; the points only choose the size of the number.
    levelGauge_->setValue(level_);
    // The number grows with the right answers towards the next level.
    static constexpr int kSizes[] = {18, 24, 30};
    // Points of 0, 1 and 2 give 18, 24 and 30 points before scaling, and anything above 2 keeps
    // 30.
    levelNumberLabel_->setFont(arialPoints(platform::scaled(kSizes[std::clamp(points, 0, 2)], state_.scalePercent), true));
    levelNumberLabel_->setText(QString::number(level_));
}

void XactLadderForm::goToNextItem()
{
    // Any level at or above the top shows the diploma instead of a question; the worksheet never
    // does.
    if (!worksheet_ && level_ >= levels_.levelCount) {
        showDiploma();
        return;
    }
    QString rest;
    int number = 0; // in the file; only the worksheet draws from the file's order
    if (worksheet_) {
        const int f = state_.dataFileIndex;
        // Worksheet items come from the file's shared draw order, so number is a place in the
        // file; a line with no level prefix is taken whole.
        number = services::drawItemNumber(state_, state_.drawPositions[f], f);
        const QString plain = services::unscrambleLine(services::readItem(state_, state_.currentDataFile, number).storedLine());
        if (!xactLevelOf(plain, &rest))
            rest = plain;
    } else {
        // Takes the k-th line of the current level in file order; if no line matches, rest stays
        // empty.
        const int k = orders_.next(level_);
        int seen = 0;
        for (const QString &line : lines_) {
            QString r;
            if (xactLevelOf(line, &r) == level_ && ++seen == k) {
                rest = r;
                break;
            }
        }
    }
    item_ = services::Item::fromStoredLine(rest, number);
    // Clears any wait left from the last answer, for example when Space skipped it.
    answerTimer_.stop();
    showingAnswer_ = false;
    tickCount_ = 0;
    questionLabel_->setText(item_.field(1));
    rightAnswerLabel_->setText(item_.field(2));
    // The right answer is shown under the question only on a worksheet.
    rightAnswerLabel_->setVisible(worksheet_);
    answerEdit_->clear();
    answerEdit_->setReadOnly(false);
    if (worksheet_) {
        answerEdit_->hide();
        return;
    }
    answerEdit_->setEnabled(true);
    answerEdit_->show();
    if (firstItem_)
        firstItem_ = false;
    answerEdit_->setFocus();
    if (lamp_->isOn())
        lamp_->recolour(1, QString(), item_.field(2), item_);
    levelGauge_->setValue(level_);
}

void XactLadderForm::judge()
{
    // The answer is judged against field 2 and the item's alternatives, using the X-act layout's
    // comparison.
    const bool right = services::judgeAnswer(item_.field(2), item_.alternatives(), answerEdit_->text(),
                                             layouts::layoutOf(core::ItemLayout::Xact).comparison)
                           .isRight();
    look::announceVerdict(this, right, item_.field(2));
    if (!right) {
        // A wrong answer lowers the level by one but never below 1, and it leaves correctCount as
        // it was.
        if (level_ > 1)
            --level_;
        ++state_.wrongCount;
        updateLevelBox(state_.correctCount);
        rightAnswerLabel_->show();
        // Three ticks of 1000 ms keep the right answer on show for three seconds.
        tickLimit_ = kAnswerSeconds;
        answerTimer_.setInterval(1000);
    } else {
        // The third right answer since the count was last cleared raises the level, up to the top,
        // and clears the count.
        if (++state_.correctCount > 2) {
            if (level_ < levels_.levelCount)
                ++level_;
            state_.correctCount = 0;
        }
        updateLevelBox(state_.correctCount);
        tickLimit_ = kAnswerSeconds;
        // Three ticks of 100 ms move on 0.3 seconds after a right answer.
        answerTimer_.setInterval(100);
    }
    ++state_.questionNumber;
    tickCount_ = 0;
    showingAnswer_ = true;
    // Read-only mode and showingAnswer_ together block typing until onAnswerShown or Space moves
    // on.
    answerEdit_->setReadOnly(true);
    answerTimer_.start();
}

void XactLadderForm::onAnswerShown()
{
    // Each tick adds one, and the form moves on once tickLimit_ is reached.
    if (++tickCount_ < tickLimit_)
        return;
    answerTimer_.stop();
    goToNextItem();
}

void XactLadderForm::showDiploma()
{
    answerTimer_.stop();
    answerEdit_->setEnabled(false);
    answerEdit_->hide();
    lamp_->putOut();
    lamp_->button()->hide();
    // A picture in the program folder is preferred over one in the data folder.
    QString path = files::findPath(state_.programFolder, {QStringLiteral("BILD"), QStringLiteral("DIPLOMA.BMP")});
    if (path.isEmpty())
        path = files::findPath(state_.dataFolder, {QStringLiteral("BILD"), QStringLiteral("DIPLOMA.BMP")});
    const QImage picture = services::loadPicture(path);
    // Without a picture, only the panel and the Continue offer are shown.
    if (picture.isNull()) {
        diplomaPicture_->hide();
    } else {
        QImage shown = diplomaWithName(picture, state_.playerNames[1]);
        // As large as the design's screen shows it, but never past the panel.
        const QSize room(diplomaPanel_->width() - 2 * margin_, diplomaPanel_->height() - margin_);
        // At 150 percent, for example, a 400×300 picture becomes 600×450, and it is shrunk to the
        // room, keeping its proportions, only if that is too big.
        QSize size = shown.size() * state_.scalePercent / 100;
        if (size.width() > room.width() || size.height() > room.height())
            size.scale(room, Qt::KeepAspectRatio);
        shown = shown.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        diplomaPicture_->setPixmap(QPixmap::fromImage(shown));
        diplomaPicture_->setGeometry((diplomaPanel_->width() - shown.width()) / 2, margin_ / 2, shown.width(), shown.height());
        diplomaPicture_->show();
    }
    diplomaPanel_->show();
    diplomaPanel_->raise();
    // Saving or choosing a level is not offered on the diploma; continueLadder shows those buttons
    // again.
    saveLevelButton_->hide();
    chooseLevelButton_->hide();
    pauseBar_->offer(continueButton_);
}

void XactLadderForm::pause()
{
    answerTimer_.stop();
    // Clearing the flag drops a pending move to the next item, and continueLadder asks for the
    // next item itself.
    showingAnswer_ = false;
    answerEdit_->setEnabled(false);
    namePanel_->hide();
    pauseBar_->offer(continueButton_);
}

void XactLadderForm::askName(bool saving)
{
    // The flag decides whether nameEntered saves the level or loads one.
    savingName_ = saving;
    pauseBar_->hide();
    nameEdit_->setEnabled(true);
    nameEdit_->setText(state_.playerNames[1]);
    nameBox_->reset();
    namePanel_->show();
    namePanel_->raise();
    nameEdit_->setFocus();
    nameEdit_->selectAll();
}

void XactLadderForm::nameEntered(const QString &name)
{
    // The name is cut to kNameLength characters before it is saved or loaded.
    state_.playerNames[1] = name.left(kNameLength);
    if (savingName_) {
        if (const QString problem = saveLevel(levelFile(), state_.playerNames[1], level_); !problem.isEmpty()) {
            platform::messages().warning(problem);
            // After a failed save, the name panel stays open for another try.
            nameEdit_->setFocus();
            return;
        }
        // Told, so that nobody wonders whether it worked; the level the file
        // now keeps, which stays a higher one saved before.
        const int kept = std::max(level_, loadLevel(levelFile(), state_.playerNames[1], levels_.levelCount + 1));
        platform::messages().information(kept > 1 ? QStringLiteral("Nivå %1 är sparad under namnet %2.").arg(kept).arg(state_.playerNames[1])
                                                  : QStringLiteral("Nivå 1 sparas inte: där börjar alla."));
    } else {
        QString problem;
        // With levelCount as the bound, a saved top level counts as none; had it been taken,
        // goToNextItem would show the diploma at once.
        const int saved = loadLevel(levelFile(), state_.playerNames[1], levels_.levelCount, &problem);
        if (!problem.isEmpty())
            platform::messages().warning(problem);
        // A failed read sends the pupil to level 1, and no record keeps the current level.
        if (saved < 0)
            level_ = 1;
        else if (saved > 0)
            level_ = saved;
        // Counting towards the next level starts afresh after any load.
        state_.correctCount = 0;
    }
    updateLevelBox(state_.correctCount);
    pauseBar_->hide();
    namePanel_->hide();
    lamp_->putOut();
    answerEdit_->show();
    answerEdit_->setEnabled(true);
    answerEdit_->setFocus();
    // A new question replaces the one that was on show.
    goToNextItem();
}

void XactLadderForm::continueLadder()
{
    pauseBar_->hide();
    const bool afterDiploma = diplomaPanel_->isVisible();
    diplomaPanel_->hide();
    saveLevelButton_->show();
    chooseLevelButton_->show();
    // After the diploma the ladder starts again from the bottom; after a
    // pause the pupil goes on where the pause was made.
    if (afterDiploma || level_ >= levels_.levelCount) {
        // This also covers a pause made at the top level, where goToNextItem would otherwise show
        // the diploma.
        level_ = 1;
        state_.correctCount = 0;
        state_.questionNumber = 1;
        updateLevelBox(0);
    }
    lamp_->putOut();
    goToNextItem();
    answerEdit_->setEnabled(true);
    answerEdit_->setFocus();
}

void XactLadderForm::askNameToSave() { askName(true); }
void XactLadderForm::askNameToLoad() { askName(false); }
void XactLadderForm::leaveLadder() { close(); }

void XactLadderForm::onLampButton()
{
    lamp_->toggle([](int) { return true; });
    // Switching the lamp on colours it at once for what is already typed and hands focus back to
    // the answer.
    if (lamp_->isOn()) {
        lamp_->recolour(1, answerEdit_->text(), item_.field(2), item_);
        answerEdit_->setFocus();
    }
}

bool XactLadderForm::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == answerEdit_ && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Escape is let through to the answer box even while the answer is on show.
        if (showingAnswer_ && k->key() != Qt::Key_Escape) {
            // The answer is on show: Space goes on at once, nothing is typed.
            if (k->key() == Qt::Key_Space)
                goToNextItem();
            // Swallowed keys never reach the answer box.
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void XactLadderForm::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        // In worksheet mode, Escape acts like the panel's menu button.
        if (worksheet_ && worksheetPanel_)
            worksheetPanel_->toMenuButton_->click();
        else if (pauseBar_->isVisible())
            pauseBar_->pressKey(e);
        else if (!namePanel_->isVisible())
            pause();
        // Returning without calling QDialog::keyPressEvent keeps Escape from rejecting the dialog,
        // which QDialog does by default.
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---- worksheet mode ----

void XactLadderForm::writePendingHeader(worksheets::Choice)
{
    // The exercise header carries the title built in createControls and the worksheet instruction.
    worksheets::writeExerciseHeader(state_.worksheet, state_.worksheetTitle, state_.worksheetInstruction);
}

// In worksheet mode the questions come from the file's random order, as in every
// exercise, so the sheet can keep each one to a single place.
worksheets::SheetItem XactLadderForm::currentSheetItem()
{
    if (!worksheet_ || item_.number() == 0)
        return {};
    return {services::shownDataFile(state_, state_.currentDataFile), item_.number()};
}

void XactLadderForm::writeCurrentItem(worksheets::Choice)
{
    const QString prefix = worksheets::beginItem(state_.worksheet);
    // Under the question, a 7-space indent carries a 57-character answer line, with the printed
    // right answer on the following line.
    const QString seven(7, QLatin1Char(' '));
    worksheets::addLines(state_.worksheet, prefix + item_.field(1));
    worksheets::addLines(state_.worksheet, seven + QString(57, QLatin1Char('_')),
                         seven + WorksheetQueueWindow::create(state_).printedAnswer(item_.field(2), item_));
}

int XactLadderForm::itemsInFile() const
{
    // This is the item count of the current data file, taken by its index.
    return state_.itemCounts[state_.dataFileIndex];
}

} // namespace games

// The menus open this form by its class name.
namespace games {
namespace {

// The bool exists only so that the registration runs during static initialisation.
[[maybe_unused]] const bool kRegistered = core::registerForm("XactLadderForm", [](ProgramState &s, QWidget *parent) {
    return new XactLadderForm(s, parent);
});

} // namespace
} // namespace games
