// One full-screen window, shown, painted once, then the program leaves: the
// cost of starting any Qt Widgets program on this machine.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowFlag(Qt::FramelessWindowHint, true);
    w.setGeometry(QApplication::primaryScreen()->geometry());
    w.showFullScreen();
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &app, [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); });
    return QApplication::exec();
}
