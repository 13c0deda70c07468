#pragma once
// The secondary window: the geometry view, the table editor, the random-
// variable panel and the result diagrams of other parts show their panels
// here. This file gives the window itself: its controls at design size, its
// menu bar, load (with the rescaling), click, unload, Back and Help.
#include <QMainWindow>
#include <array>
#include <functional>
#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabBar;

namespace zemlo::platform::gui {
class PictureBox;
class LineControl;
}

namespace zemlo::ui {

class Forms;

// What the window code hands form_show when it is built (and built again
// after its close box unloaded it); an empty one is passed over.
struct FormShowBindings {
    // Binds the geometry view's OK, Cancel and t/Ri list.
    std::function<void(QMainWindow &)> bindViewControls;
    // Binds the random-variable panel's controls.
    std::function<void(QMainWindow &)> bindPanelControls;
    // Scales the result labels of the diagrams (run by the load event, after
    // the two bindings above, when the layout is scaled).
    std::function<void(QMainWindow &)> scaleResultLabels;
    // The way out of each view (by UiState.showMode) that the close box,
    // Alt+F4 and Back take: the view ends as its own Cancel or Back ends it,
    // asking first about edits that no button has accepted. False keeps the
    // view open (the user stayed, or an entry was refused). A view without
    // one is simply left.
    std::map<int, std::function<bool()>> leaveView;
};

class FormShow : public QMainWindow {
    Q_OBJECT
public:
    FormShow(Forms &forms, FormShowBindings bindings, QWidget *parent = nullptr);
    ~FormShow() override;

    void scaleDistributionPanel();
    void scaleShowControls();

    // Back > to Main menu, Help > Contents.
    void back();
    // The program's own unload (form_main's): no view is asked to end first.
    void unload();
    void helpContents();

    QAction *action(const QString &name) const;
    QWidget *client() const { return client_; }

    platform::gui::PictureBox *pic_geom = nullptr, *pic_diag = nullptr, *pic_diag1 = nullptr, *pic_rand = nullptr,
                              *pic_CLO = nullptr, *Printer2 = nullptr;
    QGroupBox *frm_geom = nullptr, *frm_diag = nullptr, *frm_diag1 = nullptr, *frm_rand = nullptr,
              *frm_diag2 = nullptr;
    std::array<QLabel *, 7> lab_geom{};
    std::array<QLineEdit *, 7> txt_geom{};
    QComboBox *Comb_geom = nullptr;
    QLabel *geom_distr = nullptr, *Label1 = nullptr, *Distr_Var = nullptr;
    QListWidget *List1 = nullptr;
    std::array<QLabel *, 2> Res_prob{};
    std::array<QLineEdit *, 3> Res_probT{};
    std::array<platform::gui::LineControl *, 4> DMline{};
    std::array<QLabel *, 2> Distr_Type{};
    std::array<QRadioButton *, 7> chk_distr{};
    std::array<QLabel *, 5> Distr_par{};
    std::array<QLineEdit *, 3> txt_distr{};
    std::array<QLabel *, 3> lab_corr{};
    std::array<QLineEdit *, 2> txt_corr{};
    QTabBar *TabStrip1 = nullptr;
    std::array<QLineEdit *, 2> txt_label{};
    QLineEdit *txt_Name = nullptr, *txt_points = nullptr;
    std::array<QRadioButton *, 2> chk_Coor{}, chk_Strs{};
    std::array<QLabel *, 10> lbl_CLOn{};
    std::array<QLineEdit *, 10> txt_CLOx{}, txt_CLOs{};
    QScrollBar *scroll_CLO = nullptr;
    QPushButton *cmd_CLO_Insert = nullptr, *cmd_CLO_del = nullptr, *cmd_CLO_OK = nullptr, *cmd_CLO_canc = nullptr,
                *cmd_ok = nullptr, *cmd_cancel = nullptr, *cmd_draw = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void buildMenus();
    void load();
    // The view shown ended by its own way out; false when it stays.
    bool leaveView();
    Forms &forms_;
    // The main window's, copied; this window is its child and never outlives what they reach.
    const FormShowBindings bindings_;
    QWidget *client_ = nullptr;
    bool unloading_ = false;
};

} // namespace zemlo::ui
