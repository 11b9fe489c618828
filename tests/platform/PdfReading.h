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

} // namespace pdf
