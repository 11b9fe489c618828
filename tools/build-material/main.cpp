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
    if (args.size() != 3) {
        std::fprintf(stderr, "Användning: vistra-build-material KÄLLKATALOG MÅLKATALOG\n");
        return 2;
    }
    MaterialBuilder builder(args[1], args[2]);
    const bool ok = builder.run();
    for (const QString &e : builder.errors())
        std::fprintf(stderr, "%s\n", qPrintable(e));
    std::printf("vistra-build-material: %d filer byggda\n", builder.written());
    return ok ? 0 : 1;
}
