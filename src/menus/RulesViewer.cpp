#include "menus/RulesViewer.h"

#include "core/ProgramState.h"
#include "controls/Look.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "platform/Screen.h"
#include "services/Cp1252.h"
#include "services/FileLocation.h"
#include "services/RegularFile.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <array>

namespace {

using namespace look;

// A run of rule numbers and their page; no page name means "R" + the number
// + ".htm", one page per number.
struct RulePageRow
{
    int first;
    int last;
    const char *page;
};

constexpr std::array<RulePageRow, 16> kRulePages = {{
    {22001, 31999, nullptr},
    {32010, 32010, "R320121.htm"},
    {32016, 32016, "R32016.htm"},
    {34100, 34100, "R34011.htm"},
    {34200, 34200, "R34021.htm"},
    {34300, 34300, "R34051.htm"},
    {34400, 34400, "R34071.htm"},
    {35030, 35030, "R350321.htm"},
    {35040, 35040, "R350421.htm"},
    // The endings of verbs have a page of their own rather than the page
    // shown last.
    {35051, 35051, "R35051.htm"},
    {35070, 35070, "R35071.htm"},
    {35100, 35100, "R35101.htm"},
    {35110, 35110, "R35111.htm"},
    {35121, 35121, "R35121.htm"},
    {35131, 35131, "R35131.htm"},
    {36100, 36100, "R36011.htm"},
}};

const QString kRulesFolder = QStringLiteral("REGLER");

const QString kPicturesFolder = QStringLiteral("BILD");

// The folders a rules page may show files from: REGLER and BILD of the data
// folder and of the program folder, as they are spelt on disk.
QStringList rulesResourceFolders(const ProgramState &s)
{
    QStringList folders;
    for (const QString &root : {s.dataFolder, s.programFolder})
        for (const QString &sub : {kRulesFolder, kPicturesFolder})
            if (const QString p = files::findPath(root, {sub}); !p.isEmpty() && QFileInfo(p).isDir())
                folders << p;
    return folders;
}

// The page to show: REGLER of the data folder first, then of the program
// folder. Without a page name there is nothing to find.
QString findRulePage(const ProgramState &s)
{
    if (s.ruleFile.isEmpty())
        return {};
    for (const QString &root : {s.dataFolder, s.programFolder}) {
        const QString p = files::findPath(root, {kRulesFolder, s.ruleFile});
        if (!p.isEmpty() && QFileInfo(p).isFile())
            return p;
    }
    return {};
}

// Names the program folder's page; with no page chosen yet, the data
// folder's REGLER and no file.
QString missingPageMessage(const ProgramState &s)
{
    const QString root = s.ruleFile.isEmpty() ? s.dataFolder : s.programFolder;
    const QString path = files::join(root, kRulesFolder) + QLatin1Char('/') + s.ruleFile;
    return QStringLiteral("Filen ") + files::shown(path) + QStringLiteral(" finns inte eller är felaktig");
}

} // namespace

QString rulePageFor(int ruleNumber)
{
    for (const RulePageRow &row : kRulePages) {
        if (ruleNumber < row.first || ruleNumber > row.last)
            continue;
        if (row.page)
            return QString::fromLatin1(row.page);
        return QStringLiteral("R%1.htm").arg(ruleNumber);
    }
    return {};
}

void openRules(ProgramState &state, int ruleNumber, QWidget *parent)
{
    RulesViewer form(state, ruleNumber, parent);
    form.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QObject::connect(&form, &QDialog::finished, &loop, &QEventLoop::quit);
    platform::showAsScreen(&form);
    if (form.isVisible())
        loop.exec(QEventLoop::DialogExec);
}

std::optional<QString> readRulesPage(const QString &path)
{
    // Installed material: a link there is the installation's own and is followed.
    const services::FileRead page =
        services::readRegularFile(path, RulesPageView::kMaxResourceBytes, QStringLiteral("Filen"), services::Links::Follow);
    if (!page.ok())
        return std::nullopt;
    return cp1252::decode(page.bytes);
}

void RulesPageView::doSetSource(const QUrl &name, QTextDocument::ResourceType type)
{
    if (folders_.isEmpty() && name.isLocalFile()) {
        const QFileInfo page(name.toLocalFile());
        folders_ << page.absolutePath();
        if (const QString pictures = files::findEntry(QFileInfo(page.absolutePath()).absolutePath(), kPicturesFolder);
            !pictures.isEmpty() && QFileInfo(pictures).isDir())
            folders_ << pictures;
    }
    QTextBrowser::doSetSource(name, type);
}

