#pragma once
// The progress squares: a column of squares filled from the bottom, a
// flower of coloured triangles for each right answer, a white square for each
// wrong one. The exercise form decides when to advance it and when a new
// series clears it (Starta); painting never changes what it shows.
#include <QBrush>
#include <QColor>
#include <QPen>
#include <QWidget>
#include <array>
#include <cstdint>

class ProgressSquares : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxSquares = 10;

    explicit ProgressSquares(QWidget *owner = nullptr);

    // Number of squares answered so far (0 = none).
    int squareNumber() const { return squareNumber_; }
    void setSquareNumber(int n) { squareNumber_ = std::clamp(n, 0, kMaxSquares); }
    // false marks square squareNumber as wrong; true does nothing.
    void markAnswer(bool right);
    bool squaresShown() const { return squaresShown_; }
    void setSquaresShown(bool show) { squaresShown_ = show; }
    // true clears every wrong mark; any write draws new flowers.
    void restart(bool start);
    QColor squareColour() const { return squareColour_; }
    void setSquareColour(const QColor &c) { squareColour_ = c; }
    int squareCount() const { return squareCount_; }
    void setSquareCount(int n) { squareCount_ = std::clamp(n, 1, kMaxSquares); }
    // Owned, as the control's style; a change repaints. The drawing does not use them.
    void setBrush(const QBrush &b) { brush_ = b; update(); }
    void setPen(const QPen &p) { pen_ = p; update(); }

    // The side of a square for a screen of this height; shared by every instance.
    static int squareSizeFor(int screenHeight);
    static int squareSize() { return squareSize_; }
    // Triangles in a flower whose angle step is `step` degrees.
    static int triangleCount(int step);

    bool isRight(int square) const { return flags_[static_cast<std::size_t>(square)] == 1; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    struct Flower
    {
        int pen = 0;   // colour index 0..8
        int fill1 = 0; // colour index 0..9
        int fill2 = 0;
        int step = 0;  // angle-step index 0..5
    };
    void randomise();
    void paintFlower(QPainter &p, int square, int top);

    static int squareSize_;
    int squareNumber_ = 0;
    bool squaresShown_ = true;
    QColor squareColour_ = QColor(0, 0, 128);
    int squareCount_ = kMaxSquares;
    QBrush brush_;
    QPen pen_;
    std::array<std::uint8_t, kMaxSquares + 1> flags_{};
    std::array<Flower, kMaxSquares + 1> flowers_{};
};
