/*
 * Fills the Analysis Options frame, which the window supplies with its sub frames, with option
 * buttons, texts, fonts and positions, and connects them to the problem-definition routines. The
 * constructor builds the widgets, shows the model on them and only then connects the handlers,
 * which look the buttons up among the finished widgets. From then on a click goes to the routines,
 * and the window mirror copies the model's state back to the screen. Positions are in twips, and
 * widgets that the window does not have are passed over.
 */
#include "problem/gui/problem_window.h"

#include "platform/gui/build.h"
#include "platform/gui/controls.h"

#include <QAction>
#include <algorithm>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace zemlo::problem::gui {

using mainwindow::indexedName;
using mainwindow::MainWindowModel;
using mainwindow::ProblemSeams;

namespace {

using platform::gui::setTwGeometry;
using platform::gui::setTwTop;

const platform::gui::Font frameCaption{"Arial", 12, true};
const platform::gui::Font subFrameCaption{"Microsoft Sans Serif", 9.75f, true};
const platform::gui::Font optionFont{"Microsoft Sans Serif", 9};
const platform::gui::Font jxFont{"Microsoft Sans Serif", 8.25f};
const platform::gui::Font commandFont{"Microsoft Sans Serif", 7.5f};

using platform::gui::setDesignFont;

// Object name and caption of one option button; the name is also the key under which the model and
// the frame rules know the button.
struct Option {
    const char *name;
    const char *caption;
};

// Tops of the option rows, used by position in the option list. A list may not be longer than its
// array: kColumn serves up to four options, kLaws five.
const float kColumn[] = {480, 840, 1200, 1560};
const float kLaws[] = {360, 735, 1080, 1440, 1800};

// An option button: a click also on a selected button is a click.
QRadioButton *optionButton(QWidget *frame, const QString &name, const QString &caption, float left, float top,
                           float width)
{
    // A button the window already holds under this name is taken over and moved, so that no second
    // one with the same name appears; otherwise it is created. As children of one sub frame the
    // radio buttons exclude each other, which is Qt's default for buttons with the same parent.
    QRadioButton *b = platform::gui::ownChild<QRadioButton>(*frame, name);
    if (!b)
        b = platform::gui::add<QRadioButton>(frame, name, left, top, width, 300, optionFont);
    setTwGeometry(b, left, top, width, 300);
    setDesignFont(b, optionFont);
    b->setText(caption);
    return b;
}

} // namespace

ProblemWindow::ProblemWindow(model::ProgramState &state, MainWindowModel &model, ProblemSeams &seams,
                             QWidget *window, QWidget *client)
    : state_(state), model_(model), window_(window), client_(client), mirror_(model, window, client),
      routines_(state, model, seams)
{
    buildAnalysisFrame();
    applyFrame();
    bind();
}

