#include "app/MainForm.h"

#include "app/EngineShell.h"

#include "core/ProgramState.h"
#include "controls/Look.h"
#include "diagnosis/DiagnosisRules.h"
#include "diagnosis/ResultFile.h"
#include "core/FormRegistry.h"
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
#include "services/OwnExercises.h"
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

MainForm::MainForm(ProgramState &state, QWidget *parent) : QWidget(parent), state_(state)
{
    shell_ = std::make_unique<app::EngineShell>();
    previousShell_ = engines::setShell(shell_.get());
    setObjectName(QStringLiteral("Brolm"));
    setWindowTitle(QStringLiteral("Vistra"));
    paintBackground(this, kBlue);
    resize(platform::screenSize());

    background_ = new QLabel(this);
    background_->setObjectName(QStringLiteral("Image1"));
    background_->setScaledContents(true);
    background_->hide();

    headerLabel_ = new QLabel(this);
    headerLabel_->setObjectName(QStringLiteral("Panel9"));
    headerLabel_->setGeometry(0, 0, width(), 20);
    headerLabel_->setFont(arialPixels(15, true));
    headerLabel_->setAlignment(Qt::AlignCenter);
    paintBackground(headerLabel_, kNavy);
    setTextColour(headerLabel_, Qt::white);
    headerLabel_->setText(QStringLiteral("Vistra – engelska för svenska elever · © 2026 Vistra-projektet · fri programvara"));

    menuPanel_ = raisedPanel(this, QStringLiteral("Panel1"), kNavy);
    menuPanel_->setGeometry(0, 0, 301, 429);

    titleLabel_ = new QLabel(QStringLiteral("Vistra"), menuPanel_);
    titleLabel_->setObjectName(QStringLiteral("Label1"));
    titleLabel_->setGeometry(5, 8, 291, 36);
    titleLabel_->setFont(arialPixels(28, true));
    titleLabel_->setAlignment(Qt::AlignCenter);
    setTextColour(titleLabel_, kYellow);

    for (int i = 0; i < 11; ++i) {
        auto *b = new QPushButton(QString::fromUtf16(kMenuButtons[i].caption), menuPanel_);
        b->setObjectName(QString::fromLatin1(kMenuButtons[i].name));
        b->setGeometry(18, 50 + i * 34, 265, 32);
        b->setFont(arialPixels(19, true));
        b->setAutoDefault(false);
        // The button the keyboard is on turns yellow in a gold ring, as on
        // the exercises' bars: a thin focus line is lost on the navy panel.
        b->setStyleSheet(barButtonStyle(3));
        buttons_[i] = b;
    }
    for (int i = 0; i < 6; ++i)
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] { openMenu(i); });
    connect(buttons_[6], &QPushButton::clicked, this, &MainForm::toggleWorksheetMode);
    connect(buttons_[7], &QPushButton::clicked, this, [this] {
        state_.runMode = RunMode::Test;
        state_.selectedProtocolRow = 1;
        menus::openForm(state_, "DiagnosisWindow", this);
        showOwnExercisesButton(); // the teacher may have written the first one there
    });
    connect(buttons_[8], &QPushButton::clicked, this, [this] { menus::openForm(state_, "ManualWindow", this); });
    connect(buttons_[9], &QPushButton::clicked, this, [this] { menus::openForm(state_, "AboutBox", this); });
    connect(buttons_[kQuitButton], &QPushButton::clicked, this, &QWidget::close);

    ownButton_ = new QPushButton(QStringLiteral("Egna övningar"), menuPanel_);
    ownButton_->setObjectName(QStringLiteral("EgnaOvningar"));
    ownButton_->setFont(arialPixels(19, true));
    ownButton_->setAutoDefault(false);
    ownButton_->setAccessibleName(QStringLiteral("Egna övningar"));
    ownButton_->setStyleSheet(barButtonStyle(3));
    ownButton_->hide();
    setTabOrder(buttons_[5], ownButton_);
    setTabOrder(ownButton_, buttons_[6]);
    connect(ownButton_, &QPushButton::clicked, this, [this] {
        if (!isWorksheet(state_.runMode))
            state_.runMode = RunMode::Practice;
        menus::openForm(state_, "OwnExerciseMenu", this);
        showOwnExercisesButton();
    });
    updateButtons();

    worksheetBanner_ = new RoundedBox(this, kYellow); // the banner behind "Arbetsblad aktiverat"
    worksheetBanner_->setObjectName(QStringLiteral("Shape1"));
    worksheetBanner_->setGeometry(0, 0, 247, 29);
    worksheetBanner_->hide();
    worksheetLabel_ = new QLabel(QStringLiteral("Arbetsblad aktiverat"), this);
    worksheetLabel_->setObjectName(QStringLiteral("Label2"));
    worksheetLabel_->setFont(arialPixels(17, true));
    worksheetLabel_->setAlignment(Qt::AlignCenter);
    worksheetLabel_->setGeometry(0, 0, 247, 29);
    setTextColour(worksheetLabel_, kMaroon);
    worksheetLabel_->hide();

    for (int i = 0; i < 6; ++i) {
        auto *pic = new QLabel(this);
        pic->setObjectName(QString::fromLatin1(kPictureNames[i]));
        pic->setMouseTracking(true);
        pic->installEventFilter(this);
        pictures_[i] = pic;
    }

    captionLine1_ = new QLabel(this);
    captionLine1_->setObjectName(QStringLiteral("Label3"));
    captionLine2_ = new QLabel(this);
    captionLine2_->setObjectName(QStringLiteral("Label4"));
    for (QLabel *l : {captionLine1_, captionLine2_}) {
        l->setFont(arialPoints(8));
        setTextColour(l, Qt::white);
    }

    measureLabel_ = new QLabel(this);
    measureLabel_->setObjectName(QStringLiteral("measureLabel"));
    measureLabel_->setFont(arialPixels(19, true));
    measureLabel_->hide();

    createControls();
    cancelOnEscape(this, [this] { buttons_[kQuitButton]->click(); });
}

