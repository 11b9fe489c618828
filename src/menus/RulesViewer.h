#pragma once
// The rules viewer: the grammar rule behind an exercise, an HTML page from
// the REGLER folder, full screen with a "Tillbaka" button beside it.
#include <QDialog>
#include <QTextBrowser>
#include <optional>

class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
struct ProgramState;

// The page of a rule number ("R31041.htm"); empty when the number has no
// page of its own, which leaves the page chosen before in place.
QString rulePageFor(int ruleNumber);

// Shows the rules page of `ruleNumber` full screen and modally on top of
// `parent`, and returns when the pupil has closed it.
void openRules(ProgramState &state, int ruleNumber, QWidget *parent);

// The text of the rules page `path` (HTML in Windows-1252); nothing when the
// file cannot be read or is no ordinary file of at most
// RulesPageView::kMaxResourceBytes.
std::optional<QString> readRulesPage(const QString &path);

// A view of local HTML pages written in Windows-1252. The pages say so in
// their <meta> line, but the text is decoded here through the program's own
// codec rather than left to whatever codecs Qt was built with. Linked pages
// and pictures resolve against the page's own folder.
//
// A page, a picture or a linked page is read only from the view's folders
// (the viewer's REGLER and BILD), and only as an ordinary file of a sensible
// size: a picture named /dev/zero, a pipe or a file of gigabytes, or one
// outside those folders, is not read at all and shows as missing.
class RulesPageView : public QTextBrowser
{
    Q_OBJECT
public:
    using QTextBrowser::QTextBrowser;

    // The most bytes of one page or picture.
    static constexpr qint64 kMaxResourceBytes = 8LL * 1024 * 1024;

    // The folders that pages and pictures may come from. None set: the
    // folder of the first page shown and the BILD folder beside it.
    void setResourceFolders(const QStringList &folders) { folders_ = folders; }

    QVariant loadResource(int type, const QUrl &name) override;

protected:
    void doSetSource(const QUrl &name, QTextDocument::ResourceType type) override;

private:
    QString allowedPath(const QUrl &name) const;
    QStringList folders_;
};

class RulesViewer : public QDialog
{
    Q_OBJECT
public:
    // The viewer of the page of `ruleNumber`.
    RulesViewer(ProgramState &state, int ruleNumber, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void createControls();
    void showPage();
    void openPage();
    void loadPage();
    // Scrolls the page for the arrows, Page Up/Down, Home/End and the space
    // bar (Shift+Space back); false for any other key.
    bool scrollByKey(const QKeyEvent *k);

    ProgramState &state_;
    const int ruleNumber_;
    QFrame *pagePanel_ = nullptr;
    RulesPageView *pageView_ = nullptr;
    QLabel *pictureLabel_ = nullptr;
    QPushButton *backButton_ = nullptr;
    // openPage runs at creation and again at showing; one report of a
    // missing page is enough.
    bool missingReported_ = false;
};
