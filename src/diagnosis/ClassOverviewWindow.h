#pragma once
// The teacher's class overview: every pupil of the result file against the
// twenty tests, filtered by name and by activity, sorted by any column, with
// the group's summary and chart under it; printed on A4 and exported for a
// spreadsheet. It only reads the result file, and reads it again whenever
// another computer saves.
#include "diagnosis/ClassOverview.h"

#include <QDialog>
#include <QFileSystemWatcher>
#include <QTimer>

#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTableView;
struct ProgramState;

namespace diagnosis {

class ClassOverviewModel;
class ClassOverviewFilter;
class ClassSummaryModel;
class PassChart;

class ClassOverviewWindow : public QDialog
{
    Q_OBJECT
public:
    // The result file of `diagnosisFolder`, read at once; a missing or unreadable file is told.
    explicit ClassOverviewWindow(const QString &diagnosisFolder, QWidget *parent = nullptr);
    ~ClassOverviewWindow() override;

    // Reads the file again now (the refresh button, and a save seen by the watcher).
    void reload();
    // "Exportera": asks where, then writes the shown pupils as CSV there.
    void exportCsv();
    // Writes the shown pupils, in the shown order, to `path`; false after telling why.
    bool exportTo(const QString &path);
    // "Skriv ut": the shown pupils, the summary and the chart on A4.
    void printOut();

    // Where "Exportera" asks for a file name; tests answer in its place. The answer is the
    // chosen path, or empty when the teacher cancelled.
    using SaveFileChooser = std::function<QString(QWidget *parent, const QString &suggested)>;
    void setSaveFileChooser(SaveFileChooser chooser) { chooseSaveFile_ = std::move(chooser); }

    // The folder as a network share leaves it: no watcher hears of a save, only the look at the
    // file every two seconds finds it. For tests.
    void stopWatching();

    QString resultPath() const { return path_; }
    ClassOverviewModel *model() const { return model_; }
    ClassOverviewFilter *filter() const { return filter_; }
    ClassSummaryModel *summaryModel() const { return summary_; }
    PassChart *chart() const { return chart_; }
    // How many times the file was read and found changed (the first reading counts).
    int readCount() const { return readCount_; }
    // Which pupils the table shows, as the printout's heading says it ("" when all).
    QString selectionText() const;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void build();
    void layOutColumns();
    void groupChanged();
    void watch();
    QString lookAtFile() const;
    void takeResults(ClassResults results, bool tell);
    void updateStatus();

    QString folder_;
    QString path_;
    ClassOverviewModel *model_ = nullptr;
    ClassOverviewFilter *filter_ = nullptr;
    ClassSummaryModel *summary_ = nullptr;

    QLabel *title_ = nullptr;
    QLabel *source_ = nullptr;
    QLabel *filterLabel_ = nullptr;
    QLineEdit *nameFilter_ = nullptr;
    QCheckBox *activeSince_ = nullptr;
    QDateEdit *sinceDate_ = nullptr;
    QLabel *shown_ = nullptr;
    QSplitter *splitter_ = nullptr;
    QTableView *table_ = nullptr;
    QTableView *summaryTable_ = nullptr;
    QLabel *chartTitle_ = nullptr;
    PassChart *chart_ = nullptr;
    QLabel *hardest_ = nullptr;
    QLabel *legend_ = nullptr;
    QPushButton *refreshButton_ = nullptr;
    QPushButton *printButton_ = nullptr;
    QPushButton *exportButton_ = nullptr;
    QPushButton *closeButton_ = nullptr;

    QFileSystemWatcher watcher_;
    QTimer rereadTimer_;
    QTimer pollTimer_;
    QString seen_; // the file's size, time and inode at the last reading
    SaveFileChooser chooseSaveFile_;
    QString problem_; // why the file could not be read, shown in the window
    int readCount_ = 0;
    int longestName_ = -1; // the widest name's pixels, measured once per reading
    bool watching_ = true;
};

// Opens the class overview of s.diagnosisFolder over `parent`, modally, over the whole screen.
void openClassOverview(ProgramState &s, QWidget *parent);
// `vistra --class-overview`: the teacher's password first, then the overview. False when the
// password was not accepted.
bool runClassOverview(ProgramState &s);

} // namespace diagnosis
