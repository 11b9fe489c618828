#include "app/Startup.h"

#include "app/Configuration.h"
#include "core/ProgramState.h"
#include "app/SwedishQtTexts.h"
#include "controls/Look.h"
#include "services/DataFiles.h"
#include "services/Praise.h"
#include "services/RandomDraws.h"
#include "services/SharedFile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>
#include <QTranslator>

#ifndef VISTRA_VERSION
#define VISTRA_VERSION "0"
#endif
#ifndef VISTRA_APP_ID
#define VISTRA_APP_ID "vistra"
#endif

namespace app {
namespace {

// A wait shorter than this passes without a notice: most end within a few
// hundredths of a second, and a flash of text would only puzzle.
constexpr qint64 kNoticeAfterMs = 300;

// The notice of a save waiting for another computer: a strip on top of the
// window in use that takes neither the keyboard nor the mouse.
QLabel *lockWaitNotice()
{
    static QPointer<QLabel> notice;
    if (!notice) {
        notice = new QLabel;
        notice->setObjectName(QStringLiteral("LockWaitNotice"));
        notice->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
        notice->setAttribute(Qt::WA_ShowWithoutActivating);
        notice->setAttribute(Qt::WA_TransparentForMouseEvents);
        notice->setFocusPolicy(Qt::NoFocus);
        notice->setAlignment(Qt::AlignCenter);
        notice->setMargin(10);
        // Navy on light yellow, as the program's own panels: far above 4.5:1.
        notice->setStyleSheet(QStringLiteral("QLabel { background: #FFFFC0; color: #000080; border: 2px solid #000080;"
                                             " font: bold 15px 'Arial'; }"));
    }
    return notice;
}

void showLockWait(const services::SharedFile::LockWait &wait)
{
    // Only the window thread paints; a save on another thread just waits.
    if (!qApp || QThread::currentThread() != qApp->thread())
        return;
    static bool busyCursor = false;
    if (wait.over) {
        if (QLabel *notice = lockWaitNotice(); notice->isVisible())
            notice->hide();
        if (busyCursor) {
            QApplication::restoreOverrideCursor();
            busyCursor = false;
        }
    } else if (wait.waitedMs >= kNoticeAfterMs) {
        QLabel *notice = lockWaitNotice();
        const QString text = QStringLiteral("Väntar på att en annan dator ska spara klart i %1 …").arg(QFileInfo(wait.path).fileName());
        if (notice->text() != text) {
            notice->setText(text);
            notice->setAccessibleName(text);
            notice->adjustSize();
        }
        if (!notice->isVisible()) {
            // Centred over the window in use, a little below its top.
            const QWidget *over = QApplication::activeWindow();
            QRect area = over ? over->frameGeometry() : QRect();
            if (area.isEmpty() && QGuiApplication::primaryScreen())
                area = QGuiApplication::primaryScreen()->geometry();
            notice->move(area.center().x() - notice->width() / 2, area.top() + area.height() / 6);
            notice->show();
        }
        if (!busyCursor) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            busyCursor = true;
        }
    }
    // Paint and timers, but no key or click: one of those could start another
    // save while this one has not yet begun. They come when the save is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

struct Option
{
    const char16_t *name;
    const char16_t *argument; // empty: the option takes none
    const char16_t *meaning;
};

// Every option the program takes, as the usage lists them.
constexpr Option kOptions[] = {
    {u"--config", u"FIL", u"läs inställningarna ur FIL i stället för Brlconf.Ini"},
    {u"--window", u"BREDDxHÖJD", u"kör i ett fönster av den storleken, som om det vore skärmen (till exempel 800x600)"},
    {u"--print-to-pdf", u"KATALOG", u"gör varje utskrift till en PDF-fil i KATALOG i stället för att skriva ut"},
    {u"--exercise", u"DATAFIL", u"öppna övningen med den datafilen (till exempel BRL31021.DAT) över huvudmenyn"},
    {u"--class-overview", u"", u"fråga efter lärarlösenordet och visa klassöversikten över diagnoserna"},
    {u"--teacher", u"", u"fråga efter lärarlösenordet och öppna skolans egna övningar"},
    {u"--quit-when-idle", u"", u"avsluta så snart huvudmenyn har visats"},
    {u"--help", u"", u"visa den här hjälpen och avsluta"},
    {u"--version", u"", u"visa programmets version och avsluta"},
};

} // namespace

QString usageText()
{
    QString line = QStringLiteral("Användning: vistra");
    QString lines;
    for (const Option &o : kOptions) {
        const QString name = QString::fromUtf16(o.name);
        const QString argument = QString::fromUtf16(o.argument);
        const QString shown = argument.isEmpty() ? name : name + QLatin1Char(' ') + argument;
        line += QStringLiteral(" [") + shown + QLatin1Char(']');
        lines += QStringLiteral("\n  ") + shown.leftJustified(28) + QString::fromUtf16(o.meaning);
    }
    return line + QLatin1Char('\n') + lines + QLatin1Char('\n');
}

QString versionText()
{
    return QStringLiteral("vistra " VISTRA_VERSION "\n");
}

QString desktopFileName()
{
    return QStringLiteral(VISTRA_APP_ID);
}

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("Vistra"));
    QApplication::setApplicationVersion(QStringLiteral(VISTRA_VERSION));
    QGuiApplication::setDesktopFileName(desktopFileName());
    look::applyProgramLook();
}

