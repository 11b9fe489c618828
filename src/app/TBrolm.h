#pragma once
// The main form: the main menu in the middle of a blue screen, six pictures
// of Britain beside it, and the shared services every exercise calls.
#include <QWidget>
#include <array>
#include <memory>
#include <cstdint>

class QLabel;
class QFrame;
class QPushButton;
struct ProgramState;
namespace diagnosis { class ProtocolView; }
namespace app { class EngineShell; }
namespace engines { class Shell; }

class RoundedShape;

// The scale of every form from the number of letters "A" (bold Arial, 19
// pixels) the screen's width takes: 51 letters is the design size.
int scalePercentFor(int letters);

// What Skaltest finds on a screen of this width: the scale of the forms and
// the margin unit (the width of "L" in bold Arial 12 point).
struct ScreenMeasure
{
    int scalePercent = 100;
    int marginUnit = 0;
};
ScreenMeasure measureScreen(const QSize &screen);

class TBrolm : public QWidget
{
    Q_OBJECT
public:
    explicit TBrolm(ProgramState &state, QWidget *parent = nullptr);
    ~TBrolm() override;

    ProgramState &state() { return state_; }
    // The one main form of the run (nullptr before it exists).
    static TBrolm *instance();

    // Shared services, under the names the exercise forms know them by.
    bool Kolla(const QString &name);
    bool Kolla2(const QString &name);
    bool ordantal(const QString &name, int index, int target, bool count);
    void haemtaord(const QString &name, int n);
    void haemtafel(const QString &name, int kind);
    void str_postarray(const QString &line);
    QString dekryptrad(const QString &line) const;
    QString kryptrad(const QString &line) const;
    void LetaPrep(const QString &text);
    void dela_mening(int left, int right, int maxLines, const QString &text);
    int haemta_Bildslumptal(int unused);
    int haemta_slumptal(int k, int fileIndex);
    bool KollaLovOrd(const QString &name);
    void HaemtaLovordFilNamn();
    QString LovordMen(const QString &text) const;
    std::uint16_t GeProgramtal(const QString &fileName) const;
    std::uint8_t GeStatusTal(int slot);
    void diagnosback(int rightAnswers);
    // The protocol window registers itself while it is open, for diagnosback.
    void setProtocolView(diagnosis::ProtocolView *view) { protocol_ = view; }
    diagnosis::ProtocolView *protocolView() const { return protocol_; }
    void GeLjudDirectory();
    void SpelaUppWavLjud(const QString &name);
    int haemta_Lovordslumptal(int k, int praiseIndex);
    std::uint16_t svarstest(const QString &correct, const QString &given, int kind) const;
    int GreenRedTest(const QString &typed, const QString &correct) const;
    QString MellanslagBort(const QString &text) const;
    QString PictureCaptionText(int n);

    // Start-up steps of the form, public for tests.
    void Skaltest();
    void startbilder();
    void showPictureCaption(int i); // BildImage11MouseMove … BildImage23MouseMove

    // The main menu's own actions, public for tests.
    void openMenu(int button);     // Button1..Button6: Storbritannien … Läsa
    void Button7Click();           // the worksheet switch
    void updateButtons();          // which buttons a pupil can press in this mode

    // The eleven menu buttons, top to bottom.
    const std::array<QPushButton *, 11> &menuButtons() const { return buttons_; }

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void FormCreate();
    void FormShow();
    void FormDestroy();
    void checkFolders();
    void layOut();

    ProgramState &state_;
    QLabel *Panel9 = nullptr;
    QLabel *Image1 = nullptr;
    QFrame *Panel1 = nullptr;
    QLabel *Label1 = nullptr;
    std::array<QPushButton *, 11> buttons_{};
    RoundedShape *Shape1 = nullptr;
    QLabel *Label2 = nullptr;
    std::array<QLabel *, 6> pictures_{}; // BildImage11..13, BildImage21..23
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Testlabel = nullptr;
    bool shownOnce_ = false;
    diagnosis::ProtocolView *protocol_ = nullptr;
    // What the exercise forms ask of the program, given to them while this form lives.
    std::unique_ptr<app::EngineShell> shell_;
    engines::Shell *previousShell_ = nullptr;
};
