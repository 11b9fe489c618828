#pragma once
// Swedish for the texts of Qt's own dialogs and menus that the system's
// Swedish Qt translation lacks: the print dialog and its properties, the
// file dialog behind it, the standard buttons, the context menu of
// multi-line text boxes.
#include <QHash>
#include <QTranslator>

namespace app {

class SwedishQtTexts : public QTranslator
{
public:
    SwedishQtTexts();
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;

private:
    QHash<QString, QString> texts_; // "context\nsource\ndisambiguation"
};

} // namespace app
