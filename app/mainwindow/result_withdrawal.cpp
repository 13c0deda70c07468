/*
 * Applies a string of step letters to the window's controls, one letter after another; the program
 * state is only read, and the choice and order of letters are the caller's.
 */
#include "mainwindow/result_withdrawal.h"

#include "mainwindow/miscellanea.h"

namespace zemlo::mainwindow {

void withdrawResult(const model::ProgramState &s, platform::ControlView &view, std::string_view steps)
{
    for (char step : steps) {
        switch (step) {
        case 'a':
            // Step 'a' never disables the menu: when neither test holds, it stays as it was, for
            // instance off since cyclicGotFocus.
            if (s.analysisOptions.target > model::AnalysisTarget::TolerableCrack || s.inputState.loadingReady)
                view.setEnabled("mnu_main", 3, true);
            break;
        case 'b': view.setVisible("Result", -1, false); break;
        case 'c': view.setVisible("Crack_ac", 1, false); break;
        case 'd': view.setText("Crack_aT", 1, finalBoxText(s)); break;
        case 'e':
            view.setVisible("CrackACR", 0, false);
            view.setVisible("CrackACR", 1, false);
            break;
        case 'f':
            view.setEnabled("mnu_form", -1, false);
            view.setEnabled("mnu_prnsum", -1, false);
            break;
        default: break;
        }
    }
}

} // namespace zemlo::mainwindow
