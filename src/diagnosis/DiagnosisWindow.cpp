/*
 * Runs the frameless dialog in which someone identifies before a diagnosis. A pupil picks a name
 * from the result file's list (giving its password if it has one) or types a new one; either way
 * ends in a modal protocol window, and this dialog leaves when that closes. Typing the teacher's
 * name asks for the teacher password and then shows a panel to archive all results, remove single
 * records, read help, edit the school's own exercises or open the class overview. The flags
 * teacherCheckPending_, deleteRequested_ and deleteOption_ decide what a typed password means. The
 * pupil, teacherMode and runMode are shared with the rest of the program through ProgramState.
 */
#include "diagnosis/DiagnosisWindow.h"

#include "diagnosis/ClassOverviewWindow.h"
#include "diagnosis/DiagnosisRules.h"
#include "diagnosis/ResultFile.h"
#include "diagnosis/TeacherPassword.h"
#include "diagnosis/NewPasswordDialog.h"
#include "core/FormRegistry.h"

#include "controls/Look.h"
#include "core/ProgramState.h"
#include "platform/Clock.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "platform/Screen.h"
#include "services/Cp1252.h"
#include "services/FileLocation.h"
#include "services/PersonNames.h"

#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <array>

namespace diagnosis {
namespace {

using namespace look;

// Every child is placed in these design pixels; the constructor shrinks them all at the end when
// the screen is smaller.
constexpr QSize kDesignSize{790, 524};
// The bottom strip holds the Leave button; the raised frame above it gets the rest of the height.
constexpr int kBottomPanelHeight = 46;
const QColor kSilver{192, 192, 192};

// A heading line is drawn bold and takes 21 px instead of 18 in the help panel.
struct HelpLine
{
    const char16_t *text;
    bool heading;
};

// The teacher's help: how pupils and the teacher remove results, and how the
// teacher password is changed. No password is written here or anywhere else
// that is installed: the administrator sets it on each installation.
constexpr std::array<HelpLine, 20> kHelpLines = {{
    {u"1. Så här tar du bort din egen diagnos: ", true},
    {u"- När du ser namnlistan markerar du ditt namn. Klicka försiktigt eller använd nedåtpilen.", false},
    {u"- Tryck sedan på bokstaven R som i Radera. ", false},
    {u"- Skriv ditt lösenord. ", false},
    {u"- Du får då för säkerhets skull en fråga om du verkligen vill ta bort din diagnos.", false},
    {u"- Gör du detta försvinner diagnosen från listan och kan inte återskapas.", false},
    {u"2. Om du är administratör av datorprogrammet gör du så här: ", true},
    {u"- Klicka på ”New user”.", false},
    {u"- Skriv Lärare i rutan.", false},
    {u"- Skriv lärarlösenordet (administratören sätter det med vistra-data teacher-password)", false},
    {u"- Du kan då välja mellan följande alternativ: ", false},
    {u"a) Ta bort alla diagnoser: diagnosfilen tas bort men sparas i samma mapp under ett namn", false},
    {u"     som består av BR, år, månad, dag, timme, minut och filändelsen DIS.", false},
    {u"     En ny DIA-fil skapas automatiskt när första diagnosen görs.  ", false},
    {u"b) Ta bort enstaka med lösen: fungerar som under 1.", false},
    {u"c) Ta bort enstaka utan lösen: fungerar som under 1, men lösenordet behöver inte anges.", false},
    {u"3. Om du som administratör vill ändra lösenordet gör du så här: ", true},
    {u"- När Info-knappen har fokus trycker du på bokstaven Ä och ändrar ditt lösenord.", false},
    {u"- Har du glömt lösenordet sätter administratören ett nytt med kommandot", false},
    {u"  sudo vistra-data teacher-password (se lärarhandledningen).", false},
}};

// The pointer to member lets one loop create the teacher's buttons and store each in its own field
// of the window.
struct TeacherButton
{
    QPushButton *DiagnosisWindow::*field;
    const char *name;
    const char16_t *caption;
};

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QFont &font)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(font);
    // With auto-default off, no button becomes the dialog's default, so Enter stays with the name
    // and password boxes.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Builds every widget at design coordinates and hides all but the list stage. Only then does it
// scale the window to the screen and centre it.
DiagnosisWindow::DiagnosisWindow(ProgramState &s, DiagnosisHooks hooks, QWidget *parent) : QDialog(parent), s_(s), hooks_(std::move(hooks))
{
    setObjectName(QStringLiteral("DiagnosisWindow"));
    setWindowTitle(QStringLiteral("Vistra"));
    setWindowFlag(Qt::FramelessWindowHint);
    paintBackground(this, kSilver);
    resize(kDesignSize);

    frame_ = raisedPanel(this, QStringLiteral("Panel2"), kSilver, 2);
    frame_->setGeometry(0, 0, kDesignSize.width(), kDesignSize.height() - kBottomPanelHeight);
    area_ = new QFrame(frame_);
    area_->setObjectName(QStringLiteral("Panel1"));
    // The working area sits inside the frame's border and is 20 px smaller both ways.
    area_->setGeometry(frame_->lineWidth(), frame_->lineWidth(), frame_->width() - 20, frame_->height() - 20);
    QWidget *area = area_;

    const QFont prompt = arialPixels(20, true);
    headingLabel_ = makeLabel(area, QStringLiteral("OverskriftLabel"), arialPixels(35, true), kNavy);
    headingLabel_->setText(QStringLiteral("Diagnosis"));
    headingLabel_->adjustSize();
    headingLabel_->move(18, 6);
    namePrompt_ = makeLabel(area, QStringLiteral("SkrivDittNamnLabel"), prompt, Qt::black);
    namePrompt_->setText(QStringLiteral("Type your name and press Enter."));
    namePrompt_->move(18, 54);
    passwordPrompt_ = makeLabel(area, QStringLiteral("SkrivLosenLabel"), prompt, Qt::black);
    passwordPrompt_->setText(QStringLiteral("Type your password and press Enter:"));
    // The three prompts share one place; showPrompt keeps at most one of them visible.
    passwordPrompt_->move(16, 54);
    wrongPasswordPrompt_ = makeLabel(area, QStringLiteral("FelLosenLabel"), prompt, Qt::black);
    wrongPasswordPrompt_->setText(QStringLiteral("Wrong password. Try again!"));
    wrongPasswordPrompt_->move(18, 50);
    for (QLabel *l : {namePrompt_, passwordPrompt_, wrongPasswordPrompt_})
        l->resize(area->width() - 36, 30);

    nameBox_ = new QLineEdit(area);
    nameBox_->setObjectName(QStringLiteral("Edit1"));
    nameBox_->setFont(prompt);
    // The name box and the password box occupy the same spot and are never shown together.
    nameBox_->setGeometry(20, 99, 265, 34);
    nameBox_->setMaxLength(20);
    connect(nameBox_, &QLineEdit::returnPressed, this, &DiagnosisWindow::nameEntered);
    passwordBox_ = new QLineEdit(area);
    passwordBox_->setObjectName(QStringLiteral("MaskEdit1"));
    passwordBox_->setFont(prompt);
    // The password box is narrower and masked. Its length limit is kPasswordLength for pupils and
    // is raised to 26 for the teacher.
    passwordBox_->setGeometry(20, 99, 150, 34);
    passwordBox_->setMaxLength(kPasswordLength);
    passwordBox_->setEchoMode(QLineEdit::Password);
    connect(passwordBox_, &QLineEdit::returnPressed, this, &DiagnosisWindow::passwordEntered);

    newUserButton_ = button(area, "NyAnvandareButton", QStringLiteral("&New user"), prompt);
    newUserButton_->setGeometry(297, 97, 231, 37);
    connect(newUserButton_, &QPushButton::clicked, this, &DiagnosisWindow::newUser);

    listHeading_ = makeLabel(area, QStringLiteral("ListOverskriftLabel"), prompt, Qt::black);
    listHeading_->setText(QStringLiteral("Choose your name and press Enter."));
    listHeading_->adjustSize();
    listHeading_->move(18, 151);
    pupilList_ = new QListWidget(area);
    pupilList_->setObjectName(QStringLiteral("ListBox1"));
    pupilList_->setFont(prompt);
    // Sorting shows the names alphabetically rather than in file order, so row 0 is the first name
    // in the alphabet.
    pupilList_->setSortingEnabled(true);
    // Navy on white, set together: a dark desktop theme changes neither.
    pupilList_->setStyleSheet(QStringLiteral("QListWidget { background: white; color: #000080; } QListWidget::item { height: 24px; }"));
    // The design's list is taller than the working area: it ends above the bottom panel.
    pupilList_->setGeometry(18, 185, 262, std::min(340, area->height() - 185 - 8));
    // The filter turns Enter into choosing a name and R into asking for removal.
    pupilList_->installEventFilter(this);
    // A double click chooses the name just as Enter does, and also hides New user.
    connect(pupilList_, &QListWidget::itemDoubleClicked, this, [this] {
        newUserButton_->hide();
        listChosen();
    });

    teacherPanel_ = raisedPanel(area, QStringLiteral("Panel3"), kSilver, 2);
    // Where the working area is lower than the design, the panel moves up to stay whole.
    teacherPanel_->setGeometry(295, std::min(158, area->height() - 305 - 4), 237, 305);
    teacherLabel_ = makeLabel(teacherPanel_, QStringLiteral("LararLabel"), arialPixels(18, true), Qt::black);
    teacherLabel_->setText(QStringLiteral("Välj ett alternativ"));
    teacherLabel_->setAlignment(Qt::AlignCenter);
    teacherLabel_->setAutoFillBackground(true);
    paintBackground(teacherLabel_, Qt::white);
    teacherLabel_->setGeometry(6, 6, 225, 36);
    // The buttons are stacked 50 px apart from top 50: five give tops 50 to 250, and the last ends
    // at 294, inside the 305 px panel.
    static const TeacherButton kTeacherButtons[] = {
        {&DiagnosisWindow::removeAllButton_, "Button1", u"Ta bort alla diagnoser"},
        {&DiagnosisWindow::removeWithPasswordButton_, "Button3", u"Ta bort enstaka med lösen"},
        {&DiagnosisWindow::removeWithoutPasswordButton_, "Button4", u"Ta bort enstaka utan lösen"},
        {&DiagnosisWindow::infoButton_, "Button2", u"Info"},
        {&DiagnosisWindow::ownExercisesButton_, "EgnaOvningar", u"Egna övningar"},
    };
    int top = 50;
    for (const TeacherButton &t : kTeacherButtons) {
        QPushButton *b = button(teacherPanel_, t.name, QString::fromUtf16(t.caption), arialPixels(15, true));
        // The focused button must show: the password is changed from "Info" when it has the focus.
        b->setStyleSheet(barButtonStyle(2));
        b->setGeometry(6, top, 225, 44);
        top += 50;
        this->*t.field = b;
    }
    // The filter on Info is what catches Ä for changing the teacher password.
    infoButton_->installEventFilter(this);
    // Beside the teacher's panel, shown with it: every pupil's results at once.
    classOverviewButton_ = button(area, "KlassoversiktButton", QStringLiteral("&Klassöversikt"), arialPixels(15, true));
    classOverviewButton_->setStyleSheet(barButtonStyle(2));
    classOverviewButton_->setToolTip(QStringLiteral("Alla elevers resultat i en tabell, med sammanställning, utskrift och export"));
    // The overview button is placed 12 px right of the teacher's panel, level with its first
    // button, and shown only after a teacher logs in.
    classOverviewButton_->setGeometry(teacherPanel_->geometry().right() + 12, teacherPanel_->y() + 6, 210, 44);
    classOverviewButton_->hide();
    connect(classOverviewButton_, &QPushButton::clicked, this, [this] { openClassOverview(s_, this); });
    connect(removeAllButton_, &QPushButton::clicked, this, &DiagnosisWindow::archiveAll);
    connect(removeWithPasswordButton_, &QPushButton::clicked, this, [this] {
        // Option 2 enables the list the teacher sees disabled; R on a name then asks for that
        // record's password.
        deleteOption_ = 2;
        pupilList_->setEnabled(true);
        pupilList_->setFocus();
    });
    connect(removeWithoutPasswordButton_, &QPushButton::clicked, this, [this] {
        // Option 3 also enables the list, but R then removes the record after a confirmation
        // alone.
        deleteOption_ = 3;
        pupilList_->setEnabled(true);
        pupilList_->setFocus();
    });
    // The teacher's editor of the school's own exercises lives above this layer: it is opened by its name.
    connect(ownExercisesButton_, &QPushButton::clicked, this, [this] {
        // createForm may give no window; then nothing opens.
        if (QDialog *w = core::createForm("OwnExercisesWindow", s_, this)) {
            w->setAttribute(Qt::WA_DeleteOnClose);
            platform::runModal(w);
        }
    });
    connect(infoButton_, &QPushButton::clicked, this, [this] {
        infoPanel_->raise();
        infoPanel_->show();
        leavePanel_->show();
        closeInfoButton_->setFocus();
    });

    infoPanel_ = raisedPanel(area, QStringLiteral("Regelpanel"), Qt::white, 2);
    // The help panel covers the whole working area and stays hidden until Info is clicked.
    infoPanel_->setGeometry(0, 0, area->width(), area->height());
    infoHeading_ = makeLabel(infoPanel_, QStringLiteral("Label2"), arialPixels(42, true), Qt::black);
    infoHeading_->setText(QStringLiteral("Ta bort diagnoser"));
    infoHeading_->setAlignment(Qt::AlignCenter);
    infoHeading_->setAutoFillBackground(true);
    paintBackground(infoHeading_, kLime);
    infoHeading_->setGeometry(2, 2, infoPanel_->width() - 4, 52);
    int lineTop = 60;
    for (std::size_t i = 0; i < kHelpLines.size(); ++i) {
        QLabel *l = makeLabel(infoPanel_, QStringLiteral("HelpLine%1").arg(i + 1), arialPixels(14, kHelpLines[i].heading),
                              Qt::black);
        l->setText(QString::fromUtf16(kHelpLines[i].text));
        l->setGeometry(10, lineTop, infoPanel_->width() - 20, 18);
        lineTop += kHelpLines[i].heading ? 21 : 18;
    }
    closeInfoButton_ = button(infoPanel_, "Button5", QStringLiteral("Stäng"), arialPixels(16, true));
    closeInfoButton_->setGeometry(infoPanel_->width() - 120, infoPanel_->height() - 5 - 32, 110, 32);
    connect(closeInfoButton_, &QPushButton::clicked, infoPanel_, &QWidget::hide);

    // The Leave strip belongs to the dialog itself, outside the frame, so it stays visible under
    // the help panel.
    leavePanel_ = raisedPanel(this, QStringLiteral("Panel4"), kSilver, 2);
    leavePanel_->setGeometry(0, kDesignSize.height() - kBottomPanelHeight, kDesignSize.width(), kBottomPanelHeight);
    leaveButton_ = button(leavePanel_, "AvbrytButton", QStringLiteral("&Leave"), arialPixels(16, true));
    leaveButton_->setGeometry(18, 7, 120, 32);
    connect(leaveButton_, &QPushButton::clicked, this, &DiagnosisWindow::leave);

    // Opening: nobody is identified, no teacher has logged in.
    s_.teacherMode = false;
    infoPanel_->hide();
    teacherPanel_->hide();
    // fillList decides between the list of names and the new-user prompt; the hides after it clear
    // the password and name stages.
    fillList();
    passwordPrompt_->hide();
    wrongPasswordPrompt_->hide();
    passwordBox_->hide();
    nameBox_->hide();

    // Centred and never scaled up; a screen smaller than the design gets the window made smaller to fit.
    const QSize screen = platform::screenSize();
    // For example, 1024×768 gives min(100, 129, 146) = 100, so nothing changes. 640×480 gives
    // min(100, 81, 91) = 81, and every child and the window shrink to 81 percent.
    const int percent = std::min({100, screen.width() * 100 / kDesignSize.width(), screen.height() * 100 / kDesignSize.height()});
    if (percent < 100) {
        platform::scaleChildren(this, percent);
        resize(platform::scaled(kDesignSize.width(), percent), platform::scaled(kDesignSize.height(), percent));
    }
    // The window is centred on the screen's area by adding its origin, so a screen not at (0,0)
    // also works.
    move(platform::screenOrigin() + QPoint((screen.width() - width()) / 2, (screen.height() - height()) / 2));
}

DiagnosisWindow::~DiagnosisWindow()
{
    // The run mode returns to practice however the dialog ends, even without leave.
    s_.runMode = RunMode::Practice;
}

void DiagnosisWindow::fillList()
{
    pupilList_->clear();
    // The list is always rebuilt from the result file, never from an earlier read.
    const ResultFile::Pupils pupils = ResultFile(s_.diagnosisFolder).read();
    // Any status but Ok, even a missing file, sends the pupil to the new-user stage; a warning
    // appears only when the read gave problem text.
    if (pupils.status != services::SharedFile::Status::Ok) {
        if (!pupils.problem.isEmpty())
            platform::messages().warning(pupils.problem);
        // Nobody to choose: the pupil starts as a new user.
        pupilList_->hide();
        listHeading_->hide();
        showPrompt(namePrompt_);
        newUserButton_->setFocus();
        return;
    }
    namePrompt_->hide();
    listHeading_->show();
    pupilList_->show();
    passwordBox_->hide();
    // The password box stays disabled until askPassword enables it, so Enter in it does nothing
    // during the list stage.
    passwordBox_->setEnabled(false);
    for (const PupilRecord &p : pupils.records)
        pupilList_->addItem(p.name);
    // Selecting the first row lets Enter choose at once.
    if (pupilList_->count() > 0)
        pupilList_->setCurrentRow(0);
    pupilList_->setFocus();
}

void DiagnosisWindow::showPrompt(QLabel *prompt)
{
    // Given nullptr, this hides all three prompts.
    for (QLabel *l : {namePrompt_, passwordPrompt_, wrongPasswordPrompt_})
        l->setVisible(l == prompt);
}

void DiagnosisWindow::newUser()
{
    // New user stays disabled while a name is typed, so a second click cannot restart the stage.
    newUserButton_->setEnabled(false);
    listHeading_->hide();
    pupilList_->hide();
    nameBox_->show();
    nameBox_->setEnabled(true);
    nameBox_->setFocus();
    namePrompt_->setText(QStringLiteral("Type your name and press Enter."));
    showPrompt(namePrompt_);
}

// Returns false and shows services::nameProblem's text in the name prompt when the name cannot be
// stored.
bool DiagnosisWindow::nameFitsTheFile(const QString &name)
{
    // Empty, a character not drawn, or one the result file cannot hold.
    const QString problem = services::nameProblem(name);
    if (!problem.isEmpty())
        namePrompt_->setText(problem);
    return problem.isEmpty();
}

void DiagnosisWindow::nameEntered()
{
    // Blanks at the ends or doubled inside would make a second pupil who
    // looks like the first in the list.
    const QString name = services::normalisedName(nameBox_->text());
    if (!nameFitsTheFile(name))
        return;
    // A name already in the file is refused and the box stays open for another try.
    if (pupilExists(s_, name)) {
        namePrompt_->setText(QStringLiteral("Namnet finns redan. Skriv ett nytt!"));
        return;
    }
    // The name is upper-cased through the cp1252 routine, so any spelling case of the teacher name
    // starts the teacher login.
    if (cp1252::toUpper(name) == QStringLiteral("LÄRARE")) {
        s_.teacherMode = true;
        teacherPanel_->hide();
        pupilList_->hide();
        nameBox_->hide();
        listHeading_->hide();
        askPassword();
        // This runs after askPassword has set the pupil limit, so the teacher password may be up
        // to 26 characters long.
        passwordBox_->setMaxLength(26);
        return;
    }
    s_.teacherMode = false;
    pupilList_->hide();
    listHeading_->hide();
    // resetPupil gives the new pupil first-visit states and no password before the name is set,
    // then the protocol opens.
    resetPupil(s_);
    s_.currentPupil.name = name;
    openProtocol();
}

void DiagnosisWindow::askPassword()
{
    pupilList_->hide();
    listHeading_->hide();
    nameBox_->hide();
    showPrompt(passwordPrompt_);
    passwordBox_->setMaxLength(kPasswordLength);
    passwordBox_->clear();
    passwordBox_->show();
    passwordBox_->setEnabled(true);
    passwordBox_->setFocus();
}

void DiagnosisWindow::listChosen()
{
    QListWidgetItem *item = pupilList_->currentItem();
    // A disabled list (the teacher's view before a removal option is chosen) ignores choosing.
    if (!item || !pupilList_->isEnabled())
        return;
    newUserButton_->setEnabled(false);
    // loadPupil fills currentPupil and returns its stored password; an empty one opens the
    // protocol without asking.
    const QString password = loadPupil(s_, item->text());
    if (!password.isEmpty()) {
        askPassword();
        return;
    }
    openProtocol();
}

void DiagnosisWindow::passwordEntered()
{
    const QString typed = passwordBox_->text();
    // The order of branches decides what the password means. First comes the teacher's login while
    // it is pending, then removal of a record, then a pupil's login. A teacher who is already
    // logged in and removing nothing gets no effect.
    if (s_.teacherMode && teacherCheckPending_) {
        const TeacherLogin login = checkTeacherPassword(s_, typed);
        if (!login.problem.isEmpty())
            platform::messages().warning(login.problem);
        if (login.accepted) {
            // Kept for the run: a new password must differ from it.
            s_.teacherPassword = typed;
            teacherPanel_->show();
            teacherPanel_->raise();
            classOverviewButton_->show();
            pupilList_->show();
            // The list is shown but disabled until the teacher picks a removal option.
            pupilList_->setEnabled(false);
            for (QWidget *w : {static_cast<QWidget *>(nameBox_), static_cast<QWidget *>(wrongPasswordPrompt_),
                               static_cast<QWidget *>(listHeading_), static_cast<QWidget *>(namePrompt_),
                               static_cast<QWidget *>(passwordPrompt_), static_cast<QWidget *>(passwordBox_)})
                w->hide();
            // Clearing the pending flag routes later passwords in this window to the removal
            // branch.
            teacherCheckPending_ = false;
            infoButton_->setFocus();
            // A lost result file is offered back only here, after a successful teacher login.
            offerLostResults();
            return;
        }
        teacherPanel_->hide();
        // A wrong teacher password counts toward the same limit as a pupil's.
        wrongPassword();
        return;
    }
    if (deleteRequested_) {
        // A record is removed only with its password; guesses are counted
        // like wrong log-ins, so a record cannot be removed by trying.
        if (typed != s_.currentPupil.password) {
            wrongPassword();
            return;
        }
        showPrompt(nullptr);
        passwordBox_->hide();
        newUserButton_->setEnabled(false);
        nameToDelete_ = s_.currentPupil.name;
        saveOrDeleteProtocol();
        // saveOrDeleteProtocol clears deleteRequested_ when the file is unreadable, the answer is
        // no or the removal fails; only a real removal drops the list item.
        if (deleteRequested_) {
            delete pupilList_->currentItem();
            deleteRequested_ = false;
        }
        listHeading_->show();
        pupilList_->show();
        pupilList_->setEnabled(true);
        pupilList_->setFocus();
        newUserButton_->show();
        newUserButton_->setEnabled(true);
        return;
    }
    if (!s_.teacherMode) {
        if (typed == s_.currentPupil.password) {
            showPrompt(nullptr);
            passwordBox_->hide();
            openProtocol();
        } else {
            wrongPassword();
        }
    }
}

void DiagnosisWindow::wrongPassword()
{
    ++wrongPasswordCount_;
    passwordBox_->clear();
    // The count is never reset. Any three wrong passwords in this window's life close it, whether
    // they were the teacher's, a pupil's or given for a removal.
    if (wrongPasswordCount_ >= 3) {
        leave();
        return;
    }
    wrongPasswordPrompt_->setText(QStringLiteral("Felaktigt lösen. Försök igen!"));
    showPrompt(wrongPasswordPrompt_);
}

void DiagnosisWindow::removeRequested()
{
    QListWidgetItem *item = pupilList_->currentItem();
    if (!item || !pupilList_->isEnabled())
        return;
    deleteRequested_ = true;
    newUserButton_->hide();
    // Loading the record puts its password into currentPupil, where passwordEntered's removal
    // branch compares it.
    loadPupil(s_, item->text());
    // Option 3 removes at once after confirmation and rebuilds the list from the file. Options 0
    // and 2 go on to ask for the record's password.
    if (deleteOption_ == 3) {
        nameToDelete_ = s_.currentPupil.name;
        saveOrDeleteProtocol();
        deleteRequested_ = false;
        fillList();
        pupilList_->setEnabled(true);
        return;
    }
    askPassword();
}

void DiagnosisWindow::saveOrDeleteProtocol()
{
    ResultFile file(s_.diagnosisFolder);
    // The file is read first so that a missing or broken one stops the removal before the question
    // is asked.
    const ResultFile::Pupils pupils = file.read();
    if (pupils.status != services::SharedFile::Status::Ok) {
        platform::messages().information(
            pupils.problem.isEmpty()
                ? QStringLiteral("Diagnosfilen ") + files::shown(file.path()) + QStringLiteral(" saknas eller är felaktig")
                : pupils.problem);
        deleteRequested_ = false;
        return;
    }
    const QString quoted = QLatin1Char('"') + nameToDelete_ + QLatin1Char('"');
    if (!platform::messages().question(QStringLiteral("Vill du verkligen ta bort diagnosen ") + quoted + QLatin1Char('?'))) {
        deleteRequested_ = false;
        return;
    }
    // remove returns problem text, which is empty on success.
    const QString problem = file.remove(nameToDelete_);
    if (!problem.isEmpty()) {
        platform::messages().warning(problem);
        deleteRequested_ = false;
        return;
    }
    platform::messages().information(QStringLiteral("Diagnosen ") + quoted + QStringLiteral(" är borttagen."));
}

void DiagnosisWindow::archiveAll()
{
    ResultFile file(s_.diagnosisFolder);
    const ResultFile::Pupils pupils = file.read();
    // Only a missing file stops archiving and closes the window; any other status still goes on to
    // archive what is there.
    if (pupils.status == services::SharedFile::Status::Missing) {
        platform::messages().information(QStringLiteral("Diagnosfilen ") + files::shown(file.path())
                                         + QStringLiteral(" saknas eller är felaktig"));
        leave();
        return;
    }
    QString archived;
    // archive names the copy from the current moment and reports its path through `archived`.
    const QString problem = file.archive(platform::now(), &archived);
    if (!problem.isEmpty()) {
        platform::messages().warning(problem);
        return;
    }
    platform::messages().information(QStringLiteral("Alla diagnoser finns nu i ") + files::shown(archived)
                                     + QStringLiteral(". En ny diagnosfil skapas när nästa diagnos sparas."));
    // After archiving, the window closes; a new result file appears with the next saved diagnosis.
    leave();
}

// A result file lost since the last save (deleted, emptied, broken) is found by its
// backups; the teacher, and only the teacher, may put the newest whole one back.
void DiagnosisWindow::offerLostResults()
{
    ResultFile file(s_.diagnosisFolder);
    const ResultFile::Health h = file.health();
    // Nothing is asked unless health reports the file lost and names a backup to offer.
    if (h.kind != ResultFile::Health::Kind::Lost || h.offered.path.isEmpty())
        return;
    const QString made = h.offered.made.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!platform::messages().question(h.finding + QStringLiteral("\n\nVill du lägga tillbaka den senaste hela säkerhetskopian, från ")
                                       + made + QStringLiteral(" med ") + h.offeredPupils + QStringLiteral("?")))
        return;
    const QString why = file.restore(h.offered.path, platform::now());
    if (!why.isEmpty()) {
        platform::messages().warning(why);
        // If the restore failed and no result file exists, the list is left as it was; otherwise
        // it shows whatever the file now holds.
        if (!QFileInfo::exists(file.path()))
            return;
    } else {
        platform::messages().information(QStringLiteral("Säkerhetskopian från ") + made + QStringLiteral(" är tillbaka."));
    }
    // Only the names are refilled. fillList would also show the list heading and move the focus
    // away from Info.
    pupilList_->clear();
    for (const PupilRecord &p : file.read().records)
        pupilList_->addItem(p.name);
}

