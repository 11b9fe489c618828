#include "controls/ProgressSquares.h"

#include "platform/Clock.h"
#include "platform/Screen.h"

#include <QPainter>
#include <cmath>
#include <random>

namespace {

constexpr std::array<QColor, 10> kColours = {
    QColor(0, 128, 0),   QColor(0, 0, 128),   QColor(128, 0, 128), QColor(0, 128, 128), QColor(255, 0, 0),
    QColor(0, 255, 0),   QColor(255, 255, 0), QColor(255, 0, 255), QColor(0, 255, 255), QColor(0, 0, 255),
};
constexpr std::array<int, 6> kAngleSteps = {45, 36, 30, 26, 20, 18};

} // namespace

int ProgressSquares::squareSize_ = 30;

int ProgressSquares::squareSizeFor(int h)
{
    if (h < 600)
        return 30;
    if (h < 768)
        return 45;
    if (h < 864)
        return 55;
    if (h < 1024)
        return 60;
    if (h < 1050)
        return 65;
    return 70;
}

int ProgressSquares::triangleCount(int step)
{
    return 360 / step + 1; // angles 0, step, … while not above 360
}

ProgressSquares::ProgressSquares(QWidget *owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("Aster1"));
    setAccessibleName(QStringLiteral("Rutor för svaren"));
    squareSize_ = squareSizeFor(platform::designRect().height());
    resize(squareCount_ * squareSize_, squareSize_);
    flags_.fill(1);
    randomise();
}

void ProgressSquares::markAnswer(bool right)
{
    if (!right)
        flags_[static_cast<std::size_t>(squareNumber_)] = 0;
}

void ProgressSquares::restart(bool start)
{
    if (start)
        flags_.fill(1);
    randomise();
}

void ProgressSquares::randomise()
{
    std::mt19937 gen(platform::randomSeed());
    std::uniform_int_distribution<int> pen(0, 8), fill(0, 9), step(0, 5);
    for (Flower &f : flowers_) {
        f.pen = pen(gen);
        f.step = step(gen);
        f.fill1 = fill(gen);
        f.fill2 = fill(gen);
    }
}

void ProgressSquares::paintFlower(QPainter &p, int square, int top)
{
    const Flower &f = flowers_[static_cast<std::size_t>(square)];
    const int W = width();
    const int step = kAngleSteps[static_cast<std::size_t>(f.step)];
    const int cx = W / 2;
    const int cy = top + W / 2 - 2;
    const int R = W / 2 - 5;
    const int r = f.step <= 1 ? R / 3 : R / 2;
    p.fillRect(QRect(0, 0, W, top + W), squareColour_);
    p.setPen(kColours[static_cast<std::size_t>(f.pen)]);
    auto point = [&](int rho, int degrees) {
        const double t = degrees * 2 * M_PI / 360;
        return QPoint(int(std::lround(cx - std::cos(t) * rho)), int(std::lround(cy - std::sin(t) * rho)));
    };
    int k = 1;
    for (int a = 0; a <= 360; a += step, ++k) {
        const bool odd = k % 2 == 1;
        p.setBrush(kColours[static_cast<std::size_t>(odd ? f.fill1 : f.fill2)]);
        const QPoint tri[3] = {QPoint(cx, cy), odd ? point(r, a) : point(R, a), odd ? point(R, a + step) : point(r, a + step)};
        p.drawPolygon(tri, 3);
    }
}

void ProgressSquares::paintEvent(QPaintEvent *)
{
    if (!squaresShown_)
        return;
    QPainter p(this);
    const int W = width();
    const int N = squareCount_;
    const int S = squareSize_;
    // The whole column in its colour first: a square not yet answered (or
    // above a wrong one) looks the same whatever was painted before.
    p.fillRect(QRect(0, 0, W, N * S), squareColour_);
    for (int i = 1; i <= squareNumber_ && i <= N; ++i) {
        const int top = (N - i) * S;
        if (flags_[static_cast<std::size_t>(i)] == 0)
            p.fillRect(QRect(4, top + 4, W - 8, S - 8), Qt::white);
        else
            paintFlower(p, i, top);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(Qt::black);
    for (int s = 0; s < N; ++s)
        p.drawRect(QRect(0, s * S, W - 1, S - 1));
    // Painting changes nothing: a finished column keeps showing how each
    // item went, with the same flowers, however often it is repainted (a
    // window moved over it, the summary bar shown). The next series clears
    // it through Starta.
}
