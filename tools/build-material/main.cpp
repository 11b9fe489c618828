// Builds the installed material tree from the sources in material/.
#include "BritainMap.h"
#include "BuildFiles.h"
#include "MaterialBuilder.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    // Pictures are rendered without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = QGuiApplication::arguments();
    // --cut-atlas COUNTRIES OUT: cut world-atlas's countries-50m.json to
    // what the map shows, for the sources (tools/update-map-data.sh).
    if (args.value(1) == QLatin1String("--cut-atlas")) {
        if (args.size() != 4) {
            std::fprintf(stderr, "Användning: vistra-build-material --cut-atlas COUNTRIES-50M.JSON UTFIL\n");
            return 2;
        }
        QFile in(args[2]);
        if (!in.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s kan inte läsas\n", qPrintable(args[2]));
            return 1;
        }
        QString error;
        const QByteArray cut = britainmap::cut(in.readAll(), &error);
        if (cut.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(args[2]), qPrintable(error));
            return 1;
        }
        if (!buildfiles::writeAtomically(args[3], cut)) {
            std::fprintf(stderr, "%s kan inte skrivas\n", qPrintable(args[3]));
            return 1;
        }
        std::printf("%s: %lld byte\n", qPrintable(args[3]), static_cast<long long>(cut.size()));
        return 0;
    }
    // --atlas FILE: the coastline data of the map (countries-50m.json).
    QString atlas;
    const qsizetype option = args.indexOf(QStringLiteral("--atlas"));
    if (option > 0 && option + 1 < args.size()) {
        atlas = args[option + 1];
        args.remove(option, 2);
    }
    // --lexicon FILE (again for more): a British pronouncing dictionary to
    // compare the spoken words with, in place of those installed.
    QStringList lexicons;
    for (qsizetype at = args.indexOf(QStringLiteral("--lexicon")); at > 0 && at + 1 < args.size();
         at = args.indexOf(QStringLiteral("--lexicon"))) {
        lexicons << args[at + 1];
        args.remove(at, 2);
    }
    if ((args.size() != 3 && args.size() != 4) || args.contains(QStringLiteral("--atlas")) || args.contains(QStringLiteral("--lexicon"))) {
        std::fprintf(stderr, "Användning: vistra-build-material [--atlas KUSTDATA] [--lexicon UTTALSORDBOK] KÄLLKATALOG MÅLKATALOG [TALCACHE]\n"
                             "           vistra-build-material --cut-atlas COUNTRIES-50M.JSON UTFIL\n");
        return 2;
    }
    MaterialBuilder builder(args[1], args[2], args.value(3));
    builder.setAtlas(atlas);
    builder.setLexicons(lexicons);
    const bool ok = builder.run();
    // For a person to judge; they do not fail the build.
    for (const QString &n : builder.notes())
        std::printf("%s\n", qPrintable(n));
    for (const QString &e : builder.errors())
        std::fprintf(stderr, "%s\n", qPrintable(e));
    std::printf("vistra-build-material: %d filer byggda, %d inspelningar talade\n", builder.written(), builder.synthesised());
    return ok ? 0 : 1;
}
