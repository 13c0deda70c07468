#include "ui/form_show.h"

#include "layout/gui/scaling_window.h"
#include "layout/scaling.h"

#include "geometry/gui/dimension_boxes_window.h"
#include "ui/result_views_window.h"
#include "platform/gui/controls.h"
#include "platform/gui/painter_surface.h"
#include "platform/gui/whole_rows.h"
#include "platform/files/host.h"
#include "shell/startup.h"
#include "platform/gui/build.h"
#include "shell/print_commands.h"
#include "ui/form_about.h"
#include "ui/form_main.h"
#include "ui/forms.h"

#include <QCloseEvent>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QApplication>
#include <QCoreApplication>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>
#include <algorithm>
#include <cmath>

namespace zemlo::ui {

using namespace platform::gui;
using platform::gui::PictureBox;

namespace {

const Font sans9{"MS Sans Serif", 9};
const Font frameFont{"Arial", 10.5f, true, true};
constexpr int buttonFace = 0xC0C0C0 + 0; // the system's button face (light grey)

QLineEdit *borderless(QLineEdit *e)
{
    e->setFrame(false);
    return e;
}

// A tab strip: its tabs along the top, side by side and never scrolled (a
// strip too narrow for their natural widths shares its width out by them,
// keeping room for each text), and below them the page's frame over the rest
// of the control, on which the page's boxes and options lie.
class TabStrip : public QTabBar {
public:
    explicit TabStrip(QWidget *parent) : QTabBar(parent)
    {
        setUsesScrollButtons(false);
        setExpanding(false);
        setElideMode(Qt::ElideNone);
        setDrawBase(false);
    }

protected:
    QSize tabSizeHint(int index) const override
    {
        QSize size = QTabBar::tabSizeHint(index);
        int natural = 0, text = 0;
        for (int i = 0; i < count(); ++i) {
            natural += QTabBar::tabSizeHint(i).width();
            text += textWidth(i);
        }
        if (natural > width() && natural > text) {
            // Each tab keeps its text and gets its share of what is left.
            const double share = std::max(0.0, double(width() - text)) / double(natural - text);
            const int own = textWidth(index);
            size.setWidth(own + int((QTabBar::tabSizeHint(index).width() - own) * share));
        }
        return size;
    }
    void paintEvent(QPaintEvent *event) override
    {
        QTabBar::paintEvent(event);
        if (count() > 0) {
            QStylePainter painter(this);
            QStyleOptionTabWidgetFrame frame;
            frame.initFrom(this);
            frame.rect = rect().adjusted(0, tabRect(0).height() - 1, 0, 0);
            frame.shape = shape();
            frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
            painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
        }
    }

private:
    int textWidth(int index) const { return fontMetrics().horizontalAdvance(tabText(index).remove('&')) + 8; }
};

} // namespace

FormShow::FormShow(Forms &forms, FormShowBindings bindings, QWidget *parent)
    : QMainWindow(parent), forms_(forms), bindings_(std::move(bindings))
{
    setObjectName("form_show");
    setWindowTitle("ZEMLO  -  Fatigue Life Analysis Program");
    // A close unloads the window (it is marked and hidden); it is deleted
    // when the next reference loads a fresh one, never while the command
    // that showed it (a menu item under a modal wait) is still running.
    // Fixed dialog border, no minimise or maximise button, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Back colour RGB (0, 128, 128); fore colour the highlight text (white).
    client_ = new ClientArea(this, 0 + 256 * 128 + 65536 * 128, 0xFFFFFF);
    client_->setObjectName("form_show_client");
    setCentralWidget(client_);
    buildMenus();
    build();
    // The focus that a view leaves (or its first box) is not the next view's.
    platform::gui::keepFocusQuietOnHide(this, [this]() -> QWidget * { return client_; });
    setTwGeometry(this, 4110, 1920, 10740, 8625);
    // The views size the window; the user does not.
    setFixedBorder(this);
    offerNoMinimise(this);
    events(client_).click = [this] { forms_.about().hide(); };
    new geometry::gui::DimensionBoxesWindow(*this, forms_.state);
    if (bindings_.bindViewControls)
        bindings_.bindViewControls(*this);
    if (bindings_.bindPanelControls)
        bindings_.bindPanelControls(*this);
    new ResultViewsBinding(*this, forms_.main());
    load();
}

void FormShow::buildMenus()
{
    QMenuBar *bar = menuBar();
    QMenu *back = addMenu(bar, "mnu_return", "&Back");
    connect(addItem(back, "mnu_back", "to &Main menu"), &QAction::triggered, this, [this] { this->back(); });

    QMenu *print = addMenu(bar, "mnu_prt1", "&Print");
    addItem(print, "mnu_prtopt", "Print Set&up...");
    print->addSeparator();
    QMenu *screen = addSubmenu(print, "mnu_prt", "Print &Screen");
    addItem(screen, "mnu_prt_form", "to &Printer");
    addItem(screen, "mnu_snap", "to &File...");
    QMenu *summary = addSubmenu(print, "mnu_prt_res", "Print Su&mmary");
    addItem(summary, "mnu_prt_doc", "to &Printer");
    addItem(summary, "mnu_prt_file", "to &File...");
    print->addSeparator()->setObjectName("sepbar1");
    addItem(print, "mnu_an_show", "Open &File...");
    addItem(print, "mnu_an_list", "&Numeric");

    QMenu *scr = addMenu(bar, "mnu_scr", "&Screen");
    addItem(scr, "mnu_CopyScreen", "&Copy Screen to Printer");

    QMenu *help = addMenu(bar, "mnu_help", "&Help");
    connect(addItem(help, "mnu_hlp_cont", "&Contents..."), &QAction::triggered, this, [this] { helpContents(); });

    QMenu *an1 = addMenu(bar, "mnu_an1", "a-N &Result");
    addItem(an1, "mnu_an_show1", "Open &File...");
    addItem(an1, "mnu_an_list1", "Show &Table");
    an1->menuAction()->setVisible(false);

    // Hidden pop-up menus.
    auto *disp = new QMenu("Display", this);
    disp->setObjectName("pop_disp");
    const char *dispItems[] = {"Dislpay a-N", "Dsplay a-K", "Dsplay Weibull"};
    for (int i = 0; i < 3; ++i)
        addItem(disp, arrayName("pop_aNK", i), dispItems[i]);
    auto *rand = new QMenu("Random", this);
    rand->setObjectName("pop_rand");
    const char *randItems[] = {"Life in &Blocks", "Life in &Cycles", "Life in &Hours"};
    for (int i = 0; i < 3; ++i)
        addItem(rand, arrayName("pop_dispR", i), randItems[i]);
}

QAction *FormShow::action(const QString &name) const
{
    return ownChild<QAction>(const_cast<FormShow &>(*this), name);
}

void FormShow::build()
{
    QWidget *w = client_;
    // Geometry view.
    frm_geom = add<QGroupBox>(w, "frm_geom", 240, 1320, 7290, 7065, frameFont);
    frm_geom->setTitle("Component && Crack Geometry"); // a plain "&"
    pic_geom = add<PictureBox>(frm_geom, "pic_geom", 120, 360, 6975, 4932);
    const float T[7] = {1320, 1680, 2040, 2400, 2760, 3120, 3840};
    const char *labGeom[7] = {" W =", "  t  =", "  Q =", "  s =", " tc =", " lc =", "Kt ="};
    for (int i = 0; i < 7; ++i) {
        bool small = i >= 2 && i <= 4;
        Font font = i == 2 ? Font{"Symbol", 9} : sans9;
        lab_geom[i] = add<QLabel>(pic_geom, arrayName("lab_geom", i), 4800, T[i], small ? 1212 : 1215,
                                  small ? 372 : 375, font);
        lab_geom[i]->setText(i == 2 ? symbolText(labGeom[i]) : QString(labGeom[i]));
        lab_geom[i]->setAttribute(Qt::WA_TranslucentBackground);
        // The caption at the top of the label, level with its box's text
        // (the label is taller than the box).
        lab_geom[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        txt_geom[i] = borderless(add<QLineEdit>(pic_geom, arrayName("txt_geom", i), 5280, T[i], 615, 285, sans9));
        txt_geom[i]->setText("Text1");
        txt_geom[i]->hide();
    }
    Comb_geom = add<QComboBox>(pic_geom, "Comb_geom", 4800, 4200, 1455, 312, sans9);
    Comb_geom->addItem("t/Ri=0.1");
    geom_distr = add<QLabel>(pic_geom, "geom_distr", 0, 0, 60, 240, {"Arial", 9.75f});
    geom_distr->setCursor(Qt::PointingHandCursor);
    // The numeric lists' heading and rows: one fixed-pitch font, so that the
    // columns of the rows stand under their titles.
    Label1 = add<QLabel>(frm_geom, "Label1", 120, 2280, 5175, 375, {"Courier New", 9});
    Label1->setText("Label2");
    Label1->setFrameShape(QFrame::Box);
    List1 = add<QListWidget>(frm_geom, "List1", 120, 2640, 4455, 285, {"Courier New", 9});
    showWholeRows(List1);

    // Result diagram.
    frm_diag = add<QGroupBox>(w, "frm_diag", 240, 4080, 6732, 3465, frameFont);
    frm_diag->setTitle("Crack Growth");
    frm_diag->hide();
    pic_diag = add<PictureBox>(frm_diag, "pic_diag", 120, 360, 5415, 4215);
    Res_prob[0] = add<QLabel>(pic_diag, arrayName("Res_prob", 0), 3480, 1560, 0, 0, {"MS Sans Serif", 10.5f, true});
    Res_prob[0]->setText("Life [cyc]");
    autoSize(Res_prob[0]);
    Res_prob[1] = add<QLabel>(pic_diag, arrayName("Res_prob", 1), 3480, 2640, 0, 0, sans9);
    Res_prob[1]->setText("Distrib:  No Fit");
    autoSize(Res_prob[1]);
    for (int i = 0; i < 3; ++i) {
        Res_probT[i] = borderless(add<QLineEdit>(pic_diag, arrayName("Res_probT", i), 4080, 1920 + 240.0f * i, 855,
                                                 240, sans9));
        Res_probT[i]->setText("Text1");
    }

    frm_diag1 = add<QGroupBox>(w, "frm_diag1", 2520, 180, 1530, 315, frameFont);
    frm_diag1->setTitle("Input Data");
    pic_diag1 = add<PictureBox>(frm_diag1, "pic_diag1", 75, 315, 3135, 1215);
    const float lines[4][4] = {{0, 525, 3000, 525}, {-120, 840, 2880, 840}, {-240, 1050, 2760, 1050}, {0, 105, 3000, 105}};
    for (int i = 0; i < 4; ++i)
        DMline[i] = new LineControl(pic_diag1, arrayName("DMline", i), lines[i][0], lines[i][1], lines[i][2],
                                    lines[i][3], 10, buttonFace);

    // Random-variable panel.
    frm_rand = add<QGroupBox>(w, "frm_rand", 3120, 240, 4575, 5175, frameFont);
    frm_rand->setTitle("Material");
    frm_rand->hide();
    Distr_Var = add<QLabel>(frm_rand, "Distr_Var", 240, 480, 0, 0, {"MS Sans Serif", 9, true});
    Distr_Var->setText("Paris constant C: (C)");
    autoSize(Distr_Var);
    const char *types[2] = {"Scaling distribution:", "Parameters:"};
    for (int i = 0; i < 2; ++i) {
        Distr_Type[i] = add<QLabel>(frm_rand, arrayName("Distr_Type", i), i == 0 ? 240 : 3360, 840, 0, 0, sans9);
        Distr_Type[i]->setText(types[i]);
        autoSize(Distr_Type[i]);
    }
    const char *distr[7] = {"Dependend", "None", "Normal", "Log-normal", "Weibull", "Exponential", "Uniform"};
    for (int i = 0; i < 7; ++i) {
        float left = i == 0 ? 240 : 1800, top = i == 0 ? 1200 : 840 + 360.0f * (i - 1);
        float width = (i == 0 || i == 6) ? 1335 : i == 1 ? 975 : 1455;
        chk_distr[i] = add<QRadioButton>(frm_rand, arrayName("chk_distr", i), left, top, width, 255, sans9);
        chk_distr[i]->setText(distr[i]);
    }
    chk_distr[1]->setChecked(true);
    const char *pars[5] = {"C.O.V. = ", "STDV:       B =   0.0", "Mean:        A =   1.0", "Xmin  =  ", "Xmax =  "};
    for (int i = 0; i < 5; ++i) {
        Distr_par[i] = add<QLabel>(frm_rand, arrayName("Distr_par", i), 3360, 1200 + 360.0f * i, 0, 0, sans9);
        Distr_par[i]->setText(pars[i]);
        autoSize(Distr_par[i]);
    }
    const float distrTop[3] = {1200, 2280, 2640};
    const char *distrText[3] = {"0.1", "0", "0"};
    for (int i = 0; i < 3; ++i) {
        txt_distr[i] = borderless(add<QLineEdit>(frm_rand, arrayName("txt_distr", i), 4200, distrTop[i], 615, 285, sans9));
        txt_distr[i]->setText(distrText[i]);
        setBackColour(txt_distr[i], buttonFace);
    }
    const float corr[3][2] = {{240, 1560}, {288, 1848}, {288, 2160}};
    const char *corrText[3] = {"log (C) = A + B n", "A = ", "B = "};
    for (int i = 0; i < 3; ++i) {
        lab_corr[i] = add<QLabel>(frm_rand, arrayName("lab_corr", i), corr[i][0], corr[i][1], 0, 0, sans9);
        lab_corr[i]->setText(corrText[i]);
        autoSize(lab_corr[i]);
    }
    const float corrTop[2] = {1850, 2160};
    for (int i = 0; i < 2; ++i) {
        txt_corr[i] = borderless(add<QLineEdit>(frm_rand, arrayName("txt_corr", i), 600, corrTop[i], 735, 285, sans9));
        txt_corr[i]->setText("1.123");
        setBackColour(txt_corr[i], buttonFace);
    }
    pic_rand = add<PictureBox>(frm_rand, "pic_rand", 240, 3120, 5175, 2415);

    // Table editor.
    frm_diag2 = add<QGroupBox>(w, "frm_diag2", 7650, 225, 3165, 7995, {"Arial", 11.25f, true, true});
    frm_diag2->hide();
    TabStrip1 = add<TabStrip>(frm_diag2, "TabStrip1", 165, 270, 2565, 2115);
    for (const char *tab : {"General", "Co-ordinate", "Stress"})
        TabStrip1->addTab(tab);
    const float labelPos[2][4] = {{315, 1110, 780, 285}, {345, 1785, 1125, 285}};
    const char *labelText[2] = {"Name:", "No of Points:"};
    for (int i = 0; i < 2; ++i) {
        txt_label[i] = borderless(add<QLineEdit>(frm_diag2, arrayName("txt_label", i), labelPos[i][0], labelPos[i][1],
                                                 labelPos[i][2], labelPos[i][3], sans9));
        txt_label[i]->setText(labelText[i]);
        setBackColour(txt_label[i], buttonFace);
    }
    txt_Name = add<QLineEdit>(frm_diag2, "txt_Name", 1200, 1050, 1215, 330, sans9);
    txt_Name->setAlignment(Qt::AlignCenter);
    txt_points = add<QLineEdit>(frm_diag2, "txt_points", 1680, 1680, 735, 330, sans9);
    txt_points->setAlignment(Qt::AlignCenter);
    chk_Coor[0] = add<QRadioButton>(frm_diag2, arrayName("chk_Coor", 0), 480, 1080, 1575, 225, sans9);
    chk_Coor[0]->setText("Absolute  (x)");
    chk_Coor[1] = add<QRadioButton>(frm_diag2, arrayName("chk_Coor", 1), 480, 1575, 1695, 225, sans9);
    chk_Coor[1]->setText("Relative  (x/t)");
    // The stress options are a group of their own; the pages show either pair.
    chk_Strs[0] = add<QRadioButton>(frm_diag2, arrayName("chk_Strs", 0), 480, 1080, 2055, 225, sans9);
    chk_Strs[0]->setText("Absolute  (S)");
    chk_Strs[1] = add<QRadioButton>(frm_diag2, arrayName("chk_Strs", 1), 480, 1560, 2055, 225, sans9);
    chk_Strs[1]->setText("Relative  (S/Sref)");
    chk_Strs[1]->setChecked(true);
    for (auto *pair : {&chk_Coor, &chk_Strs}) {
        auto *group = new QButtonGroup(frm_diag2);
        group->addButton((*pair)[0]);
        group->addButton((*pair)[1]);
    }
    for (QWidget *option : {chk_Strs[0], chk_Strs[1]})
        option->hide(); // the Stress tab shows them
    pic_CLO = add<PictureBox>(frm_diag2, "pic_CLO", 150, 2835, 2565, 330, sans9);
    setBackColour(pic_CLO, 0x808080); // button shadow
    for (int i = 0; i < 10; ++i) {
        float r = 3150 + 315.0f * i;
        float top = i == 3 ? 4090 : r;
        lbl_CLOn[i] = add<QLabel>(frm_diag2, arrayName("lbl_CLOn", i), 150, top, 330, 330, {"MS Sans Serif", 8.25f});
        lbl_CLOn[i]->setText(QString::number(i + 1));
        lbl_CLOn[i]->setFrameShape(QFrame::Box);
        lbl_CLOn[i]->setAlignment(Qt::AlignCenter);
        txt_CLOx[i] = add<QLineEdit>(frm_diag2, arrayName("txt_CLOx", i), 525, r, 975, 330, {"MS Sans Serif", 8.25f});
        txt_CLOx[i]->setText("x/t");
        txt_CLOx[i]->setAlignment(Qt::AlignCenter);
        txt_CLOs[i] = add<QLineEdit>(frm_diag2, arrayName("txt_CLOs", i), 1500, r, 975, 330, {"MS Sans Serif", 8.25f});
        txt_CLOs[i]->setText("Text2");
        txt_CLOs[i]->setAlignment(Qt::AlignCenter);
    }
    scroll_CLO = add<QScrollBar>(frm_diag2, "scroll_CLO", 2475, 3150, 255, 3165);
    scroll_CLO->setOrientation(Qt::Vertical);
    scroll_CLO->setMaximum(100);
    scroll_CLO->setPageStep(10);
    // The scroll bar takes the focus when it is clicked, dragged or wheeled,
    // so that the grid box being edited runs its LostFocus (store, or refuse
    // and keep the focus) before the rows refill.
    scroll_CLO->setFocusPolicy(Qt::WheelFocus);
    const Font buttons{"MS Sans Serif", 7.5f};
    auto button = [&](QWidget *parent, const char *name, float l, float t, float wd, const char *text) {
        auto *b = add<QPushButton>(parent, name, l, t, wd, 375, buttons);
        b->setText(text);
        return b;
    };
    cmd_CLO_Insert = button(frm_diag2, "cmd_CLO_Insert", 360, 6930, 1095, "&Insert");
    cmd_CLO_del = button(frm_diag2, "cmd_CLO_del", 1680, 6930, 1095, "&Delete");
    cmd_CLO_Insert->setEnabled(false);
    cmd_CLO_del->setEnabled(false);
    cmd_CLO_OK = button(frm_diag2, "cmd_CLO_OK", 360, 7560, 1095, "&OK");
    cmd_CLO_canc = button(frm_diag2, "cmd_CLO_canc", 1680, 7560, 1095, "&Cancel");
    cmd_ok = button(w, "cmd_ok", 360, 840, 975, "&OK");
    cmd_cancel = button(w, "cmd_cancel", 1440, 840, 975, "&Cancel");
    cmd_cancel->setDefault(true);
    cmd_draw = button(w, "cmd_draw", 360, 1995, 975, "&Draw");
    Printer2 = add<PictureBox>(w, "Printer2", 465, 300, 1095, 495);
    Printer2->hide();
    Printer2->surface().setRole(platform::SurfaceRole::PageImage);
}

void FormShow::load()
{
    model::ProgramState &s = forms_.state;
    // 1. The about box is hidden (referring to it loads it).
    forms_.about().hide();
    // 2. The factors of the three weld types whose factor is calculated by
    // default. A factor the user entered stays entered when the window is
    // loaded again.
    for (int i = 3; i <= 5; ++i)
        if (s.weldGeometry.scfSource[i].empty())
            s.weldGeometry.scfSource[i] = " (C)";
    // 3.
    geom_distr->setText(QString::fromStdString(shell::noDistributionMark()));
    autoSize(geom_distr);
    // 4.
    if (s.layoutScale.x != 1.0f && s.layoutScale.y != 1.0f) {
        scaleDistributionPanel();
        scaleShowControls();
        if (bindings_.scaleResultLabels)
            bindings_.scaleResultLabels(*this);
    }
}

namespace {

using layout::Prop;
using layout::ScaleControl;
using layout::ScaleStep;
constexpr auto Pty = layout::FontRoute::Property;
constexpr auto Shrink = layout::HeightMode::ShrinkOnly;
const std::vector<Prop> kAll{Prop::Left, Prop::Top, Prop::Width, Prop::Height, Prop::Font};
const std::vector<Prop> kPlace{Prop::Left, Prop::Top, Prop::Font};
const std::vector<Prop> kBox{Prop::Left, Prop::Top, Prop::Width, Prop::Height, Prop::Font};

ScaleStep each(int last, ScaleControl c) { return {0, last, {std::move(c)}}; }
ScaleStep one(ScaleControl c) { return {-1, -1, {std::move(c)}}; }

// The labels of a step scaled without Width and Height size themselves to
// their caption in the new font.
void autoSizeLabels(QWidget *window, const layout::ScaleTable &table)
{
    for (const ScaleStep &step : table)
        for (int i = step.first; i <= step.last; ++i)
            for (const ScaleControl &c : step.controls)
                if (std::find(c.props.begin(), c.props.end(), Prop::Width) == c.props.end() &&
                    std::find(c.props.begin(), c.props.end(), Prop::Height) == c.props.end())
                    if (auto *label = qobject_cast<QLabel *>(control(window, QString::fromStdString(c.name), i)))
                        autoSize(label);
}

} // namespace

void FormShow::scaleDistributionPanel()
{
    const model::ProgramState &st = forms_.state;
    setBackColour(pic_diag, st.colours.diagrams);
    setBackColour(pic_diag1, st.colours.diagrams);
    setBackColour(List1, st.colours.material);
    setBackColour(Label1, st.colours.material);
    static const layout::ScaleTable table{
        each(6, {"chk_distr", kAll, Pty}),
        each(1, {"Distr_Type", kPlace, Pty}),
        each(4, {"Distr_par", kPlace, Pty}),
        one({"geom_distr", kPlace, Pty}),
        each(2, {"txt_distr", {Prop::Left, Prop::Top, Prop::Height, Prop::Font}, Pty, Shrink}),
        one({"Distr_Var", {Prop::Left, Prop::Top, Prop::Height, Prop::Font}, Pty}),
        each(2, {"lab_corr", kPlace, Pty}),
        each(1, {"txt_corr", {Prop::Left, Prop::Top, Prop::Height, Prop::Font}, Pty, Shrink}),
        one({"frm_rand", {Prop::Font}, Pty}),
    };
    layout::gui::WidgetScalingTarget target(this);
    layout::applyScaling(table, st.layoutScale, target);
    autoSizeLabels(this, table);
}

void FormShow::scaleShowControls()
{
    const model::LayoutScale &s = forms_.state.layoutScale;
    static const layout::ScaleTable table = [] {
        layout::ScaleTable t{
            each(6, {"lab_geom", kAll, Pty, layout::HeightMode::Always, -1, 9}),
            each(6, {"txt_geom", kBox, Pty, Shrink, -1, 9}),
            each(9, {"lbl_CLOn", kAll, Pty}),
            each(1, {"chk_Coor", kAll, Pty}),
            each(1, {"chk_Strs", kAll, Pty}),
        };
        for (const char *n : {"Label1", "List1", "pic_CLO", "cmd_cancel", "cmd_ok", "cmd_draw", "cmd_CLO_OK",
                              "cmd_CLO_canc", "cmd_CLO_del", "cmd_CLO_Insert"})
            t.push_back(one({n, kAll, Pty}));
        t.push_back({0, 9, {{"txt_CLOx", kBox, Pty, Shrink}, {"txt_CLOs", kBox, Pty, Shrink}}});
        for (const char *n : {"txt_Name", "txt_points"})
            t.push_back(one({n, kBox, Pty, Shrink}));
        t.push_back(each(1, {"txt_label", kBox, Pty, Shrink}));
        t.push_back(one({"Comb_geom", {Prop::Left, Prop::Top, Prop::Width, Prop::Font}, Pty}));
        t.push_back(one({"TabStrip1", kAll, Pty, layout::HeightMode::Always, -1, 8}));
        t.push_back(one({"scroll_CLO", {Prop::Left, Prop::Top, Prop::Width, Prop::Height}, Pty}));
        for (const char *n : {"frm_diag", "frm_diag1", "frm_diag2", "frm_geom"})
            t.push_back(one({n, {Prop::Font}, Pty}));
        return t;
    }();
    layout::gui::WidgetScalingTarget target(this);
    layout::applyScaling(table, s, target);
    // The comparison lines keep their end points and border widths as fields.
    for (auto *line : DMline) {
        line->x1 *= s.x;
        line->x2 *= s.x;
        line->y1 *= s.y;
        line->y2 *= s.y;
        line->borderWidth = static_cast<int>(std::nearbyint(line->borderWidth * s.y)); // halves to even
        line->update();
    }
}

FormShow::~FormShow() { setProperty(platform::gui::kDestroying, true); }

void FormShow::closeEvent(QCloseEvent *event)
{
    // The user's close (the close box, Alt+F4) ends the view shown as its
    // own Cancel or Back ends it, so that nothing its opening disabled or
    // hid stays so; a view that stays open keeps the window.
    if (!unloading_ && !leaveView()) {
        event->ignore();
        return;
    }
    FormMain &mainWindow = forms_.main();
    mainWindow.unsetCursor();
    hide();
    mainWindow.show();
    if (!mainWindow.isVisible()) {
        event->ignore(); // stays loaded and hidden
        return;
    }
    pic_diag->setToolTip("");
    Forms::markUnloaded(this);
    event->accept();
}

void FormShow::unload()
{
    unloading_ = true;
    close();
    unloading_ = false;
}

bool FormShow::leaveView()
{
    if (!isVisible())
        return true;
    // The box being edited runs its LostFocus first, as a click on one of
    // the window's buttons would run it, whatever the view: its entry is
    // stored before the view decides (or goes), and a refused entry keeps
    // the view open.
    QWidget *editing = focusWidget();
    if (editing && editing != client_ && platform::gui::hasGotFocus(editing)) {
        if (!platform::gui::commitEntry(editing))
            return false;
    }
    const auto &ways = bindings_.leaveView;
    const auto way = ways.find(forms_.state.uiState.showMode);
    if (way == ways.end() || !way->second)
        return true;
    const bool left = way->second();
    // A view that stays (Cancel on its question) leaves the user in the box
    // they left, as the window's focus (the question's box still closing,
    // the window may not be active again yet).
    if (!left && editing && isVisible() && editing->isVisible() && editing->isEnabled()) {
        QWidget *now = focusWidget();
        if (!now || now == client_ || !now->isVisible())
            platform::gui::giveWindowFocus(editing);
    }
    return left;
}

void FormShow::back()
{
    if (!leaveView())
        return;
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    FormMain &mainWindow = forms_.main();
    mainWindow.show();
    mainWindow.unsetCursor();
    hide();
}

void FormShow::helpContents()
{
    shell::showHelpContents(QCoreApplication::applicationDirPath().toStdString());
}

} // namespace zemlo::ui
