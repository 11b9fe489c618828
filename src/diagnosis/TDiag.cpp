/*
 * Runs the diagnosis entry window, where a pupil picks a name from the result file or types a new
 * one, gives a password when the record has one, and then opens the protocol window. Typing
 * "Lärare" as a new name asks for the teacher password; once it is accepted, the teacher panel
 * offers archiving all results, removing single records with or without their password, and the
 * help page. The window keeps its stage in ProgramState (TeacherMode, the current pupil) and in
 * its own flags (DeleteRequested, DeleteOption, TeacherCheckPending), and passwordEntered and the
 * list's key filter branch on them. Every way out goes through leave, so the run mode and teacher
 * mode are reset on each exit.
 */
#include "diagnosis/TDiag.h"

#include "diagnosis/DiagnosisRules.h"
#include "diagnosis/ResultFile.h"
#include "diagnosis/TeacherPassword.h"
#include "diagnosis/TNLOS.h"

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

// The layout is laid out in these design pixels; the constructor scales everything down from them
// on smaller screens.
constexpr QSize kDesignSize{790, 524};
constexpr int kBottomPanelHeight = 46;
const QColor kSilver{192, 192, 192};

// One line of the help page; headings are drawn bold and take a taller row.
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
    {u"- När du ser namnlistan markerar du ditt namn. Klicka försiktigt eller använd nedåtpilen", false},
    {u"- Tryck sedan på bokstaven R som i Radera. ", false},
    {u"- Skriv ditt lösenord. ", false},
    {u"- Du får då för säkerhets skull en fråga om du verkligen vill ta bort din diagnos", false},
    {u"- Gör du detta försvinner diagnosen från listan och kan inte återskapas", false},
    {u"2. Om du är administratör av datorprogrammet gör du så här. ", true},
    {u"- Klicka på New user ", false},
    {u"- Skriv Lärare i rutan ", false},
    {u"- Skriv lärarlösenordet (administratören sätter det med vistra-data teacher-password)", false},
    {u"- Du kan då välja mellan följande alternativ: ", false},
    {u"a) Ta bort alla diagnoser: diagnosfilen tas bort men sparas i samma mapp under ett namn", false},
    {u"     som består av BR, år, månad, dag, timme, minut och filändelsen DIS.", false},
    {u"     En ny DIA-fil skapas automatiskt när första diagnosen görs.  ", false},
    {u"b) Ta bort enstaka med angivande av lösenordet Fungerar som under 1. ", false},
    {u"c) Ta bort enstaka utan att behöva ange lösenordet Fungerar som under 1 men lösenordet behöver inte anges.", false},
    {u"3. Om du som administratör vill ändra lösenordet gör du så här: ", true},
    {u"- När INFO-knappen har focus trycker du bokstaven Ä och ändrar ditt lösenord. ", false},
    {u"- Har du glömt lösenordet sätter administratören ett nytt med kommandot", false},
    {u"  sudo vistra-data teacher-password (se lärarhandledningen).", false},
}};

