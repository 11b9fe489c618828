#pragma once
// An installation with one data file, opened in an engine's form as its menu
// leaf opens it, and the keys a pupil uses. Each praise file says which it is
// ("Praise 9002"), so a test can tell which one the series chose.
#include "TestSupport.h"
#include "app/MainForm.h"
#include "platform/Screen.h"
#include "services/DataFiles.h"
#include "services/RandomDraws.h"
#include "services/Scrambling.h"

#include <QLineEdit>
#include <QtTest>

struct EngineFixture
{
    FixtureTree tree;
    MessageRecorder messages;
    std::unique_ptr<ProgramState> s;

    // The file `name`: its header lines, then `items` (plain, scrambled here).
    template <typename Form>
    std::unique_ptr<Form> open(const QString &name, const QStringList &header, const QStringList &items,
                               RunMode mode = RunMode::Practice)
    {
        QStringList lines = header;
        for (const QString &item : items)
            lines << services::scrambleLine(item);
        tree.writeLines(QStringLiteral("pc/DATA/") + name, lines);
        s = std::make_unique<ProgramState>();
        s->programFolder = tree.path(QStringLiteral("pc"));
        for (int n = 1; n <= 16; ++n) {
            const QString file = QStringLiteral("REOM%1.LOV").arg(9000 + n);
            tree.writeLines(QStringLiteral("pc/DATA/") + file, {QStringLiteral("Praise#%1").arg(9000 + n)});
            s->praiseFileTable[n] = file;
        }
        s->praiseFileCount = 16;
        // Scaled to the screen as the program scales itself at start.
        const ScreenMeasure m = measureScreen(platform::screenSize());
        s->scalePercent = static_cast<std::uint16_t>(m.scalePercent);
        s->marginUnit = static_cast<std::uint16_t>(m.marginUnit);
        services::initRandomState(*s);
        s->runMode = mode;
        s->currentDataFile = name;
        if (!services::checkDataFile(*s, name))
            return nullptr;
        auto form = std::make_unique<Form>(*s);
        form->show();
        // The form takes the keyboard itself, also on an X server without a window manager.
        if (!QTest::qWaitForWindowActive(form.get()))
            return nullptr;
        return form;
    }

    template <typename T>
    static T *child(QWidget *w, const char *name)
    {
        return w->findChild<T *>(QString::fromLatin1(name));
    }
    static void type(QWidget *w, const QString &text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::KeyAction::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    static void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
};

// What the engines' test classes share: the screen, a fresh fixture for
// each test function, and the finding of controls. A test class derives from
// QObject and this, and calls freshFixture() in init() and dropFixture() in
// cleanup().
struct EngineTest
{
    ScreenOverride screen_{QSize(800, 600)};
    std::unique_ptr<EngineFixture> fx;
    ProgramState *s = nullptr;

    void freshFixture() { fx = std::make_unique<EngineFixture>(); }
    void dropFixture()
    {
        fx.reset();
        s = nullptr;
    }
    template <typename Form>
    std::unique_ptr<Form> openForm(const QString &file, const QStringList &header, const QStringList &items,
                                   RunMode mode = RunMode::Practice)
    {
        auto form = fx->open<Form>(file, header, items, mode);
        s = fx->s.get();
        return form;
    }
    template <typename T>
    static T *child(QWidget *w, const char *name) { return EngineFixture::child<T>(w, name); }
};
