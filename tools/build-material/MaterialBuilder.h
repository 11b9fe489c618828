#pragma once
// Turns the readable material sources into the installed tree that Vistra
// reads: DATA, BILD, LJUD, REGLER.
#include <QSize>
#include <QString>
#include <QStringList>

class MaterialBuilder
{
public:
    // `speechCache` keeps the recordings already synthesised, keyed by what
    // they say (default: "speech-cache" beside the output folder).
    MaterialBuilder(QString sourceDir, QString outputDir, QString speechCache = {});
    // The coastline data the map of Britain is drawn from (see BritainMap.h).
    void setAtlas(QString path) { atlas_ = std::move(path); }
    // The British pronouncing dictionaries (Festival lexicons) the spoken
    // words are compared with (default: those installed, see Pronunciation.h).
    void setLexicons(QStringList paths) { lexicons_ = std::move(paths); }

    // The exercise files (.DAT) the program keeps apart: its table's last
    // place is shared with every name it does not know.
    static constexpr int kExerciseFileRoom = 199;

    // Builds what is out of date; false when a source is broken (the reasons are in errors()).
    bool run();
    const QStringList &errors() const { return errors_; }
    // What a person should look at or know, though nothing failed (the
    // sentences a rules page nearly shows, words a dictionary says otherwise).
    const QStringList &notes() const { return notes_; }
    int written() const { return written_; }
    // Recordings synthesised in this run (the rest came from the cache).
    int synthesised() const { return synthesised_; }

    // Renders an SVG file to a picture of `size`, covering it and cropping the
    // overflow evenly; false when the SVG cannot be read.
    static bool renderSvg(const QString &svgPath, const QSize &size, const QString &bmpPath);

private:
    void buildData();
    void buildPictures();
    // The recordings of the spoken exercises, from their installed data files.
    void buildSpeech();
    // A diagnosis test must not ask an item that a practice file has taught.
    void checkTestsAgainstPractice();
    // A diagnosis test must not accept the plain regular form where it asks for another.
    void checkTestsAcceptNoRegularForm();
    // An in-law compound is taken with its hyphens and with spaces alike, everywhere.
    void checkInLawSpellings();
    // No rules page that a pupil can open from an exercise's menu may hold
    // one of its items completed; a page that nearly does is noted.
    void checkRulesPages();
    void checkFiveGameCounts();
    // Every recording in LJUD as loud as the others, and every bird's call
    // with its short silence at both ends.
    void checkRecordings();
    // Lists, for a person, the spoken words espeak-ng says otherwise than a dictionary.
    void comparePronunciations();
    // Every picture-show item has its picture (and a bird its call), every drawing exercise its drawing.
    void checkPicturesOfItems();
    // `textPages`: HTML pages are written in Windows-1252 with CR LF, as every text file is.
    // Entries of `from` named in `skip` (without regard to case) are not copied.
    void copyTree(const QString &from, const QString &to, bool textPages = false, const QStringList &skip = {});
    bool upToDate(const QString &out, const QStringList &inputs) const;
    void removeStale(const QString &folder, const QStringList &keep);
    void error(const QString &text) { errors_ << text; }

    QString src_;
    QString out_;
    QString speechCache_;
    QString atlas_;
    QStringList lexicons_;
    QStringList errors_;
    QStringList notes_;
    int written_ = 0;
    int synthesised_ = 0;
};
