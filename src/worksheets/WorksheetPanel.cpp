/*
 * Builds the worksheet strip along the bottom of an exercise form. It holds five sub-panels that
 * overlap exactly, and showSubPanel keeps just one of them visible while the buttons move the
 * teacher between them. The panel shares state_.worksheet with the queue window (printer_) and
 * asks it to refresh after changes. It calls the host form to show, describe, head and write
 * items, and to leave. Every item reaches the sheet through writeItem, which turns away one that
 * is already there; the teacher's "send" button calls it once, and onCountDone calls it in a loop
 * for the computer's choice. layOut sizes the rows from captions and widget sizes, so it runs
 * after every widget has been made.
 */
#include "worksheets/WorksheetPanel.h"

#include "controls/Look.h"

#include "core/ProgramState.h"
#include "platform/Messages.h"
#include "platform/Screen.h"
#include "worksheets/WorksheetQueueWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace worksheets {
namespace {

using look::arialPixels;
using look::kLime;
using look::kMaroon;
using look::kYellow;
using look::setTextColour;

// The width a button needs for its caption at this size.
int captionWidth(const QPushButton *b, int fontPixels)
{
    // The ampersand only marks the keyboard shortcut and is not drawn, so it is left out of the
    // measured width.
    QString text = b->text();
    text.remove(QLatin1Char('&'));
    // The bold caption's advance plus one font size of padding on each side: at 12 pixels, the
    // text width plus 24.
    return QFontMetrics(arialPixels(fontPixels, true)).horizontalAdvance(text) + 2 * fontPixels;
}

} // namespace

// Two auto-repeating arrows, so holding one keeps emitting upClicked or downClicked.
SpinButton::SpinButton(QWidget *parent) : QWidget(parent)
{
    up_ = new QToolButton(this);
    up_->setObjectName(QStringLiteral("SkrivutSpinButtonUpp"));
    up_->setArrowType(Qt::UpArrow);
    up_->setAutoRepeat(true);
    down_ = new QToolButton(this);
    down_->setObjectName(QStringLiteral("SkrivutSpinButtonNed"));
    down_->setArrowType(Qt::DownArrow);
    down_->setAutoRepeat(true);
    connect(up_, &QToolButton::clicked, this, &SpinButton::upClicked);
    connect(down_, &QToolButton::clicked, this, &SpinButton::downClicked);
}