// Lets one loop build the four teacher buttons and store each in its TDiag field through the
// member pointer.
struct TeacherButton
{
    QPushButton *TDiag::*field;
    const char *name;
    const char16_t *caption;
};

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QFont &font)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(font);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Builds every widget hidden or shown for the opening stage, then fills the list from the result
// file and fits the window to the screen.
TDiag::TDiag(ProgramState &s, DiagnosisHooks hooks, QWidget *parent) : QDialog(parent), s_(s), hooks_(std::move(hooks))
{
    setObjectName(QStringLiteral("TDiag"));
    setWindowTitle(QStringLiteral("Vistra"));
    setWindowFlag(Qt::FramelessWindowHint);
    paintBackground(this, kSilver);
    resize(kDesignSize);

    Panel2 = raisedPanel(this, QStringLiteral("Panel2"), kSilver, 2);
    Panel2->setGeometry(0, 0, kDesignSize.width(), kDesignSize.height() - kBottomPanelHeight);
    Panel1 = new QFrame(Panel2);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // Panel2 is 524 - 46 = 478 pixels high, so the working area is 458 high; the later geometry is
    // clamped against that height.
    Panel1->setGeometry(Panel2->lineWidth(), Panel2->lineWidth(), Panel2->width() - 20, Panel2->height() - 20);
    QWidget *area = Panel1;

    const QFont prompt = arialPixels(20, true);
    OverskriftLabel = makeLabel(area, QStringLiteral("OverskriftLabel"), arialPixels(35, true), kNavy);
    OverskriftLabel->setText(QStringLiteral("Diagnosis"));
    OverskriftLabel->adjustSize();
    OverskriftLabel->move(18, 6);
    SkrivDittNamnLabel = makeLabel(area, QStringLiteral("SkrivDittNamnLabel"), prompt, Qt::black);
    SkrivDittNamnLabel->setText(QStringLiteral("Type your name and press Enter."));
    SkrivDittNamnLabel->move(18, 54);
    SkrivLosenLabel = makeLabel(area, QStringLiteral("SkrivLosenLabel"), prompt, Qt::black);
    SkrivLosenLabel->setText(QStringLiteral("Type your password and press Enter:"));
    SkrivLosenLabel->move(16, 54);
    FelLosenLabel = makeLabel(area, QStringLiteral("FelLosenLabel"), prompt, Qt::black);
    FelLosenLabel->setText(QStringLiteral("Wrong password. Try again!"));
    FelLosenLabel->move(18, 50);
    for (QLabel *l : {SkrivDittNamnLabel, SkrivLosenLabel, FelLosenLabel})
        l->resize(area->width() - 36, 30);

    Edit1 = new QLineEdit(area);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFont(prompt);
    Edit1->setGeometry(20, 99, 265, 34);
    // Edit1 is only the new-user name box; nameEntered still checks what was typed through
    // nameFitsTheFile.
    Edit1->setMaxLength(20);
    connect(Edit1, &QLineEdit::returnPressed, this, &TDiag::nameEntered);
    MaskEdit1 = new QLineEdit(area);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setFont(prompt);
    MaskEdit1->setGeometry(20, 99, 150, 34);
    MaskEdit1->setMaxLength(kPasswordLength);
    MaskEdit1->setEchoMode(QLineEdit::Password);
    connect(MaskEdit1, &QLineEdit::returnPressed, this, &TDiag::passwordEntered);

    NyAnvandareButton = button(area, "NyAnvandareButton", QStringLiteral("&New user"), prompt);
    NyAnvandareButton->setGeometry(297, 97, 231, 37);
    connect(NyAnvandareButton, &QPushButton::clicked, this, &TDiag::newUser);

    ListOverskriftLabel = makeLabel(area, QStringLiteral("ListOverskriftLabel"), prompt, Qt::black);
    ListOverskriftLabel->setText(QStringLiteral("Choose your name and press Enter."));
    ListOverskriftLabel->adjustSize();
    ListOverskriftLabel->move(18, 151);
    ListBox1 = new QListWidget(area);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFont(prompt);
    ListBox1->setSortingEnabled(true);
    ListBox1->setStyleSheet(QStringLiteral("QListWidget { color: #000080; } QListWidget::item { height: 24px; }"));
    // The design's list is taller than the working area: it ends above the bottom panel.
    ListBox1->setGeometry(18, 185, 262, std::min(340, area->height() - 185 - 8));
    // The filter handles Enter and R on the list; see eventFilter.
    ListBox1->installEventFilter(this);
    // A double click is the mouse's Enter: it hides New user first, as a chosen name cannot turn
    // into a new user.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] {
        NyAnvandareButton->hide();
        listChosen();
    });

    Panel3 = raisedPanel(area, QStringLiteral("Panel3"), kSilver, 2);
    // Where the working area is lower than the design, the panel moves up to stay whole.
    Panel3->setGeometry(295, std::min(208, area->height() - 255 - 4), 237, 255);
    LararLabel = makeLabel(Panel3, QStringLiteral("LararLabel"), arialPixels(18, true), Qt::black);
    LararLabel->setText(QStringLiteral("Välj ett alternativ"));
    LararLabel->setAlignment(Qt::AlignCenter);
    LararLabel->setAutoFillBackground(true);
    paintBackground(LararLabel, Qt::white);
    LararLabel->setGeometry(6, 6, 225, 36);
    static const TeacherButton kTeacherButtons[] = {
        {&TDiag::Button1, "Button1", u"Ta bort alla diagnoser"},
        {&TDiag::Button3, "Button3", u"Ta bort enstaka med lösen"},
        {&TDiag::Button4, "Button4", u"Ta bort enstaka utan lösen"},
        {&TDiag::Button2, "Button2", u"Info"},
    };
    // Buttons start 50 pixels down and are 50 apart, so the fourth ends at 200 + 44 = 244, inside
    // the 255-pixel panel.
    int top = 50;
    for (const TeacherButton &t : kTeacherButtons) {
        QPushButton *b = button(Panel3, t.name, QString::fromUtf16(t.caption), arialPixels(15, true));
        // The focused button must show: the password is changed from "Info" when it has the focus.
        b->setStyleSheet(barButtonStyle(2));
        b->setGeometry(6, top, 225, 44);
        top += 50;
        this->*t.field = b;
    }
    // Button2 gets the filter for the Ä key that opens the password change.
    Button2->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, &TDiag::archiveAll);
    // Button3 and Button4 only choose how removal works and enable the list; the removal itself
    // starts from the R key in eventFilter, which reads DeleteOption.
    connect(Button3, &QPushButton::clicked, this, [this] {
        DeleteOption = 2;
        ListBox1->setEnabled(true);
        ListBox1->setFocus();
    });
    connect(Button4, &QPushButton::clicked, this, [this] {
        DeleteOption = 3;
        ListBox1->setEnabled(true);
        ListBox1->setFocus();
    });
    connect(Button2, &QPushButton::clicked, this, [this] {
        Regelpanel->raise();
        Regelpanel->show();
        Panel4->show();
        Button5->setFocus();
    });

    // The help page covers the whole working area and stays hidden until Info is pressed.
    Regelpanel = raisedPanel(area, QStringLiteral("Regelpanel"), Qt::white, 2);
    Regelpanel->setGeometry(0, 0, area->width(), area->height());
    Label2 = makeLabel(Regelpanel, QStringLiteral("Label2"), arialPixels(42, true), Qt::black);
    Label2->setText(QStringLiteral("Ta bort diagnoser"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setAutoFillBackground(true);
    paintBackground(Label2, kLime);
    Label2->setGeometry(2, 2, Regelpanel->width() - 4, 52);
    int lineTop = 60;
    for (std::size_t i = 0; i < kHelpLines.size(); ++i) {
        QLabel *l = makeLabel(Regelpanel, QStringLiteral("HelpLine%1").arg(i + 1), arialPixels(14, kHelpLines[i].heading),
                              Qt::black);
        l->setText(QString::fromUtf16(kHelpLines[i].text));
        l->setGeometry(10, lineTop, Regelpanel->width() - 20, 18);
        lineTop += kHelpLines[i].heading ? 21 : 18;
    }
    Button5 = button(Regelpanel, "Button5", QStringLiteral("Stäng"), arialPixels(16, true));
    Button5->setGeometry(Regelpanel->width() - 120, Regelpanel->height() - 5 - 32, 110, 32);
    connect(Button5, &QPushButton::clicked, Regelpanel, &QWidget::hide);

    Panel4 = raisedPanel(this, QStringLiteral("Panel4"), kSilver, 2);
    Panel4->setGeometry(0, kDesignSize.height() - kBottomPanelHeight, kDesignSize.width(), kBottomPanelHeight);
    AvbrytButton = button(Panel4, "AvbrytButton", QStringLiteral("&Leave"), arialPixels(16, true));
    AvbrytButton->setGeometry(18, 7, 120, 32);
    connect(AvbrytButton, &QPushButton::clicked, this, &TDiag::leave);

    // Opening: nobody is identified, no teacher has logged in.
    s_.TeacherMode = false;
    Regelpanel->hide();
    Panel3->hide();
    fillList();
    SkrivLosenLabel->hide();
    FelLosenLabel->hide();
    MaskEdit1->hide();
    Edit1->hide();

    // Centred and never scaled up; a screen smaller than the design gets the window made smaller to fit.
    const QSize screen = platform::screenSize();
    // Integer percent of the design that fits: a 640 x 480 screen gives min(100, 81, 91) = 81, so
    // children and window are scaled to 81 percent; a 1024 x 768 screen gives 100 and nothing is
    // scaled.
    const int percent = std::min({100, screen.width() * 100 / kDesignSize.width(), screen.height() * 100 / kDesignSize.height()});
    if (percent < 100) {
        platform::scaleChildren(this, percent);
        resize(platform::scaled(kDesignSize.width(), percent), platform::scaled(kDesignSize.height(), percent));
    }
    move(platform::screenOrigin() + QPoint((screen.width() - width()) / 2, (screen.height() - height()) / 2));
}

// Sets the run mode back even when the window is destroyed without leave having run.
TDiag::~TDiag()
{
    s_.RunMode = RunMode::Practice;
}

// Lists the names in the result file, or, when it cannot be read as results, turns the window
// straight to the new-user prompt.
void TDiag::fillList()
{
    ListBox1->clear();
    const ResultFile::Pupils pupils = ResultFile(s_.DiagnosisFolder).read();
    if (pupils.status != services::SharedFile::Status::Ok) {
        // A missing file comes back with no problem text, so a school's first use shows no
        // warning; a broken or unreadable file does.
        if (!pupils.problem.isEmpty())
            platform::messages().warning(pupils.problem);
        // Nobody to choose: the pupil starts as a new user.
        ListBox1->hide();
        ListOverskriftLabel->hide();
        showPrompt(SkrivDittNamnLabel);
        NyAnvandareButton->setFocus();
        return;
    }
    SkrivDittNamnLabel->hide();
    ListOverskriftLabel->show();
    ListBox1->show();
    MaskEdit1->hide();
    MaskEdit1->setEnabled(false);
    // The list sorts itself, so row 0 is the first name alphabetically, not the first record in
    // the file.
    for (const PupilRecord &p : pupils.records)
        ListBox1->addItem(p.name);
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
    ListBox1->setFocus();
}

// Shows exactly one of the three prompt labels; nullptr hides all of them.
void TDiag::showPrompt(QLabel *prompt)
{
    for (QLabel *l : {SkrivDittNamnLabel, SkrivLosenLabel, FelLosenLabel})
        l->setVisible(l == prompt);
}

void TDiag::newUser()
{
    NyAnvandareButton->setEnabled(false);
    ListOverskriftLabel->hide();
    ListBox1->hide();
    Edit1->show();
    Edit1->setEnabled(true);
    Edit1->setFocus();
    SkrivDittNamnLabel->setText(QStringLiteral("Type your name and press Enter."));
    showPrompt(SkrivDittNamnLabel);
}

// On a problem the prompt label shows its text in place of the usual prompt, and the name is
// refused.
bool TDiag::nameFitsTheFile(const QString &name)
{
    // Empty, a character not drawn, or one the result file cannot hold.
    const QString problem = services::nameProblem(name);
    if (!problem.isEmpty())
        SkrivDittNamnLabel->setText(problem);
    return problem.isEmpty();
}

void TDiag::nameEntered()
{
    // Blanks at the ends or doubled inside would make a second pupil who
    // looks like the first in the list.
    const QString name = services::normalisedName(Edit1->text());
    if (!nameFitsTheFile(name))
        return;
    // An existing name is refused here because a pupil already in the file must choose it from the
    // list, where the password is asked.
    if (PupilExists(s_, name)) {
        SkrivDittNamnLabel->setText(QStringLiteral("Namnet finns redan. Skriv ett nytt!"));
        return;
    }
    // The comparison is done on the code-page upper case, so "lärare" or "Lärare" typed in any
    // case starts the teacher login.
    if (cp1252::toUpper(name) == QStringLiteral("LÄRARE")) {
        s_.TeacherMode = true;
        Panel3->hide();
        ListBox1->hide();
        Edit1->hide();
        ListOverskriftLabel->hide();
        askPassword();
        // Set after askPassword, which would otherwise put back the pupil limit of
        // kPasswordLength.
        MaskEdit1->setMaxLength(26);
        return;
    }
    s_.TeacherMode = false;
    ListBox1->hide();
    ListOverskriftLabel->hide();
    // A new pupil starts from a fresh record carrying only the typed name; nothing is written
    // until the protocol saves.
    ResetPupil(s_);
    s_.CurrentPupil.name = name;
    OpenProtocol();
}

// Shared by pupil login, teacher login and removal with password; passwordEntered tells these
// apart by the current flags.
void TDiag::askPassword()
{
    ListBox1->hide();
    ListOverskriftLabel->hide();
    Edit1->hide();
    showPrompt(SkrivLosenLabel);
    MaskEdit1->setMaxLength(kPasswordLength);
    MaskEdit1->clear();
    MaskEdit1->show();
    MaskEdit1->setEnabled(true);
    MaskEdit1->setFocus();
}

void TDiag::listChosen()
{
    QListWidgetItem *item = ListBox1->currentItem();
    // In teacher mode the list stays disabled until Button3 or Button4 is chosen, so Enter on it
    // does nothing before that.
    if (!item || !ListBox1->isEnabled())
        return;
    NyAnvandareButton->setEnabled(false);
    const QString password = LoadPupil(s_, item->text());
    // A record with an empty password opens the protocol at once.
    if (!password.isEmpty()) {
        askPassword();
        return;
    }
    OpenProtocol();
}

// The branches are checked in order: teacher login first, then a removal waiting for its password,
// then a pupil's login; a teacher who has logged in and is not removing falls through all three
// and nothing happens.
void TDiag::passwordEntered()
{
    const QString typed = MaskEdit1->text();
    if (s_.TeacherMode && TeacherCheckPending) {
        const TeacherLogin login = checkTeacherPassword(s_, typed);
        if (!login.problem.isEmpty())
            platform::messages().warning(login.problem);
        // After acceptance the list is shown but disabled, so the teacher must pick an option
        // before choosing a name.
        if (login.accepted) {
            // Kept for the run: a new password must differ from it.
            s_.TeacherPassword = typed;
            Panel3->show();
            Panel3->raise();
            ListBox1->show();
            ListBox1->setEnabled(false);
            for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(FelLosenLabel),
                               static_cast<QWidget *>(ListOverskriftLabel), static_cast<QWidget *>(SkrivDittNamnLabel),
                               static_cast<QWidget *>(SkrivLosenLabel), static_cast<QWidget *>(MaskEdit1)})
                w->hide();
            TeacherCheckPending = false;
            Button2->setFocus();
            // Only a logged-in teacher is ever offered to restore a lost result file.
            offerLostResults();
            return;
        }
        Panel3->hide();
        wrongPassword();
        return;
    }
    if (DeleteRequested) {
        // A record is removed only with its password; guesses are counted
        // like wrong log-ins, so a record cannot be removed by trying.
        if (typed != s_.CurrentPupil.password) {
            wrongPassword();
            return;
        }
        showPrompt(nullptr);
        MaskEdit1->hide();
        NyAnvandareButton->setEnabled(false);
        NameToDelete = s_.CurrentPupil.name;
        SparaRaderaProt();
        // SparaRaderaProt clears DeleteRequested on every failed or cancelled path, so a flag
        // still set here means the record is gone and its list item can go too.
        if (DeleteRequested) {
            delete ListBox1->currentItem();
            DeleteRequested = false;
        }
        ListOverskriftLabel->show();
        ListBox1->show();
        ListBox1->setEnabled(true);
        ListBox1->setFocus();
        NyAnvandareButton->show();
        NyAnvandareButton->setEnabled(true);
        return;
    }
    if (!s_.TeacherMode) {
        if (typed == s_.CurrentPupil.password) {
            showPrompt(nullptr);
            MaskEdit1->hide();
            OpenProtocol();
        } else {
            wrongPassword();
        }
    }
}