MainForm::~MainForm()
{
    if (engines::shell() == shell_.get())
        engines::setShell(previousShell_);
}

void MainForm::createControls()
{
    captionLine1_->hide();
    captionLine2_->hide();
    state_.needPictureOrder = true;
    state_.answerShowSeconds = 3;
    state_.soundLevel = 1;
    state_.rewardPictureLevel = 1;
    measureScale();
    checkFolders();
    showOwnExercisesButton();
    if (state_.rewardPictureLevel == 1 || state_.rewardPictureLevel == 3) {
        placeMenuPictures();
        background_->hide();
    } else {
        background_->show();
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

void MainForm::measureScale()
{
    measureLabel_->move(measureLabel_->x(), 440);
    const ScreenMeasure m = measureScreen(platform::screenSize());
    state_.scalePercent = static_cast<std::uint16_t>(m.scalePercent);
    if (m.scalePercent != 100)
        platform::scaleChildren(this, m.scalePercent);
    measureLabel_->setFont(arialPoints(12, true));
    measureLabel_->setText(QStringLiteral("L"));
    state_.marginUnit = static_cast<std::uint16_t>(m.marginUnit);
}

// Less than this free, a disk takes no result file.
constexpr qint64 kFullDiskBytes = 64 * 1024;

void MainForm::checkFolders()
{
    auto &msg = platform::messages();
    const QString prefix = QStringLiteral("Katalogen ");
    const bool scoreExists = files::isFolder(state_.scoreFolder);
    if (!scoreExists)
        msg.information(prefix + files::shown(state_.scoreFolder) + QStringLiteral(" finns inte.") + files::configurationNote(state_));

    if (!files::isFolder(state_.diagnosisFolder)) {
        msg.information(prefix + files::shown(state_.diagnosisFolder) + QStringLiteral(" finns inte.") + files::configurationNote(state_));
        return;
    }
    // A pupil outside the school's group is told once, now, before any test is begun: not
    // after twenty answers that cannot be saved.
    const bool resultsShut = files::folderIsWriteProtected(state_.diagnosisFolder);
    const bool recordsShut = scoreExists && files::folderIsWriteProtected(state_.scoreFolder);
    if (resultsShut || recordsShut) {
        const QString shut = resultsShut ? state_.diagnosisFolder : state_.scoreFolder;
        QString group = QFileInfo(shut).group();
        if (group.isEmpty() || group == QLatin1String("root"))
            group = QStringLiteral("vistra");
        const QString what = resultsShut && recordsShut ? QStringLiteral("Diagnosresultat och rekord kan")
            : resultsShut                               ? QStringLiteral("Diagnosresultat kan")
                                                        : QStringLiteral("Rekord kan");
        QString folders = files::shown(resultsShut ? state_.diagnosisFolder : state_.scoreFolder);
        if (resultsShut && recordsShut)
            folders += QStringLiteral(" och ") + files::shown(state_.scoreFolder);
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
            const QString fallback = files::join(state_.programFolder, QStringLiteral("RESULTAT"));
            if (files::isFolder(fallback) && !files::folderIsWriteProtected(fallback))
                state_.diagnosisFolder = fallback;
        }
        return;
    }
    // A result file deleted, emptied or broken since the last save: the teacher can put
    // the newest backup back.
    const diagnosis::ResultFile::Health health = diagnosis::ResultFile(state_.diagnosisFolder).health();
    if (health.kind != diagnosis::ResultFile::Health::Kind::Fine)
        msg.information(health.message);
}

void MainForm::showOwnExercisesButton()
{
    // The main menu's column, at the design's size scaled as the form is: the
    // button takes the place below "Läsa" and the buttons below it move down.
    const bool shown = own::hasExercises(state_.ownFolder) && core::hasForm("OwnExerciseMenu");
    const int p = state_.scalePercent;
    int slot = 0;
    for (int i = 0; i < 11; ++i) {
        if (i == 6 && shown)
            ownButton_->setGeometry(platform::scaled(18, p), platform::scaled(50 + slot++ * 34, p), platform::scaled(265, p), platform::scaled(32, p));
        buttons_[i]->setGeometry(platform::scaled(18, p), platform::scaled(50 + slot++ * 34, p), platform::scaled(265, p), platform::scaled(32, p));
    }
    ownButton_->setVisible(shown);
    menuPanel_->resize(platform::scaled(301, p), platform::scaled(shown ? 429 + 34 : 429, p));
    layOut();
    if (state_.rewardPictureLevel == 1 || state_.rewardPictureLevel == 3) {
        // The pictures stand beside the panel; they follow it only once placed.
        const int rightColumnLeft = menuPanel_->x() + menuPanel_->width();
        for (int i = 3; i < 6; ++i)
            if (!pictures_[static_cast<std::size_t>(i)]->pixmap().isNull())
                pictures_[static_cast<std::size_t>(i)]->move(rightColumnLeft, pictures_[static_cast<std::size_t>(i)]->y());
    }
}

void MainForm::layOut()
{
    const QSize screen = platform::screenSize();
    headerLabel_->setGeometry(0, 0, screen.width(), headerLabel_->height());
    background_->setGeometry(0, 0, screen.width(), screen.height());
    menuPanel_->move((screen.width() - menuPanel_->width()) / 2,
                 (screen.height() - headerLabel_->height() - menuPanel_->height() - worksheetBanner_->height()) / 2 + headerLabel_->height());
    const int below = menuPanel_->y() + menuPanel_->height();
    worksheetBanner_->move((screen.width() - worksheetBanner_->width()) / 2,
                 (screen.height() - below - worksheetBanner_->height()) / 2 + below);
    // The banner's text is centred in a label as large as the banner.
    worksheetLabel_->move(worksheetBanner_->x() + (worksheetBanner_->width() - worksheetLabel_->width()) / 2,
                 worksheetBanner_->y() + (worksheetBanner_->height() - worksheetLabel_->height()) / 2);
    titleLabel_->setGeometry(5, titleLabel_->y(), menuPanel_->width() - 10, titleLabel_->height());
}

void MainForm::placeMenuPictures()
{
    const QSize screen = platform::screenSize();
    const int rowHeight = (screen.height() - headerLabel_->height()) / 3;
    const int rightColumnLeft = menuPanel_->x() + menuPanel_->width();
    // The pictures are chosen by the design's width: a wide screen is as
    // tall as a 4:3 one of that width, and the rows have that height.
    const int designWidth = platform::designRect(screen).width();
    const QString prefix = designWidth <= 700 ? QStringLiteral("BRLL") : (designWidth < 900 ? QStringLiteral("BRLM") : QStringLiteral("BRLS"));
    // The largest pictures are drawn for a 1024 pixel design; a larger one
    // (1920×1080, 1600×1200) shows them as much larger as it is.
    constexpr int kLargestDesignWidth = 1024;

    for (int i = 0; i < 6; ++i) {
        const int n = services::drawPictureNumber(state_, designWidth);
        state_.menuPictureNumbers[static_cast<std::size_t>(i)] = n;
        const QString file = prefix + QStringLiteral("%1.BMP").arg(n, 3, 10, QLatin1Char('0'));
        if (n >= 1 && n <= 99)
            state_.picturePath = files::shown(files::join(QStringLiteral("/BILD"), file));

        QLabel *pic = pictures_[static_cast<std::size_t>(i)];
        const int top = (i % 3) * rowHeight + headerLabel_->height();
        const int left = i >= 3 ? rightColumnLeft : menuPanel_->x() - pictures_[0]->width();
        pic->setGeometry(left, top, menuPanel_->x(), rowHeight);

        QString path = files::findPath(state_.programFolder, {QStringLiteral("BILD"), file});
        if (path.isEmpty())
            path = files::findPath(state_.dataFolder, {QStringLiteral("BILD"), file});
        QPixmap pm = QPixmap::fromImage(services::loadPicture(path));
        if (!pm.isNull() && designWidth > kLargestDesignWidth)
            pm = pm.scaled(pm.size() * designWidth / kLargestDesignWidth, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (pm.isNull()) {
            // A missing picture leaves its place empty, without a message.
            pic->hide();
            continue;
        }
        pic->setPixmap(pm);
        pic->resize(pm.size());
        if (i == 0)
            pic->move(menuPanel_->x() - pic->width(), pic->y());
        else if (i < 3)
            pic->move(menuPanel_->x() - pictures_[0]->width(), pic->y());
        pic->show();
    }
}

void MainForm::showPictureCaption(int i)
{
    QLabel *pic = pictures_[static_cast<std::size_t>(i)];
    const int rightColumnLeft = menuPanel_->x() + menuPanel_->width();
    const QString caption = services::pictureCaptionText(state_, state_.menuPictureNumbers[static_cast<std::size_t>(i)],
                                                         platform::designRect().width(), services::CaptionTable::MainMenu);
    const int limit = i == 5 ? menuPanel_->x() - state_.marginUnit : menuPanel_->x() - 2;
    const QStringList lines = services::breakIntoLines(caption, limit, 2, services::kMenuCaptionPointSize);

    captionLine2_->hide();
    captionLine1_->setText(lines[0]);
    captionLine1_->adjustSize();
    captionLine1_->move(captionLine1_->x(), pic->y() + pic->height());
    if (i < 3) {
        if (captionLine1_->width() < pic->width())
            captionLine1_->move(pic->x() + (pic->width() - captionLine1_->width()) / 2, captionLine1_->y());
        else
            captionLine1_->move((menuPanel_->x() - captionLine1_->width()) / 2 + state_.marginUnit, captionLine1_->y());
    } else {
        if (captionLine1_->width() < pictures_[5]->width())
            captionLine1_->move(rightColumnLeft + (pic->width() - captionLine1_->width()) / 2, captionLine1_->y());
        else
            captionLine1_->move(rightColumnLeft + state_.marginUnit, captionLine1_->y());
    }
    captionLine2_->setGeometry(captionLine1_->x(), captionLine1_->y() + captionLine1_->height(), 0, 0);
    if (!lines[1].isEmpty()) {
        captionLine2_->setText(lines[1]);
        captionLine2_->adjustSize();
        captionLine2_->show();
    } else {
        captionLine2_->clear();
    }
    if (i == 3 && platform::screenSize().width() - rightColumnLeft < captionLine1_->width()) {
        QFont f = captionLine1_->font();
        f.setPointSizeF(f.pointSizeF() - 1);
        captionLine1_->setFont(f);
        captionLine1_->adjustSize();
    }
    captionLine1_->show();
}

void MainForm::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!shownOnce_) {
        shownOnce_ = true;
        focusFirstButton();
    }
}

