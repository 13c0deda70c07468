#pragma once
// The sample jobs of data/: four problems built in code from the start-up
// defaults and written by the program's own job writer. The values and their
// sources are listed in data/SOURCES.md; keep the two in step.
//
// Writing them again: tools/write_samples.sh (the test SampleJobs.Write with
// ZEMLO_WRITE_SAMPLES set). The test SampleJobs.WrittenAgainByteForByte checks
// that the files of data/ are what this code writes.
#include "mainwindow/main_window_model.h"
#include "mainwindow/seams.h"
#include "model/state.h"
#include "montecarlo/mcs_support.h"
#include "problem/problem_definition.h"
#include "run/run_control.h"
#include "shell/startup.h"
#include "units/units.h"

#include <string>
#include <vector>

namespace zemlo::samples {

// Start-up defaults with SI units; every folder of the job written as "."
// (the folder of the job file, where the sample databases lie).
inline model::ProgramState startupProblem()
{
    model::ProgramState s;
    shell::StartupEnvironment env;
    env.folderListPath = ".";
    env.currentFolder = ".";
    shell::applyStartupDefaults(s, env);
    units::setUpUnits(s, false);
    shell::applyUnitDependentDefaults(s);
    s.dataPaths.folder[1] = s.dataPaths.folder[2] = s.dataPaths.folder[3] = ".";
    s.dataPaths.residualStressFolder = s.dataPaths.crackLoadingFolder = ".";
    return s;
}

// A Paris-law steel of batch 1 of data/zemlo.dat, typed in: its name and
// constants, E = 210000 MPa, Poisson's ratio 0.3, one da/dN segment.
inline void parisSteel(model::ProgramState &s, const char *name, double c, float kth, float kc)
{
    auto &m = s.materialData;
    m.name = name;
    m.lawName = "Paris";
    m.stressRatio = 0.0f;
    m.youngsModulus = 210000.0f;
    m.poissonRatio = 0.3;
    s.analysisOptions.law = model::GrowthLaw::Paris;
    s.nominal.c = c;
    s.nominal.n = 3.0f;
    s.nominal.kth = kth;
    s.nominal.kc = kc;
    // One Paris segment: the da/dN pane shows segment 1, which must say what the run uses.
    s.daDnSegments.count = 1;
    s.daDnSegments.c[1] = s.nominal.c;
    s.daDnSegments.n[1] = s.nominal.n;
    s.daDnSegments.ktr[1] = s.nominal.kth;
}

// Ferrite-pearlite steel (set 1 of batch 1 of data/zemlo.dat), typed in.
inline void ferritePearliteSteel(model::ProgramState &s)
{
    parisSteel(s, "Ferrite-pearlite steel", 6.9e-12, 6.0f, 100.0f);
}

// Steel in air by the simplified growth law of BS 7910 (set 4 of batch 1 of
// data/zemlo.dat): the law for the welded joint.
inline void bs7910Steel(model::ProgramState &s)
{
    parisSteel(s, "Steel in air - BS 7910 simplified law", 1.65e-11, 2.0f, 100.0f);
}

// Constant amplitude typed in: range and minimum, MPa, cycles per block.
inline void constantLoading(model::ProgramState &s, float range, float minimum, model::int32 block)
{
    auto &l = s.loadingData;
    l.source = model::DataSource::Keyboard;
    l.name = "Constant amplitude";
    l.stressDefinition = model::StressDefinition::RangeAndMinimum;
    l.referenceRange = l.stressRange = l.constantRange = l.secondLevelRange = range;
    l.meanOrMinStress = minimum;
    l.maxStress = minimum + range;
    l.minStress = minimum;
    l.blockVolume = block;
    s.analysisOptions.loadingKind = model::LoadingKind::Constant;
}

inline void neglectMeanAndResidualStress(model::ProgramState &s)
{
    s.analysisOptions.meanStress = model::EffectOption::Neglect;
    s.analysisOptions.residualStress = model::EffectOption::Neglect;
}

// The analysis options chosen above, committed as the OK of the "Analysis
// Options" frame commits them: the frame showed them, and the commit builds
// everything that follows from them (the three option tags, the law name and
// segment count, the loading quantity), so the job holds what a user's job
// of the same problem holds.
inline void commitAnalysisOptions(model::ProgramState &s, model::int16 analysisKind = 0)
{
    const model::AnalysisOptions &a = s.analysisOptions;
    model::PendingOptions &p = s.pendingOptions;
    p.target = a.target;
    p.loadingOption = a.loadingOption;
    p.growthMethod = a.growthMethod;
    p.loadingKind = a.loadingKind;
    p.residualStress = a.residualStress;
    p.meanStress = a.meanStress;
    p.analysisKind = analysisKind ? analysisKind : a.analysisKind;
    p.law = a.law;
    p.jxModel = a.jxModel;
    mainwindow::MainWindowModel window;
    window.hide("frm_dN"); // the data panes are not shown yet: no pane to redraw
    window.hide("frm_Cyc");
    mainwindow::ProblemSeams seams;
    problem::ProblemDefinition definition(s, window, seams);
    definition.CommitAnalysisOptions();
}

// The sketches draw the working copy of the geometry codes; a job saved after
// the geometry frame's OK holds the same codes in both records.
inline void showCommittedGeometry(model::ProgramState &s)
{
    model::showGeometryCodes(s.geometry, s.displayGeometry);
    s.displayGeometry.ellipticalCrack = s.geometry.ellipticalCrack;
}

// The crack of a job: initial depth and aspect ratio, final depth, the largest size.
inline void crackSizes(model::ProgramState &s, double initial, double aspect, double final, double maxSize)
{
    s.nominal.initialCrack = s.crack.initialDepth = initial;
    s.nominal.aspectRatio = s.crack.initialAspect = aspect;
    s.nominal.finalCrack = s.crack.finalDepth = final;
    s.crack.maxSize = maxSize;
}

// A semi-elliptical surface crack a = 2 mm, a/c = 0.5 in a plate 200 mm wide
// and 20 mm thick, grown to 12 mm under 150 MPa constant amplitude, R = 0.
inline model::ProgramState plateSurfaceCrack()
{
    model::ProgramState s = startupProblem();
    s.jobInfo.subject = "Plate with a semi-elliptical surface crack, constant amplitude";
    neglectMeanAndResidualStress(s);
    ferritePearliteSteel(s);
    constantLoading(s, 150.0f, 0.0f, 1000);
    auto &g = s.geometry;
    g.componentClass = model::GeometryClass::Plate;
    g.crackCase = model::CrackCase::SemiElliptical;
    g.ellipticalCrack = 1;
    s.dimensions.width[model::GeometryClass::Plate] = g.width = 200.0;
    s.dimensions.thickness[model::GeometryClass::Plate] = g.thickness = 20.0;
    crackSizes(s, 2.0, 0.5, 12.0, 16.0);
    commitAnalysisOptions(s);
    showCommittedGeometry(s);
    return s;
}

// A weld-toe edge crack (a crack along the whole toe) of a butt weld in a
// 25 mm plate under the block spectrum of batch 1 of data/zemdt.dat (ranges
// 200 down to 25 MPa, R = 0), with the steel of set 4 of batch 1 of
// data/zemlo.dat (the simplified law of BS 7910 for steel in air, Kth = 2),
// both taken from the databases when the job opens; grown by crack
// increments of the equivalent stress, as the Analysis Options frame pairs
// them for a spectrum. Even the smallest level passes the threshold from the
// initial crack on (K about 2.7 MPa sqrt(m) at a = 0.5 mm), so that cycle
// by cycle and block repetition give the same life.
inline model::ProgramState weldedJointSpectrum()
{
    model::ProgramState s = startupProblem();
    s.jobInfo.subject = "Butt weld toe crack, block spectrum of the loading database";
    neglectMeanAndResidualStress(s);
    bs7910Steel(s);
    s.materialData.source = model::DataSource::Database;
    s.materialData.dbBatch = 1;
    s.materialData.dbSet = 3; // the set's column in its batch, from 0: the fourth set
    auto &l = s.loadingData;
    l.source = model::DataSource::Database;
    l.batch = 1;
    l.name = "Log-linear block spectrum 8 levels";
    l.blockVolume = 9999;
    l.stressDefinition = model::StressDefinition::RangeAndMinimum;
    l.meanOrMinStress = 0.0f;
    s.analysisOptions.loadingKind = model::LoadingKind::Spectrum;
    s.analysisOptions.loadingOption = model::LoadingOption::EquivalentStress;
    s.analysisOptions.growthMethod = model::GrowthMethod::CrackIncrement;
    auto &g = s.geometry;
    g.componentClass = model::GeometryClass::WeldedJoint;
    g.weldType = model::WeldType::ButtWeld;
    g.crackCase = model::CrackCase::Edge;
    g.ellipticalCrack = 0;
    s.dimensions.width[model::GeometryClass::WeldedJoint] = g.width = 300.0;
    s.dimensions.thickness[model::GeometryClass::WeldedJoint] = g.thickness = 25.0;
    crackSizes(s, 0.5, 1.0, 12.5, 20.0);
    commitAnalysisOptions(s);
    showCommittedGeometry(s);
    return s;
}

// An internal axial semi-elliptical crack a = 1.5 mm, a/c = 0.5 in a pipe of
// inner radius 100 mm and wall 10 mm (t/Ri = 0.1), grown to 6 mm under a
// hoop stress range of 120 MPa, R = 0.
inline model::ProgramState cylinderSurfaceCrack()
{
    model::ProgramState s = startupProblem();
    s.jobInfo.subject = "Pipe with an internal axial surface crack, constant amplitude";
    neglectMeanAndResidualStress(s);
    ferritePearliteSteel(s);
    constantLoading(s, 120.0f, 0.0f, 1000);
    auto &g = s.geometry;
    g.componentClass = model::GeometryClass::Cylinder;
    g.cylinderSide = model::CylinderSide::Internal;
    g.cylinderCase = model::CylinderCrackCase::AxialSemiElliptical;
    g.ellipticalCrack = 1;
    g.tOverRiIndex = 0;
    g.tOverRi = 0.1f;
    s.dimensions.width[model::GeometryClass::Cylinder] = g.width = 100.0;
    s.dimensions.thickness[model::GeometryClass::Cylinder] = g.thickness = 10.0;
    crackSizes(s, 1.5, 0.5, 6.0, 8.0);
    commitAnalysisOptions(s);
    showCommittedGeometry(s);
    return s;
}

// The plate of plateSurfaceCrack() run as a Monte Carlo simulation: C
// log-normal with a C.O.V. of 20 %, the initial crack depth log-normal with
// 30 %; 100 samples from a fixed start, fast simulation, thresholds and
// toughness neglected.
inline model::ProgramState probabilisticPlate()
{
    model::ProgramState s = plateSurfaceCrack();
    s.jobInfo.subject = "Plate surface crack, Monte Carlo: C and the initial crack random";
    commitAnalysisOptions(s, model::AnalysisKind::Probabilistic);
    // The MCS Options frame's switches and its OK.
    s.mcsOptions.sampleSize = 100;
    s.mcsOptions.randomStart = 0;
    s.mcsOptions.fastSimulation = 1;
    s.mcsOptions.neglectKth = 1;
    s.mcsOptions.neglectKc = 1;
    run::MatchMcsTags(s.mcsOptions);
    montecarlo::testing::setLogNormal(s, model::slot(model::RandomVariable::C), 0.2f);
    montecarlo::testing::setLogNormal(s, model::slot(model::RandomVariable::CrackSize), 0.3f);
    return s;
}

struct SampleJob {
    const char *file;
    model::ProgramState (*build)();
};

inline const std::vector<SampleJob> &sampleJobs()
{
    static const std::vector<SampleJob> jobs{
        {"plate_surface_crack.prs", plateSurfaceCrack},
        {"welded_joint_spectrum.prs", weldedJointSpectrum},
        {"cylinder_surface_crack.prs", cylinderSurfaceCrack},
        {"probabilistic_plate.prs", probabilisticPlate},
    };
    return jobs;
}

} // namespace zemlo::samples
