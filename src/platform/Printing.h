#pragma once
// The printer seam. The program prints through the system print dialog; tests
// and `--print-to-pdf DIR` print to PDF files without a dialog. The forms that
// print (manual, worksheets, protocol, crazy text, horoscope) draw on the
// QPrinter this hands them.
class QPrinter;
class QWidget;

namespace platform {

class Printing
{
public:
    virtual ~Printing() = default;
    // A printer ready for one print job, or nullptr when the user cancelled.
    virtual QPrinter *beginJob(QWidget *parent, int copies) = 0;
    virtual void endJob(QPrinter *printer) = 0;
};

} // namespace platform
