#pragma once
// The result views of the second window: which routine draws or lists on
// which surface, the mode each view leaves, and the "&Results" menu each
// view shows; the commands Draw, Numeric (Save to File), Open File, the
// right click on the two diagram pictures and the display pop-up.
//
// While a run is going or paused the commands that would read, draw or
// save results beep and change nothing: the paused run resumes from the
// state they would overwrite. Printing and looking at what is shown stay.
#include "model/state.h"

#include <functional>
#include <string>
#include <vector>

namespace zemlo::results {

enum class ResultView { AnDiagram, AnList, AkDiagram, AkList, SifList, SifDiagram, McsPage };

// One row of the table of views: the mode it leaves in UiState.showMode,
// the surfaces it shows, and the "&Results" menu (items left -1 are set by
// the routine that shows the view).
struct ResultViewSpec {
    ResultView view;
    model::int16 showMode;
    std::vector<std::string> surfaces;
    model::ResultsMenuState menu;
};
const std::vector<ResultViewSpec> &ResultViewTable();
const ResultViewSpec &ResultViewOf(ResultView view);

inline constexpr const char *kAnResultsFilter = "a-N Results(*.pro)|*.pro";
inline constexpr const char *kMcsGrowthFilter = "MCS-Results (*.ppr)|*.ppr";
inline constexpr const char *kMcsSizeFilter = "MCS-Results (*.kpr)|*.kpr";

// form_show as the commands use it.
class ResultViewsWindow {
public:
    virtual ~ResultViewsWindow() = default;
    virtual bool shown() = 0;            // form_show visible
    virtual bool randomPanelShown() = 0; // frm_rand visible
    // Focus to txt_distr(0), then to pic_rand.
    virtual void focusDistribution() = 0;
    // The items of the menu that are not -1.
    virtual void applyMenu(const model::ResultsMenuState &menu) = 0;
    virtual bool numericShown() = 0; // mnu_an_list visible
    // mnu_prt1, mnu_an_show, mnu_an_list, mnu_return and the frames frm_diag,
    // frm_geom; Res_prob(1).
    virtual void setCaption(const std::string &name, const std::string &caption) = 0;
    virtual void setVisible(const std::string &name, bool visible) = 0;
    virtual void setBusy(bool busy) = 0;     // form_show's pointer
    virtual void setMainBusy(bool busy) = 0; // form_main's pointer
    // form_show to its normal state; hidden.
    virtual void normalState() = 0;
    virtual void hide() = 0;
    // form_show modeless with form_main hidden; form_show modal (returns
    // when it is hidden again).
    virtual void showModeless() = 0;
    virtual void showModal() = 0;
    virtual void processEvents() = 0;
    // pop_aNK(index) of pop_disp, and the pop-up itself.
    virtual void setPopupItem(int index, const std::string &caption, bool visible) = 0;
    virtual void setPopupChecked(int index, bool checked) = 0;
    virtual void popupDisplay() = 0;
};

// The routines the commands call; an empty one does nothing.
struct ResultViewsSeams {
    std::function<void()> drawCrackGrowth; // pic_diag, pic_diag1
    std::function<void()> drawSif;         // pic_geom
    std::function<void()> drawMaxSif;      // pic_geom
    std::function<void()> listCrackGrowth; // the a-N list, mode 0
    std::function<void()> listMaxSif;      // the a-K list, mode 0
    std::function<void()> runAnalysisPass; // the SIF table of the K-a target
    std::function<void()> showMcsResults;  // the Monte Carlo page
};

class ResultViews {
public:
    // `idle` tells whether no run is going or paused.
    ResultViews(model::ProgramState &state, ResultViewsWindow &window, ResultViewsSeams &seams,
                std::function<bool()> idle);

    void showCrackGrowthResults();
    void draw();                       // cmd_draw
    void numeric();                    // mnu_an_list
    void openFile();                   // mnu_an_show
    void diagramMouseDown(int button); // pic_diag (2 = right button)
    void geomMouseDown(int button);    // pic_geom
    void displayChosen(int index);     // pop_aNK(index)

private:
    bool refused();
    void apply(ResultView view);
    void showAkView();

    model::ProgramState &s_;
    ResultViewsWindow &w_;
    ResultViewsSeams &seams_;
    std::function<bool()> idle_;
};

} // namespace zemlo::results
