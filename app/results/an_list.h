#pragma once
// One a-N results file (ResultsView.anFile) as a numeric list in form_show,
// as a printed summary with its life table, and as a text report.
//
// The file is read once, whole, before anything is shown, printed or
// written: a file that cannot be read, or that ends before its end record,
// gives a message naming it and nothing else happens. The summary and the
// life table are built once as text (columns of a fixed-pitch font) and then
// printed line by line or written to the report.
#include "model/state.h"
#include "platform/drawing/surface.h"
#include "platform/files/textfile.h"
#include "results/anfile.h"

#include <functional>
#include <string>

namespace zemlo::results {

// form_show and the printer as the list and the printout use them. Sizes and
// places in twips.
class AnListView {
public:
    virtual ~AnListView() = default;
    // Hourglass (true) or default pointer of form_show.
    virtual void setBusy(bool busy) = 0;
    // form_show to its normal state and hidden, form_main shown.
    virtual void hideShowWindow() = 0;
    // Back colour of Label1 and List1.
    virtual void setListColour(int colour) = 0;
    virtual float mainWidth() = 0;
    virtual float mainHeight() = 0;
    // form_show itself ("form_show"), frm_geom, Label1, List1, cmd_draw.
    virtual void place(const std::string &name, float left, float top, float width, float height) = 0;
    virtual float width(const std::string &name) = 0;
    virtual float height(const std::string &name) = 0;
    // frm_diag, frm_diag1, frm_diag2, pic_geom, cmd_ok, cmd_cancel, frm_geom,
    // Label1, List1, cmd_draw.
    virtual void setVisible(const std::string &name, bool visible) = 0;
    virtual void setCaption(const std::string &name, const std::string &caption) = 0;
    virtual void clearList() = 0;
    virtual void addListItem(const std::string &text) = 0;
    // form_show shown modally; returns when it is hidden again.
    virtual void showModal() = 0;
    // mnu_prt (Print Screen) enabled or not.
    virtual void enablePrintScreen(bool enabled) = 0;
    // The printer of the printout, or null when there is none; false from
    // printerOk() once the printer has failed.
    virtual platform::DrawSurface *printer() = 0;
    virtual bool printerOk() = 0;
};

// What the list, the printout and the report take from the header.
struct AnSummarySource {
    AnFileHeader header;
    bool twoSize = false;        // the records carry c: an a/c column
    std::string lawName;         // "Paris" ... "Custom"
    std::string loadUnit, loadUnitBracketed, loadSymbol, loadWord;
    float loadFactor = 1.0f;
    std::string sizeWord;        // "Depth" or "Length"
    std::string loadingText;     // "(HISTORY)", "(SPECTRUM)", "(CONSTANT)"
    std::string crackLoadingName;
    const char *lengthFormat = "###0.#00";
};

// The summary lines 1 to 40 into `out`: `report` chooses the text report's
// variant of the lines where it differs from the printout's.
void WriteAnSummary(model::ProgramState &state, const AnSummarySource &source, const std::string &dateText,
                    bool report, platform::PrintWriter &out);

// Lines of text on the printer, one after another in the given font from
// `startY` down (the printer's own scale); a line that does not fit the page
// goes to the top of a new one. Stops, returning false, once `printerOk`
// answers false.
bool PrintTextLines(platform::DrawSurface &printer, const std::string &text, const platform::SurfaceFont &font,
                    double startY, const std::function<bool()> &printerOk = {});

// The summary and the life table of ResultsView.anFile on the printer
// (Courier 11 from CurrentY 30), with the closing rule when `closingRule`;
// the caller ends the document. A file that fails to read gives its message
// and prints nothing; a printer that fails ends the printout with a message.
// True when everything was printed.
bool PrintCrackGrowthList(model::ProgramState &state, platform::DrawSurface &printer, const std::string &dateText,
                          bool closingRule, const std::function<bool()> &printerOk = {});

// Mode 0: the numeric list in List1 under its heading in Label1, form_show
// shown modally. Mode 1: the summary and the life table on the printer
// (Courier 11 from CurrentY 30), then form_show shown modally; the closing
// rule and the end of the document follow its closing.
void ListCrackGrowthResults(model::ProgramState &state, int mode, AnListView &view, const std::string &dateText);

// The summary and the life table into ResultsView.reportFile. The old report
// stays as it was unless the new one is complete; a report that cannot be
// written gives the platform's error text. Returns true when written.
bool WriteCrackGrowthReport(model::ProgramState &state, const std::string &dateText);

} // namespace zemlo::results
