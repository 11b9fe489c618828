#pragma once
// One item of an exercise file, a praise file or a word list: its line split
// at "#" into fields. The fields from the first one that starts with "&" on
// are the answer's alternatives.
#include <QString>
#include <QStringList>

namespace services {

class Item
{
public:
    // The most fields an item has; further fields run into the last.
    static constexpr int kMaxFields = 10;

    Item() = default;
    // The item of a line as stored (scrambled), number `number` in its file.
    // Each field loses its leading blanks (a field of blanks keeps one) and
    // the "&" that starts an alternative.
    static Item fromStoredLine(const QString &stored, int number = 0);

    // The number in its file, 1-based; 0 for an item read from no file.
    int number() const { return number_; }
    // The line as the file stores it.
    const QString &storedLine() const { return stored_; }
    bool isEmpty() const { return fields_.isEmpty(); }

    // Field i, 1-based; empty past the last.
    QString field(int i) const { return i >= 1 && i <= fields_.size() ? fields_[i - 1] : QString(); }
    int fieldCount() const { return int(fields_.size()); }
    // Fields from the first alternative on, counted also past the tenth.
    int alternativeCount() const { return alternativeCount_; }

    // The alternatives in the order an answer is compared with them: from
    // the last field that is not empty backwards.
    QStringList alternatives() const;
    // The fields a typed beginning may still grow into: the last field and
    // as many before it as there are alternatives; none without alternatives.
    QStringList typingTargets() const;
    // The alternatives as a worksheet writes them after the answer: the last
    // alternativeCount() fields that are not empty, in their order.
    QStringList writtenAlternatives() const;

private:
    int number_ = 0;
    QString stored_;
    QStringList fields_;
    int alternativeCount_ = 0;
};

} // namespace services
