#include "engines/TFLERBAR.h"

#include "core/Catalogue.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "controls/Look.h"
#include "controls/OptionRow.h"
#include "controls/TAster.h"
#include "diagnosis/DiagnosisRules.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "services/AnswerChecking.h"
#include "services/Cp1252.h"
#include "services/DataFiles.h"
#include "services/Scrambling.h"
#include "services/TextLayout.h"
#include "services/DataLayouts.h"
#include "worksheets/WorksheetItems.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace engines {

using namespace look;

namespace {

QString capitalised(QString word)
{
    if (!word.isEmpty())
        word[0] = cp1252::toUpper(QString(word[0]))[0];
    return word;
}

bool startsWithCapital(const QString &word)
{
    if (word.isEmpty())
        return false;
    const QChar c = word[0];
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QChar(0xC5) || c == QChar(0xC4) || c == QChar(0xD6);
}

} // namespace

QStringList collectGapWords(const QStringList &plainItems)
{
    QStringList words;
    for (const QString &line : plainItems) {
        const QString gap = services::markedParts(line.section(QLatin1Char('#'), 0, 0))[1];
        if (gap.isEmpty())
            continue;
        const QString upper = cp1252::toUpper(gap);
        const bool known = std::any_of(words.begin(), words.end(), [&](const QString &w) { return cp1252::toUpper(w) == upper; });
        if (!known && words.size() < kMaxChoiceOptions)
            words << gap.toLower();
    }
    return words;
}

QStringList offeredSet(const QStringList &words, const QString &gapWord)
{
    if (!startsWithCapital(gapWord))
        return words;
    QStringList out;
    for (const QString &w : words)
        out << capitalised(w);
    return out;
}

