#include "games/TStegran.h"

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
#include "worksheets/TUtskrift.h"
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
constexpr int kNameLength = 20;

} // namespace

QImage diplomaWithName(const QImage &diploma, const QString &name)
{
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

TStegran::TStegran(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state), random_(platform::randomSeed())
{
    setObjectName(QStringLiteral("Stegran"));
    setWindowTitle(QStringLiteral("Vistra"));
    M = std::max<int>(1, state_.MarginUnit);
    Stage = fullScreenStage(this);
    W = Stage->width();
    H = Stage->height();
    const int pc = state_.ScalePercent;
    worksheet_ = isWorksheet(state_.RunMode);

    heading_ = HeadingBox::create(Stage);
    InstruktionsLabel = makeLabel(Stage, QStringLiteral("InstruktionsLabel"), arialPixels(platform::scaled(17, pc), true), kGreen);
    const QFont question = arialPixels(platform::scaled(24, pc), true);
    Label5 = makeLabel(Stage, QStringLiteral("Label5"), question, kNavy);
    Label5->setWordWrap(true);
    Label6 = makeLabel(Stage, QStringLiteral("Label6"), question, kMaroon);
    Label6->setWordWrap(true);
    Label6->hide();
    Edit1 = new AnswerBox(Stage, QStringLiteral("Edit1"), question, layouts::layoutOf(core::ItemLayout::Xact).answerLimit);
    Edit1->installEventFilter(this); // no typing while the answer is on show
    Edit1->hide();
    connect(Edit1, &AnswerBox::answered, this, &TStegran::judge);
    connect(Edit1, &AnswerBox::pauseAsked, this, &TStegran::pause);

    lamp_ = new engines::AnswerLamp(Stage, state_, nullptr, 1, QStringLiteral("Lampknapp"),
                                    QStringLiteral("Click here for disappearing"));
    connect(lamp_->button(), &QPushButton::clicked, this, &TStegran::LampknappClick);
    connect(Edit1, &QLineEdit::textChanged, this, [this] {
        if (lamp_->isOn() && !worksheet_)
            lamp_->recolour(1, Edit1->text(), item_.field(2), item_);
    });

    NivPanel = new QWidget(Stage);
    NivPanel->setObjectName(QStringLiteral("NivPanel"));
    NivYtterShape = new RoundedBox(NivPanel, kYellow);
    NivYtterShape->setObjectName(QStringLiteral("NivYtterShape"));
    NivInnerShape = new RoundedBox(NivPanel, kNavy);
    NivInnerShape->setObjectName(QStringLiteral("NivInnerShape"));
    NivLabel1 = makeLabel(NivPanel, QStringLiteral("NivLabel1"), arialPixels(platform::scaled(16, pc), true), kYellow);
    NivLabel1->setText(QStringLiteral("NIVÅ"));
    NivLabel1->setAlignment(Qt::AlignCenter);
    NivLabel2 = makeLabel(NivPanel, QStringLiteral("NivLabel2"), arialPoints(18, true), kYellow);
    NivLabel2->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    Gauge1 = new QProgressBar(NivPanel);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setOrientation(Qt::Vertical);
    Gauge1->setTextVisible(false);
    Gauge1->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid black; background: white; }"
                                         "QProgressBar::chunk { background: #00ff00; }"));

    namnruta = raisedPanel(Stage, QStringLiteral("namnruta"), kNavy);
    const QFont nameFont = arialPixels(platform::scaled(20, pc), true);
    NamnLabel1 = makeLabel(namnruta, QStringLiteral("NamnLabel1"), nameFont, kYellow);
    NamnLabel1->setText(QStringLiteral("Type your name."));
    NamnLabel2 = makeLabel(namnruta, QStringLiteral("NamnLabel2"), nameFont, kYellow);
    NamnLabel2->setText(QStringLiteral("Press Enter"));
    Edit2 = new QLineEdit(namnruta);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setFont(nameFont);
    nameBox_ = new NameBox(Edit2, NamnLabel1, kNameLength, this);
    connect(nameBox_, &NameBox::entered, this, &TStegran::nameEntered);
    connect(nameBox_, &NameBox::escaped, this, &TStegran::pause);

    DiplomPanel = raisedPanel(Stage, QStringLiteral("DiplomPanel"), palette().color(QPalette::Button), 0);
    Image1 = new QLabel(DiplomPanel);
    Image1->setObjectName(QStringLiteral("Image1"));
    DiplomPanel->hide();

    Panel1 = new SummaryBar(Stage, QStringLiteral("Panel1"),
                            {{QStringLiteral("Button1"), QStringLiteral("&Continue")},
                             {QStringLiteral("Button2"), QStringLiteral("&Save level")},
                             {QStringLiteral("HaemtaNivaa2"), QStringLiteral("C&hoose level")},
                             {QStringLiteral("Button3"), QStringLiteral("&Leave")}},
                            {arialPixels(platform::scaled(17, pc), true), std::max(3, platform::scaled(3, pc))});
    Button1 = Panel1->button(0);
    Button2 = Panel1->button(1);
    HaemtaNivaa2 = Panel1->button(2);
    Button3 = Panel1->button(3);
    connect(Button1, &QPushButton::clicked, this, &TStegran::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TStegran::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TStegran::Button3Click);
    connect(HaemtaNivaa2, &QPushButton::clicked, this, &TStegran::HaemtaNivaa2Click);

    WorksheetBox box = WorksheetBox::create(Stage);
    SkrivutOverskriftPanel = box.panel;
    if (worksheet_) {
        SkrivutHelaPanelen = new worksheets::WorksheetPanel(state_, TUtskrift::create(state_), *this, Stage);
        SkrivutHelaPanelen->setArrowKeysStepCount(true);
        SkrivutHelaPanelen->hide();
    }

    Timer1.setObjectName(QStringLiteral("Timer1"));
    connect(&Timer1, &QTimer::timeout, this, &TStegran::Timer1Timer);
    FormCreate();
    if (worksheet_)
        box.draw(true, NivPanel->geometry());
}

