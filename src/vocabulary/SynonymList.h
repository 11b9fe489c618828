#pragma once
// The synonym list: thirty Swedish words whose English translations are easy
// to mix up. Choosing a word opens its multiple-choice exercise; F1 or the
// right mouse button shows the page that explains the difference.
#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QFrame;
struct ProgramState;

namespace vocabulary {

struct Synonym
{
    const char16_t *word;
    int number; // names the exercise "brl<n>.DAT", its marker "r<n>.r01" and its page
};
inline constexpr int kSynonyms = 30;
// The words in the order of the list.
const Synonym &synonymAt(int position); // 1-based
QString synonymExercise(int number);
QString synonymMarker(int number);

// Opens the exercise of a data file in the form its program names; false
// when it cannot start (its message has been shown).
using ExerciseOpener = std::function<bool(ProgramState &state, const QString &dataFile, QWidget *parent)>;

class SynonymList : public QDialog
{
    Q_OBJECT
public:
    SynonymList(ProgramState &state, ExerciseOpener openExercise, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void openSelected();
    void showRules();
    int selectedNumber() const;

    ProgramState &state_;
    ExerciseOpener openExercise_;
    QFrame *listPanel_ = nullptr;
    QLabel *titleLabel_ = nullptr;
    QLabel *chooseHintLabel_ = nullptr;
    QLabel *rulesHintLabel_ = nullptr;
    QLabel *rulesHintEndLabel_ = nullptr;
    QListWidget *listBox_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
};

} // namespace vocabulary