void ProblemWindow::buildAnalysisFrame()
{
    // Without the outer frame nothing is built, and the rest of the constructor works with
    // whatever buttons exist.
    QWidget *frame = mirror_.widget(AnalysisFrame::kFrame);
    if (!frame)
        return;
    setDesignFont(frame, frameCaption);
    // The frames and panes of the window cover what is drawn on the window
    // itself (the title block) behind them.
    for (QGroupBox *g : client_->findChildren<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly))
        g->setAutoFillBackground(true);
    // One column of options: all share left and width, and tops must point to at least as many
    // values as there are options.
    struct Layout {
        const char *frame;
        float left, width;
        const float *tops;
        std::vector<Option> options;
    };
    const std::vector<Layout> layouts{
        {"frm_anal_target", 120, 1575, kColumn,
         {{"chk_life", "Crack Growth"}, {"chk_toler_crack", "Tolerable Crack"}, {"chk_crit_crack", "Critical Crack"},
          {"chk_Ka_diagr", "K-a Diagram"}}},
        {"frm_anal_loading", 120, 1215, kColumn,
         {{"chk_history", "History"}, {"chk_spectrum", "Spectrum"}, {"chk_constant", "Constant"}}},
        {"frm_anal_loadopt", 120, 1335, kColumn,
         {{"chk_rev_rev", "Rev. - Rev."}, {"chk_rnf_cyc", "RNF Cycles"}, {"chk_equ_stress", "Equiv. Stress"}}},
        {"frm_anal_CG", 120, 1715, kColumn,
         {{"chk_cyc_cyc", "Cyc. by Cyc."}, {"chk_blk_rep", "Blk Repet."}, {"chk_da_incr", "da Increment"}}},
        {"frm_anal_resid", 120, 1215, kColumn, {{"chk_resid_negl", "Neglect"}, {"chk_resid_acc", "Account"}}},
        {"frm_anal_mean", 120, 1215, kColumn, {{"chk_neglect", "Neglect"}, {"chk_account", "Account"}}},
        {"frm_anal_law", 240, 1290, kLaws,
         {{"chk_law(0)", "Paris"}, {"chk_law(1)", "Forman"}, {"chk_law(2)", "Walker"}, {"chk_law(3)", "Two-param"},
          {"chk_law(4)", "Custom"}}},
    };
    for (const auto &l : layouts) {
        QWidget *sub = mirror_.widget(l.frame);
        if (!sub)
            continue;
        setDesignFont(sub, subFrameCaption);
        // Option i takes row i: "K-a Diagram" is the fourth in its list and lands at 1560,
        // "Custom" is the fifth law and lands at 1800.
        for (std::size_t i = 0; i < l.options.size(); ++i)
            optionButton(sub, l.options[i].name, l.options[i].caption, l.left, l.tops[i],
                         // "Cyc. by Cyc." leaves room for the JX box beside it.
                         std::string(l.options[i].name) == "chk_cyc_cyc" ? 1200 : l.width);
    }
    // These two stand side by side instead of in a column: the first ends at 1005 + 1500 = 2505,
    // before the second starts at 2685.
    if (QWidget *probab = mirror_.widget("frm_anal_probab")) {
        setDesignFont(probab, subFrameCaption);
        optionButton(probab, "chk_probabil(0)", "Deterministic", 1005, 300, 1500);
        optionButton(probab, "chk_probabil(1)", "Probabilistic", 2685, 300, 1500);
    }
    if (auto *jx = qobject_cast<QCheckBox *>(mirror_.widget(AnalysisFrame::kJx))) {
        jx->setText("JX");
        setDesignFont(jx, jxFont);
        // Beside "Cyc. by Cyc." at 1320, or just after its caption where this
        // desktop's font draws it wider.
        using platform::gui::designTwipsPerPixel;
        // The size hint is in pixels and depends on the font in use, so text and font are set
        // before it is read.
        const float width = static_cast<float>(jx->sizeHint().width() * designTwipsPerPixel);
        float left = 1320;
        QWidget *cyc = mirror_.widget("chk_cyc_cyc");
        if (cyc && jx->parentWidget()) {
            const float captionEnd =
                platform::gui::twLeft(cyc) + static_cast<float>(cyc->sizeHint().width() * designTwipsPerPixel);
            // The furthest left position that still keeps the box 60 twips inside the right edge
            // of its frame.
            const float room = platform::gui::twWidth(jx->parentWidget()) - width - 60;
            // With width 450 in a frame 2000 wide, room is 1490. A caption ending at 1250 gives
            // 1320, one ending at 1400 gives 1400, and one ending at 1600 is held at 1490. The
            // 1320 is a lower limit that also wins over a smaller room.
            left = std::max(left, std::min(captionEnd, room));
            // The option button is cut or stretched to end where the JX box begins, so the two do
            // not cover each other's click area. In the plain case this is the 1200 it already
            // has, from 120 to 1320.
            platform::gui::setTwWidth(cyc, left - platform::gui::twLeft(cyc));
        }
        setTwGeometry(jx, left, 480, width, 300);
    }
    if (QWidget *prompt = mirror_.widget(indexedName("select_option", 2))) {
        setDesignFont(prompt, commandFont);
        setTwGeometry(prompt, 3120, 3480, 4100, 255);
    }
    const std::pair<const char *, float> buttons[] = {
        {"cmd_analysis_next", 3240}, {"cmd_analysis_done", 4680}, {"cmd_analysis_cancel", 6000}};
    for (const auto &[name, left] : buttons)
        if (QWidget *b = mirror_.widget(name)) {
            setDesignFont(b, commandFont);
            setTwGeometry(b, left, 4080, 1095, 375);
        }
}