bool TStegran::diplomaShown() const { return DiplomPanel->isVisible(); }

QString TStegran::levelFile() const
{
    const QString existing = files::findEntry(state_.DiagnosisFolder, QStringLiteral("RXACT.STE"));
    return existing.isEmpty() ? files::join(state_.DiagnosisFolder, QStringLiteral("RXACT.STE")) : existing;
}

bool TStegran::TestaStegreFilen()
{
    lines_.clear();
    const QString path = files::locate(state_, QStringLiteral("DATA"), state_.CurrentDataFile);
    const bool opened = services::forEachLine(path, [this](int, const QString &line) {
        lines_.push_back(line.isEmpty() ? line : services::dekryptrad(line));
        return true;
    });
    levels_ = countXactLevels(lines_);
    if (!opened || levels_.levelCount == 0) {
        platform::messages().information(QStringLiteral("Filen ") + state_.CurrentDataFile + QStringLiteral(" finns inte eller är felaktig"));
        return false;
    }
    if (levels_.overfull)
        platform::messages().information(QStringLiteral("Nivå %1 i filen %2 har fler än %3 frågor. Bara de %3 första används.")
                                             .arg(levels_.overfull)
                                             .arg(state_.CurrentDataFile)
                                             .arg(kXactLevelItems));
    orders_.shuffle(levels_, random_);
    return true;
}

void TStegran::FormCreate()
{
    state_.ProgramNumber = static_cast<std::uint16_t>(diagnosis::GeProgramtal(state_.CurrentDataFile));
    XactLevel = 1;
    state_.QuestionNumber = 1;
    state_.CorrectCount = 0;
    state_.WrongCount = 0;
    heading_.inner->setColour(worksheet_ ? kMaroon : kNavy);
    layOut();
    if (!state_.HeadingLines[1].isEmpty()) {
        heading_.draw(state_.HeadingLines[1], state_.HeadingLines[2], state_.HeadingLines[3], M);
        QStringList heading;
        for (int i = 1; i <= 3; ++i)
            if (!state_.HeadingLines[i].isEmpty())
                heading << state_.HeadingLines[i];
        state_.WorksheetTitle = heading.join(QLatin1Char(' ')).left(80);
    } else {
        heading_.draw(QStringLiteral("X-AKT"), {}, {}, M);
        state_.WorksheetTitle = QStringLiteral("X-AKT");
    }
    InstruktionsLabel->setText(state_.InstructionText);
    InstruktionsLabel->adjustSize();

    if (!TestaStegreFilen()) {
        Edit2->setEnabled(false);
        QTimer::singleShot(0, this, &QDialog::close);
        return;
    }
    Gauge1->setRange(0, levels_.levelCount);
    UppgraderaNivRutan(0);

    if (worksheet_) {
        NivPanel->hide();
        namnruta->hide();
        lamp_->setAllowed(false);
        lamp_->putOut();
        state_.SeriesLength = engines::kPracticeQuestionCount;
        SkrivutHelaPanelen->layOut();
        SkrivutHelaPanelen->startWorksheet(false);
        NyPost();
        return;
    }
    Edit2->setText(state_.PlayerNames[1]);
    savingName_ = false;
    namnruta->show();
    namnruta->raise();
}

