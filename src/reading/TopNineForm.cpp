#include "reading/TopNineForm.h"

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

TopNineForm::TopNineForm(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state), pc_(state.scalePercent)
{
    setObjectName(QStringLiteral("Top9"));
    setWindowTitle(QStringLiteral("Vistra"));
    stage_ = fullScreenStage(this);
    paintBackground(this, kNight);
    const auto atScale = [this](int v) { return platform::scaled(v, pc_); };
    const int stageWidth = stage_->width(), stageHeight = stage_->height();
    const QFont text = arialPixels(atScale(22), true);
    const QFont buttons = arialPixels(atScale(17), true);

    // The final picture, under everything, stretched over the window.
    backdrop_ = new QLabel(this);
    backdrop_->setObjectName(QStringLiteral("Image1"));
    backdrop_->setGeometry(rect());
    backdrop_->setScaledContents(true);
    const QString picture = files::locate(state_, QStringLiteral("BILD"), QStringLiteral("TOP9.BMP"));
    const QImage image = picture.isEmpty() ? QImage() : services::loadPicture(picture);
    if (!image.isNull())
        backdrop_->setPixmap(QPixmap::fromImage(image));
    else
        paintBackground(backdrop_, kNight); // the names are told all the same
    backdrop_->hide();
    stage_->raise();

    const auto panel = [&](const QString &name, int height) {
        QFrame *p = raisedPanel(stage_, name, kPaleYellow);
        p->setGeometry((stageWidth - atScale(440)) / 2, (stageHeight - atScale(height)) / 2, atScale(440), atScale(height));
        p->hide();
        return p;
    };
    const auto memo = [&](QFrame *parent, const QString &name, const QString &t) {
        QLabel *l = makeLabel(parent, name, text, kNavy);
        l->setText(t);
        l->setGeometry(atScale(24), atScale(16), parent->width() - atScale(48), parent->height() - atScale(80));
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };

    // The greeting and the name.
    greetingPanel_ = panel(QStringLiteral("Panel1"), 300);
    greetingText_ = memo(greetingPanel_, QStringLiteral("Memo1"),
                 QStringLiteral("Hello,\nMy name is Veka. I like magic\nexperiments. We'll soon make one.\n"
                                "Be serious now and tell me your\nreal name.\nYour name is:"));
    greetingText_->setFixedHeight(atScale(180));
    pupilEdit_ = new QLineEdit(greetingPanel_);
    pupilEdit_->setObjectName(QStringLiteral("Edit1"));
    pupilEdit_->setAccessibleName(QStringLiteral("Namn")); // what a screen reader calls it
    pupilEdit_->setMaxLength(12);
    pupilEdit_->setFont(text);
    pupilEdit_->setGeometry(atScale(24), atScale(200), atScale(220), atScale(34));
    pupilEdit_->installEventFilter(this);
    leaveGreetingButton_ = leaveButton(greetingPanel_, QStringLiteral("Button1"), buttons);
    leaveGreetingButton_->setGeometry(greetingPanel_->width() - atScale(144), greetingPanel_->height() - atScale(52), atScale(120), atScale(36));
    greetingPanel_->show();

    // Boy or girl.
    const QString askBoyGirl = QStringLiteral("Well, now I feel embarrassed.\nI am not very good at names\n"
                                              "so you have to tell me if you\nare a boy or a girl.\n\n"
                                              "   PRESS B FOR BOY\n   PRESS G FOR GIRL");
    boyOrGirlPanel_ = panel(QStringLiteral("Panel2"), 320);
    boyOrGirlText_ = memo(boyOrGirlPanel_, QStringLiteral("Memo2"), askBoyGirl);
    leaveBoyOrGirlButton_ = leaveButton(boyOrGirlPanel_, QStringLiteral("Button2"), buttons);
    leaveBoyOrGirlButton_->setGeometry(boyOrGirlPanel_->width() - atScale(144), boyOrGirlPanel_->height() - atScale(52), atScale(120), atScale(36));
    leaveBoyOrGirlButton_->installEventFilter(this);

    thanksPanel_ = panel(QStringLiteral("Panel3"), 260);
    thanksText_ = memo(thanksPanel_, QStringLiteral("Memo3"), askBoyGirl);
    continueButton_ = makeButton(thanksPanel_, QStringLiteral("Button4"), QStringLiteral("&Continue"), buttons, true);
    continueButton_->setGeometry(thanksPanel_->width() - atScale(288), thanksPanel_->height() - atScale(52), atScale(130), atScale(36));
    leaveThanksButton_ = leaveButton(thanksPanel_, QStringLiteral("Button3"), buttons);
    leaveThanksButton_->setGeometry(thanksPanel_->width() - atScale(144), thanksPanel_->height() - atScale(52), atScale(120), atScale(36));

    // The nine names.
    namesPanel_ = panel(QStringLiteral("Panel4"), 400);
    namesTitleLabel_ = makeLabel(namesPanel_, QStringLiteral("Label11"), text, kMaroon);
    namesTitleLabel_->setGeometry(atScale(24), atScale(12), namesPanel_->width() - atScale(48), atScale(30));
    const QFont names = arialPixels(atScale(19), true);
    for (int i = 0; i < 9; ++i) {
        QLabel *number = makeLabel(namesPanel_, i == 0 ? QStringLiteral("Label10") : QStringLiteral("Label%1").arg(11 + i), names, kNavy);
        number->setText(QString::number(i + 1));
        number->setGeometry(atScale(40), atScale(52 + 32 * i), atScale(24), atScale(28));
        numbers_[std::size_t(i)] = number;
        QLabel *name = makeLabel(namesPanel_, QStringLiteral("Label%1").arg(i + 1), names, kNavy);
        name->setGeometry(atScale(76), atScale(52 + 32 * i), atScale(220), atScale(28));
        nameLabels_[std::size_t(i)] = name;
    }
    nameEdit_ = new QLineEdit(namesPanel_);
    nameEdit_->setObjectName(QStringLiteral("Edit2"));
    nameEdit_->setMaxLength(12);
    nameEdit_->setFont(names);
    nameEdit_->installEventFilter(this);
    leaveNamesButton_ = leaveButton(namesPanel_, QStringLiteral("Button5"), buttons);
    leaveNamesButton_->setGeometry(namesPanel_->width() - atScale(144), namesPanel_->height() - atScale(52), atScale(120), atScale(36));

    // The groups.
    groupsPanel_ = panel(QStringLiteral("Panel5"), 380);
    groupsPanel_->setGeometry((stageWidth - atScale(560)) / 2, (stageHeight - atScale(380)) / 2, atScale(560), atScale(380));
    groupQuestionLabel_ = makeLabel(groupsPanel_, QStringLiteral("Label20"), text, kMaroon);
    groupQuestionLabel_->setText(QStringLiteral("In which group is your favourite?"));
    groupQuestionLabel_->setGeometry(atScale(24), atScale(14), groupsPanel_->width() - atScale(48), atScale(30));
    pressNumberLabel_ = makeLabel(groupsPanel_, QStringLiteral("Label21"), text, kNavy);
    pressNumberLabel_->setText(QStringLiteral("Press 1, 2 or 3."));
    pressNumberLabel_->setGeometry(atScale(24), atScale(48), groupsPanel_->width() - atScale(48), atScale(30));
    const int gw = (groupsPanel_->width() - atScale(48) - 2 * atScale(16)) / 3;
    for (int g = 0; g < 3; ++g) {
        QFrame *group = raisedPanel(groupsPanel_, QStringLiteral("Panel%1").arg(6 + g), Qt::white, 2);
        group->setGeometry(atScale(24) + g * (gw + atScale(16)), atScale(130), gw, atScale(150));
        groups_[std::size_t(g)] = group;
        QLabel *number = makeLabel(groupsPanel_, QStringLiteral("Panel%1").arg(9 + g), arialPixels(atScale(26), true), kMaroon);
        number->setText(QString::number(g + 1));
        number->setAlignment(Qt::AlignCenter);
        number->setGeometry(group->x(), atScale(92), gw, atScale(34));
        for (int k = 0; k < 3; ++k) {
            QLabel *n = makeLabel(group, QStringLiteral("n%1").arg(3 * g + k + 1), names, kNavy);
            n->setAlignment(Qt::AlignCenter);
            n->setGeometry(atScale(4), atScale(12 + 44 * k), gw - atScale(8), atScale(36));
            groupNameLabels_[std::size_t(3 * g + k)] = n;
        }
    }
    leaveGroupsButton_ = leaveButton(groupsPanel_, QStringLiteral("Button6"), buttons);
    leaveGroupsButton_->setGeometry(groupsPanel_->width() - atScale(144), groupsPanel_->height() - atScale(52), atScale(120), atScale(36));
    leaveGroupsButton_->installEventFilter(this);

    // The reveal.
    favouriteIntroLabel_ = makeLabel(this, QStringLiteral("favouriteIntroLabel"), arialPixels(atScale(27), true), kYellow);
    favouriteLabel_ = makeLabel(this, QStringLiteral("favouriteLabel"), arialPixels(atScale(34), true), kYellow);
    favouriteIntroLabel_->hide();
    favouriteLabel_->hide();
    leaveAnswerButton_ = leaveButton(this, QStringLiteral("Button7"), buttons);
    // The last "Leave" takes Enter as well as the space bar: nothing else is
    // left to do.
    leaveAnswerButton_->setAutoDefault(true);
    leaveAnswerButton_->hide();

    for (QPushButton *b : {leaveGreetingButton_, leaveBoyOrGirlButton_, leaveThanksButton_, leaveNamesButton_, leaveGroupsButton_, leaveAnswerButton_})
        connect(b, &QPushButton::clicked, this, &QDialog::close);
    connect(continueButton_, &QPushButton::clicked, this, &TopNineForm::askForNames);
}

void TopNineForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    activateWindow();
    if (greetingPanel_->isVisible())
        pupilEdit_->setFocus();
}

void TopNineForm::takePupilName()
{
    if (pupilEdit_->text().trimmed().isEmpty())
        return;
    pupil_ = pupilEdit_->text().trimmed();
    greetingPanel_->hide();
    boyOrGirlPanel_->show();
    leaveBoyOrGirlButton_->setFocus();
}

void TopNineForm::boyOrGirl(bool boy)
{
    word_ = boy ? QStringLiteral("girls") : QStringLiteral("boys");
    boyOrGirlPanel_->hide();
    thanksText_->setText(QStringLiteral("Thank you, %1!\nNow think of the nine %2\nyou like best: friends, singers,\nanyone you like.")
                       .arg(pupil_, word_));
    thanksPanel_->show();
    continueButton_->setFocus();
}

void TopNineForm::askForNames()
{
    thanksPanel_->hide();
    namesTitleLabel_->setText(QStringLiteral("My nine favourite %1 are").arg(word_));
    for (QLabel *l : nameLabels_)
        l->clear();
    next_ = 0;
    nameEdit_->clear();
    nameEdit_->setGeometry(nameLabels_[0]->geometry());
    namesPanel_->show();
    nameEdit_->setFocus();
}