void SpinButton::resizeEvent(QResizeEvent *)
{
    // The lower arrow takes the rest of an odd height: a height of 33 gives 16 above and 17 below.
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

WorksheetPanel::WorksheetPanel(ProgramState &state, WorksheetQueueWindow &printer, WorksheetHost &host, QWidget *form)
    : QFrame(form), state_(state), printer_(printer), host_(host)
{
    setObjectName(QStringLiteral("SkrivutHelaPanelen"));

    mainPanel_ = subPanel("SkrivutPanel1");
    chooseCountButton_ = button(mainPanel_, "SkrivutAntalButton", QStringLiteral("Välj &antal"),
                                QStringLiteral("Datorn väljer uppgifterna"));
    chooseByHandButton_ = button(mainPanel_, "ValjaUtButton", QStringLiteral("Välj &ut"),
                           QStringLiteral("Du väljer uppgifterna själv"));
    viewButton_ = button(mainPanel_, "VisaUtSkriftListaButton", QStringLiteral("Se ditt &val"),
                                     QStringLiteral("Förhandsgranskning"));
    printButton_ = button(mainPanel_, "Skrivut1Button", QStringLiteral("&Skriv ut"),
                            QStringLiteral("Du får välja utskrift med eller utan svar här."));
    clearButton_ = button(mainPanel_, "RensaButton", QStringLiteral("&Rensa"),
                         QStringLiteral("Tar bort allt som valts till utskrift."));
    toMenuButton_ = button(mainPanel_, "SkrivutAvbryt1Button", QStringLiteral("Till &menyn"),
                                  QStringLiteral("Utskriften kan utökas med andra övningar."));

    countPanel_ = subPanel("SkrivutAntalPanel");
    countBox_ = new QWidget(countPanel_);
    countBox_->setObjectName(QStringLiteral("SkrivutAntalRuta"));
    countCaption_ = new QLabel(QStringLiteral("Antal:"), countBox_);
    countCaption_->setObjectName(QStringLiteral("SkrivutAntalRubrik"));
    setTextColour(countCaption_, kLime);
    countLabel_ = new QLabel(QStringLiteral("0"), countBox_);
    countLabel_->setObjectName(QStringLiteral("SkrivutAntalLabel"));
    setTextColour(countLabel_, kYellow);
    for (QLabel *l : {countCaption_, countLabel_})
        l->setAlignment(Qt::AlignCenter);
    countSpin_ = new SpinButton(countPanel_);
    countSpin_->setObjectName(QStringLiteral("SkrivutSpinButton"));
    countDoneButton_ = button(countPanel_, "SkrivutKlartButton", QStringLiteral("&Klart"));
    countCancelButton_ = button(countPanel_, "SkrivutAvbryt4Button", QStringLiteral("&Avbryt"));

    choicePanel_ = subPanel("SkrivutValPanel");
    nextItemButton_ = button(choicePanel_, "SkrivutNextButton", QStringLiteral("&Nästa uppgift"));
    sendToSheetButton_ = button(choicePanel_, "SkrivutSkickaButton", QStringLiteral("Skicka &till utskrift"));
    choiceViewButton_ = button(choicePanel_, "VisaUtskriftLista2Button", QStringLiteral("Se ditt &val"));
    choicePrintButton_ = button(choicePanel_, "Skrivut2Button", QStringLiteral("&Skriv ut"));
    choiceCancelButton_ = button(choicePanel_, "SkrivutAvbryt2Button", QStringLiteral("&Avbryt"));

    viewPanel_ = subPanel("SkrivutListValPanel");
    viewWithoutAnswersButton_ = button(viewPanel_, "SeListUtanButton", QStringLiteral("Se ditt val &utan svar"));
    viewWithAnswersButton_ = button(viewPanel_, "SelistMedButton", QStringLiteral("Se ditt val &med svar"));
    viewCancelButton_ = button(viewPanel_, "SkrivutAvbryt5Button", QStringLiteral("&Avbryt"));

    printPanel_ = subPanel("SkrivutSvarPanel");
    printWithoutAnswersButton_ = button(printPanel_, "SkrivutUtanButton", QStringLiteral("Skriv ut &utan svaren"));
    printWithAnswersButton_ = button(printPanel_, "SkrivutMedButton", QStringLiteral("Skriv ut &med svaren"));
    printCancelButton_ = button(printPanel_, "SkrivutAvbryt3Button", QStringLiteral("&Avbryt"));

    // Every lambda below reads and writes the worksheet through ws, which names state_.worksheet.
    WorksheetLists &ws = state_.worksheet;
    connect(chooseCountButton_, &QPushButton::clicked, this, [this, &ws] {
        // The count starts again at 1 whenever the count panel opens, and the label is set before
        // the panel shows.
        ws.SheetItemCount = 1;
        countLabel_->setText(QString::number(ws.SheetItemCount));
        showSubPanel(countPanel_);
    });
    connect(chooseByHandButton_, &QPushButton::clicked, this, [this, &ws] {
        // ChoosingByHand tells the print panel's "&Avbryt" to go back to the choice panel instead
        // of the main one.
        ws.ChoosingByHand = true;
        showSubPanel(choicePanel_);
    });
    connect(viewButton_, &QPushButton::clicked, this, [this, &ws] {
        // listViewFromMain_ makes the view panel's "&Avbryt" go back to the main panel.
        ws.ChoosingByHand = false;
        listViewFromMain_ = true;
        showSubPanel(viewPanel_);
    });
    connect(printButton_, &QPushButton::clicked, this, [this] { showSubPanel(printPanel_); });
    // The buttons stay as they are: the panel was not asked what to show.
    connect(clearButton_, &QPushButton::clicked, this, [this, &ws] {
        ws.clearSheet();
        printer_.refresh();
    });
    connect(toMenuButton_, &QPushButton::clicked, this, [this, &ws] {
        // The queue window is hidden before the form is told to close.
        printer_.hideWindow();
        ws.NewExercisePending = false;
        host_.leaveForm();
    });

    connect(countSpin_, &SpinButton::upClicked, this, [this] { stepCount(1); });
    connect(countSpin_, &SpinButton::downClicked, this, [this] { stepCount(-1); });
    connect(countDoneButton_, &QPushButton::clicked, this, &WorksheetPanel::onCountDone);
    connect(countCancelButton_, &QPushButton::clicked, this, [this, &ws] {
        ws.ChoosingByHand = false;
        showSubPanel(mainPanel_);
    });

    connect(nextItemButton_, &QPushButton::clicked, this, [this] { host_.showNextItem(); });
    connect(sendToSheetButton_, &QPushButton::clicked, this, [this] {
        // The item is read before writeItem so that the refusal message can name its number and
        // file; in both cases the form then moves to its next item.
        if (const SheetItem item = host_.currentSheetItem(); !writeItem(Choice::ByHand))
            platform::messages().information(
                QStringLiteral("Uppgift %1 i filen %2 står redan på arbetsbladet och läggs inte till en gång till. "
                               "Välj en annan med \"Nästa uppgift\".")
                    .arg(item.number)
                    .arg(item.file));
        host_.showNextItem();
    });
    connect(choiceViewButton_, &QPushButton::clicked, this, [this, &ws] {
        ws.ChoosingByHand = true;
        listViewFromMain_ = false;
        showSubPanel(viewPanel_);
    });
    connect(choicePrintButton_, &QPushButton::clicked, this, [this] { showSubPanel(printPanel_); });
    connect(choiceCancelButton_, &QPushButton::clicked, this, [this] { showSubPanel(mainPanel_); });

    connect(viewWithoutAnswersButton_, &QPushButton::clicked, this, [this] { printer_.showList(false); });
    connect(viewWithAnswersButton_, &QPushButton::clicked, this, [this] { printer_.showList(true); });
    // Goes back to whichever panel opened the view, as set by the two view buttons.
    connect(viewCancelButton_, &QPushButton::clicked, this,
            [this] { showSubPanel(listViewFromMain_ ? mainPanel_ : choicePanel_); });

    connect(printWithoutAnswersButton_, &QPushButton::clicked, this, [this] { printList(false); });
    connect(printWithAnswersButton_, &QPushButton::clicked, this, [this] { printList(true); });
    connect(printCancelButton_, &QPushButton::clicked, this,
            [this, &ws] { showSubPanel(ws.ChoosingByHand ? choicePanel_ : mainPanel_); });

    // The form's key preview: the arrows reach the panel wherever the focus is.
    qApp->installEventFilter(this);
    // Lays out first, then shows only the main panel, then enables the list buttons only when
    // something is already chosen.
    layOut();
    showSubPanel(mainPanel_);
    updateListButtons();
}

QFrame *WorksheetPanel::subPanel(const char *name)
{
    return look::raisedPanel(this, QString::fromLatin1(name), kMaroon, 2);
}

QPushButton *WorksheetPanel::button(QFrame *panel, const char *name, const QString &caption, const QString &tip)
{
    auto *b = new QPushButton(caption, panel);
    b->setObjectName(QString::fromLatin1(name));
    // The tip argument defaults to empty, so buttons made without one get no tooltip.
    if (!tip.isEmpty())
        b->setToolTip(tip);
    // The button's own face colours, not the maroon of the panel around it.
    b->setPalette(QApplication::palette(b));
    // Stops a focused button from becoming the default one that Enter would press.
    b->setAutoDefault(false);
    return b;
}

void WorksheetPanel::startWorksheet(bool keepChoosingByHand)
{
    WorksheetLists &ws = state_.worksheet;
    // When keepChoosingByHand is true, the choosing mode from the previous opening is left as it
    // was.
    ws.NewExercisePending = true;
    if (!keepChoosingByHand)
        ws.ChoosingByHand = false;
    listViewFromMain_ = false;
    showSubPanel(mainPanel_);
    updateListButtons();
    show();
}

void WorksheetPanel::updateListButtons()
{
    // Only the question list decides whether the view, print and clear buttons are enabled.
    const bool chosen = !state_.worksheet.questions.isEmpty();
    for (QPushButton *b : {viewButton_, choiceViewButton_, printButton_, choicePrintButton_, clearButton_})
        b->setEnabled(chosen);
}

void WorksheetPanel::showSubPanel(QFrame *panel)
{
    // Exactly one sub-panel is visible afterwards; panel must be one of the five.
    for (QFrame *p : {mainPanel_, countPanel_, choicePanel_, viewPanel_, printPanel_})
        p->setVisible(p == panel);
    // All five share one geometry, so the visible one is also raised above the rest.
    panel->raise();
}

void WorksheetPanel::stepCount(int delta)
{
    WorksheetLists &ws = state_.worksheet;
    // The count stays between 0 and itemsInFile(). A step past either end changes nothing, but the
    // label is still rewritten; with 10 items and a count of 10, "up" leaves 10.
    if (delta > 0 && ws.SheetItemCount < host_.itemsInFile())
        ++ws.SheetItemCount;
    else if (delta < 0 && ws.SheetItemCount > 0)
        --ws.SheetItemCount;
    countLabel_->setText(QString::number(ws.SheetItemCount));
    // Repaints at once, so each step of a held arrow shows as it happens.
    countLabel_->repaint();
}

bool WorksheetPanel::writeItem(Choice how)
{
    const SheetItem item = host_.currentSheetItem();
    // A refused item writes nothing at all: neither the header nor the item.
    if (isOnSheet(state_.worksheet, item))
        return false;
    // The pending header goes before the item. The item is then marked as on the sheet, and the
    // buttons and queue window catch up.
    host_.writePendingHeader(how);
    host_.writeCurrentItem(how);
    putOnSheet(state_.worksheet, item);
    updateListButtons();
    printer_.refresh();
    return true;
}

namespace {

QString items(int n)
{
    // Singular for one item, plural otherwise: 1 gives "1 uppgift", 3 gives "3 uppgifter".
    return n == 1 ? QStringLiteral("1 uppgift") : QStringLiteral("%1 uppgifter").arg(n);
}

// Why the computer wrote fewer items than were asked for.
QString fewerItemsMessage(int asked, int written, const QString &file)
{
    if (written == 0)
        return QStringLiteral("Alla uppgifter i filen %1 står redan på arbetsbladet, så inga fler har lagts till. "
                              "Välj uppgifter ur en annan övning, eller börja ett nytt arbetsblad med \"Rensa\".")
            .arg(file);
    // With 5 asked and 2 written, this reads "Du bad om 5 uppgifter … bara 2 uppgifter …", with
    // "De 2" starting the last sentence.
    return QStringLiteral("Du bad om %1, men filen %2 har bara %3 som inte redan står på arbetsbladet. "
                          "%4 har lagts till; ingen uppgift kommer med två gånger.")
        .arg(items(asked), file, items(written),
             written == 1 ? QStringLiteral("Den") : QStringLiteral("De %1").arg(written));
}

} // namespace

void WorksheetPanel::onCountDone()
{
    // A count of 0 still gives the exercise its header when one is pending.
    const int asked = state_.worksheet.SheetItemCount;
    host_.writePendingHeader(Choice::ByComputer);
    // The items come in the file's order, each once before any comes again:
    // once every item has been looked at, those left are on the sheet already.
    const int looks = std::max(asked, host_.itemsInFile());
    // Stops once enough items are written or once looks items have been looked at. With 3 asked,
    // 10 in the file and 8 already on the sheet, all 10 are looked at, 2 are written, and the
    // message follows.
    int written = 0;
    QString file;
    for (int looked = 0; written < asked && looked < looks; ++looked) {
        // The file is taken before writeItem and showNextItem, so the message names the file of
        // the last item looked at.
        file = host_.currentSheetItem().file;
        if (writeItem(Choice::ByComputer))
            ++written;
        host_.showNextItem();
    }
    // Also runs when nothing was written, because the header alone may have changed the lists.
    updateListButtons();
    printer_.refresh();
    showSubPanel(mainPanel_);
    if (written < asked)
        platform::messages().information(fewerItemsMessage(asked, written, file));
}

void WorksheetPanel::printList(bool withAnswers)
{
    const QList<QPushButton *> buttons{printWithoutAnswersButton_, printWithAnswersButton_, printCancelButton_};
    // The three buttons stay disabled while askAndPrint runs, so a second click cannot start
    // another print.
    for (QPushButton *b : buttons)
        b->setEnabled(false);
    WorksheetLists &ws = state_.worksheet;
    // The print starts with the sheet's title block, and PrintWithAnswers chooses which list is
    // printed.
    ws.SheetHeaderPending = true;
    ws.PrintWithAnswers = withAnswers;
    printer_.askAndPrint(window());
    for (QPushButton *b : buttons)
        b->setEnabled(true);
}

bool WorksheetPanel::eventFilter(QObject *watched, QEvent *e)
{
    // Acts only on key presses, only while turned on by setArrowKeysStepCount, and only while both
    // the count panel and this panel are visible.
    if (e->type() == QEvent::KeyPress && arrowKeysStepCount_ && countPanel_->isVisible() && isVisible()) {
        auto *w = qobject_cast<QWidget *>(watched);
        const int key = static_cast<QKeyEvent *>(e)->key();
        // Keys aimed at widgets in other windows, such as the queue window, pass through
        // untouched.
        if (w && w->window() == window() && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            stepCount(key == Qt::Key_Up ? 1 : -1);
            // Returning true consumes the key, so the focused widget does not also act on it.
            return true;
        }
    }
    return QFrame::eventFilter(watched, e);
}

void WorksheetPanel::layRow(QFrame *panel, const QList<QWidget *> &items, int fontPixels)
{
    const int W = platform::designRect().width();
    // Worked example: a design width of 1280 gives a gap of 20 and a margin of 16.
    const int gap = std::max(6, W / 64);
    const int margin = std::max(8, W / 80);
    const int avail = panel->width() - 2 * margin;
    // Buttons of one width read as one row; the main panel's six set it.
    const int rowWidth = (avail - 5 * gap) / 6;

    QList<QPushButton *> buttons;
    // Fixed space covers the gaps plus the present widths of any items that are not buttons, so
    // those must be sized before this call.
    int fixed = gap * int(items.size() - 1);
    for (QWidget *w : items) {
        if (auto *b = qobject_cast<QPushButton *>(w))
            buttons << b;
        else
            fixed += w->width();
    }
    const int free = avail - fixed;

    // One width for all when every caption fits it; else each button as wide
    // as its caption needs, the room left shared out; else a smaller font.
    int fp = fontPixels;
    QList<int> widths;
    for (;; --fp) {
        widths.clear();
        int widest = 0;
        int needed = 0;
        for (QPushButton *b : buttons) {
            widths << captionWidth(b, fp);
            widest = std::max(widest, widths.last());
            needed += widths.last();
        }
        // The equal width is each button's share of the free space, capped at the larger of
        // rowWidth and the widest caption. With 3 buttons, 1208 free and a widest caption of 150,
        // it is min(402, 191) = 191.
        const int equal = std::min(free / std::max<int>(1, int(buttons.size())), std::max(rowWidth, widest));
        if (widest <= equal) {
            for (int &w : widths)
                w = equal;
            break;
        }
        if (needed <= free) {
            // Each caption keeps its own width, and the space left over is shared out evenly.
            const int extra = (free - needed) / int(buttons.size());
            for (int &w : widths)
                w += extra;
            break;
        }
        // Stops shrinking at 9 pixels and keeps the last widths even when they do not fit.
        if (fp <= 9)
            break;
    }
    int total = fixed;
    for (int k = 0; k < buttons.size(); ++k) {
        buttons[k]->setFont(arialPixels(fp, true));
        // The height comes from the requested size, not the shrunk one, so every row stays the
        // same height.
        buttons[k]->resize(widths[k], fontPixels * 2 + 8);
        total += widths[k];
    }
    // Centres the row, but never starts it left of the margin.
    int x = std::max(margin, (panel->width() - total) / 2);
    for (QWidget *w : items) {
        // Each widget is centred vertically on its own height.
        w->move(x, (panel->height() - w->height()) / 2);
        x += w->width() + gap;
    }
}

void WorksheetPanel::layOut()
{
    // Along the bottom of the exercise form's stage.
    const QSize screen = platform::designRect().size();
    const int W = screen.width();
    const int H = screen.height();
    // Rounds down to a multiple of 6: a height of 768 gives 16 × 6 = 96.
    const int height = H / 48 * 6;
    setGeometry(0, H - height, W, height);
    // Font size is one fortieth of the height, but at least 12: 768 gives 19.
    const int fp = std::max(12, H / 40);

    // Every sub-panel fills the whole strip, which is what lets showSubPanel swap them.
    for (QFrame *p : {mainPanel_, countPanel_, choicePanel_, viewPanel_, printPanel_})
        p->setGeometry(rect());

    layRow(mainPanel_, {chooseCountButton_, chooseByHandButton_, viewButton_, printButton_, clearButton_,
                           toMenuButton_},
           fp);
    layRow(choicePanel_, {nextItemButton_, sendToSheetButton_, choiceViewButton_, choicePrintButton_,
                             choiceCancelButton_},
           fp);
    layRow(viewPanel_, {viewWithoutAnswersButton_, viewWithAnswersButton_, viewCancelButton_}, fp);
    layRow(printPanel_, {printWithoutAnswersButton_, printWithAnswersButton_, printCancelButton_}, fp);

    // The count stands under its caption; the arrows beside them.
    countCaption_->setFont(arialPixels(fp, true));
    countLabel_->setFont(arialPixels(fp + 4, true));
    // Wide enough for the caption, plus one font size of padding.
    const int countWidth = QFontMetrics(countCaption_->font()).horizontalAdvance(QStringLiteral("Antal:")) + fp;
    const int headingHeight = fp + 4;
    const int countHeight = fp + 8;
    countBox_->resize(countWidth, headingHeight + countHeight);
    countCaption_->setGeometry(0, 0, countWidth, headingHeight);
    countLabel_->setGeometry(0, headingHeight, countWidth, countHeight);
    // The count box and the spin arrows are sized here because layRow takes their current widths
    // as fixed space.
    countSpin_->resize(fp + 10, fp * 2 + 8);
    layRow(countPanel_, {countBox_, countSpin_, countDoneButton_, countCancelButton_}, fp);
}

} // namespace worksheets
