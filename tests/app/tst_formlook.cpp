// Every form as a pupil on any desktop sees and hears it: under a light and a
// dark desktop theme every text stands out from what lies behind it (4.5:1 or
// more), and a screen reader finds a name on every control the keyboard can
// reach. The forms are opened as a pupil opens them: the main menu, every
// sub-menu, every leaf of the menu tree, and the windows opened from those.
//
// With VISTRA_SCREENSHOT_DIR set, `screenshots` takes a picture of every form
// at each screen size; VISTRA_SCREENSHOT_DARK=1 takes them under a dark
// desktop theme (as every test's screenshots: see screenshotFolder()).
#include "TestSupport.h"
#include "app/Forms.h"
#include "app/MainForm.h"
#include "app/Startup.h"
#include "controls/Look.h"
#include "core/FormRegistry.h"
#include "diagnosis/ProtocolWindow.h"
#include "engines/ExerciseForm.h"
#include "games/RecordTable.h"
#include "games/RecordWindow.h"
#include "menus/MenuTable.h"
#include "menus/RulesViewer.h"
#include "menus/SettingsDialog.h"
#include "menus/SubMenu.h"
#include "worksheets/WorksheetQueueWindow.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyleFactory>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

namespace {

// The colour most of a rectangle of `image` has: the background a text is
// painted on. Shades a step apart count as one, so that a button's gradient
// face outweighs its caption's one colour.
QColor mostCommonColour(const QImage &image, const QRect &rect)
{
    struct Shades
    {
        int count = 0;
        qint64 r = 0, g = 0, b = 0;
    };
    QHash<QRgb, Shades> buckets;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            Shades &b = buckets[qRgb(qRed(p) >> 4, qGreen(p) >> 4, qBlue(p) >> 4)];
            ++b.count;
            b.r += qRed(p);
            b.g += qGreen(p);
            b.b += qBlue(p);
        }
    Shades best;
    for (const Shades &b : std::as_const(buckets))
        if (b.count > best.count)
            best = b;
    if (best.count == 0)
        return {};
    return QColor(int(best.r / best.count), int(best.g / best.count), int(best.b / best.count));
}

QString nameOf(const QWidget *w)
{
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QLatin1String(w->metaObject()->className()));
}

// A label drawn under another of the same text, a little offset: the
// other's shadow, which is there to be seen around it, not read.
bool isShadow(const QLabel *label)
{
    const QWidget *parent = label->parentWidget();
    if (!parent)
        return false;
    const QObjectList &siblings = parent->children();
    for (qsizetype i = siblings.indexOf(label) + 1; i < siblings.size(); ++i)
        if (auto *above = qobject_cast<QLabel *>(siblings[i]); above && above->isVisible() && above->text() == label->text()
            && above->geometry().intersects(label->geometry()))
            return true;
    return false;
}