// The count is shared by all password prompts and never reset in this window: the third wrong
// answer of any kind closes it.
void TDiag::wrongPassword()
{
    ++WrongPasswordCount;
    MaskEdit1->clear();
    if (WrongPasswordCount >= 3) {
        leave();
        return;
    }
    FelLosenLabel->setText(QStringLiteral("Felaktigt lösen. Försök igen!"));
    showPrompt(FelLosenLabel);
}

// Started by R on the list; loads the chosen record so that its name and password are at hand.
void TDiag::removeRequested()
{
    QListWidgetItem *item = ListBox1->currentItem();
    if (!item || !ListBox1->isEnabled())
        return;
    DeleteRequested = true;
    NyAnvandareButton->hide();
    LoadPupil(s_, item->text());
    // Only Button4 sets option 3; it removes without asking the password and rereads the whole
    // list, as every record of that name goes.
    if (DeleteOption == 3) {
        NameToDelete = s_.CurrentPupil.name;
        SparaRaderaProt();
        DeleteRequested = false;
        fillList();
        ListBox1->setEnabled(true);
        return;
    }
    askPassword();
}

// Confirms with the user, then removes every record of NameToDelete from the result file;
// DeleteRequested is cleared on any path that removes nothing.
void TDiag::SparaRaderaProt()
{
    ResultFile file(s_.DiagnosisFolder);
    const ResultFile::Pupils pupils = file.read();
    // The file is checked first so that a missing or broken file gives its own message before any
    // question is asked.
    if (pupils.status != services::SharedFile::Status::Ok) {
        platform::messages().information(
            pupils.problem.isEmpty()
                ? QStringLiteral("Diagnosfilen ") + files::shown(file.path()) + QStringLiteral(" saknas eller är felaktig")
                : pupils.problem);
        DeleteRequested = false;
        return;
    }
    const QString quoted = QLatin1Char('"') + NameToDelete + QLatin1Char('"');
    if (!platform::messages().question(QStringLiteral("Vill du verkligen ta bort diagnosen ") + quoted + QLatin1Char('?'))) {
        DeleteRequested = false;
        return;
    }
    const QString problem = file.remove(NameToDelete);
    if (!problem.isEmpty()) {
        platform::messages().warning(problem);
        DeleteRequested = false;
        return;
    }
    platform::messages().information(QStringLiteral("Diagnosen ") + quoted + QStringLiteral(" är borttagen."));
}