QString choiceInstruction(const QStringList &words)
{
    if (words.isEmpty())
        return {};
    QString text = words.size() == 1 ? words[0] : words.mid(0, words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + words.last();
    return capitalised(text) + QStringLiteral(" ?");
}

QStringList articleExplanation(int code, const QString &after)
{
    // The word after the gap, which the explanation is about, without the
    // punctuation that follows it.
    QString a = after.trimmed().section(QLatin1Char(' '), 0, 0);
    while (!a.isEmpty() && a.back().isPunct())
        a.chop(1);
    switch (code) {
    case 0: return {QString::fromUtf8("an före vokalljud")};
    case 1: return {QStringLiteral("h uttalas inte i ") + a + QLatin1Char('.'), QString::fromUtf8("Uttalet bestämmer.")};
    case 2: return {QStringLiteral("y uttalas [j] i ") + a + QLatin1Char('.'), QString::fromUtf8("Uttalet bestämmer.")};
    case 3: return {a + QString::fromUtf8(" börjar med j-ljud."), QString::fromUtf8("Uttalet bestämmer.")};
    case 4: return {QString::fromUtf8("a före konsonantljud")};
    default: return {};
    }
}

ChoiceSeries::ChoiceSeries(ProgramState &state, int programNumber)
    : SeriesCore(state, programNumber, layouts::itemCheckOf(programNumber))
{
}

bool ChoiceSeries::collectOptions()
{
    QStringList plain;
    services::forEachItem(s_, s_.CurrentDataFile, [&](int, int, const QString &text) { plain << services::dekryptrad(text); });
    words_ = collectGapWords(plain);
    return !words_.isEmpty();
}

bool ChoiceSeries::nextItem()
{
    sentence_.clear();
    code_ = 0;
    if (!drawItem())
        return false;
    sentence_ = currentItem().field(1);
    code_ = currentItem().field(2).toInt();
    return true;
}

Outcome ChoiceSeries::judge(const QString &chosen)
{
    const QString expected = services::markedParts(sentence_)[1];
    const bool right = judgeAnswer(expected, chosen, services::Comparison::ExactButOuterPunctuation).isRight();
    return record(right, expected, true);
}

TFLERBAR::TFLERBAR(ProgramState &state, QWidget *parent)
    : ExerciseForm(state, parent),
      series_(state, diagnosis::GeProgramtal(state.CurrentDataFile)),
      program_(diagnosis::GeProgramtal(state.CurrentDataFile))
{
    setObjectName(QStringLiteral("FLERBAR"));
    auto points = [this](int pt) { return arialPixels(platform::scaled(pt * 4 / 3, state_.ScalePercent), true); };
    sentencePoints_ = core::hasRule(program_, core::LargeText) ? 22 : 14;
    const QFont sentence = points(sentencePoints_);
    Label4 = makeLabel(Stage, QStringLiteral("Label4"), sentence, kNavy);
    Label5 = makeLabel(Stage, QStringLiteral("Label5"), sentence, kBlue);
    Label6 = makeLabel(Stage, QStringLiteral("Label6"), sentence, kNavy);
    Label8 = makeLabel(Stage, QStringLiteral("Label8"), sentence, kNavy);
    KorrektSvarLabel = makeLabel(Stage, QStringLiteral("KorrektSvarLabel"), sentence, QColor(0, 255, 255));
    paintBackground(KorrektSvarLabel, Qt::gray);
    EfterdelLabel = makeLabel(Stage, QStringLiteral("EfterdelLabel"), sentence, kNavy);
    Label9 = makeLabel(Stage, QStringLiteral("Label9"), points(14), kBlue);
    Label10 = makeLabel(Stage, QStringLiteral("Label10"), points(14), kBlue);
    for (QLabel *l : {Label4, Label5, Label6, Label8, KorrektSvarLabel, EfterdelLabel, Label9, Label10})
        l->hide();
    lineStep_ = 3 * QFontMetrics(sentence).height() / 2;

    Options = new OptionRow(Stage, kMaxChoiceOptions, QStringLiteral("Panel"), 2);
    Options->setObjectName(QStringLiteral("OptionRow"));
    Options->setFont(sentence);
    Options->setCaptionColour(Qt::black);
    useOptionRow(Options);
    connect(Options, &OptionRow::hovered, this, [this](int option) {
        if (!showingAnswer_)
            showInGap(offered_.value(option - 1));
    });

    Bitbtn2 = useRulesButton(program_, QStringLiteral("Bitbtn2"));
    FormCreate();
}

void TFLERBAR::FormCreate()
{
    startFirstItem();
    state_.ProgramNumber = static_cast<std::uint16_t>(program_);
    if (!series_.collectOptions()) {
        // A file that gives no words to choose from cannot be practised: say so and leave.
        platform::messages().information(QStringLiteral("Övningsfilen  %1  har inga ord att välja mellan och kan inte användas.")
                                             .arg(state_.CurrentDataFile));
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    if (isWorksheet(state_.RunMode))
        state_.WorksheetInstruction = choiceInstruction(series_.words());
    startOpening(false);
    if (isWorksheet(state_.RunMode))
        setInstruction(QString());
    NyPost();
}

void TFLERBAR::showInGap(const QString &word)
{
    Label5->setText(word);
    Label5->adjustSize();
    Label6->move(Label5->geometry().right() + 1, Label5->y());
}

bool TFLERBAR::presentItem()
{
    for (QLabel *l : {Label4, Label5, Label6, Label8, KorrektSvarLabel, EfterdelLabel, Label9, Label10}) {
        l->hide();
        l->clear();
    }
    showingAnswer_ = false;
    if (!series_.nextItem())
        return false;
    const int left = instructionRect().x();
    const int room = (itemRight() - left) * 100 / std::max<int>(1, state_.ScalePercent) * 14 / sentencePoints_;
    const QStringList lines = services::breakIntoLines(series_.sentence(), room, 2, services::exercisePointSize(state_.ProgramNumber));
    const QString l1 = lines[0].trimmed(), l2 = lines[1].trimmed();
    const int top1 = instructionRect().y() + 2 * lineStep_;
    int gapTop = top1;
    QString gapLine = l1;
    if (!l2.isEmpty()) {
        const bool gapFirst = l1.contains(QLatin1Char('<'));
        gapLine = gapFirst ? l1 : l2;
        Label8->setText(gapFirst ? l2 : l1);
        Label8->adjustSize();
        Label8->move(left, gapFirst ? top1 + lineStep_ : top1);
        Label8->show();
        gapTop = gapFirst ? top1 : top1 + lineStep_;
    }
    const auto parts = services::markedParts(gapLine);
    before_ = parts[0];
    gap_ = parts[1];
    after_ = parts[2];
    offered_ = offeredSet(series_.words(), gap_);
    Label4->setText(before_);
    Label4->adjustSize();
    Label4->move(left, gapTop);
    Label5->move(Label4->geometry().right() + 1, gapTop);
    showInGap(QStringLiteral("?"));
    Label6->setText(after_);
    Label6->adjustSize();
    Label6->move(Label5->geometry().right() + 1, gapTop);
    for (QLabel *l : {Label4, Label5, Label6})
        l->show();
    KorrektSvarLabel->setText(gap_);
    KorrektSvarLabel->adjustSize();
    KorrektSvarLabel->move(Label5->pos());
    EfterdelLabel->setText(after_);
    EfterdelLabel->adjustSize();
    EfterdelLabel->move(KorrektSvarLabel->geometry().right() + 1, gapTop);

    const int lower = std::max(gapTop, Label8->isVisible() ? Label8->y() : 0);
    Options->setOptions(offered_, Options->font(), QFontMetrics(Options->font()).horizontalAdvance(QStringLiteral("AA")),
                        QFontMetrics(Options->font()).horizontalAdvance(QStringLiteral("n")), 8, itemRight() - left);
    Options->move(left, lower + 2 * lineStep_);
    Options->light(0);
    Options->show();
    Options->setEnabled(!isWorksheet(state_.RunMode));
    Label9->move(left + M * 2, Options->y());
    Label10->move(Label9->x(), Label9->y() + platform::scaled(30, state_.ScalePercent));
    const int bh = platform::scaled(30, state_.ScalePercent);
    Bitbtn2->setGeometry(left, std::min(Options->geometry().bottom() + lineStep_, H - bh - M), platform::scaled(90, state_.ScalePercent), bh);
    Bitbtn2->setVisible(core::offersRulesButton(program_) && !isWorksheet(state_.RunMode));
    Bitbtn2->setEnabled(true);
    if (!isWorksheet(state_.RunMode))
        offerAnswerBox(this);
    return true;
}

void TFLERBAR::RaettTest(int option)
{
    if (state_.QuestionNumber > state_.SeriesLength || !Options->isEnabled() || option < 1 || option > offered_.size())
        return;
    const int answered = state_.QuestionNumber;
    const Outcome o = series_.judge(offered_[option - 1]);
    if (!o.right) {
        // The sentence completed with the right word, in the gap's place.
        showingAnswer_ = true;
        Label5->hide();
        Label6->hide();
        Options->hide();
        KorrektSvarLabel->show();
        EfterdelLabel->show();
        if (core::hasRule(program_, core::ExplainsArticle)) {
            const QStringList why = articleExplanation(series_.code(), after_);
            Label9->setText(why.value(0));
            Label10->setText(why.value(1));
            Label9->adjustSize();
            Label10->adjustSize();
            Label9->setVisible(!why.isEmpty());
            Label10->setVisible(why.size() > 1);
        }
    }
    carryOut(o, answered);
}

void TFLERBAR::answeringPaused()
{
    Options->setEnabled(false);
}

void TFLERBAR::resumeAnswering(bool)
{
    Options->setEnabled(true);
    setFocus();
}

void TFLERBAR::seriesEnded()
{
    Options->hide();
    Bitbtn2->hide();
}

void TFLERBAR::seriesRestarted()
{
    Options->setEnabled(true);
}

void TFLERBAR::writeCurrentItem(worksheets::Choice)
{
    int longest = 0;
    for (const QString &w : series_.words())
        longest = std::max<int>(longest, int(w.size()));
    const QString blank = QStringLiteral("__").repeated(longest);
    const QString prefix = worksheets::beginItem(state_.Worksheet);
    const QString seven(7, QLatin1Char(' '));
    const QStringList lines = services::breakIntoLines(series_.sentence(), 630, 2, services::exercisePointSize(state_.ProgramNumber));
    const QString l1 = lines[0].trimmed(), l2 = lines[1].trimmed();
    auto blanked = [&](const QString &line) {
        if (!line.contains(QLatin1Char('<')))
            return line;
        const auto parts = services::markedParts(line);
        return parts[0] + blank + parts[2];
    };
    worksheets::addLines(state_.Worksheet, prefix + blanked(l1), prefix + l1);
    if (!l2.isEmpty())
        worksheets::addLines(state_.Worksheet, seven + blanked(l2), seven + l2);
}

} // namespace engines

// The menus open this form by its class name.
namespace engines {
namespace {

[[maybe_unused]] const bool kRegistered = core::registerForm("TFLERBAR", [](ProgramState &s, QWidget *parent) {
    return new TFLERBAR(s, parent);
});

} // namespace
} // namespace engines
