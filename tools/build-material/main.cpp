// Builds the installed material tree from the sources in material/.
#include "MaterialBuilder.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    // Pictures are rendered without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 3 && args.size() != 4) {
        std::fprintf(stderr, "Användning: vistra-build-material KÄLLKATALOG MÅLKATALOG [TALCACHE]\n");
        return 2;
    }
    MaterialBuilder builder(args[1], args[2], args.value(3));
    const bool ok = builder.run();
    for (const QString &e : builder.errors())
        std::fprintf(stderr, "%s\n", qPrintable(e));
    std::printf("vistra-build-material: %d filer byggda, %d inspelningar talade\n", builder.written(), builder.synthesised());
    return ok ? 0 : 1;
}
