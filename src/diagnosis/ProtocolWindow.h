#pragma once
// The protocol window: a pupil's twenty subjects with score, occasion and
// state, the total, and from here the tests and practices, a new password,
// the printout and leaving.
#include "diagnosis/DiagnosisRules.h"

#include <QDialog>
#include <QString>
#include <array>
#include <functional>

class QLabel;
class QFrame;
class QPushButton;
class QTableWidget;
struct ProgramState;

namespace diagnosis {

// What the diagnosis windows ask of the program around them.
struct DiagnosisHooks
{
    // Opens the exercise of a data file in the form the catalogue names for
    // it, modally; false when it did not open (the pupil has been told why).
    std::function<bool(ProgramState &s, const QString &dataFile, QWidget *parent)> openExercise;
    // The protocol window now open, or nullptr: the engines report to it.
    std::function<void(ProtocolView *protocol)> protocolOpened;
};

class ProtocolWindow : public QDialog, public ProtocolView
{
    Q_OBJECT
public:
    ProtocolWindow(ProgramState &s, DiagnosisHooks hooks, QWidget *parent = nullptr);
    ~ProtocolWindow() override;

    // ProtocolView: what the engines and recordDiagnosisResult ask of the window.
    void enableWindow() override;
    void drawProtocol() override;
    void setStateCell(int slot, const QString &text) override;
    void hideInformation() override;

    void sumUpProtocol();
    void chooseDiagnosisProgram(int slot);
    void choosePracticeProgram(int slot);
    void showInformation();
    void showHelp();
    // Saves currentPupil into the shared result file. False, after telling
    // the pupil, when it did not reach the file.
    bool saveProtocol();

    // Enter or a double-click on the selected row.
    void chooseRow();
    void leave();
    void newPassword();
    void printOut();

    std::array<int, 4> printColumnPercents() const { return percents_; }
    QString cellText(int row, int column) const;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void reject() override;

private:
    void layOut();
    void setCell(int row, int column, const QString &text);
    void selectRow(int row);

    ProgramState &s_;
    DiagnosisHooks hooks_;
    QLabel *titleLabel_ = nullptr;
    QTableWidget *grid_ = nullptr;
    QFrame *reasonPanel_ = nullptr;
    QLabel *reasonLine1_ = nullptr;
    QLabel *reasonLine2_ = nullptr;
    QFrame *guidePanel_ = nullptr;
    QLabel *guideLine1_ = nullptr;
    QLabel *guideLine2_ = nullptr;
    QFrame *buttonPanel_ = nullptr;
    QPushButton *leaveButton_ = nullptr;
    QPushButton *passwordButton_ = nullptr;
    QPushButton *helpButton_ = nullptr;
    QPushButton *printButton_ = nullptr;
    QLabel *measureLabel_ = nullptr;
    std::array<int, 4> percents_{};
    int rowHeight_ = 0;
    bool leaving_ = false;
    bool backupProblemTold_ = false;
};

} // namespace diagnosis
