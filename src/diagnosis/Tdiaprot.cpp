#include "diagnosis/Tdiaprot.h"

#include "diagnosis/DiagnosisPrintout.h"
#include "diagnosis/ProtocolTexts.h"
#include "diagnosis/ResultFile.h"
#include "diagnosis/TNLOS.h"

#include "controls/Look.h"
#include "core/ProgramState.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "platform/Screen.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace diagnosis {
namespace {

using namespace look;

const QColor kAqua{0, 255, 255};

// Cells with the grid lines two pixels wide, the header row in aqua and the
// selected row as the pupil's cursor.
class GridDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QColor fill = index.row() == 0 ? kAqua : selected ? kNavy : Qt::white;
        p->fillRect(option.rect, fill);
        p->setPen(index.row() == 0 ? kNavy : selected ? Qt::white : kNavy);
        p->setFont(option.font);
        p->drawText(option.rect.adjusted(1, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    index.data().toString());
        p->fillRect(QRect(option.rect.right() - 1, option.rect.top(), 2, option.rect.height()), Qt::black);
        p->fillRect(QRect(option.rect.left(), option.rect.bottom() - 1, option.rect.width(), 2), Qt::black);
    }
};

struct BarButton
{
    QPushButton *Tdiaprot::*field;
    const char *name;
    const char *caption;
    int left;  // design pixels
    int width; // design pixels
};

} // namespace

Tdiaprot::Tdiaprot(ProgramState &s, DiagnosisHooks hooks, QWidget *parent)
    : QDialog(parent), s_(s), hooks_(std::move(hooks))
{
    setObjectName(QStringLiteral("Tdiaprot"));
    setWindowTitle(QStringLiteral("Vistra"));
    setWindowFlag(Qt::FramelessWindowHint);
    paintBackground(this, kRed);

    Label1 = makeLabel(this, QStringLiteral("Label1"), arialPixels(20, true), kNavy);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAutoFillBackground(true);
    paintBackground(Label1, kAqua);

    StringGrid1 = new QTableWidget(kProtocolRows, kProtocolColumns, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setShowGrid(false);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setTabKeyNavigation(false);
    StringGrid1->setFrameShape(QFrame::NoFrame);
    StringGrid1->setItemDelegate(new GridDelegate(StringGrid1));
    StringGrid1->setFont(arialPixels(13, true));
    for (int r = 0; r < kProtocolRows; ++r)
        for (int c = 0; c < kProtocolColumns; ++c) {
            auto *item = new QTableWidgetItem;
            // The header row is no place to stand on.
            if (r == 0)
                item->setFlags(Qt::NoItemFlags);
            else
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            StringGrid1->setItem(r, c, item);
        }
    StringGrid1->installEventFilter(this);
    StringGrid1->viewport()->installEventFilter(this);
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 1)
            s_.SelectedProtocolRow = row;
        Panel2->hide();
    });
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (row >= 1) {
            s_.SelectedProtocolRow = row;
            chooseRow();
        }
    });

    Panel2 = raisedPanel(this, QStringLiteral("Panel2"), kYellow, 2);
    Label2 = makeLabel(Panel2, QStringLiteral("Label2"), arialPixels(20, true), Qt::black);
    Label3 = makeLabel(Panel2, QStringLiteral("Label3"), arialPixels(20, true), Qt::black);
    Panel2->hide();

    Panel1 = raisedPanel(this, QStringLiteral("Panel1"), kYellow, 2);
    Label4 = makeLabel(Panel1, QStringLiteral("Label4"), arialPixels(20, true), Qt::black);
    Label5 = makeLabel(Panel1, QStringLiteral("Label5"), arialPixels(20, true), Qt::black);
    Label4->setText(QStringLiteral("Move to the wanted line. Then double-"));
    Label5->setText(QStringLiteral("click or hit Enter to get the diagnosis."));
    Panel1->installEventFilter(this);
    Panel1->hide();

    EscapePanel = raisedPanel(this, QStringLiteral("EscapePanel"), kAqua, 2);
    static const BarButton kButtons[] = {
        {&Tdiaprot::AvbrytButton, "AvbrytButton", "&Leave", 27, 170},
        {&Tdiaprot::LosenButton, "LosenButton", "&New password", 212, 175},
        {&Tdiaprot::HjalpButton, "HjalpButton", "&Help", 401, 125},
        {&Tdiaprot::SkrivutButton, "SkrivutButton", "&Print out", 540, 95},
    };
    for (const BarButton &b : kButtons) {
        auto *button = new QPushButton(QString::fromLatin1(b.caption), EscapePanel);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setFont(arialPixels(16, true));
        button->setGeometry(b.left, 0, b.width, 32);
        button->setAutoDefault(false);
        button->setStyleSheet(barButtonStyle(2));
        this->*b.field = button;
    }
    connect(AvbrytButton, &QPushButton::clicked, this, &Tdiaprot::leave);
    connect(LosenButton, &QPushButton::clicked, this, &Tdiaprot::newPassword);
    connect(HjalpButton, &QPushButton::clicked, this, [this] {
        Panel1->raise();
        Panel1->show();
        StringGrid1->setFocus();
    });
    connect(SkrivutButton, &QPushButton::clicked, this, &Tdiaprot::printOut);

    TestLabel = makeLabel(this, QStringLiteral("TestLabel"), StringGrid1->font(), kNavy);
    TestLabel->hide();

    layOut();
    HjalpText();
    s_.ProtocolChanged = false;
    if (hooks_.protocolOpened)
        hooks_.protocolOpened(this);
}