// Every text below `window` that stands out from its background by less than 4.5:1.
QStringList faintTexts(QWidget *window)
{
    QStringList faint;
    const QImage image = window->grab().toImage();
    const qreal dpr = image.devicePixelRatio();
    auto check = [&](const QWidget *w, const QColor &fg, const QColor &bg, const QString &text) {
        const double ratio = look::contrastRatio(fg, bg);
        if (ratio < 4.5)
            faint << QStringLiteral("%1 \"%2\": %3 on %4, %5:1")
                         .arg(nameOf(w), text.left(40), fg.name(), bg.name())
                         .arg(ratio, 0, 'f', 2);
    };
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != window)
            continue;
        const QRect visible = w->visibleRegion().boundingRect();
        if (visible.width() < 4 || visible.height() < 4)
            continue;
        QRect onImage(w->mapTo(window, visible.topLeft()) * dpr, visible.size() * dpr);
        onImage.adjust(2, 2, -2, -2);
        const QPalette &pal = w->palette();
        if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            // Each row as the view paints it: its own colours, or the palette's.
            const QAbstractItemModel *model = view->model();
            if (!model)
                continue;
            for (int row = 0; row < std::min(model->rowCount(), 30); ++row)
                for (int col = 0; col < model->columnCount(); ++col) {
                    const QModelIndex i = model->index(row, col);
                    const QString text = i.data(Qt::DisplayRole).toString().trimmed();
                    if (text.isEmpty() || view->visualRect(i).isEmpty())
                        continue;
                    const bool selected = view->selectionModel() && view->selectionModel()->isSelected(i);
                    const QVariant fgData = i.data(Qt::ForegroundRole), bgData = i.data(Qt::BackgroundRole);
                    QColor fg = fgData.isValid() ? fgData.value<QBrush>().color() : pal.color(QPalette::Text);
                    QColor bg = bgData.isValid() ? bgData.value<QBrush>().color() : pal.color(QPalette::Base);
                    if (selected) {
                        fg = pal.color(QPalette::HighlightedText);
                        bg = pal.color(QPalette::Highlight);
                    }
                    check(w, fg, bg, text);
                }
            continue;
        }
        QString text;
        QPalette::ColorRole role = w->foregroundRole();
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->pixmap().isNull() && !isShadow(label))
                text = label->text();
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            text = button->text();
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            text = edit->text();
            if (text.isEmpty() && !edit->placeholderText().isEmpty()) {
                text = edit->placeholderText();
                role = QPalette::PlaceholderText;
            }
        } else if (auto *textEdit = qobject_cast<QTextEdit *>(w)) {
            text = textEdit->toPlainText();
            role = QPalette::Text;
        }
        text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        if (text.trimmed().isEmpty())
            continue;
        check(w, pal.color(role), mostCommonColour(image, onImage), text.trimmed());
    }
    return faint;
}

// Every control the keyboard reaches below `window` that a screen reader would announce without a name.
QStringList namelessControls(QWidget *window)
{
    QStringList nameless;
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        if (!w->isVisible() || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus || w->window() != window)
            continue;
        // A spin box's or combo box's own line edit is read as part of it.
        if (qobject_cast<QLineEdit *>(w) && qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
            continue;
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
            nameless << nameOf(w);
    }
    return nameless;
}

} // namespace

class TestFormLook : public QObject, public TestFixture
{
    Q_OBJECT

    using Check = std::function<QStringList(QWidget *window)>;