// Shows the model's state on the controls that belong to a sub frame; an empty sub frame name
// marks a control that is not part of this frame.
void ProblemWindow::applyFrame()
{
    for (const auto &[name, state] : model_.controls())
        if (!AnalysisFrame::subFrameOf(name).empty())
            mirror_.apply(name);
}

void ProblemWindow::bind()
{
    AnalysisFrame &f = routines_.frame;
    // Option buttons: the user's click (also on the selected button) runs
    // the rule once; the window then shows the model again, so a click that
    // the rules undo is undone on the screen too.
    for (QRadioButton *b : client_->findChildren<QRadioButton *>()) {
        // The search goes through all levels of the client area, so radio buttons outside the
        // analysis sub frames turn up too and are left alone.
        const std::string name = b->objectName().toStdString();
        if (AnalysisFrame::subFrameOf(name).empty())
            continue;
        // Qt emits clicked for the user's action but not for setChecked, so showing the model from
        // inside this handler does not start it again. The whole sub frame is shown, because one
        // choice also changes its neighbours.
        QObject::connect(b, &QAbstractButton::clicked, b, [this, name] {
            routines_.frame.click(name);
            for (const auto &[other, state] : model_.controls())
                if (AnalysisFrame::subFrameOf(other) == AnalysisFrame::subFrameOf(name))
                    mirror_.apply(other);
        });
    }
    // This rule hangs on the focus, so it also runs when the button is reached with the keyboard,
    // apart from the click handler above.
    if (QWidget *acc = mirror_.widget("chk_resid_acc"))
        platform::gui::events(acc).gotFocus = [&f] { f.focusResidualAccount(); };
    if (auto *jx = qobject_cast<QCheckBox *>(mirror_.widget(AnalysisFrame::kJx)))
        QObject::connect(jx, &QAbstractButton::clicked, jx, [this, jx](bool checked) {
            // Qt has already toggled the box when this runs. If input is not accepted the model
            // stays as it was, and the apply below puts the old mark back.
            if (routines_.frame.acceptsInput(AnalysisFrame::kJx))
                routines_.frame.setJx(checked);
            mirror_.apply(AnalysisFrame::kJx);
            (void)jx;
        });
    const std::pair<const char *, void (ProblemDefinition::*)()> buttons[] = {
        {"cmd_analysis_next", &ProblemDefinition::clickAnalysisNext},
        {"cmd_analysis_done", &ProblemDefinition::CommitAnalysisOptions},
        {"cmd_analysis_cancel", &ProblemDefinition::CancelAnalysisOptions},
    };
    for (const auto &[name, routine] : buttons)
        if (auto *b = qobject_cast<QPushButton *>(mirror_.widget(name)))
            QObject::connect(b, &QAbstractButton::clicked, b, [this, routine = routine] { (routines_.*routine)(); });
    if (QAction *a = mirror_.action("mnu_target"))
        platform::gui::onCommand(a, a, [this] { routines_.ShowAnalysisOptions(); });
    if (QAction *a = mirror_.action("mnu_calculations"))
        platform::gui::onCommand(a, a, [this] { routines_.clickCalculations(); });

    // The two separators of the Result menu that the routines show and hide:
    // sep4 under "&Open File ...", sep3 above "Print &Screen".
    if (QAction *open = mirror_.action("mnu_aN_op")) {
        // The menu is found as the parent of the action, so this part works only if the action was
        // created as a child of its menu.
        if (auto *result = qobject_cast<QMenu *>(open->parent())) {
            const auto items = result->actions();
            const int at = static_cast<int>(items.indexOf(open));
            // No separator is added when the open command is the last item or when sep4 is already
            // there.
            if (at >= 0 && at + 1 < items.size() && !mirror_.action("sep4")) {
                // insertSeparator places the line before the given action, so the item after the
                // open command is passed to get it directly below.
                QAction *sep4 = result->insertSeparator(items[at + 1]);
                sep4->setObjectName("sep4");
            }
            // The list is read again to include the new line. Since sep4 already has its name, it
            // is skipped here, and the first separator still unnamed becomes sep3; naming them the
            // other way round could give sep3 to the wrong line.
            for (QAction *a : result->actions())
                if (a->isSeparator() && a->objectName().isEmpty()) {
                    a->setObjectName("sep3");
                    break;
                }
        }
    }
}

} // namespace zemlo::problem::gui
