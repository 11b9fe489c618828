#include "worksheets/WorksheetText.h"

#include "controls/Look.h"

#include <QFontMetricsF>
#include <QImage>

namespace worksheets {

QString boldRun(const QString &text) { return text.isEmpty() ? text : kBoldBegin + text + kBoldEnd; }

QList<TextRun> textRuns(const QString &line)
{
    QList<TextRun> runs;
    TextRun run;
    auto close = [&] {
        if (!run.text.isEmpty())
            runs << run;
        run.text.clear();
    };
    for (const QChar c : line) {
        if (c == kBoldBegin || c == kBoldEnd) {
            close();
            run.bold = c == kBoldBegin;
        } else {
            run.text += c;
        }
    }
    close();
    return runs;
}

QString plainText(const QString &line)
{
    QString out = line;
    out.remove(kBoldBegin);
    out.remove(kBoldEnd);
    return out;
}

QFont printFont(int points, bool bold)
{
    return look::arialPoints(points, bold);
}

namespace {

// Measured at the resolution the worksheet prints in (a high-resolution
// printer: 1200 dots an inch), where the type's widths are those of its design.
constexpr int kMeasuringDpi = 1200;

const QImage &measuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int dotsPerMetre = qRound(kMeasuringDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

} // namespace

qreal printedWidthPoints(const QString &line)
{
    const QFontMetricsF regular(printFont(kLinePoints, false), &measuringDevice());
    const QFontMetricsF bold(printFont(kLinePoints, true), &measuringDevice());
    qreal dots = 0;
    for (const TextRun &run : textRuns(line))
        dots += (run.bold ? bold : regular).horizontalAdvance(run.text);
    return dots * 72.0 / measuringDevice().logicalDpiX();
}

bool fitsOnLine(const QString &line) { return printedWidthPoints(line) <= kLineWidthMm * 72.0 / 25.4; }

} // namespace worksheets