void MainForm::openMenu(int button)
{
    // "Dina ord" and "Lyssna - skriva" keep the mode; the others leave a
    // diagnosis state for practice, but never worksheet mode.
    static constexpr const char *kMenus[6] = {"BritainMenu", "WordsMenu", "GrammarMenu", "WritingMenu", "ListeningAndWritingMenu", "ReadingMenu"};
    if (button != 1 && button != 4 && !isWorksheet(state_.runMode))
        state_.runMode = RunMode::Practice;
    menus::SubMenu::open(state_, kMenus[button], this);
}

void MainForm::toggleWorksheetMode()
{
    state_.runMode = isWorksheet(state_.runMode) ? RunMode::Practice : RunMode::worksheet;
    const bool worksheet = isWorksheet(state_.runMode);
    buttons_[6]->setText(worksheet ? QStringLiteral("Avbryta arbetsblad") : QStringLiteral("Göra arbetsblad"));
    updateButtons();
    worksheetBanner_->setVisible(worksheet);
    worksheetLabel_->setText(QStringLiteral("Arbetsblad aktiverat"));
    worksheetLabel_->move(worksheetBanner_->x() + (worksheetBanner_->width() - worksheetLabel_->width()) / 2,
                 worksheetBanner_->y() + (worksheetBanner_->height() - worksheetLabel_->height()) / 2);
    worksheetLabel_->setVisible(worksheet);
    worksheetLabel_->raise();
    worksheetLabel_->repaint();
    paintBackground(menuPanel_, modeColour(state_.runMode));
    state_.worksheet.worksheetSwitched();
}

