#include "services/Item.h"

#include "services/Scrambling.h"

#include <algorithm>

namespace services {

Item Item::fromStoredLine(const QString &stored, int number)
{
    Item item;
    item.number_ = number;
    item.stored_ = stored;
    const QString text = stored.isEmpty() ? stored : unscrambleLine(stored);
    bool marked = false;
    int k = 0; // 0-based position
    const int n = int(text.size());
    while (k < n) {
        const int hash = int(text.indexOf(QLatin1Char('#'), k));
        const int end = hash < 0 ? n : hash;
        if (item.fields_.size() < kMaxFields)
            item.fields_.append(QString());
        QString &field = item.fields_.last();
        field += text.mid(k, end - k);
        k = end;
        // Leading blanks go; a field of blanks only keeps one.
        int lead = 0;
        while (lead < field.size() && field[lead] == QLatin1Char(' '))
            ++lead;
        if (lead > 0)
            field = lead == field.size() ? QStringLiteral(" ") : field.mid(lead);
        if (field.startsWith(QLatin1Char('&'))) {
            field.remove(0, 1);
            marked = true;
        }
        if (marked)
            ++item.alternativeCount_;
        ++k; // past the "#"
    }
    return item;
}

QStringList Item::alternatives() const
{
    int last = 2;
    for (int f = kMaxFields; f >= 3; --f)
        if (!field(f).isEmpty()) {
            last = f;
            break;
        }
    QStringList result;
    for (int a = 1; a <= alternativeCount_; ++a)
        result << field(last - a + 1);
    return result;
}

QStringList Item::typingTargets() const
{
    QStringList result;
    if (alternativeCount_ == 0)
        return result;
    const int count = fieldCount();
    const int lowest = std::max(1, count - alternativeCount_);
    for (int f = count; f >= lowest; --f)
        result << field(f);
    return result;
}

QStringList Item::writtenAlternatives() const
{
    if (alternativeCount_ == 0)
        return {};
    QStringList filled;
    for (const QString &f : fields_)
        if (!f.isEmpty())
            filled << f;
    const int count = std::min<int>(alternativeCount_, int(filled.size()));
    return filled.mid(filled.size() - count);
}

} // namespace services