Tdiaprot::~Tdiaprot()
{
    if (hooks_.protocolOpened)
        hooks_.protocolOpened(nullptr);
}

void Tdiaprot::layOut()
{
    const QSize screen = platform::screenSize();
    setGeometry(QRect(platform::screenOrigin(), screen));
    const int percent = s_.ScalePercent ? s_.ScalePercent : 100;
    if (percent != 100)
        platform::scaleChildren(this, percent);
    const int SW = screen.width();
    int MU = s_.MarginUnit;
    if (MU <= 0)
        MU = QFontMetrics(arialPoints(12, true)).horizontalAdvance(QLatin1Char('L'));

    const int titleHeight = QFontMetrics(Label1->font()).height() + platform::scaled(8, percent);
    Label1->setGeometry(0, 0, SW, titleHeight);
    const int barHeight = titleHeight * 7 / 4;
    const int H = screen.height() - titleHeight - barHeight;

    TestLabel->setFont(StringGrid1->font());
    TestLabel->setText(QString::fromUtf16(kNarrowColumnSample));
    TestLabel->adjustSize();
    const int W = TestLabel->width();

    rowHeight_ = H / kProtocolRows - 2;
    StringGrid1->setGeometry(0, titleHeight, SW, rowHeight_ * (kProtocolRows + 1) + kProtocolRows);
    for (int r = 0; r < kProtocolRows; ++r)
        StringGrid1->setRowHeight(r, rowHeight_);
    // The subject column takes what the others leave, so that the state
    // column ends at the screen's edge and is never cut.
    // The number column holds its header whatever the screen's margin unit.
    const QFontMetrics grid(StringGrid1->font());
    const int numbers = std::max(4 * MU, grid.horizontalAdvance(protocolCell(s_.CurrentPupil, 0, 0)) + grid.averageCharWidth());
    StringGrid1->setColumnWidth(0, numbers);
    StringGrid1->setColumnWidth(1, SW - numbers - 3 * W);
    for (int c = 2; c < kProtocolColumns; ++c)
        StringGrid1->setColumnWidth(c, W);
    StringGrid1->raise();
    percents_ = diagnosis::printColumnPercents(SW, MU, W);
    for (int r = 0; r < kProtocolRows; ++r)
        for (int c = 0; c < kProtocolColumns; ++c)
            if (r == 0 || c == 0 || (r == kTotalRow && c == 1))
                setCell(r, c, protocolCell(s_.CurrentPupil, r, c));

    const int gridBottom = StringGrid1->geometry().bottom() + 1;
    EscapePanel->setGeometry(0, gridBottom, SW, screen.height() - gridBottom);
    EscapePanel->raise();
    for (QPushButton *b : {AvbrytButton, LosenButton, HjalpButton, SkrivutButton}) {
        b->setMinimumWidth(0);
        const int needed = b->fontMetrics().horizontalAdvance(b->text().remove(QLatin1Char('&'))) + 2 * MU;
        b->resize(std::max(b->width(), needed), b->height());
        b->move(b->x(), (EscapePanel->height() - b->height()) * 5 / 16);
    }

    Label4->adjustSize();
    Label5->adjustSize();
    Label4->move(MU, MU / 2);
    Label5->move(MU, MU / 2 + Label4->height());
    Panel1->resize(Label4->width() + 2 * MU, Label4->height() + Label5->height() + MU);
    Panel1->move((SW - Panel1->width()) / 2, titleHeight + (H - Panel1->height()) / 2);
}

