// Micro-benchmarks of the services every exercise item calls:
//   bench_services            (QtTest's own timing; -iterations N for more)
#include "core/ProgramState.h"
#include "platform/Messages.h"
#include "services/AnswerChecking.h"
#include "services/Cp1252.h"
#include "services/DataFiles.h"
#include "services/Scrambling.h"

#include <QTemporaryDir>
#include <QtTest>

class BenchServices : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    ProgramState s;

private slots:
    void initTestCase()
    {
        // A data file of 500 items, with headers and comments, as the build writes it.
        QDir().mkpath(dir.path() + QStringLiteral("/DATA"));
        QFile f(dir.path() + QStringLiteral("/DATA/BRL99001.DAT"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("$Heading\r\n$\xa7Skriv r\xe4tt form.\r\n;comment\r\n");
        for (int i = 1; i <= 500; ++i)
            f.write(cp1252::encode(services::scrambleLine(
                        QStringLiteral("Item %1: she <has lived> here for years.#Hj\u00e4lp ett.#Hj\u00e4lp tv\u00e5.#&has been living").arg(i)))
                    + "\r\n");
        f.close();
        s.programFolder = dir.path();
    }

    // The worst item to fetch: the last one of the file.
    void readItemLastOf500()
    {
        services::Item item;
        QBENCHMARK {
            item = services::readItem(s, QStringLiteral("BRL99001.DAT"), 500);
        }
        QCOMPARE(item.field(1), QStringLiteral("Item 500: she <has lived> here for years."));
    }

    // A wrong answer tries the answer and all five alternatives.
    void judgeAnswerFiveAlternatives()
    {
        const QStringList alternatives =
            services::Item::fromStoredLine(QStringLiteral("Q#A#&alt one#alt two#alt three#alt four#alt five")).alternatives();
        services::Verdict verdict;
        QBENCHMARK {
            verdict = services::judgeAnswer(QStringLiteral("the right answer."), alternatives, QStringLiteral("  a wrong  answer "),
                                            services::Comparison::CapitalsCounted);
        }
        QVERIFY(verdict.kind == services::Verdict::Kind::Wrong);
    }
};

QTEST_GUILESS_MAIN(BenchServices)
#include "bench_services.moc"
