#pragma once
// The record window: the table of one data file with the new result at its
// place; the player leaves with or without saving it.
#include "games/RecordTable.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;
struct ProgramState;

namespace games {

class TRekord : public QDialog
{
    Q_OBJECT
public:
    // `newEntry`: the player's name and score; its moment is taken when it is placed.
    TRekord(ProgramState &s, const RecordEntry &newEntry, QString recordFile, int programNumber,
            const QString &listTitle = {}, QWidget *parent = nullptr);

    void Tabell();
    void Datumet();
    // Saves the table with the new result and closes; a save that fails is
    // told and the window stays, so that nothing is lost without the player knowing.
    void Button1Click();
    void SlutaClick();

    int newRow() const { return newRow_; }
    QString cellText(int row, int column) const;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void layOut();
    void IniGrid(int row, const RecordEntry &e);
    void scrollToNewRow();

    ProgramState &s_;
    RecordEntry NewEntry;
    QString recordFile_;
    int programNumber_ = 0;
    bool timed_ = false;
    int newRow_ = 0;
    QFrame *OverPanelen = nullptr;
    QLabel *Label1 = nullptr;
    QFrame *RekordPanelen = nullptr;
    QFrame *RekordPanel2 = nullptr;
    QTableWidget *StringGrid1 = nullptr;
    QFrame *VPanel = nullptr;
    QFrame *HPanel = nullptr;
    QFrame *NederPanelen = nullptr;
    QPushButton *Sluta = nullptr;
    QPushButton *Button1 = nullptr;
    QLabel *TestLabel = nullptr;
};

// Opens the record window modally for a finished game.
void OpenRecordWindow(ProgramState &s, const RecordEntry &newEntry, const QString &dataFile, int programNumber,
                      QWidget *parent, const QString &listTitle = {});

} // namespace games
