#pragma once
// The result views bound to form_show: Draw, Numeric, Open File, the right
// click on pic_diag and pic_geom and the display pop-up pop_disp.
#include "results/mcs_entries.h"
#include "results/result_views.h"

#include <QObject>
#include <memory>

namespace zemlo::ui {
class FormShow;
class Forms;
} // namespace zemlo::ui

namespace zemlo::results::gui {

class ResultViewsBinding : public QObject {
    Q_OBJECT
public:
    // Lives as a child of the window it binds.
    ResultViewsBinding(ui::FormShow &show, ui::Forms &forms);
    ~ResultViewsBinding() override;

    ResultViews &views() { return *views_; }
    McsEntries &entries() { return *entries_; }
    ResultViewsSeams seams;

    // The binding of a loaded form_show.
    static ResultViewsBinding &of(ui::FormShow &show);

private:
    class Window;
    class EntriesWindow;
    std::unique_ptr<Window> window_;
    std::unique_ptr<ResultViews> views_;
    std::unique_ptr<EntriesWindow> entriesWindow_;
    std::unique_ptr<McsEntries> entries_;
};

} // namespace zemlo::results::gui
