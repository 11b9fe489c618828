#pragma once
// Turns the readable material sources into the installed tree that Vistra
// reads: DATA, BILD, LJUD, REGLER.
#include <QSize>
#include <QString>
#include <QStringList>

class MaterialBuilder
{
public:
    MaterialBuilder(QString sourceDir, QString outputDir);

    // Builds what is out of date; false when a source is broken (the reasons are in errors()).
    bool run();
    const QStringList &errors() const { return errors_; }
    int written() const { return written_; }

    // Renders an SVG file to a picture of `size`, covering it and cropping the
    // overflow evenly; false when the SVG cannot be read.
    static bool renderSvg(const QString &svgPath, const QSize &size, const QString &bmpPath);

private:
    void buildData();
    void buildPictures();
    // A diagnosis test must not ask an item that a practice file has taught.
    void checkTestsAgainstPractice();
    // The rules page an exercise opens must not hold one of its items completed.
    void checkRulesPages();
    // `textPages`: HTML pages are written in Windows-1252 with CR LF, as every text file is.
    void copyTree(const QString &from, const QString &to, bool textPages = false);
    bool upToDate(const QString &out, const QStringList &inputs) const;
    void removeStale(const QString &folder, const QStringList &keep);
    void error(const QString &text) { errors_ << text; }

    QString src_;
    QString out_;
    QStringList errors_;
    int written_ = 0;
};
