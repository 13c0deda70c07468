#include "commands/jobopen.h"
#include "shell/file_dialogs.h"

#include "geometry/dimension_boxes.h"
#include "loading/crack_loading_entry.h"
#include "loading/stress_entry.h"
#include "material/cyclic_entry.h"
#include "material/fatigue_entry.h"
#include "montecarlo/sample_size.h"
#include "problem/distribution_panel.h"
#include "problem/miscellanea_entries.h"

#include "loading/databasefile.h"
#include "material/databasefile.h"
#include "montecarlo/tags.h"
#include "platform/numbers/errors.h"
#include "platform/files/host.h"
#include "platform/numbers/numtext.h"
#include "platform/files/textfile.h"
#include "shell/jobfile.h"
#include "model/jx_growth.h"
#include "model/offered_options.h"
#include "units/units.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>

namespace zemlo::commands {

using model::ProgramState;

namespace {

template <typename F, typename... A> void call(const F &f, A &&...args)
{
    if (f)
        f(std::forward<A>(args)...);
}

const char *sectionOf(int line)
{
    if (line <= 8)
        return "analysis options";
    if (line <= 15)
        return "material data";
    if (line <= 21)
        return "loading data";
    if (line <= 29)
        return "crack loading";
    if (line <= 35)
        return "random data";
    return "geometry";
}

// A report of the open: the message alone.
void report(const std::string &text)
{
    platform::messageBox(text, platform::Buttons::OK, platform::Icon::Warning, kOpenJobTitle);
}

// A failure of the open: the error beep (sound flag set), then the message.
void warn(const ProgramState &state, const std::string &text)
{
    platform::beepIfSet(state.uiState.beepOnError);
    report(text);
}

void refuse(const ProgramState &state, const std::string &path, const std::string &why)
{
    warn(state, "Sorry, the job file can't be opened:\n" + path + "\n" + why +
                    "\nThe current data are unchanged.");
}

// The steps of the open on the working copy, with the sections read in between.
void openSteps(ProgramState &w, shell::JobFileReader &r, const std::string &folder, const JobOpenView &view)
{
    using namespace model;
    auto caption = [&](const std::string &control, const std::string &text) { call(view.setCaption, control, text); };

    r.readAnalysis(w);
    const model::int16 savedMethod = w.analysisOptions.growthMethod;
    if (keepJxCycleByCycle(w.analysisOptions))
        report(std::string("The job pairs JX with \"") +
               (savedMethod == GrowthMethod::BlockRepetition ? "Blk Repet." : "da Increment") +
               "\". " + JxGrowsCycleByCycle + ":\nthe job is opened with \"Cyc. by Cyc.\".");
    r.readMaterial(w);
    // With the law read: a law that takes the stress ratio runs with the mean
    // stress accounted for. Nothing else of the law and the component's rule
    // is applied again: the job keeps the option it was saved with.
    if (const std::string changed = KeepLawMeanStress(w.analysisOptions); !changed.empty())
        report(changed);

    // The run's material from the nominal constants.
    w.runMaterial.c = w.nominal.c;
    w.runMaterial.n = w.nominal.n;
    w.runMaterial.kc = w.nominal.kc;
    w.runMaterial.kth = w.nominal.kth;
    caption("dN_CGlaw(1)", "of " + platform::plainForm(w.daDnSegments.count));

    w.dataPaths.currentFolder = folder;
    w.dataPaths.folder[DataKind::Material] = folder;

    if (w.materialData.source == DataSource::Database) {
        w.materialDbState.batchCount = 0;
        w.materialDbState.selectedBatch = w.materialData.dbBatch;
        w.materialDbState.selectedSet = w.materialData.dbSet;
        w.dataPaths.currentFolder = w.dataPaths.folder[DataKind::Material];
        const material::ReadOutcome outcome =
            view.readMaterialDatabase ? view.readMaterialDatabase(w) : material::ReadOutcome::Failed;
        // A database read in part is not the file's: a later Save asks first.
        if (outcome != material::ReadOutcome::Read)
            w.materialDbState.fileKnown = 0;
        if (w.materialDbState.batchCount == 0) {
            report("Can't restore the Fatigue Data");
            w.materialData.source = DataSource::Keyboard;
        } else {
            // The set as the database holds it now, asking nothing; a set
            // whose law is no longer the job's leaves the job's own material.
            w.materialDbState.batch = w.materialData.dbBatch;
            call(view.showMaterialBatch, w, w.materialData.dbBatch);
            call(view.selectMaterial, w);
        }
    }

    r.readLoading(w);

    // Constant-loading extremes: d = 2 gives mean ± half the range, d = 1
    // the minimum and minimum + range.
    auto &ld = w.loadingData;
    const float d = ld.stressDefinition;
    const float h = ld.constantRange / d;
    ld.maxStress = ld.meanOrMinStress + h;
    ld.minStress = ld.meanOrMinStress + h * (1.0f - d);

    w.loadingDatabase.levelCount[ld.batch] = 0.0f;
    w.loadingDbState.batch = ld.batch;
    if (ld.source == DataSource::Keyboard)
        w.analysisOptions.loadingKind = LoadingKind::Constant;

    w.dataPaths.currentFolder = folder;
    w.dataPaths.folder[DataKind::Loading] = folder;

    if (ld.source == DataSource::Database) {
        w.loadingDbState.batchCount = 0;
        w.dataPaths.currentFolder = w.dataPaths.folder[DataKind::Loading];
        call(view.readLoadingDatabase, w);
        if (w.loadingDbState.batchCount == 0) {
            report("Can't restore the Loading Data");
            ld.source = DataSource::Keyboard;
            w.analysisOptions.loadingKind = LoadingKind::Constant;
        } else {
            call(view.showLoadingRecord, w, w.loadingDbState.batch);
            call(view.selectLoading, w);
        }
    }
    call(view.drawLoading, w);

    // With the loading kind known: a pairing of options that the Analysis
    // Options frame never offers is brought to the nearest one it offers.
    if (const std::string changed = KeepOfferedPairing(w.analysisOptions); !changed.empty())
        report(changed);

    r.readCrackLoadingHead(w);
    if (w.crackLoading.kind == CrackLoadingKind::Table) {
        r.readCrackLoadingPoints(w);
        call(view.drawCrackLoading, w);
    } else {
        w.dataPaths.crackLoadingFolder = folder;
    }
    if (w.analysisOptions.residualStress == EffectOption::Account) {
        r.readResidualPoints(w);
        w.tableEditor.display = CrackLoadingDisplay::Residual;
        call(view.drawCrackLoading, w);
        w.inputState.residualGiven = true;
    } else {
        w.dataPaths.residualStressFolder = folder;
    }

    r.readRandom(w);
    caption("No_simult", platform::plainForm(w.mcsOptions.sampleSize));
    w.sampled.stressScale = w.nominal.stressScale;
    auto tag = [&](int i) { return montecarlo::DistrTag(w.randomVars.type[i], w.randomVars.cov[i]); };
    for (int i = 0; i < 4; ++i)
        caption("dN_distr(" + std::to_string(i) + ")", tag(i + 1));
    caption("dN_distr(4)", tag(5));
    caption("geom_distr", tag(6));
    for (int i = 0; i < 3; ++i)
        caption("load_distr(" + std::to_string(i) + ")", tag(9));
    caption("Crack_distr(0)", tag(7));
    caption("Crack_distr(1)", tag(8));

    r.readGeometry(w);

    auto &g = w.geometry;
    auto button = [&](GeometryButtons b, int index) { call(view.selectGeometryButton, w, b, index); };
    button(GeometryButtons::WeldType, g.weldType - 2);
    button(GeometryButtons::ComponentClass, g.componentClass - 1);
    button(GeometryButtons::CylinderSide, g.cylinderSide - 1);
    button(GeometryButtons::CylinderCase, g.cylinderCase - 1);
    if (g.crackCase == CrackCase::Embedded)
        g.crackCase = CrackCase::SemiElliptical;
    button(GeometryButtons::PlateCrackCase, g.crackCase - 1);
    if (g.crackCase < CrackCase::Corner && g.componentClass == GeometryClass::WeldedJoint)
        button(GeometryButtons::WeldCrackCase, g.crackCase - 1);
    button(GeometryButtons::Specimen, g.specimenType - 1);
    // The geometry is committed: the flag follows the class and case, whatever
    // the file held (a plate edge crack saved with the flag 1 is a through crack).
    g.ellipticalCrack = model::EllipticalCrackFlag(g.componentClass, g.crackCase, g.cylinderCase);

    w.crack.initialDepth = w.nominal.initialCrack;
    w.crack.initialAspect = w.nominal.aspectRatio;
    w.crack.finalDepth = w.nominal.finalCrack;
    g.width = w.dimensions.width[g.componentClass];
    g.thickness = w.dimensions.thickness[g.componentClass];
    if (g.cylinderSide == CylinderSide::External)
        w.geometryNames.cylinderCrackUpper[2] = "AXIAL";
    w.displayGeometry.crackCase = g.crackCase;
    w.uiState.drawTarget = DrawTarget::MainWindow;
    call(view.drawGeometry, w);

    // Display units as saved.
    units::setUpUnits(w, w.units.lengthFactor != 1.0f);
    call(view.setUnitCheckMarks, w.units.system);
    w.tableEditor.coordFactor = w.units.lengthFactor;
    w.tableEditor.valueFactor = 1.0f;
    units::applyLoadQuantityUnits(w);
}

// The first value of a job read whole (`read`, a scratch copy) that an
// entry box refuses, by the box's own rule: the material constants and its
// cyclic curve, the loading typed in or its history's scaling factor, the
// crack loading's ratios and reference stresses, the component's and the
// weld's sizes,
// the crack of the run, the random variables' definitions and the sample
// size. Such a value would stop the run (a division by zero, an overflow)
// or give a life that means nothing.
std::optional<model::BoxRefusal> refusedValue(ProgramState read)
{
    // The crack and the geometry flag as the open commits them.
    auto &g = read.geometry;
    if (g.crackCase == model::CrackCase::Embedded)
        g.crackCase = model::CrackCase::SemiElliptical;
    g.ellipticalCrack = model::EllipticalCrackFlag(g.componentClass, g.crackCase, g.cylinderCase);
    read.crack.initialDepth = read.nominal.initialCrack;
    read.crack.initialAspect = read.nominal.aspectRatio;
    read.crack.finalDepth = read.nominal.finalCrack;
    if (auto r = material::StoredFatigueRefusal(read))
        return r;
    if (auto r = material::StoredCyclicRefusal(read))
        return r;
    if (auto r = loading::StoredLoadingRefusal(read))
        return r;
    if (auto r = loading::StoredCrackLoadingRefusal(read))
        return r;
    if (auto r = geometry::StoredDimensionRefusal(read))
        return r;
    if (auto r = problem::RunBoxRefusal(read))
        return r;
    if (auto r = problem::StoredRandomRefusal(read))
        return r;
    return montecarlo::StoredSampleSizeRefusal(read);
}

} // namespace

JobOpenView defaultJobOpenView()
{
    JobOpenView v;
    v.readMaterialDatabase = [](ProgramState &s) { return material::ReadMaterialDatabase(s); };
    v.readLoadingDatabase = [](ProgramState &s) { loading::ReadLoadingDatabase(s); };
    return v;
}

bool openJobFile(ProgramState &state, const std::string &path, const JobOpenView &view)
{
    std::string text;
    try {
        text = platform::readFileText(path, platform::kJobFile);
    } catch (const std::exception &e) {
        refuse(state, path, platform::errorTextWithoutPath(e, path));
        return false;
    }

    // The whole file, checked before anything changes.
    {
        ProgramState scratch = state;
        shell::JobFileReader check(text);
        try {
            shell::readJob(check, scratch);
        } catch (const std::exception &e) {
            refuse(state, path, platform::errorTextWithoutPath(e, path) + " (in the " + sectionOf(check.line()) + ")");
            return false;
        }
        // A value the boxes refuse is refused here with their message,
        // named by the box's title.
        if (const std::optional<model::BoxRefusal> r = refusedValue(scratch)) {
            std::string message = r->message;
            for (char &c : message)
                if (c == '\r')
                    c = '\n';
            while (!message.empty() && message.back() == ' ')
                message.pop_back();
            std::string title = r->title;
            while (!title.empty() && title.front() == ' ')
                title.erase(title.begin());
            refuse(state, path, title + ": " + message);
            return false;
        }
    }

    ProgramState work = state;
    shell::JobFileReader reader(text);
    try {
        openSteps(work, reader, shell::folderOf(path), view);
    } catch (const std::exception &e) {
        refuse(state, path, platform::errorTextWithoutPath(e, path) + " (in the " + sectionOf(reader.line()) + ")");
        return false;
    }
    state = std::move(work);

    call(view.checkInputData, state);
    call(view.applyAnalysisOptions, state);
    return true;
}

bool saveJobFile(const ProgramState &state, const std::string &path)
{
    try {
        platform::PrintWriter out(path);
        shell::writeJob(out, state);
        out.commit();
        platform::warnLostCharacters(out, " Saving the Job");
        return true;
    } catch (const std::exception &e) {
        platform::beepIfSet(state.uiState.beepOnError);
        platform::messageBox("Sorry, the job can't be saved:\n" + path + "\n" + platform::errorTextWithoutPath(e, path),
                             platform::Buttons::OK,
                             platform::Icon::Warning, " Saving the Job");
        return false;
    }
}

void OpenJob(ProgramState &state, const JobOpenView &view)
{
    if (state.uiState.idle != 1) {
        platform::beepIfSet(state.uiState.beepOnError);
        return;
    }
    platform::FileDialogRequest request;
    request.filter = kJobFileFilter;
    request.folder = shell::currentFolder();
    const std::string name = platform::host().openFileDialog(request);
    if (name.empty())
        return;
    shell::moveCurrentFolder(name);
    openJobFile(state, name, view);
}

void SaveJob(const ProgramState &state)
{
    // A run (also a paused one) changes the committed loading kind and target
    // until it ends: a job saved then would not reopen to the user's problem.
    if (state.uiState.idle != 1) {
        platform::beepIfSet(state.uiState.beepOnError);
        return;
    }
    platform::FileDialogRequest request;
    request.filter = kJobFileFilter;
    request.folder = shell::currentFolder();
    const std::string name = platform::host().saveFileDialog(request);
    if (name.empty())
        return;
    shell::moveCurrentFolder(name);
    saveJobFile(state, name);
}

} // namespace zemlo::commands
