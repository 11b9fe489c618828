#pragma once
// Reading back what was printed to PDF, through poppler's command-line tools.
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace pdf {

inline bool toolsAvailable()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

inline QString run(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The number of pages, or -1 when the file is no readable PDF.
inline int pageCount(const QString &file)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(run(QStringLiteral("pdfinfo"), {file}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text lines of the file top to bottom, trimmed, without empty lines.
inline QStringList textLines(const QString &file)
{
    QStringList out;
    const QStringList lines = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")})
                                  .split(QLatin1Char('\n'));
    for (const QString &l : lines) {
        const QString t = l.trimmed().remove(QLatin1Char('\f'));
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

// The text lines of every page of the file, as textLines gives them.
inline QList<QStringList> pages(const QString &file)
{
    QList<QStringList> out;
    QStringList texts = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")})
                            .split(QLatin1Char('\f'));
    // pdftotext ends every page with a form feed: the last part is empty.
    if (!texts.isEmpty() && texts.last().trimmed().isEmpty())
        texts.removeLast();
    for (const QString &text : texts) {
        QStringList lines;
        for (const QString &l : text.split(QLatin1Char('\n')))
            if (!l.trimmed().isEmpty())
                lines << l.trimmed();
        out << lines;
    }
    return out;
}

// A word on a page and its box, in points from the page's top left.
struct Word
{
    int page = 0; // from 1
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

inline QString unescaped(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#34;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

// Every word of the file with its box, page by page, top to bottom.
inline QList<Word> words(const QString &file)
{
    QList<Word> out;
    const QString xml = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)</word>"));
    int page = 0;
    for (auto it = tag.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        out << Word{page, unescaped(m.captured(5)), m.captured(1).toDouble(), m.captured(2).toDouble(),
                    m.captured(3).toDouble(), m.captured(4).toDouble()};
    }
    return out;
}

// The pieces of text printed in a bold type, in the order pdftohtml finds them, trimmed.
inline QStringList boldTexts(const QString &file)
{
    const QString xml = run(QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-stdout"),
                                                         QStringLiteral("-q"), file});
    QStringList boldFonts;
    static const QRegularExpression fontspec(QStringLiteral("<fontspec id=\"(\\d+)\"[^>]*family=\"([^\"]*)\""));
    for (auto it = fontspec.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(2).contains(QStringLiteral("Bold"), Qt::CaseInsensitive))
            boldFonts << m.captured(1);
    }
    QStringList out;
    static const QRegularExpression text(QStringLiteral("<text [^>]*font=\"(\\d+)\"[^>]*>(.*)</text>"));
    static const QRegularExpression boldPart(QStringLiteral("<b>(.*?)</b>"));
    static const QRegularExpression anyTag(QStringLiteral("<[^>]*>"));
    for (auto it = text.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString content = m.captured(2);
        if (boldFonts.contains(m.captured(1))) {
            out << unescaped(content.remove(anyTag)).trimmed();
            continue;
        }
        for (auto b = boldPart.globalMatch(content); b.hasNext();)
            out << unescaped(b.next().captured(1).remove(anyTag)).trimmed();
    }
    return out;
}

} // namespace pdf