void Tdiaprot::setCell(int row, int column, const QString &text)
{
    StringGrid1->item(row, column)->setText(text);
}

QString Tdiaprot::cellText(int row, int column) const
{
    return StringGrid1->item(row, column)->text();
}

void Tdiaprot::selectRow(int row)
{
    StringGrid1->setCurrentCell(row, 1);
    StringGrid1->selectRow(row);
}

void Tdiaprot::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    rita_prot();
    StringGrid1->setFocus();
}

void Tdiaprot::rita_prot()
{
    // Saved first, so that the grid shows what the file holds: a result the same pupil stored on
    // another computer meanwhile included. A save that fails keeps the flag, so that the next
    // redraw or leaving tries again.
    if (s_.ProtocolChanged && SparaProtokoll())
        s_.ProtocolChanged = false;
    Label1->setText(QStringLiteral("Report of the diagnoses for ") + s_.CurrentPupil.name);
    Label1->setGeometry(0, 0, width(), Label1->height());
    for (int row = 1; row <= kSlots; ++row)
        for (int c = 1; c < kProtocolColumns; ++c)
            setCell(row, c, protocolCell(s_.CurrentPupil, row, c));
    const int keep = s_.SelectedProtocolRow;
    selectRow(keep >= 1 && keep < kProtocolRows ? keep : 1);
    summa();
    update();
}

void Tdiaprot::summa()
{
    setCell(kTotalRow, 2, protocolCell(s_.CurrentPupil, kTotalRow, 2));
}

void Tdiaprot::enableWindow() { setEnabled(true); }

void Tdiaprot::setStateCell(int slot, const QString &text)
{
    if (slot >= 1 && slot <= kSlots)
        setCell(slot, 4, text);
}

void Tdiaprot::hideInformation() { Panel2->hide(); }

bool Tdiaprot::SparaProtokoll()
{
    const ResultFile::Saved saved = SavePupil(s_);
    if (!saved.problem.isEmpty()) {
        platform::messages().warning(saved.problem);
        return false;
    }
    // Said once an opening: the result is safe, only its copy is not.
    if (!saved.backupProblem.isEmpty() && !backupProblemTold_) {
        backupProblemTold_ = true;
        platform::messages().warning(saved.backupProblem);
    }
    return true;
}

void Tdiaprot::chooseRow()
{
    const int row = s_.SelectedProtocolRow;
    if (row < 1 || row > kSlots)
        return;
    s_.RunMode = RunMode::Test;
    Panel2->hide();
    s_.CurrentTestSlot = row;
    setEnabled(false);
    switch (s_.CurrentPupil.state[row]) {
    case Wait:
        InfoText();
        break;
    case Practise:
        UtseOvaProgram(row);
        break;
    default:
        UtseDiagProgram(row);
        break;
    }
    setEnabled(true);
    StringGrid1->setFocus();
}

