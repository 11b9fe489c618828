#pragma once
// The map of Great Britain with a few facts about the country beside it:
// "Karta" in the Storbritannien menu. Nothing is asked or saved.
#include <QDialog>
#include <array>

class QLabel;
struct ProgramState;

namespace britain {

class CaptionPanel;

class MapScreen : public QDialog
{
    Q_OBJECT
public:
    explicit MapScreen(ProgramState &state, QWidget *parent = nullptr);

    // Full screen and modal until closed.
    int exec() override;

    void cancel();

    // The point size the fact lines ended with.
    int factPointSize() const { return factPoints_; }

private:
    void createControls();
    // The fact lines' point size: from `start` down, one point at a time,
    // until the widest line fits beside the map and the last one ends half a
    // line above the panel, but never below `lowest`.
    int fitFacts(int start, int available, int lowest);
    void placeFacts(int x);
    // The map and its texts moved into the middle of the room they leave,
    // across the screen and above the panel; the panel under the texts.
    void centre();

    ProgramState &state_;
    QLabel *mapPicture_ = nullptr;
    QLabel *titleLabel_ = nullptr;
    std::array<QLabel *, 8> facts_{}; // Label2 … Label9
    CaptionPanel *cancelPanel_ = nullptr;
    int factPoints_ = 0;
};

} // namespace britain