void MainForm::updateButtons()
{
    // In worksheet mode only what can become a worksheet stays: Dina ord,
    // Grammatik, the switch itself and Avsluta. A form not built yet is never offered.
    const bool worksheet = isWorksheet(state_.runMode);
    static constexpr int kNotForWorksheets[] = {0, 3, 4, 5, 7, 8, 9};
    static constexpr const char *kForms[11] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                               nullptr, "DiagnosisWindow", "ManualWindow", "AboutBox", nullptr};
    for (int i = 0; i < 11; ++i) {
        bool enabled = !kForms[i] || core::hasForm(kForms[i]);
        if (worksheet && std::find(std::begin(kNotForWorksheets), std::end(kNotForWorksheets), i) != std::end(kNotForWorksheets))
            enabled = false;
        buttons_[static_cast<std::size_t>(i)]->setEnabled(enabled);
    }
}

void MainForm::focusFirstButton()
{
    if (buttons_[0]->isEnabled())
        buttons_[0]->setFocus();
    else
        setFocus();
}

void MainForm::keyPressEvent(QKeyEvent *e)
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

bool MainForm::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::MouseMove) {
        for (int i = 0; i < 6; ++i)
            if (watched == pictures_[static_cast<std::size_t>(i)])
                showPictureCaption(i);
    }
    return QWidget::eventFilter(watched, e);
}

void MainForm::closeEvent(QCloseEvent *e)
{
    releaseSound();
    QWidget::closeEvent(e);
}

void MainForm::releaseSound()
{
    platform::closeSound();
}