void Tdiaprot::UtseDiagProgram(int slot)
{
    s_.CurrentDataFile = QStringLiteral("BRLDI%1.DAT").arg(slot, 2, 10, QLatin1Char('0'));
    Panel2->hide();
    if (hooks_.openExercise)
        hooks_.openExercise(s_, s_.CurrentDataFile, this);
    summa();
}

void Tdiaprot::UtseOvaProgram(int slot)
{
    s_.RunMode = RunMode::FirstPractice;
    s_.PractiseCompleted = false;
    s_.CurrentDataFile = QStringLiteral("BROVN1%1.DAT").arg(slot, 2, 10, QLatin1Char('0'));
    if (hooks_.openExercise)
        hooks_.openExercise(s_, s_.CurrentDataFile, this);
}

void Tdiaprot::InfoText()
{
    const int row = s_.SelectedProtocolRow;
    const WaitReason why = waitReason(s_.CurrentPupil, row);
    if (why.first.isEmpty())
        return;
    Label2->setText(why.first);
    Label3->setText(why.second);
    Label2->adjustSize();
    Label3->adjustSize();
    const int margin = 15;
    Label2->move(margin, 6);
    Label3->move(margin, 6 + Label2->height());
    const int width = std::max(Label2->width(), Label3->width()) + 30;
    Panel2->resize(width, Label2->height() + Label3->height() + 12);
    const int top = StringGrid1->y() + StringGrid1->rowViewportPosition(row) + rowHeight_ + 2;
    Panel2->move(this->width() - width - 20, std::min(top, EscapePanel->y() - Panel2->height()));
    Panel2->raise();
    Panel2->show();
}

void Tdiaprot::HjalpText()
{
    // The two lines were written when the panel was made; they are the help.
    Label4->show();
    Label5->show();
}

void Tdiaprot::leave()
{
    // Leaving saves; a result that does not reach the file is not thrown
    // away without the pupil knowing and choosing to.
    while (!SparaProtokoll()) {
        if (!platform::messages().question(QStringLiteral("Vill du försöka spara igen?")))
            break;
    }
    s_.ProtocolChanged = false;
    s_.RunMode = RunMode::Practice;
    leaving_ = true;
    accept();
}

void Tdiaprot::reject()
{
    if (!leaving_)
        leave();
}

void Tdiaprot::newPassword()
{
    auto *dialog = new TNLOS(s_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    platform::runModal(dialog);
}

void Tdiaprot::printOut()
{
    std::vector<QStringList> rows;
    for (int r = 0; r < kProtocolRows; ++r) {
        QStringList cells;
        for (int c = 0; c < kProtocolColumns; ++c)
            cells << cellText(r, c);
        rows.push_back(cells);
    }
    SkrivutDiaggen(this, s_.CurrentPupil.name, rows, percents_);
    StringGrid1->setFocus();
}

void Tdiaprot::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        leave();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool Tdiaprot::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == StringGrid1 && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            chooseRow();
            return true;
        }
        Panel1->hide();
        if (k->key() == Qt::Key_Escape) {
            leave();
            return true;
        }
    }
    if (watched == StringGrid1->viewport()) {
        if (e->type() == QEvent::MouseButtonPress)
            Panel1->hide();
        if (e->type() == QEvent::MouseButtonRelease) {
            const int row = StringGrid1->rowAt(static_cast<QMouseEvent *>(e)->position().toPoint().y());
            if (row >= 1) {
                s_.SelectedProtocolRow = row;
                InfoText();
            }
        }
    }
    if (watched == Panel1 && e->type() == QEvent::MouseButtonPress)
        Panel1->hide();
    return QDialog::eventFilter(watched, e);
}

} // namespace diagnosis
