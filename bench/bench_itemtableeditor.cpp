// The table a teacher writes an exercise's items in, with 200 items, in a
// window of 1024x768:
//   bench_itemtableeditor          (QtTest's own timing; -iterations N for more)
// opening it on 200 items (rows made, every row checked, painted), and a
// key typed in a cell: the row checked with what is being typed, as the
// teacher sees it at the row. The budgets are 50 ms and 5 ms.
#include "teacher/ItemRowCheck.h"
#include "teacher/ItemTableEditor.h"

#include <QLineEdit>
#include <QTableView>
#include <QtTest>

namespace {

constexpr int kItems = 200;
constexpr int kFillIn = 31031; // the sentence with its gaps, two help texts, alternatives

QStringList fillInItems()
{
    QStringList lines;
    for (int i = 1; i <= kItems; ++i)
        lines << QStringLiteral("Item %1: she <has lived> here for <years>.#Perfekt#Hur länge?#&has been living#&'s lived").arg(i);
    return lines;
}

} // namespace

class BenchItemTableEditor : public QObject
{
    Q_OBJECT

private slots:
    // 200 items into the table on screen: each row's cells, the check of all, the paint.
    void open200Items()
    {
        const QStringList lines = fillInItems();
        QWidget window;
        window.resize(1024, 768);
        auto *editor = new teacher::ItemTableEditor(&window);
        editor->resize(1024, 768);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QBENCHMARK {
            editor->setItems(kFillIn, lines);
            window.repaint();
        }
        QCOMPARE(editor->itemLines().size(), kItems);
        QCOMPARE(editor->problemCount(), 0);
    }

    // A key typed in the middle row's sentence: all 200 rows checked with it.
    void keyTypedInARow()
    {
        QWidget window;
        window.resize(1024, 768);
        auto *editor = new teacher::ItemTableEditor(&window);
        editor->resize(1024, 768);
        editor->setItems(kFillIn, fillInItems());
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *table = editor->findChild<QTableView *>(QStringLiteral("itemTable"));
        table->setFocus();
        table->setCurrentIndex(table->model()->index(kItems / 2, 0));
        QTest::keyClick(table, Qt::Key_F2);
        auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(line);
        bool open = true;
        QBENCHMARK {
            // Every other key closes the gap again: the row flips between right and wrong.
            QTest::keyClick(line, open ? Qt::Key_Less : Qt::Key_Backspace, Qt::NoModifier);
            open = !open;
        }
    }

    // The check alone, of 200 rows' lines.
    void check200Rows()
    {
        const QList<teacher::ItemColumn> columns = teacher::itemColumns(kFillIn);
        QList<teacher::ComposedLine> rows;
        for (const QString &l : fillInItems())
            rows << teacher::lineOfCells(columns, teacher::cellsOfLine(columns, l));
        teacher::TableCheck check;
        QBENCHMARK {
            check = teacher::checkRows(kFillIn, columns, rows);
        }
        QCOMPARE(check.faultyRows(), 0);
    }
};

QTEST_MAIN(BenchItemTableEditor)
#include "bench_itemtableeditor.moc"