void TStegran::layOut()
{
    heading_.place(QRect(M, M, W / 64 * 40, H / 48 * 8));
    const QRect head = heading_.outer->geometry();
    // The level box beside the heading: the number in a navy box, its gauge to the right.
    NivPanel->setGeometry(head.right() + 1 + M, M, W - head.right() - 1 - 2 * M, head.height());
    const int nivWidth = NivPanel->height();
    NivYtterShape->setGeometry(0, 0, nivWidth, NivPanel->height());
    NivInnerShape->setGeometry(6, 6, nivWidth - 12, NivPanel->height() - 12);
    const QRect inner = NivInnerShape->geometry();
    const int gaugeWidth = std::max(10, M * 2);
    Gauge1->setGeometry(inner.right() + 1 + 12, inner.y(), gaugeWidth, inner.height());
    NivLabel1->setGeometry(inner.x(), inner.y() + 2, inner.width(), NivLabel1->fontMetrics().height());
    NivLabel2->setGeometry(inner.x() + 8, NivLabel1->geometry().bottom(), inner.width() - 16,
                           inner.bottom() - 4 - NivLabel1->geometry().bottom());
    NivLabel1->raise();
    NivLabel2->raise();

    InstruktionsLabel->move(head.x(), head.bottom() + 1 + M);
    const int line = QFontMetrics(Label5->font()).height();
    const int left = head.x() + 4 * M;
    const int textWidth = W - left - 2 * M;
    Label5->setGeometry(left, head.bottom() + 1 + 3 * M + line, textWidth, 2 * line + M);
    const int boxHeight = line + platform::scaled(8, state_.ScalePercent);
    Edit1->setGeometry(left, Label5->geometry().bottom() + 1 + M, textWidth, boxHeight);
    Label6->setGeometry(left, Edit1->geometry().bottom() + 1 + M, textWidth, 2 * line + M);
    const int lampSize = boxHeight - 4;
    lamp_->lamp()->setGeometry(left - 4 * lampSize / 3, Edit1->y() + 2, lampSize, lampSize);
    const int bh = platform::scaled(30, state_.ScalePercent);
    lamp_->button()->setGeometry(left, Label6->geometry().bottom() + 1 + M, bh + M, bh);

    const int barHeight = H / 48 * 4;
    Panel1->layOutEvenly(QRect(M, H - barHeight - M / 5, W - 2 * M, barHeight), M);
    DiplomPanel->setGeometry(M, M, W - 2 * M, Panel1->y() - 2 * M);

    const int boxWidth = std::max(W / 2, NamnLabel1->fontMetrics().horizontalAdvance(QStringLiteral("Tecknet X går inte att spara. Skriv namnet utan det!")) / 2 + 4 * M);
    const int h = NamnLabel1->fontMetrics().height() + M / 2;
    const int instructionBottom = InstruktionsLabel->y() + QFontMetrics(InstruktionsLabel->font()).height();
    namnruta->setGeometry((W - boxWidth) / 2, instructionBottom + 2 * M, boxWidth, 4 * h + 2 * M);
    NamnLabel1->setGeometry(2 * M, M, boxWidth - 4 * M, h);
    NamnLabel1->setWordWrap(true);
    NamnLabel2->setGeometry(2 * M, M + h, boxWidth - 4 * M, h);
    Edit2->setGeometry(2 * M, M + 2 * h + M / 2, boxWidth - 4 * M, h);
}

void TStegran::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    activateWindow();
    if (namnruta->isVisible() && Edit2->isEnabled())
        Edit2->setFocus();
    else if (Edit1->isVisible() && Edit1->isEnabled())
        Edit1->setFocus();
}

void TStegran::UppgraderaNivRutan(int points)
{
    Gauge1->setValue(XactLevel);
    // The number grows with the right answers towards the next level.
    static constexpr int kSizes[] = {18, 24, 30};
    NivLabel2->setFont(arialPoints(platform::scaled(kSizes[std::clamp(points, 0, 2)], state_.ScalePercent), true));
    NivLabel2->setText(QString::number(XactLevel));
}

