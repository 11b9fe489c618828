// How long the material build takes to speak the items of one spoken file:
//   bench_speech
// A file of 40 rhyme pairs spoken from nothing, and again after its items
// were reordered (every recording then comes from the cache).
#include "MaterialBuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class BenchSpeech : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

    QString path(const QString &rel) const { return dir.path() + QLatin1Char('/') + rel; }

    static QByteArray bytesOf(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void writeRhymes(bool reversed) const
    {
        const QStringList first{QStringLiteral("bear"), QStringLiteral("home"), QStringLiteral("blue"), QStringLiteral("good"),
                                QStringLiteral("eight"), QStringLiteral("said"), QStringLiteral("five"), QStringLiteral("head")};
        const QStringList second{QStringLiteral("hair"), QStringLiteral("come"), QStringLiteral("shoe"), QStringLiteral("food"),
                                 QStringLiteral("late")};
        QStringList items;
        for (const QString &a : first)
            for (const QString &b : second)
                items << a + QStringLiteral(" - ") + b + QStringLiteral("#YES#NO");
        if (reversed)
            std::reverse(items.begin(), items.end());
        QDir().mkpath(path(QStringLiteral("src/data")));
        QFile f(path(QStringLiteral("src/data/BRL24011.DAT")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(("$Rimord\n" + items.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }

    // Builds the material; `measured` is timed and must have synthesised
    // `synthesised` recordings. QtTest may call a benchmark more than once,
    // so every call starts from the same state.
    void build(int synthesised, bool measured)
    {
        MaterialBuilder b(path(QStringLiteral("src")), path(QStringLiteral("out")), path(QStringLiteral("cache")));
        if (measured) {
            QBENCHMARK_ONCE {
                QVERIFY2(b.run(), qPrintable(b.errors().join(QLatin1Char('\n'))));
            }
        } else {
            QVERIFY2(b.run(), qPrintable(b.errors().join(QLatin1Char('\n'))));
        }
        if (measured)
            QCOMPARE(b.synthesised(), synthesised);
        QCOMPARE(QDir(path(QStringLiteral("out/LJUD/B2411"))).entryList(QDir::Files).size(), 40);
    }

private slots:
    void fortyItemsFromNothing()
    {
        QDir(path(QStringLiteral("cache"))).removeRecursively();
        QDir(path(QStringLiteral("out"))).removeRecursively();
        writeRhymes(false);
        build(40, true);
    }

    void fortyItemsReordered()
    {
        writeRhymes(false);
        build(0, false);
        const QString first = path(QStringLiteral("out/LJUD/B2411/B2411001.WAV"));
        const QByteArray before = bytesOf(first);
        writeRhymes(true);
        // Rewritten within the millisecond of the build, the source could pass for up to date.
        QFile::remove(path(QStringLiteral("out/DATA/BRL24011.DAT")));
        build(0, true);
        QVERIFY(bytesOf(first) != before);
    }
};

QTEST_MAIN(BenchSpeech)
#include "bench_speech.moc"
