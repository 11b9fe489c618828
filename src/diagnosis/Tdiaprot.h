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

class Tdiaprot : public QDialog, public ProtocolView
{
    Q_OBJECT
public:
    Tdiaprot(ProgramState &s, DiagnosisHooks hooks, QWidget *parent = nullptr);
    ~Tdiaprot() override;

    // ProtocolView: what the engines and diagnosback ask of the window.
    void enableWindow() override;
    void rita_prot() override;
    void setStateCell(int slot, const QString &text) override;
    void hideInformation() override;

    void summa();
    void UtseDiagProgram(int slot);
    void UtseOvaProgram(int slot);
    void InfoText();
    void HjalpText();
    // Saves CurrentPupil into the shared result file. False, after telling
    // the pupil, when it did not reach the file.
    bool SparaProtokoll();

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
    QLabel *Label1 = nullptr;
    QTableWidget *StringGrid1 = nullptr;
    QFrame *Panel2 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QFrame *Panel1 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QFrame *EscapePanel = nullptr;
    QPushButton *AvbrytButton = nullptr;
    QPushButton *LosenButton = nullptr;
    QPushButton *HjalpButton = nullptr;
    QPushButton *SkrivutButton = nullptr;
    QLabel *TestLabel = nullptr;
    std::array<int, 4> percents_{};
    int rowHeight_ = 0;
    bool leaving_ = false;
    bool backupProblemTold_ = false;
};

} // namespace diagnosis