CommandLine parseCommandLine(const QStringList &args)
{
    CommandLine cl;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--config") && i + 1 < args.size()) {
            cl.configPath = args[++i];
        } else if (a == QLatin1String("--window") && i + 1 < args.size()) {
            static const QRegularExpression re(QStringLiteral("^(\\d{3,5})[xX](\\d{3,5})$"));
            const auto m = re.match(args[++i]);
            if (!m.hasMatch()) {
                cl.error = QStringLiteral("--window väntar sig bredd och höjd, till exempel 800x600");
                return cl;
            }
            cl.window = QSize(m.captured(1).toInt(), m.captured(2).toInt());
        } else if (a == QLatin1String("--exercise") && i + 1 < args.size()) {
            cl.exercise = args[++i];
        } else if (a == QLatin1String("--print-to-pdf") && i + 1 < args.size()) {
            cl.printToPdf = args[++i];
        } else if (a == QLatin1String("--class-overview")) {
            cl.classOverview = true;
        } else if (a == QLatin1String("--teacher")) {
            cl.teacher = true;
        } else if (a == QLatin1String("--quit-when-idle")) {
            cl.quitWhenIdle = true;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            cl.help = true;
        } else if (a == QLatin1String("--version")) {
            cl.version = true;
        } else if (a.startsWith(QLatin1String("-platform")) || a.startsWith(QLatin1String("-style"))) {
            ++i; // Qt's own options
        } else {
            cl.error = QStringLiteral("Okänt argument: ") + a + QLatin1Char('\n') + usageText().trimmed();
            return cl;
        }
    }
    return cl;
}

bool initialiseProgramState(ProgramState &s, const config::IniFile &ini)
{
    s.dataFolder.clear();
    s.correctionMode = false;
    s.dataFileIndex = 1;
    s.runMode = RunMode::Practice;
    config::readConfiguration(s, ini);
    if (!services::buildDataFileTable(s))
        return false;
    if (s.praiseFileCount == 0)
        services::buildPraiseFileTable(s);
    s.pictureCount = 26;
    services::initRandomState(s, 1, ProgramState::kRandomRange);
    return true;
}

void installLockWaitNotice()
{
    services::SharedFile::setWaitHook(showLockWait);
}

bool installSwedishQtTexts()
{
    // Kept for the whole run: the application only borrows its translators.
    static QTranslator *system = nullptr;
    if (system)
        return true;
    auto *t = new QTranslator;
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    // Debian ships Qt's Swedish texts as one catalogue, "qt"; other systems
    // split out "qtbase".
    for (const QString &name : {QStringLiteral("qtbase"), QStringLiteral("qt")}) {
        if (t->load(swedish, name, QStringLiteral("_"), dir) && QCoreApplication::installTranslator(t)) {
            system = t;
            break;
        }
    }
    if (!system)
        delete t;
    // Ours come last and are asked first: they fill what the system's lacks.
    QCoreApplication::installTranslator(new SwedishQtTexts);
    return system != nullptr;
}

} // namespace app