void TStegran::NyPost()
{
    if (!worksheet_ && XactLevel >= levels_.levelCount) {
        VisaDiplom();
        return;
    }
    QString rest;
    int number = 0; // in the file; only the worksheet draws from the file's order
    if (worksheet_) {
        const int f = state_.DataFileIndex;
        number = services::haemta_slumptal(state_, state_.DrawPositions[f], f);
        const QString plain = services::dekryptrad(services::readItem(state_, state_.CurrentDataFile, number).storedLine());
        if (!xactLevelOf(plain, &rest))
            rest = plain;
    } else {
        const int k = orders_.next(XactLevel);
        int seen = 0;
        for (const QString &line : lines_) {
            QString r;
            if (xactLevelOf(line, &r) == XactLevel && ++seen == k) {
                rest = r;
                break;
            }
        }
    }
    item_ = services::Item::fromStoredLine(rest, number);
    Timer1.stop();
    showingAnswer_ = false;
    tickCount_ = 0;
    Label5->setText(item_.field(1));
    Label6->setText(item_.field(2));
    Label6->setVisible(worksheet_);
    Edit1->clear();
    Edit1->setReadOnly(false);
    if (worksheet_) {
        Edit1->hide();
        return;
    }
    Edit1->setEnabled(true);
    Edit1->show();
    if (firstItem_)
        firstItem_ = false;
    Edit1->setFocus();
    if (lamp_->isOn())
        lamp_->recolour(1, QString(), item_.field(2), item_);
    Gauge1->setValue(XactLevel);
}

void TStegran::judge()
{
    const bool right = services::judgeAnswer(item_.field(2), item_.alternatives(), Edit1->text(),
                                             services::Comparison::ExactButOuterPunctuation)
                           .isRight();
    if (!right) {
        if (XactLevel > 1)
            --XactLevel;
        ++state_.WrongCount;
        UppgraderaNivRutan(state_.CorrectCount);
        Label6->show();
        tickLimit_ = kAnswerSeconds;
        Timer1.setInterval(1000);
    } else {
        if (++state_.CorrectCount > 2) {
            if (XactLevel < levels_.levelCount)
                ++XactLevel;
            state_.CorrectCount = 0;
        }
        UppgraderaNivRutan(state_.CorrectCount);
        tickLimit_ = kAnswerSeconds;
        Timer1.setInterval(100);
    }
    ++state_.QuestionNumber;
    tickCount_ = 0;
    showingAnswer_ = true;
    Edit1->setReadOnly(true);
    Timer1.start();
}

void TStegran::Timer1Timer()
{
    if (++tickCount_ < tickLimit_)
        return;
    Timer1.stop();
    NyPost();
}

void TStegran::VisaDiplom()
{
    Timer1.stop();
    Edit1->setEnabled(false);
    Edit1->hide();
    lamp_->putOut();
    lamp_->button()->hide();
    QString path = files::findPath(state_.ProgramFolder, {QStringLiteral("BILD"), QStringLiteral("DIPLOMA.BMP")});
    if (path.isEmpty())
        path = files::findPath(state_.DataFolder, {QStringLiteral("BILD"), QStringLiteral("DIPLOMA.BMP")});
    const QImage picture = services::loadPicture(path);
    if (picture.isNull()) {
        Image1->hide();
    } else {
        QImage shown = diplomaWithName(picture, state_.PlayerNames[1]);
        // As large as the design's screen shows it, but never past the panel.
        const QSize room(DiplomPanel->width() - 2 * M, DiplomPanel->height() - M);
        QSize size = shown.size() * state_.ScalePercent / 100;
        if (size.width() > room.width() || size.height() > room.height())
            size.scale(room, Qt::KeepAspectRatio);
        shown = shown.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        Image1->setPixmap(QPixmap::fromImage(shown));
        Image1->setGeometry((DiplomPanel->width() - shown.width()) / 2, M / 2, shown.width(), shown.height());
        Image1->show();
    }
    DiplomPanel->show();
    DiplomPanel->raise();
    Button2->hide();
    HaemtaNivaa2->hide();
    Panel1->offer(Button1);
}

void TStegran::pause()
{
    Timer1.stop();
    showingAnswer_ = false;
    Edit1->setEnabled(false);
    namnruta->hide();
    Panel1->offer(Button1);
}