void DiagnosisWindow::changeTeacherPassword()
{
    auto *dialog = new NewPasswordDialog(s_, this);
    // The teacher password is written only when the dialog is accepted; the outcome, or the
    // problem, is then shown.
    connect(dialog, &QDialog::accepted, this, [this] {
        const QString problem = storeTeacherPassword(s_);
        platform::messages().information(problem.isEmpty() ? QStringLiteral("Det nya lärarlösenordet är sparat.") : problem);
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    platform::runModal(dialog);
}

void DiagnosisWindow::openProtocol()
{
    // The protocol runs modally on top; the password is cleared when it finishes, and that
    // finishing also closes this dialog.
    auto *protocol = new ProtocolWindow(s_, hooks_, this);
    protocol->setAttribute(Qt::WA_DeleteOnClose);
    // When the protocol closes, so does this window; the password stays only in the file.
    connect(protocol, &QDialog::finished, this, [this] {
        s_.currentPupil.password.clear();
        leave();
    });
    platform::showAsScreen(protocol);
    platform::runModal(protocol);
}

void DiagnosisWindow::leave()
{
    // Without this guard a second call would accept again; for instance, the protocol finishing
    // can call leave while Escape or reject may already be on the way.
    if (closing_)
        return;
    closing_ = true;
    s_.runMode = RunMode::Practice;
    s_.teacherMode = false;
    accept();
}

// Closing or rejecting goes through leave, so the dialog always ends accepted with the teacher
// logged out.
void DiagnosisWindow::reject() { leave(); }

void DiagnosisWindow::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        leave();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool DiagnosisWindow::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (watched == pupilList_) {
            // Enter on the list chooses the selected name; the event is consumed so the dialog
            // does not also handle it.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                listChosen();
                return true;
            }
            // R on the list starts a removal under the current deleteOption_.
            if (k->key() == Qt::Key_R) {
                removeRequested();
                return true;
            }
        }
        // The upper or lower case letter Ä pressed while Info has the focus opens the
        // teacher-password dialog.
        if (watched == infoButton_ && (k->text() == QStringLiteral("Ä") || k->text() == QStringLiteral("ä"))) {
            changeTeacherPassword();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace diagnosis