    // Opens every form a pupil or teacher can reach and runs `check` on it,
    // shown on a screen of `screen`; what it finds, each line led by the form's name.
    QStringList onEveryForm(const QSize &screen, const Check &check)
    {
        const ScreenOverride size(screen);
        QStringList found;
        QStringList seen;
        auto checked = [&](QWidget *window, const QString &name) {
            seen << name;
            window->show();
            QTest::qWait(20);
            for (const QString &line : check(window))
                found << name + QStringLiteral(": ") + line;
        };
        MainForm main(*s);
        checked(&main, QStringLiteral("main menu"));

        const ModalRunnerStandIn runner([&](QDialog *form) {
            if (!qobject_cast<menus::SubMenu *>(form))
                checked(form, form->objectName());
            // An exercise paused: its summary bar over the item.
            if (qobject_cast<engines::ExerciseForm *>(form) && form->isVisible()) {
                QWidget *keys = QApplication::focusWidget() && QApplication::focusWidget()->window() == form
                    ? QApplication::focusWidget() : form;
                QTest::keyClick(keys, Qt::Key_Escape);
                auto *bar = form->findChild<QWidget *>(QStringLiteral("Panel1"));
                if (form->isVisible() && bar && bar->isVisible())
                    checked(form, form->objectName() + QStringLiteral(" paused"));
            }
            form->close();
            delete form;
        });
        for (const menus::Menu &m : menus::allMenus()) {
            menus::SubMenu menu(*s, m, &main);
            checked(&menu, QLatin1String(m.name));
            for (std::size_t i = 0; i < m.buttons.size(); ++i) {
                const menus::MenuButton &b = m.buttons[i];
                if ((b.action == menus::Action::Exercise || b.action == menus::Action::Form) && menu.buttons()[i]->isEnabled())
                    menu.buttons()[i]->click();
                s->runMode = RunMode::Practice;
            }
            menu.close();
        }
        for (int i = 7; i <= 9; ++i) // Diagnos, Manual, Om Vistra
            main.menuButtons()[static_cast<std::size_t>(i)]->click();

        {
            SettingsDialog settings(*s, &main);
            checked(&settings, QStringLiteral("settings"));
        }
        {
            RulesViewer rules(*s, 1, &main);
            checked(&rules, QStringLiteral("rules viewer"));
        }
        {
            s->currentPupil.name = QStringLiteral("Åsa Öberg");
            diagnosis::ProtocolWindow protocol(*s, {}, &main);
            checked(&protocol, QStringLiteral("protocol"));
        }
        {
            games::RecordEntry entry;
            entry.name = QStringLiteral("Åsa");
            entry.score = 120;
            games::RecordWindow records(*s, entry, tree->path(QStringLiteral("BRL35091.BRR")), 35091, {}, &main);
            checked(&records, QStringLiteral("record table"));
        }
        {
            WorksheetQueueWindow queue(*s);
            checked(&queue, QStringLiteral("worksheet queue"));
        }
        main.close();
        qInfo("%d windows read, %lld of them paused exercises", int(seen.size()),
              seen.filter(QStringLiteral(" paused")).size());
        return found;
    }

private slots:
    void initTestCase() { app::registerAllForms(); }
    void init()
    {
        freshFixture();
        QVERIFY(startOnBuiltMaterial(*s));
    }
    void cleanupTestCase() { startUnderDesktopTheme(false); }

    void everyTextStandsOutUnderEveryTheme_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light desktop") << false;
        QTest::newRow("dark desktop") << true;
    }
    void everyTextStandsOutUnderEveryTheme()
    {
        QFETCH(bool, dark);
        startUnderDesktopTheme(dark);
        PlayedSounds silent;
        const SoundStandIn sound(&silent);
        const QStringList faint = onEveryForm(QSize(1024, 768), faintTexts);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QLatin1Char('\n'))));
    }

    void everyControlTheKeyboardReachesHasAName()
    {
        startUnderDesktopTheme(false);
        PlayedSounds silent;
        const SoundStandIn sound(&silent);
        const QStringList nameless = onEveryForm(QSize(1024, 768), namelessControls);
        QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QLatin1Char('\n'))));
    }

    void screenshots()
    {
        const QString dir = screenshotFolder();
        if (dir.isEmpty())
            QSKIP("VISTRA_SCREENSHOT_DIR is not set");
        const bool dark = qEnvironmentVariableIntValue("VISTRA_SCREENSHOT_DARK") != 0;
        PlayedSounds silent;
        const SoundStandIn sound(&silent);
        for (const QSize &screen : {QSize(640, 480), QSize(1024, 768), QSize(1366, 768), QSize(1920, 1080)}) {
            QHash<QString, int> taken;
            onEveryForm(screen, [&](QWidget *window) {
                QString name = window->objectName();
                if (name.isEmpty())
                    name = QLatin1String(window->metaObject()->className());
                const int n = ++taken[name];
                window->grab().save(QStringLiteral("%1/formlook-%2-%3%4-%5x%6.png")
                                        .arg(dir, dark ? QStringLiteral("dark") : QStringLiteral("light"), name,
                                             n > 1 ? QStringLiteral("-%1").arg(n) : QString())
                                        .arg(screen.width())
                                        .arg(screen.height()));
                return QStringList();
            });
        }
    }
};

QTEST_MAIN(TestFormLook)
#include "tst_formlook.moc"
