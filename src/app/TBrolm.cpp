#include "app/TBrolm.h"

#include "app/EngineShell.h"

#include "core/ProgramState.h"
#include "controls/Look.h"
#include "diagnosis/DiagnosisRules.h"
#include "diagnosis/ResultFile.h"
#include "menus/FormRegistry.h"
#include "menus/SubMenu.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "platform/Screen.h"
#include "platform/Sound.h"
#include "services/AnswerChecking.h"
#include "services/DataFiles.h"
#include "services/FileLocation.h"
#include "services/PictureFiles.h"
#include "services/Pictures.h"
#include "services/Praise.h"
#include "services/Sounds.h"
#include "services/RandomDraws.h"
#include "services/Scrambling.h"
#include "services/TextLayout.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QStorageInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

using namespace look;

struct MenuButton
{
    const char *name;
    const char16_t *caption;
};

// Top to bottom, as the pupil sees them.
constexpr std::array<MenuButton, 11> kMenuButtons = {{
    {"Button1", u"Storbritannien"},
    {"Button2", u"Dina ord"},
    {"Button3", u"Grammatik"},
    {"Button4", u"Skriva"},
    {"Button5", u"Lyssna - skriva"},
    {"Button6", u"Läsa"},
    {"Button7", u"Göra arbetsblad"},
    {"Button11", u"Diagnos"},
    {"Button8", u"Manual"},
    {"Button9", u"Om Vistra"},
    {"Button10", u"Avsluta"},
}};
constexpr int kQuitButton = 10;

constexpr const char *kPictureNames[6] = {"BildImage11", "BildImage12", "BildImage13",
                                          "BildImage21", "BildImage22", "BildImage23"};

} // namespace

int scalePercentFor(int letters)
{
    const int percent = 2 * (letters - 1); // (n − 1) × 100 / 50
    return (percent > 95 && percent < 102) ? 100 : percent;
}