QString RulesPageView::allowedPath(const QUrl &name) const
{
    QUrl url = name;
    if (url.isRelative() && source().isValid())
        url = source().resolved(url);
    if (!url.isLocalFile())
        return {};
    const QString wanted = QDir::cleanPath(url.toLocalFile());
    for (const QString &folder : folders_) {
        // folder/piece/… with every piece matched whatever its case, as the material's names are.
        const QFileInfo folderInfo(folder);
        const QString parent = folderInfo.absolutePath();
        if (!wanted.startsWith(parent + QLatin1Char('/')))
            continue;
        QStringList pieces = wanted.mid(parent.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (pieces.size() < 2 || pieces.first().compare(folderInfo.fileName(), Qt::CaseInsensitive) != 0)
            continue;
        pieces.removeFirst();
        const QString found = files::findPath(folder, pieces);
        if (found.isEmpty())
            continue;
        // A link may not lead out of the folder.
        const QString real = QFileInfo(found).canonicalFilePath();
        const QString realFolder = folderInfo.canonicalFilePath();
        if (!real.isEmpty() && !realFolder.isEmpty() && real.startsWith(realFolder + QLatin1Char('/')))
            return found;
    }
    return {};
}

QVariant RulesPageView::loadResource(int type, const QUrl &name)
{
    // A picture written into the page itself is decoded by the document.
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
        return {};
    // What is refused is answered with nothing rather than no answer: given no
    // answer, the document would read the file itself.
    const bool page = type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource;
    const QVariant nothing = page ? QVariant(QString()) : QVariant(QByteArray());
    const QString path = allowedPath(name);
    if (path.isEmpty())
        return nothing;
    const services::FileRead file = services::readRegularFile(path, kMaxResourceBytes, QStringLiteral("Filen"), services::Links::Follow);
    if (!file.ok())
        return nothing;
    if (page)
        return cp1252::decode(file.bytes);
    return file.bytes;
}

RulesViewer::RulesViewer(ProgramState &state, int ruleNumber, QWidget *parent)
    : QDialog(parent), state_(state), ruleNumber_(ruleNumber)
{
    setObjectName(QStringLiteral("Regelform"));
    setWindowTitle(QStringLiteral("Regler"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    paintBackground(this, kNavy);
    resize(platform::screenSize());

    pagePanel_ = raisedPanel(this, QStringLiteral("Panel1"), kYellow, 2);

    pageView_ = new RulesPageView(pagePanel_);
    pageView_->setObjectName(QStringLiteral("WebBrowser1"));
    pageView_->setAccessibleName(QStringLiteral("Regel")); // what a screen reader calls it
    pageView_->setOpenExternalLinks(false);
    pageView_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    {
        // Scroll bars in the ordinary colours, not tinted by the yellow panel.
        QPalette pal = pageView_->palette();
        pal.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
        pageView_->setPalette(pal);
    }
    {
        // The size a web browser gives a page without fonts of its own.
        pageView_->document()->setDefaultFont(arialPixels(16));
        pageView_->document()->setDocumentMargin(12);
    }
    pageView_->hide();

    // No picture: it is kept empty and takes no room over the page.
    pictureLabel_ = new QLabel(pagePanel_);
    pictureLabel_->setObjectName(QStringLiteral("Image1"));
    pictureLabel_->setGeometry(0, 0, 0, 0);

    backButton_ = new QPushButton(QStringLiteral("Tillbaka"), this);
    backButton_->setObjectName(QStringLiteral("Button1"));
    backButton_->setFont(arialPixels(13, true));
    backButton_->setGeometry(30, 10, 70, 30);
    backButton_->setAutoDefault(false);
    backButton_->hide();
    connect(backButton_, &QPushButton::clicked, this, &QWidget::close);

    createControls();

    // The form sees every key before its controls do.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    cancelOnEscape(this, [this] { backButton_->click(); });
}

void RulesViewer::createControls()
{
    if (state_.scalePercent != 100)
        platform::scaleChildren(this, state_.scalePercent);
    const QSize screen = platform::screenSize();
    // On a wide screen the navy strip takes the band at the left too, so the
    // page keeps the design's proportions and the scaled button its strip.
    const QRect design = platform::designRect(screen);
    pagePanel_->setGeometry(design.x() + 100, 0, screen.width(), screen.height());
    backButton_->move(30, backButton_->y());
    backButton_->show();
    openPage();
}

void RulesViewer::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        showPage();
}

void RulesViewer::showPage() { openPage(); }

void RulesViewer::openPage()
{
    const QString page = rulePageFor(ruleNumber_);
    if (!page.isEmpty())
        state_.ruleFile = page;
    loadPage();
    pageView_->show();
    const QRect design = platform::designRect();
    pageView_->setGeometry(10, 10, design.width() * 4 / 5, design.height() * 4 / 5);
    pictureLabel_->raise();
    pageView_->raise();
    backButton_->raise();
    backButton_->move(0, backButton_->y());
}

void RulesViewer::loadPage()
{
    const QString path = findRulePage(state_);
    if (!path.isEmpty() && readRulesPage(path)) {
        pageView_->setResourceFolders(rulesResourceFolders(state_));
        pageView_->setSource(QUrl::fromLocalFile(path));
        return;
    }
    pageView_->clear();
    if (!missingReported_) {
        missingReported_ = true;
        // A page that is there but cannot be shown is named where it lies.
        platform::messages().information(path.isEmpty() ? missingPageMessage(state_)
                                                        : QStringLiteral("Filen ") + files::shown(path)
                                                              + QStringLiteral(" finns inte eller är felaktig"));
    }
}

bool RulesViewer::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        // The page scrolls by the keys a reader expects, wherever the focus
        // is; every other key but Escape (the cancel button's) is thrown away,
        // so nothing typed follows a link or presses "Tillbaka".
        scrollByKey(static_cast<QKeyEvent *>(e));
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

bool RulesViewer::scrollByKey(const QKeyEvent *k)
{
    QScrollBar *down = pageView_->verticalScrollBar();
    QScrollBar *across = pageView_->horizontalScrollBar();
    const bool shift = k->modifiers() & Qt::ShiftModifier;
    switch (k->key()) {
    case Qt::Key_Down: down->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
    case Qt::Key_Up: down->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
    case Qt::Key_PageDown: down->triggerAction(QAbstractSlider::SliderPageStepAdd); return true;
    case Qt::Key_PageUp: down->triggerAction(QAbstractSlider::SliderPageStepSub); return true;
    case Qt::Key_Space:
        down->triggerAction(shift ? QAbstractSlider::SliderPageStepSub : QAbstractSlider::SliderPageStepAdd);
        return true;
    case Qt::Key_Home: down->triggerAction(QAbstractSlider::SliderToMinimum); return true;
    case Qt::Key_End: down->triggerAction(QAbstractSlider::SliderToMaximum); return true;
    case Qt::Key_Right: across->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
    case Qt::Key_Left: across->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
    default: return false;
    }
}
