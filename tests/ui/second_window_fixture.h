#pragma once
// What the tests of form_show's views set up: a modal view closed from inside
// its wait, the SIF results of a plate's semi-elliptical crack, a bending
// crack-loading table and a Monte Carlo results file.
#include "../results/mcs_page_fixture.h"

#include "model/state.h"
#include "support/test_user.h"
#include "ui/form_show.h"

#include <QObject>
#include <QTimer>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>

namespace zemlo::ui::testing {

// Runs `inside` once the second window shows modally, then closes it (unless
// `close` is false: `inside` ends the wait itself). The test user answers
// the modal view; it lives until then, or with the window.
inline void whileModal(FormShow &show, std::function<void()> inside, int *seen, bool close = true)
{
    struct Holder : QObject {
        zemlo::testing::TestUser user;
    };
    auto *holder = new Holder;
    holder->setParent(&show);
    holder->user.expect({"the modal view of " + show.objectName().toStdString(),
                         [&show](QWidget *w) { return w == &show && show.windowModality() == Qt::ApplicationModal; },
                         [&show, inside, seen, close, holder](QWidget *) {
                             ++*seen;
                             inside();
                             if (close)
                                 show.hide();
                             holder->deleteLater();
                         }});
}

// A plate with a semi-elliptical crack from 1 to 9 mm and its SIF results
// (kvera.res) in `folder` (ending in a separator), the job's work folder.
inline void plateSifResults(model::ProgramState &s, const std::string &folder)
{
    s.dataPaths.workFolder = folder;
    s.geometry.componentClass = model::GeometryClass::Plate;
    s.geometry.crackCase = model::CrackCase::SemiElliptical;
    s.geometry.ellipticalCrack = 1;
    s.crack.initialAspect = 0.5;
    s.nominal.initialCrack = 1;
    s.crack.finalDepth = 9;
    s.analysisOptions.residualStress = model::EffectOption::Neglect;
    std::ofstream out(folder + "kvera.res", std::ios::binary);
    out << "\"Plate\"\r\nPLATE\r\nSEMI-ELLIPTICAL CRACK \r\nCRACK LOADING: Linear\r\nSTRESS [MPa] = 50 \r\n";
    for (int i = 0; i <= 16; ++i) {
        const double a = 1 + 0.5 * i;
        out << " " << a << "  " << 5 * std::sqrt(a) << "  " << 0.7 + 0.02 * i << "  " << 4 * std::sqrt(a) << "  "
            << 0.6 + 0.01 * i << " \r\n";
    }
}

// A six-point bending distribution as the accepted crack-loading table.
inline void bendingTable(model::CrackLoading &c)
{
    c.count = 6;
    const double x[] = {0, 0.1, 0.3, 0.5, 0.8, 1.0}, v[] = {1.8, 1.4, 1.0, 0.7, 0.5, 0.4};
    for (int i = 0; i < 6; ++i) {
        c.x[static_cast<std::size_t>(i + 1)] = x[i];
        c.value[static_cast<std::size_t>(i + 1)] = v[i];
    }
    c.name = "Bending";
}

// A Monte Carlo results file of 2000 lives in `file`, for a crack-growth job
// under a spectrum with lives in cycles.
inline void mcsResultsJob(model::ProgramState &s, const std::string &file)
{
    results::testing::FileSpec f;
    f.values = results::testing::spread(2000);
    std::ofstream(file) << results::testing::fileText(f);
    s.analysisOptions.target = model::AnalysisTarget::CrackGrowth;
    s.analysisOptions.loadingKind = model::LoadingKind::Spectrum;
    s.uiState.lifeUnit = model::LifeUnit::Cycles;
}

} // namespace zemlo::ui::testing
