#include "reading/Ttop9.h"

#include "controls/Look.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "platform/Clock.h"
#include "platform/FormScaling.h"
#include "services/FileLocation.h"
#include "services/PictureFiles.h"
#include "services/ReadingTexts.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <numeric>
#include <random>

namespace reading {

using namespace look;

namespace {

const QColor kNight{24, 16, 64};

QPushButton *leaveButton(QWidget *parent, const QString &name, const QFont &font)
{
    return makeButton(parent, name, QStringLiteral("&Leave"), font);
}

} // namespace

Ttop9::Ttop9(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state), pc_(state.ScalePercent)
{
    setObjectName(QStringLiteral("Top9"));
    setWindowTitle(QStringLiteral("Vistra"));
    Stage = fullScreenStage(this);
    paintBackground(this, kNight);
    const auto S = [this](int v) { return platform::scaled(v, pc_); };
    const int W = Stage->width(), H = Stage->height();
    const QFont text = arialPixels(S(22), true);
    const QFont buttons = arialPixels(S(17), true);

    // The final picture, under everything, stretched over the window.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(rect());
    Image1->setScaledContents(true);
    const QString picture = files::locate(state_, QStringLiteral("BILD"), QStringLiteral("TOP9.BMP"));
    const QImage image = picture.isEmpty() ? QImage() : services::loadPicture(picture);
    if (!image.isNull())
        Image1->setPixmap(QPixmap::fromImage(image));
    else
        paintBackground(Image1, kNight); // the names are told all the same
    Image1->hide();
    Stage->raise();

    const auto panel = [&](const QString &name, int height) {
        QFrame *p = raisedPanel(Stage, name, kPaleYellow);
        p->setGeometry((W - S(440)) / 2, (H - S(height)) / 2, S(440), S(height));
        p->hide();
        return p;
    };
    const auto memo = [&](QFrame *parent, const QString &name, const QString &t) {
        QLabel *l = makeLabel(parent, name, text, kNavy);
        l->setText(t);
        l->setGeometry(S(24), S(16), parent->width() - S(48), parent->height() - S(80));
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };

    // The greeting and the name.
    Panel1 = panel(QStringLiteral("Panel1"), 300);
    Memo1 = memo(Panel1, QStringLiteral("Memo1"),
                 QStringLiteral("Hello,\nMy name is Veka. I like magic\nexperiments. We'll soon make one.\n"
                                "Be serious now and tell me your\nreal name.\nYour name is:"));
    Memo1->setFixedHeight(S(180));
    Edit1 = new QLineEdit(Panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(12);
    Edit1->setFont(text);
    Edit1->setGeometry(S(24), S(200), S(220), S(34));
    Edit1->installEventFilter(this);
    Button1 = leaveButton(Panel1, QStringLiteral("Button1"), buttons);
    Button1->setGeometry(Panel1->width() - S(144), Panel1->height() - S(52), S(120), S(36));
    Panel1->show();

    // Boy or girl.
    const QString askBoyGirl = QStringLiteral("Well, now I feel embarrassed.\nI am not very good at names\n"
                                              "so you have to tell me if you\nare a boy or a girl.\n\n"
                                              "   PRESS B FOR BOY\n   PRESS G FOR GIRL");
    Panel2 = panel(QStringLiteral("Panel2"), 320);
    Memo2 = memo(Panel2, QStringLiteral("Memo2"), askBoyGirl);
    Button2 = leaveButton(Panel2, QStringLiteral("Button2"), buttons);
    Button2->setGeometry(Panel2->width() - S(144), Panel2->height() - S(52), S(120), S(36));
    Button2->installEventFilter(this);

    Panel3 = panel(QStringLiteral("Panel3"), 260);
    Memo3 = memo(Panel3, QStringLiteral("Memo3"), askBoyGirl);
    Button4 = makeButton(Panel3, QStringLiteral("Button4"), QStringLiteral("&Continue"), buttons, true);
    Button4->setGeometry(Panel3->width() - S(288), Panel3->height() - S(52), S(130), S(36));
    Button3 = leaveButton(Panel3, QStringLiteral("Button3"), buttons);
    Button3->setGeometry(Panel3->width() - S(144), Panel3->height() - S(52), S(120), S(36));

    // The nine names.
    Panel4 = panel(QStringLiteral("Panel4"), 400);
    Label11 = makeLabel(Panel4, QStringLiteral("Label11"), text, kMaroon);
    Label11->setGeometry(S(24), S(12), Panel4->width() - S(48), S(30));
    const QFont names = arialPixels(S(19), true);
    for (int i = 0; i < 9; ++i) {
        QLabel *number = makeLabel(Panel4, i == 0 ? QStringLiteral("Label10") : QStringLiteral("Label%1").arg(11 + i), names, kNavy);
        number->setText(QString::number(i + 1));
        number->setGeometry(S(40), S(52 + 32 * i), S(24), S(28));
        numbers_[std::size_t(i)] = number;
        QLabel *name = makeLabel(Panel4, QStringLiteral("Label%1").arg(i + 1), names, kNavy);
        name->setGeometry(S(76), S(52 + 32 * i), S(220), S(28));
        nameLabels_[std::size_t(i)] = name;
    }
    Edit2 = new QLineEdit(Panel4);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(12);
    Edit2->setFont(names);
    Edit2->installEventFilter(this);
    Button5 = leaveButton(Panel4, QStringLiteral("Button5"), buttons);
    Button5->setGeometry(Panel4->width() - S(144), Panel4->height() - S(52), S(120), S(36));

    // The groups.
    Panel5 = panel(QStringLiteral("Panel5"), 380);
    Panel5->setGeometry((W - S(560)) / 2, (H - S(380)) / 2, S(560), S(380));
    Label20 = makeLabel(Panel5, QStringLiteral("Label20"), text, kMaroon);
    Label20->setText(QStringLiteral("In which group is your favourite?"));
    Label20->setGeometry(S(24), S(14), Panel5->width() - S(48), S(30));
    Label21 = makeLabel(Panel5, QStringLiteral("Label21"), text, kNavy);
    Label21->setText(QStringLiteral("Press 1, 2 or 3."));
    Label21->setGeometry(S(24), S(48), Panel5->width() - S(48), S(30));
    const int gw = (Panel5->width() - S(48) - 2 * S(16)) / 3;
    for (int g = 0; g < 3; ++g) {
        QFrame *group = raisedPanel(Panel5, QStringLiteral("Panel%1").arg(6 + g), Qt::white, 2);
        group->setGeometry(S(24) + g * (gw + S(16)), S(130), gw, S(150));
        groups_[std::size_t(g)] = group;
        QLabel *number = makeLabel(Panel5, QStringLiteral("Panel%1").arg(9 + g), arialPixels(S(26), true), kMaroon);
        number->setText(QString::number(g + 1));
        number->setAlignment(Qt::AlignCenter);
        number->setGeometry(group->x(), S(92), gw, S(34));
        for (int k = 0; k < 3; ++k) {
            QLabel *n = makeLabel(group, QStringLiteral("n%1").arg(3 * g + k + 1), names, kNavy);
            n->setAlignment(Qt::AlignCenter);
            n->setGeometry(S(4), S(12 + 44 * k), gw - S(8), S(36));
            n_[std::size_t(3 * g + k)] = n;
        }
    }
    Button6 = leaveButton(Panel5, QStringLiteral("Button6"), buttons);
    Button6->setGeometry(Panel5->width() - S(144), Panel5->height() - S(52), S(120), S(36));
    Button6->installEventFilter(this);

    // The reveal.
    du = makeLabel(this, QStringLiteral("du"), arialPixels(S(27), true), kYellow);
    det = makeLabel(this, QStringLiteral("det"), arialPixels(S(34), true), kYellow);
    du->hide();
    det->hide();
    Button7 = leaveButton(this, QStringLiteral("Button7"), buttons);
    Button7->hide();

    for (QPushButton *b : {Button1, Button2, Button3, Button5, Button6, Button7})
        connect(b, &QPushButton::clicked, this, &QDialog::close);
    connect(Button4, &QPushButton::clicked, this, &Ttop9::Button4Click);
}

void Ttop9::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    activateWindow();
    if (Panel1->isVisible())
        Edit1->setFocus();
}

void Ttop9::Edit1KeyPress()
{
    if (Edit1->text().trimmed().isEmpty())
        return;
    pupil_ = Edit1->text().trimmed();
    Panel1->hide();
    Panel2->show();
    Button2->setFocus();
}

void Ttop9::boyOrGirl(bool boy)
{
    word_ = boy ? QStringLiteral("girls") : QStringLiteral("boys");
    Panel2->hide();
    Memo3->setText(QStringLiteral("Thank you, %1!\nNow think of the nine %2\nyou like best: friends, singers,\nanyone you like.")
                       .arg(pupil_, word_));
    Panel3->show();
    Button4->setFocus();
}

void Ttop9::Button4Click()
{
    Panel3->hide();
    Label11->setText(QStringLiteral("My nine favourite %1 are").arg(word_));
    for (QLabel *l : nameLabels_)
        l->clear();
    next_ = 0;
    Edit2->clear();
    Edit2->setGeometry(nameLabels_[0]->geometry());
    Panel4->show();
    Edit2->setFocus();
}

void Ttop9::Edit2KeyPress()
{
    const QString name = Edit2->text().trimmed();
    if (name.isEmpty() || next_ >= 9)
        return;
    names_[std::size_t(next_)] = name;
    nameLabels_[std::size_t(next_)]->setText(name);
    ++next_;
    if (next_ < 9) {
        Edit2->clear();
        Edit2->setGeometry(nameLabels_[std::size_t(next_)]->geometry());
        return;
    }
    Edit2->hide();
    Panel4->hide();
    // The names go into the groups in a random order.
    std::iota(places_.begin(), places_.end(), 0);
    std::mt19937 random(platform::randomSeed());
    std::shuffle(places_.begin(), places_.end(), random);
    question_ = 0;
    showGroups();
    Panel5->show();
    Button6->setFocus();
}

void Ttop9::showGroups()
{
    for (int i = 0; i < 9; ++i)
        n_[std::size_t(i)]->setText(names_[std::size_t(places_[std::size_t(i)])]);
}

QStringList Ttop9::groupedNames() const
{
    QStringList list;
    for (QLabel *n : n_)
        list << n->text();
    return list;
}

void Ttop9::answer(int group)
{
    if (question_ == 0) {
        // Each new group holds one name of the group answered, first in it.
        const std::array<int, 9> regroup = services::topNineRegroup(group);
        const std::array<int, 9> before = places_;
        for (int j = 0; j < 9; ++j)
            places_[std::size_t(j)] = before[std::size_t(regroup[std::size_t(j)] - 1)];
        showGroups();
        question_ = 1;
        Label21->setText(QStringLiteral("Look again. Press 1, 2 or 3."));
        return;
    }
    favourite_ = names_[std::size_t(places_[std::size_t(3 * (group - 1))])];
    SkrivDet();
}

void Ttop9::SkrivDet()
{
    Panel5->hide();
    Stage->hide();
    Image1->show();
    Image1->lower();
    du->setText(QStringLiteral("%1, your favourite is").arg(pupil_));
    det->setText(favourite_ + QLatin1Char('!'));
    du->adjustSize();
    det->adjustSize();
    du->move((width() - du->width()) / 2, height() / 2 - 50 * pc_ / 100 - du->height() / 2);
    det->move((width() - det->width()) / 2, height() / 2 + du->height() - 40 * pc_ / 100 - det->height() / 2);
    du->show();
    det->show();
    du->raise();
    det->raise();
    Button7->adjustSize();
    Button7->resize(std::max(Button7->width(), platform::scaled(120, pc_)), platform::scaled(36, pc_));
    Button7->move((width() - Button7->width()) / 2, height() - Button7->height() - platform::scaled(8, pc_));
    Button7->show();
    Button7->raise();
    Button7->setFocus();
}

bool Ttop9::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == Edit1 && enter) {
        Edit1KeyPress();
        return true;
    }
    if (o == Edit2 && enter) {
        Edit2KeyPress();
        return true;
    }
    if (o == Button2) {
        if (k->key() == Qt::Key_B || k->key() == Qt::Key_G) {
            boyOrGirl(k->key() == Qt::Key_B);
            return true;
        }
    }
    if (o == Button6) {
        // Any other key leaves the question open.
        if (k->key() >= Qt::Key_1 && k->key() <= Qt::Key_3) {
            answer(k->key() - Qt::Key_0);
            return true;
        }
        if (!enter && k->key() != Qt::Key_Space && k->key() != Qt::Key_Escape)
            return true;
    }
    return QDialog::eventFilter(o, e);
}

} // namespace reading

// The menus open this form by its class name.
namespace reading {
namespace {

[[maybe_unused]] const bool kRegistered = core::registerForm("Ttop9", [](ProgramState &s, QWidget *parent) {
    return new Ttop9(s, parent);
});

} // namespace
} // namespace reading
