// The table editor's diagram and the crack-loading picture of a 150-point
// table, each drawn on the window's own picture box, and an accepted value
// entry in the last row of such a table (store, range, redraw) (target:
// each within 10 ms).
#include "cracktables/gui/crack_loading_pane.h"
#include "cracktables/gui/table_editor_window.h"
#include "ui/form_main.h"
#include "ui/form_show.h"
#include "ui/forms.h"
#include "ui/program_fixture.h"

#include "offscreen_window.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace zemlo;

namespace {

using Window = ui::testing::LoadedMainWindow;

Window &window() { return bench::offscreenMainWindow(); }

void table150(model::StressTable &t)
{
    t.count = 150;
    for (int i = 1; i <= 150; ++i) {
        t.x[static_cast<std::size_t>(i)] = (i - 1) / 149.0;
        t.value[static_cast<std::size_t>(i)] = 1.5 - 2.0 * (i - 1) / 149.0 + 0.3 * std::sin(i / 7.0);
    }
}

// The 150-point table in the editor, with Non-linear chosen in Data Services.
void editorTable150(Window &w)
{
    model::TableEditor &t = w.state.tableEditor;
    model::CrackLoading table;
    table150(table);
    t.count = table.count;
    t.x = table.x;
    t.value = table.value;
    w.main.windowModel.setChecked("chk_nonlin", true);
    w.forms->show().show();
}

void BM_DrawDistributionTable150(benchmark::State &st)
{
    Window &w = window();
    editorTable150(w);
    model::TableEditor &t = w.state.tableEditor;
    t.firstRow = 1;
    for (auto _ : st)
        cracktables::gui::drawTableEditor(*w.forms);
}
BENCHMARK(BM_DrawDistributionTable150)->Unit(benchmark::kMillisecond);

void BM_DrawCrackLoading150(benchmark::State &st)
{
    Window &w = window();
    table150(w.state.crackLoading);
    w.state.crackLoading.kind = model::CrackLoadingKind::Table;
    w.state.tableEditor.display = model::CrackLoadingDisplay::Table;
    for (auto _ : st)
        cracktables::gui::drawCrackLoadingPane(w.main, w.state);
}
BENCHMARK(BM_DrawCrackLoading150)->Unit(benchmark::kMillisecond);

void BM_ValueEntryLastRow150(benchmark::State &st)
{
    Window &w = window();
    editorTable150(w);
    model::TableEditor &t = w.state.tableEditor;
    t.phase = model::TableEditorPhase::Edit;
    t.valueMode = model::TableMode::Relative;
    w.main.windowModel.setChecked("chk_input", false);
    w.main.windowModel.setChecked("chk_edit", true);
    auto view = cracktables::gui::makeTableEditorView(*w.forms);
    view->setScroll(140, 140);
    cracktables::FillTableRows(w.state, *view);
    cracktables::DrawDistributionTable(w.state, view->diagram(), *view);
    bool high = false;
    for (auto _ : st) {
        high = !high;
        view->controls().setText("txt_CLOs", 9, high ? "0.75" : "-0.5");
        cracktables::GridLostFocus(w.state, *view, cracktables::GridColumn::Value, 9);
    }
}
BENCHMARK(BM_ValueEntryLastRow150)->Unit(benchmark::kMillisecond);

} // namespace

// Window benchmarks bring their own main(); the application starts with the first benchmark.
BENCHMARK_MAIN();