void TopNineForm::takeFavouriteName()
{
    const QString name = nameEdit_->text().trimmed();
    if (name.isEmpty() || next_ >= 9)
        return;
    names_[std::size_t(next_)] = name;
    nameLabels_[std::size_t(next_)]->setText(name);
    ++next_;
    if (next_ < 9) {
        nameEdit_->clear();
        nameEdit_->setGeometry(nameLabels_[std::size_t(next_)]->geometry());
        return;
    }
    nameEdit_->hide();
    namesPanel_->hide();
    // The names go into the groups in a random order.
    std::iota(places_.begin(), places_.end(), 0);
    std::mt19937 random(platform::randomSeed());
    std::shuffle(places_.begin(), places_.end(), random);
    question_ = 0;
    showGroups();
    groupsPanel_->show();
    leaveGroupsButton_->setFocus();
}

void TopNineForm::showGroups()
{
    for (int i = 0; i < 9; ++i)
        groupNameLabels_[std::size_t(i)]->setText(names_[std::size_t(places_[std::size_t(i)])]);
}

QStringList TopNineForm::groupedNames() const
{
    QStringList list;
    for (QLabel *n : groupNameLabels_)
        list << n->text();
    return list;
}

void TopNineForm::answer(int group)
{
    if (question_ == 0) {
        // Each new group holds one name of the group answered, first in it.
        const std::array<int, 9> regroup = services::topNineRegroup(group);
        const std::array<int, 9> before = places_;
        for (int j = 0; j < 9; ++j)
            places_[std::size_t(j)] = before[std::size_t(regroup[std::size_t(j)] - 1)];
        showGroups();
        question_ = 1;
        pressNumberLabel_->setText(QStringLiteral("Look again. Press 1, 2 or 3."));
        return;
    }
    favourite_ = names_[std::size_t(places_[std::size_t(3 * (group - 1))])];
    showFavourite();
}

void TopNineForm::showFavourite()
{
    groupsPanel_->hide();
    stage_->hide();
    backdrop_->show();
    backdrop_->lower();
    favouriteIntroLabel_->setText(QStringLiteral("%1, your favourite is").arg(pupil_));
    favouriteLabel_->setText(favourite_ + QLatin1Char('!'));
    favouriteIntroLabel_->adjustSize();
    favouriteLabel_->adjustSize();
    favouriteIntroLabel_->move((width() - favouriteIntroLabel_->width()) / 2, height() / 2 - 50 * pc_ / 100 - favouriteIntroLabel_->height() / 2);
    favouriteLabel_->move((width() - favouriteLabel_->width()) / 2, height() / 2 + favouriteIntroLabel_->height() - 40 * pc_ / 100 - favouriteLabel_->height() / 2);
    favouriteIntroLabel_->show();
    favouriteLabel_->show();
    favouriteIntroLabel_->raise();
    favouriteLabel_->raise();
    leaveAnswerButton_->adjustSize();
    leaveAnswerButton_->resize(std::max(leaveAnswerButton_->width(), platform::scaled(120, pc_)), platform::scaled(36, pc_));
    leaveAnswerButton_->move((width() - leaveAnswerButton_->width()) / 2, height() - leaveAnswerButton_->height() - platform::scaled(8, pc_));
    leaveAnswerButton_->show();
    leaveAnswerButton_->raise();
    leaveAnswerButton_->setFocus();
}

bool TopNineForm::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    auto *k = static_cast<QKeyEvent *>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == pupilEdit_ && enter) {
        takePupilName();
        return true;
    }
    if (o == nameEdit_ && enter) {
        takeFavouriteName();
        return true;
    }
    if (o == leaveBoyOrGirlButton_) {
        if (k->key() == Qt::Key_B || k->key() == Qt::Key_G) {
            boyOrGirl(k->key() == Qt::Key_B);
            return true;
        }
    }
    if (o == leaveGroupsButton_) {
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

[[maybe_unused]] const bool kRegistered = core::registerForm("TopNineForm", [](ProgramState &s, QWidget *parent) {
    return new TopNineForm(s, parent);
});

} // namespace
} // namespace reading