void TStegran::askName(bool saving)
{
    savingName_ = saving;
    Panel1->hide();
    Edit2->setEnabled(true);
    Edit2->setText(state_.PlayerNames[1]);
    nameBox_->reset();
    namnruta->show();
    namnruta->raise();
    Edit2->setFocus();
    Edit2->selectAll();
}

void TStegran::nameEntered(const QString &name)
{
    state_.PlayerNames[1] = name.left(kNameLength);
    if (savingName_) {
        if (const QString problem = saveLevel(levelFile(), state_.PlayerNames[1], XactLevel); !problem.isEmpty()) {
            platform::messages().warning(problem);
            Edit2->setFocus();
            return;
        }
    } else {
        QString problem;
        const int saved = loadLevel(levelFile(), state_.PlayerNames[1], levels_.levelCount, &problem);
        if (!problem.isEmpty())
            platform::messages().warning(problem);
        if (saved < 0)
            XactLevel = 1;
        else if (saved > 0)
            XactLevel = saved;
        state_.CorrectCount = 0;
    }
    UppgraderaNivRutan(state_.CorrectCount);
    Panel1->hide();
    namnruta->hide();
    lamp_->putOut();
    Edit1->show();
    Edit1->setEnabled(true);
    Edit1->setFocus();
    NyPost();
}

void TStegran::Button1Click()
{
    Panel1->hide();
    const bool afterDiploma = DiplomPanel->isVisible();
    DiplomPanel->hide();
    Button2->show();
    HaemtaNivaa2->show();
    // After the diploma the ladder starts again from the bottom; after a
    // pause the pupil goes on where the pause was made.
    if (afterDiploma || XactLevel >= levels_.levelCount) {
        XactLevel = 1;
        state_.CorrectCount = 0;
        state_.QuestionNumber = 1;
        UppgraderaNivRutan(0);
    }
    lamp_->putOut();
    NyPost();
    Edit1->setEnabled(true);
    Edit1->setFocus();
}

void TStegran::Button2Click() { askName(true); }
void TStegran::HaemtaNivaa2Click() { askName(false); }
void TStegran::Button3Click() { close(); }

void TStegran::LampknappClick()
{
    lamp_->toggle([](int) { return true; });
    if (lamp_->isOn()) {
        lamp_->recolour(1, Edit1->text(), item_.field(2), item_);
        Edit1->setFocus();
    }
}

bool TStegran::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == Edit1 && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (showingAnswer_ && k->key() != Qt::Key_Escape) {
            // The answer is on show: Space goes on at once, nothing is typed.
            if (k->key() == Qt::Key_Space)
                NyPost();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void TStegran::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        if (worksheet_ && SkrivutHelaPanelen)
            SkrivutHelaPanelen->SkrivutAvbryt1Button->click();
        else if (Panel1->isVisible())
            Panel1->pressKey(e);
        else if (!namnruta->isVisible())
            pause();
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---- Worksheet mode ----

void TStegran::writePendingHeader(worksheets::Choice)
{
    worksheets::writeExerciseHeader(state_.Worksheet, state_.WorksheetTitle, state_.WorksheetInstruction);
}

// In worksheet mode the questions come from the file's random order, as in every
// exercise, so the sheet can keep each one to a single place.
worksheets::SheetItem TStegran::currentSheetItem()
{
    if (!worksheet_ || item_.number() == 0)
        return {};
    return {services::shownDataFile(state_, state_.CurrentDataFile), item_.number()};
}

void TStegran::writeCurrentItem(worksheets::Choice)
{
    const QString prefix = worksheets::beginItem(state_.Worksheet);
    const QString seven(7, QLatin1Char(' '));
    worksheets::addLines(state_.Worksheet, prefix + item_.field(1));
    worksheets::addLines(state_.Worksheet, seven + QString(57, QLatin1Char('_')),
                         seven + TUtskrift::create(state_).UtSkriftSvar(item_.field(2), item_));
}

int TStegran::itemsInFile() const
{
    return state_.ItemCounts[state_.DataFileIndex];
}

} // namespace games

// The menus open this form by its class name.
namespace games {
namespace {

[[maybe_unused]] const bool kRegistered = core::registerForm("TStegran", [](ProgramState &s, QWidget *parent) {
    return new TStegran(s, parent);
});

} // namespace
} // namespace games
