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

class RecordWindow : public QDialog
{
    Q_OBJECT
public:
    // `newEntry`: the player's name and score; its moment is taken when it is placed.
    RecordWindow(ProgramState &s, const RecordEntry &newEntry, QString recordFile, int programNumber,
            const QString &listTitle = {}, QWidget *parent = nullptr);

    void fillTable();
    void stampNewEntry();
    // Saves the table with the new result and closes; a save that fails is
    // told and the window stays, so that nothing is lost without the player knowing.
    void saveAndLeave();
    void leaveWithoutSaving();

    int newRow() const { return newRow_; }
    QString cellText(int row, int column) const;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void layOut();
    void fillRow(int row, const RecordEntry &e);
    void scrollToNewRow();

    ProgramState &state_;
    RecordEntry newEntry_;
    QString recordFile_;
    int programNumber_ = 0;
    bool timed_ = false;
    int newRow_ = 0;
    QFrame *titlePanel_ = nullptr;
    QLabel *titleLabel_ = nullptr;
    QFrame *tableFrame_ = nullptr;
    QFrame *tableInner_ = nullptr;
    QTableWidget *table_ = nullptr;
    QFrame *leftBand_ = nullptr;
    QFrame *rightBand_ = nullptr;
    QFrame *buttonBar_ = nullptr;
    QPushButton *leaveButton_ = nullptr;
    QPushButton *saveButton_ = nullptr;
    QLabel *measureLabel_ = nullptr;
};

// Opens the record window modally for a finished game.
void openRecordWindow(ProgramState &s, const RecordEntry &newEntry, const QString &dataFile, int programNumber,
                      QWidget *parent, const QString &listTitle = {});

} // namespace games