TBrolm::TBrolm(ProgramState &state, QWidget *parent) : QWidget(parent), state_(state)
{
    shell_ = std::make_unique<app::EngineShell>();
    previousShell_ = engines::setShell(shell_.get());
    setObjectName(QStringLiteral("Brolm"));
    setWindowTitle(QStringLiteral("Vistra"));
    paintBackground(this, kBlue);
    resize(platform::screenSize());

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->hide();

    Panel9 = new QLabel(this);
    Panel9->setObjectName(QStringLiteral("Panel9"));
    Panel9->setGeometry(0, 0, width(), 20);
    Panel9->setFont(arialPixels(15, true));
    Panel9->setAlignment(Qt::AlignCenter);
    paintBackground(Panel9, kNavy);
    setTextColour(Panel9, Qt::white);
    Panel9->setText(QStringLiteral("Vistra – engelska för svenska elever · © 2026 Vistra-projektet · fri programvara"));

    Panel1 = raisedPanel(this, QStringLiteral("Panel1"), kNavy);
    Panel1->setGeometry(0, 0, 301, 429);

    Label1 = new QLabel(QStringLiteral("Vistra"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(5, 8, 291, 36);
    Label1->setFont(arialPixels(28, true));
    Label1->setAlignment(Qt::AlignCenter);
    setTextColour(Label1, kYellow);

    for (int i = 0; i < 11; ++i) {
        auto *b = new QPushButton(QString::fromUtf16(kMenuButtons[i].caption), Panel1);
        b->setObjectName(QString::fromLatin1(kMenuButtons[i].name));
        b->setGeometry(18, 50 + i * 34, 265, 32);
        b->setFont(arialPixels(19, true));
        b->setAutoDefault(false);
        buttons_[i] = b;
    }
    for (int i = 0; i < 6; ++i)
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] { openMenu(i); });
    connect(buttons_[6], &QPushButton::clicked, this, &TBrolm::Button7Click);
    connect(buttons_[7], &QPushButton::clicked, this, [this] {
        state_.RunMode = RunMode::Test;
        state_.SelectedProtocolRow = 1;
        menus::openForm(state_, "TDiag", this);
    });
    connect(buttons_[8], &QPushButton::clicked, this, [this] { menus::openForm(state_, "TManual", this); });
    connect(buttons_[9], &QPushButton::clicked, this, [this] { menus::openForm(state_, "TOmVeka", this); });
    connect(buttons_[kQuitButton], &QPushButton::clicked, this, &QWidget::close);
    updateButtons();

    Shape1 = new RoundedBox(this, kYellow); // the banner behind "Arbetsblad aktiverat"
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(0, 0, 247, 29);
    Shape1->hide();
    Label2 = new QLabel(QStringLiteral("Arbetsblad aktiverat"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(arialPixels(17, true));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setGeometry(0, 0, 247, 29);
    setTextColour(Label2, kMaroon);
    Label2->hide();

    for (int i = 0; i < 6; ++i) {
        auto *pic = new QLabel(this);
        pic->setObjectName(QString::fromLatin1(kPictureNames[i]));
        pic->setMouseTracking(true);
        pic->installEventFilter(this);
        pictures_[i] = pic;
    }

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    for (QLabel *l : {Label3, Label4}) {
        l->setFont(arialPoints(8));
        setTextColour(l, Qt::white);
    }

    Testlabel = new QLabel(this);
    Testlabel->setObjectName(QStringLiteral("Testlabel"));
    Testlabel->setFont(arialPixels(19, true));
    Testlabel->hide();

    FormCreate();
    cancelOnEscape(this, [this] { buttons_[kQuitButton]->click(); });
}

TBrolm::~TBrolm()
{
    if (engines::shell() == shell_.get())
        engines::setShell(previousShell_);
}

void TBrolm::FormCreate()
{
    Label3->hide();
    Label4->hide();
    state_.NeedPictureOrder = true;
    state_.AnswerShowSeconds = 3;
    state_.SoundLevel = 1;
    state_.RewardPictureLevel = 1;
    Skaltest();
    checkFolders();
    layOut();
    if (state_.RewardPictureLevel == 1 || state_.RewardPictureLevel == 3) {
        startbilder();
        Image1->hide();
    } else {
        Image1->show();
    }
}

ScreenMeasure measureScreen(const QSize &screen)
{
    // Measured on the design's part of the screen, so a wide screen scales as
    // far as its height allows and no further.
    const int screenWidth = platform::designRect(screen).width();
    // n is the number of letters "A" at which the text first reaches the
    // screen's width. The width grows with every letter, so a binary search
    // finds the same n as appending letter by letter, with a dozen measurements.
    const QFont measuring = arialPixels(19, true);
    auto reaches = [&](int letters) { return services::textWidth(measuring, QString(letters, QLatin1Char('A'))) >= screenWidth; };
    int lo = 0, hi = 1;
    while (!reaches(hi)) {
        lo = hi;
        hi *= 2;
    }
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        (reaches(mid) ? hi : lo) = mid;
    }
    return {scalePercentFor(hi), services::textWidth(arialPoints(12, true), QStringLiteral("L"))};
}

void TBrolm::Skaltest()
{
    Testlabel->move(Testlabel->x(), 440);
    const ScreenMeasure m = measureScreen(platform::screenSize());
    state_.ScalePercent = static_cast<std::uint16_t>(m.scalePercent);
    if (m.scalePercent != 100)
        platform::scaleChildren(this, m.scalePercent);
    Testlabel->setFont(arialPoints(12, true));
    Testlabel->setText(QStringLiteral("L"));
    state_.MarginUnit = static_cast<std::uint16_t>(m.marginUnit);
}

// Less than this free, a disk takes no result file.
constexpr qint64 kFullDiskBytes = 64 * 1024;

void TBrolm::checkFolders()
{
    auto &msg = platform::messages();
    const QString prefix = QStringLiteral("Katalogen ");
    const bool scoreExists = files::isFolder(state_.ScoreFolder);
    if (!scoreExists)
        msg.information(prefix + files::shown(state_.ScoreFolder) + QStringLiteral(" finns inte.") + files::configurationNote(state_));

    if (!files::isFolder(state_.DiagnosisFolder)) {
        msg.information(prefix + files::shown(state_.DiagnosisFolder) + QStringLiteral(" finns inte.") + files::configurationNote(state_));
        return;
    }
    // A pupil outside the school's group is told once, now, before any test is begun: not
    // after twenty answers that cannot be saved.
    const bool resultsShut = files::FolderIsWriteProtected(state_.DiagnosisFolder);
    const bool recordsShut = scoreExists && files::FolderIsWriteProtected(state_.ScoreFolder);
    if (resultsShut || recordsShut) {
        const QString shut = resultsShut ? state_.DiagnosisFolder : state_.ScoreFolder;
        QString group = QFileInfo(shut).group();
        if (group.isEmpty() || group == QLatin1String("root"))
            group = QStringLiteral("vistra");
        const QString what = resultsShut && recordsShut ? QStringLiteral("Diagnosresultat och rekord kan")
            : resultsShut                               ? QStringLiteral("Diagnosresultat kan")
                                                        : QStringLiteral("Rekord kan");
        QString folders = files::shown(resultsShut ? state_.DiagnosisFolder : state_.ScoreFolder);
        if (resultsShut && recordsShut)
            folders += QStringLiteral(" och ") + files::shown(state_.ScoreFolder);
        // A full disk refuses a file as a folder without rights does; the mend is another.
        const QStorageInfo disk(shut);
        if (disk.isValid() && !disk.isReadOnly() && disk.bytesTotal() > 0 && disk.bytesAvailable() < kFullDiskBytes)
            msg.information(what + QStringLiteral(" inte sparas: disken där ") + folders
                            + QStringLiteral(" ligger är full. Be administratören göra plats på den."));
        else
            msg.information(what + QStringLiteral(" inte sparas på den här datorn med ditt konto: ")
                            + (resultsShut && recordsShut ? QStringLiteral("mapparna ") : QStringLiteral("mappen ")) + folders
                            + QStringLiteral(" får du inte skriva i. Be administratören lägga till ditt konto i gruppen ") + group
                            + QStringLiteral(" (det gäller från nästa inloggning)."));
        if (resultsShut) {
            // The program's own results folder, where an installation without a shared one has it.
            const QString fallback = files::join(state_.ProgramFolder, QStringLiteral("RESULTAT"));
            if (files::isFolder(fallback) && !files::FolderIsWriteProtected(fallback))
                state_.DiagnosisFolder = fallback;
        }
        return;
    }
    // A result file deleted, emptied or broken since the last save: the teacher can put
    // the newest backup back.
    const diagnosis::ResultFile::Health health = diagnosis::ResultFile(state_.DiagnosisFolder).health();
    if (health.kind != diagnosis::ResultFile::Health::Kind::Fine)
        msg.information(health.message);
}

void TBrolm::layOut()
{
    const QSize screen = platform::screenSize();
    Panel9->setGeometry(0, 0, screen.width(), Panel9->height());
    Image1->setGeometry(0, 0, screen.width(), screen.height());
    Panel1->move((screen.width() - Panel1->width()) / 2,
                 (screen.height() - Panel9->height() - Panel1->height() - Shape1->height()) / 2 + Panel9->height());
    const int below = Panel1->y() + Panel1->height();
    Shape1->move((screen.width() - Shape1->width()) / 2,
                 (screen.height() - below - Shape1->height()) / 2 + below);
    // The banner's text is centred in a label as large as the banner.
    Label2->move(Shape1->x() + (Shape1->width() - Label2->width()) / 2,
                 Shape1->y() + (Shape1->height() - Label2->height()) / 2);
    Label1->setGeometry(5, Label1->y(), Panel1->width() - 10, Label1->height());
}

void TBrolm::startbilder()
{
    const QSize screen = platform::screenSize();
    const int R = (screen.height() - Panel9->height()) / 3;
    const int E = Panel1->x() + Panel1->width();
    // The pictures are chosen by the design's width: a wide screen is as
    // tall as a 4:3 one of that width, and the rows have that height.
    const int W = platform::designRect(screen).width();
    const QString prefix = W <= 700 ? QStringLiteral("BRLL") : (W < 900 ? QStringLiteral("BRLM") : QStringLiteral("BRLS"));
    // The largest pictures are drawn for a 1024 pixel design; a larger one
    // (1920×1080, 1600×1200) shows them as much larger as it is.
    constexpr int kLargestDesignWidth = 1024;

    for (int i = 0; i < 6; ++i) {
        const int n = services::haemta_Bildslumptal(state_, W);
        state_.MenuPictureNumbers[static_cast<std::size_t>(i)] = n;
        const QString file = prefix + QStringLiteral("%1.BMP").arg(n, 3, 10, QLatin1Char('0'));
        if (n >= 1 && n <= 99)
            state_.PicturePath = files::shown(files::join(QStringLiteral("/BILD"), file));

        QLabel *pic = pictures_[static_cast<std::size_t>(i)];
        const int top = (i % 3) * R + Panel9->height();
        const int left = i >= 3 ? E : Panel1->x() - pictures_[0]->width();
        pic->setGeometry(left, top, Panel1->x(), R);

        QString path = files::findPath(state_.ProgramFolder, {QStringLiteral("BILD"), file});
        if (path.isEmpty())
            path = files::findPath(state_.DataFolder, {QStringLiteral("BILD"), file});
        QPixmap pm = QPixmap::fromImage(services::loadPicture(path));
        if (!pm.isNull() && W > kLargestDesignWidth)
            pm = pm.scaled(pm.size() * W / kLargestDesignWidth, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (pm.isNull()) {
            // A missing picture leaves its place empty, without a message.
            pic->hide();
            continue;
        }
        pic->setPixmap(pm);
        pic->resize(pm.size());
        if (i == 0)
            pic->move(Panel1->x() - pic->width(), pic->y());
        else if (i < 3)
            pic->move(Panel1->x() - pictures_[0]->width(), pic->y());
        pic->show();
    }
}

void TBrolm::showPictureCaption(int i)
{
    QLabel *pic = pictures_[static_cast<std::size_t>(i)];
    const int E = Panel1->x() + Panel1->width();
    const QString caption = services::PictureCaptionText(state_, state_.MenuPictureNumbers[static_cast<std::size_t>(i)],
                                                         platform::designRect().width(), services::CaptionTable::MainMenu);
    const int limit = i == 5 ? Panel1->x() - state_.MarginUnit : Panel1->x() - 2;
    const QStringList lines = services::breakIntoLines(caption, limit, 2, services::kMenuCaptionPointSize);

    Label4->hide();
    Label3->setText(lines[0]);
    Label3->adjustSize();
    Label3->move(Label3->x(), pic->y() + pic->height());
    if (i < 3) {
        if (Label3->width() < pic->width())
            Label3->move(pic->x() + (pic->width() - Label3->width()) / 2, Label3->y());
        else
            Label3->move((Panel1->x() - Label3->width()) / 2 + state_.MarginUnit, Label3->y());
    } else {
        if (Label3->width() < pictures_[5]->width())
            Label3->move(E + (pic->width() - Label3->width()) / 2, Label3->y());
        else
            Label3->move(E + state_.MarginUnit, Label3->y());
    }
    Label4->setGeometry(Label3->x(), Label3->y() + Label3->height(), 0, 0);
    if (!lines[1].isEmpty()) {
        Label4->setText(lines[1]);
        Label4->adjustSize();
        Label4->show();
    } else {
        Label4->clear();
    }
    if (i == 3 && platform::screenSize().width() - E < Label3->width()) {
        QFont f = Label3->font();
        f.setPointSizeF(f.pointSizeF() - 1);
        Label3->setFont(f);
        Label3->adjustSize();
    }
    Label3->show();
}

void TBrolm::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
}

void TBrolm::openMenu(int button)
{
    // "Dina ord" and "Lyssna - skriva" keep the mode; the others leave a
    // diagnosis state for practice, but never worksheet mode.
    static constexpr const char *kMenus[6] = {"TF1", "TF2", "TF3", "TF4", "TF5", "TF6"};
    if (button != 1 && button != 4 && !isWorksheet(state_.RunMode))
        state_.RunMode = RunMode::Practice;
    menus::SubMenu::open(state_, kMenus[button], this);
}

void TBrolm::Button7Click()
{
    state_.RunMode = isWorksheet(state_.RunMode) ? RunMode::Practice : RunMode::Worksheet;
    const bool worksheet = isWorksheet(state_.RunMode);
    buttons_[6]->setText(worksheet ? QStringLiteral("Avbryta arbetsblad") : QStringLiteral("Göra arbetsblad"));
    updateButtons();
    Shape1->setVisible(worksheet);
    Label2->setText(QStringLiteral("Arbetsblad aktiverat"));
    Label2->move(Shape1->x() + (Shape1->width() - Label2->width()) / 2,
                 Shape1->y() + (Shape1->height() - Label2->height()) / 2);
    Label2->setVisible(worksheet);
    Label2->raise();
    Label2->repaint();
    paintBackground(Panel1, modeColour(state_.RunMode));
    state_.Worksheet.worksheetSwitched();
}

void TBrolm::updateButtons()
{
    // In worksheet mode only what can become a worksheet stays: Dina ord,
    // Grammatik, the switch itself and Avsluta. A form not built yet is never offered.
    const bool worksheet = isWorksheet(state_.RunMode);
    static constexpr int kNotForWorksheets[] = {0, 3, 4, 5, 7, 8, 9};
    static constexpr const char *kForms[11] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                               nullptr, "TDiag", "TManual", "TOmVeka", nullptr};
    for (int i = 0; i < 11; ++i) {
        bool enabled = !kForms[i] || menus::hasForm(kForms[i]);
        if (worksheet && std::find(std::begin(kNotForWorksheets), std::end(kNotForWorksheets), i) != std::end(kNotForWorksheets))
            enabled = false;
        buttons_[static_cast<std::size_t>(i)]->setEnabled(enabled);
    }
}

void TBrolm::FormShow()
{
    if (buttons_[0]->isEnabled())
        buttons_[0]->setFocus();
    else
        setFocus();
}

void TBrolm::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (auto *b = qobject_cast<QPushButton *>(focusWidget()); b && b->isEnabled()) {
            b->click();
            return;
        }
    }
    if (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) {
        focusNextPrevChild(e->key() == Qt::Key_Down);
        return;
    }
    QWidget::keyPressEvent(e);
}

bool TBrolm::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::MouseMove) {
        for (int i = 0; i < 6; ++i)
            if (watched == pictures_[static_cast<std::size_t>(i)])
                showPictureCaption(i);
    }
    return QWidget::eventFilter(watched, e);
}

void TBrolm::closeEvent(QCloseEvent *e)
{
    FormDestroy();
    QWidget::closeEvent(e);
}

void TBrolm::FormDestroy()
{
    platform::closeSound();
}

