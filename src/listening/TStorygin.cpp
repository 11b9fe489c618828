#include "listening/TStorygin.h"

#include "controls/Look.h"
#include "controls/SummaryBar.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "diagnosis/DiagnosisRules.h"
#include "platform/Clock.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "platform/Screen.h"
#include "services/DataFiles.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <numeric>

namespace listening {

using namespace look;

std::array<QStringList, 3> storyParts(const QStringList &plainLines)
{
    std::array<QStringList, 3> parts;
    std::size_t section = 0;
    for (const QString &line : plainLines) {
        if (section >= parts.size())
            break;
        if (line.trimmed().isEmpty())
            continue;
        if (line == QLatin1String("#"))
            ++section;
        else
            parts[section] << line.trimmed();
    }
    return parts;
}

QString storyRemark(int count)
{
    switch (count) {
    case 10: return QStringLiteral("You have seen 10 photos.");
    case 16: return QStringLiteral("Are you working seriously?");
    case 19: return QStringLiteral("Just one more.");
    default: return {};
    }
}

TStorygin::TStorygin(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state), random_(platform::randomSeed())
{
    setObjectName(QStringLiteral("Storygin"));
    setWindowTitle(QStringLiteral("Vistra"));
    const int M = std::max<int>(1, state_.MarginUnit);
    Stage = fullScreenStage(this);
    const int W = Stage->width(), H = Stage->height();
    const int pc = state_.ScalePercent;
    state_.ProgramNumber = static_cast<std::uint16_t>(diagnosis::GeProgramtal(state_.CurrentDataFile));

    heading_ = HeadingBox::create(Stage);
    heading_.outer->setObjectName(QStringLiteral("YShape"));
    heading_.inner->setObjectName(QStringLiteral("IShape"));
    heading_.line1->setObjectName(QStringLiteral("rubrik"));
    heading_.place(QRect(W / 4, M, W / 2, H / 48 * 8));
    heading_.draw(QStringLiteral("STORYGIN"), {}, {}, M);

    const QFont text = arialPixels(platform::scaled(24, pc), true);
    info = raisedPanel(Stage, QStringLiteral("info"), palette().color(QPalette::Button));
    info->setGeometry(W / 6, heading_.outer->geometry().bottom() + 5 * M, W * 2 / 3, H / 2);
    infoText_ = makeLabel(info, QStringLiteral("Memo1"), text, kNavy);
    infoText_->setText(QStringLiteral("I have thousands of\nphotos in my album.\nLet's look at some of\nthem."));
    infoText_->setGeometry(2 * M, 2 * M, info->width() - 4 * M, info->height() * 2 / 3);
    const int bh = platform::scaled(34, pc);
    const QFont buttons = arialPixels(platform::scaled(18, pc), true);
    Button1 = new QPushButton(QStringLiteral("&Continue"), info);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFont(buttons);
    Button1->setGeometry(info->width() / 3, info->height() - bh - 2 * M, info->width() / 3, bh);

    // The album card: blue with a white photo and a caption strip.
    kort = new QFrame(Stage);
    kort->setObjectName(QStringLiteral("kort"));
    paintBackground(kort, kBlue);
    kort->setGeometry(W / 10, heading_.outer->geometry().bottom() + 2 * M, W * 4 / 5, H - heading_.outer->geometry().bottom() - 4 * M);
    Memo2 = makeLabel(kort, QStringLiteral("Memo2"), text, kNavy);
    Memo2->setWordWrap(true);
    Memo2->setAlignment(Qt::AlignCenter);
    paintBackground(Memo2, Qt::white);
    Memo2->setGeometry(3 * M, 3 * M, kort->width() - 6 * M, kort->height() / 2);
    Panel2 = makeLabel(kort, QStringLiteral("Panel2"), arialPixels(platform::scaled(19, pc), true), kNavy);
    Panel2->setAlignment(Qt::AlignCenter);
    paintBackground(Panel2, Qt::white);
    Panel2->setGeometry(3 * M, Memo2->geometry().bottom() + 2 * M, kort->width() - 6 * M, bh + M);
    // The card's own buttons along its foot, on the card's blue.
    bar_ = new SummaryBar(kort, QStringLiteral("cardButtons"),
                          {{QStringLiteral("Button2"), QStringLiteral("&Next")}, {QStringLiteral("Button3"), QStringLiteral("&Leave")}},
                          {buttons, 0, QColor()});
    bar_->setGeometry(0, kort->height() - bh - 2 * M, kort->width(), bh);
    bar_->show();
    Button2 = bar_->button(0);
    Button3 = bar_->button(1);
    Button2->setGeometry(kort->width() / 2 - kort->width() / 4 - M, 0, kort->width() / 4, bh);
    Button3->setGeometry(kort->width() / 2 + M, 0, kort->width() / 4, bh);
    kort->hide();

    connect(Button1, &QPushButton::clicked, this, [this] {
        info->hide();
        kort->show();
        Button2->setFocus();
        Laddafil();
        Genr();
    });
    connect(Button2, &QPushButton::clicked, this, &TStorygin::Genr);
    connect(Button3, &QPushButton::clicked, this, &QDialog::close);

    bool read = false;
    parts_ = storyParts(services::plainLines(state_, state_.CurrentDataFile, &read));
    // A section without parts could never make a sentence.
    if (!read || parts_[0].isEmpty() || parts_[1].isEmpty() || parts_[2].isEmpty()) {
        platform::messages().information(QStringLiteral("Filen ") + state_.CurrentDataFile + QStringLiteral(" finns inte eller är felaktig"));
        Button1->setEnabled(false);
        QTimer::singleShot(0, this, &QDialog::close);
    }
}

void TStorygin::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    activateWindow();
    (info->isVisible() ? Button1 : Button2)->setFocus();
}

void TStorygin::Laddafil()
{
    // An order of the form's own: the exercises' draws stay as they are.
    counter_ = 0;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        orders_[i].resize(std::size_t(parts_[i].size()));
        std::iota(orders_[i].begin(), orders_[i].end(), 0);
        std::shuffle(orders_[i].begin(), orders_[i].end(), random_);
    }
}

void TStorygin::Genr()
{
    for (std::size_t i = 0; i < parts_.size(); ++i)
        if (counter_ >= int(orders_[i].size())) {
            Laddafil();
            break;
        }
    const auto part = [this](std::size_t i) { return parts_[i].value(orders_[i][std::size_t(counter_)]); };
    Memo2->setText(part(0) + QLatin1Char(' ') + part(1) + QLatin1Char(' ') + part(2) + QLatin1Char('.'));
    ++counter_;
    Panel2->setText(storyRemark(counter_));
    if (counter_ >= kStoryRound)
        close();
}

QString TStorygin::sentence() const { return Memo2->text(); }
QString TStorygin::remark() const { return Panel2->text(); }

void TStorygin::keyPressEvent(QKeyEvent *e)
{
    if (bar_->pressKey(e))
        return;
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace listening

// The menus open this form by its class name.
namespace listening {
namespace {

[[maybe_unused]] const bool kRegistered = core::registerForm("TStorygin", [](ProgramState &s, QWidget *parent) {
    return new TStorygin(s, parent);
});

} // namespace
} // namespace listening