// Renames the whole result file into the archive and closes the window; the next save starts a new
// file.
void TDiag::archiveAll()
{
    ResultFile file(s_.DiagnosisFolder);
    const ResultFile::Pupils pupils = file.read();
    // Only a missing file stops the archiving here; a broken file is still archived as it stands.
    if (pupils.status == services::SharedFile::Status::Missing) {
        platform::messages().information(QStringLiteral("Diagnosfilen ") + files::shown(file.path())
                                         + QStringLiteral(" saknas eller är felaktig"));
        leave();
        return;
    }
    QString archived;
    const QString problem = file.archive(platform::now(), &archived);
    if (!problem.isEmpty()) {
        platform::messages().warning(problem);
        return;
    }
    platform::messages().information(QStringLiteral("Alla diagnoser finns nu i ") + files::shown(archived)
                                     + QStringLiteral(". En ny diagnosfil skapas när nästa diagnos sparas."));
    leave();
}

// A result file lost since the last save (deleted, emptied, broken) is found by its
// backups; the teacher, and only the teacher, may put the newest whole one back.
void TDiag::offerLostResults()
{
    ResultFile file(s_.DiagnosisFolder);
    const ResultFile::Health h = file.health();
    // Nothing is offered unless health finds the file lost and a whole backup with pupils exists.
    if (h.kind != ResultFile::Health::Kind::Lost || h.offered.path.isEmpty())
        return;
    const QString made = h.offered.made.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!platform::messages().question(h.finding + QStringLiteral("\n\nVill du lägga tillbaka den senaste hela säkerhetskopian, från ")
                                       + made + QStringLiteral(" med ") + h.offeredPupils + QStringLiteral("?")))
        return;
    const QString why = file.restore(h.offered.path, platform::now());
    if (!why.isEmpty()) {
        platform::messages().warning(why);
        // restore can report a problem after putting the file back, when the group rights could
        // not be set; the list is then refilled all the same, and it is left as it was only when
        // no file exists.
        if (!QFileInfo::exists(file.path()))
            return;
    } else {
        platform::messages().information(QStringLiteral("Säkerhetskopian från ") + made + QStringLiteral(" är tillbaka."));
    }
    // Refilled directly rather than through fillList, so the teacher panel and disabled list stay
    // as they are.
    ListBox1->clear();
    for (const PupilRecord &p : file.read().records)
        ListBox1->addItem(p.name);
}

