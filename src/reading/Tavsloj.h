#pragma once
// Reveal the story: a short text hidden as stars, revealed word by word by
// dragging words from the sorted word list onto their places, or by typing
// guesses. Three boxes show the share of right answers, the share of the text
// solved and the attempts.
#include "services/ReadingTexts.h"

#include <QDialog>
#include <QLabel>
#include <array>

class QFrame;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
struct ProgramState;

namespace reading {

// A word's place in the story: it takes a dragged word when its word is still hidden.
class WordPlace : public QLabel
{
    Q_OBJECT
public:
    WordPlace(QWidget *parent, int place);
    int place() const { return place_; }
    void setOpen(bool open) { open_ = open; }
    bool isOpen() const { return open_; }

signals:
    void dropped(int place, int listRow);

protected:
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    int place_;
    bool open_ = false; // still hidden: a drop is taken
};

class Tavsloj : public QDialog
{
    Q_OBJECT
public:
    explicit Tavsloj(ProgramState &state, QWidget *parent = nullptr);

    // The mime type of a word dragged from the word list (its row as text).
    static QString wordMimeType();

    int attempts() const { return attempts_; }
    int rightAnswers() const { return right_; }
    int storyCount() const { return int(stories_.size()); }
    const services::RevealStory &story() const { return story_; }

    // Starts story `number` (1-based) in the mode chosen on the start panel.
    void startStory(int number);

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Resett();
    void letastorys();
    void OrdnaLabels();
    void utruta(int place, int listRow);
    void Textkoll();
    void UpdateInfo();
    void VisaStory();
    void HideStory();
    void Button1Click();
    void startDrag();

    ProgramState &state_;
    int pc_ = 100;
    QList<QStringList> stories_;
    services::RevealStory story_;
    std::array<QString, services::kRevealPlaces + 1> hidden_;   // each place's text while not shown whole
    std::array<QString, services::kRevealPlaces + 1> answers_;  // the word without its mark ("" when none)
    std::array<QString, services::kRevealPlaces + 1> full_;     // the word as written; "" once revealed
    std::array<bool, services::kRevealPlaces + 1> revealed_{};
    int attempts_ = 0;
    int right_ = 0;
    bool storyShown_ = false;
    QPoint pressAt_;

    QWidget *Stage = nullptr;
    QLabel *Label50 = nullptr;
    QLabel *Label51 = nullptr;
    QFrame *Panel2 = nullptr;
    QFrame *Panel3 = nullptr;
    QFrame *Panel4 = nullptr;
    QLabel *Label52 = nullptr;
    QListWidget *ListBox2 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QPushButton *Button2 = nullptr;
    QFrame *Panel1 = nullptr;
    std::array<QLabel *, services::kRevealRows> namn{};
    std::array<WordPlace *, services::kRevealPlaces + 1> Label{};
    std::array<QFrame *, 3> Shape{};
    QLabel *Panel5 = nullptr;
    QLabel *Panel6 = nullptr;
    QLabel *Panel8 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QLabel *dragHint_ = nullptr;
    QFrame *Panel7 = nullptr;
    QLabel *Label60 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr;
};

} // namespace reading
