// Rules pages: the input is a page of the REGLER folder (HTML in
// Windows-1252), read and shown by the rules viewer's page view.
#include "FuzzSupport.h"

#include "menus/RulesViewer.h"

#include <QTextDocument>
#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::InputScope scope;
    const fuzz::Installation &inst = fuzz::Installation::get();
    const QString path = inst.path(QStringLiteral("REGLER/R31021.htm"));
    inst.write(QStringLiteral("REGLER/R31021.htm"), fuzz::bytesOf(data, size));
    const std::optional<QString> page = readRulesPage(path);
    FUZZ_CHECK(page && page->size() == qsizetype(size));
    RulesPageView view;
    view.resize(500, 400);
    view.setSource(QUrl::fromLocalFile(path));
    view.document()->size(); // the page laid out
    return 0;
}