void TDiag::changeTeacherPassword()
{
    // Deleted on close; the new password is stored only when the dialog is accepted, and the
    // result is reported either way.
    auto *dialog = new TNLOS(s_, this);
    connect(dialog, &QDialog::accepted, this, [this] {
        const QString problem = StoreTeacherPassword(s_);
        platform::messages().information(problem.isEmpty() ? QStringLiteral("Det nya lärarlösenordet är sparat.") : problem);
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    platform::runModal(dialog);
}

// Runs the protocol modally; its end also ends this window, and the in-memory copy of the password
// is cleared first.
void TDiag::OpenProtocol()
{
    auto *protocol = new Tdiaprot(s_, hooks_, this);
    protocol->setAttribute(Qt::WA_DeleteOnClose);
    // When the protocol closes, so does this window; the password stays only in the file.
    connect(protocol, &QDialog::finished, this, [this] {
        s_.CurrentPupil.password.clear();
        leave();
    });
    platform::showAsScreen(protocol);
    platform::runModal(protocol);
}

// Several paths can reach this more than once (protocol finished, Escape, close, three wrong
// passwords), so closing_ makes only the first one count.
void TDiag::leave()
{
    if (closing_)
        return;
    closing_ = true;
    s_.RunMode = RunMode::Practice;
    s_.TeacherMode = false;
    accept();
}

// Closing or Escape goes through leave, so the dialog always ends accepted with the state reset.
void TDiag::reject() { leave(); }

void TDiag::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        leave();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Key presses on the list and on Button2 are taken here and consumed, so the list's own handling
// of Enter or of typed letters does not also act on them.
bool TDiag::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (watched == ListBox1) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                listChosen();
                return true;
            }
            if (k->key() == Qt::Key_R) {
                removeRequested();
                return true;
            }
        }
        // Both cases are checked, as the key text depends on Shift; only Button2 reacts, as the
        // help page tells the teacher.
        if (watched == Button2 && (k->text() == QStringLiteral("Ä") || k->text() == QStringLiteral("ä"))) {
            changeTeacherPassword();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace diagnosis
