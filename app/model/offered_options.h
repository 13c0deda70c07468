#pragma once
// The loading options and growth methods that the Analysis Options frame
// offers with each loading: a job file may hold a pairing that the frame
// never offers (written by hand or by an older build), which would run to a
// life that means nothing. The open brings such a set to the nearest pairing
// the frame offers and tells the user which.
#include "model/analysis.h"

#include <string>

namespace zemlo::model {

inline const char *LoadingOptionCaption(int16 option)
{
    switch (option) {
    case LoadingOption::RainflowCycles:
        return "RNF Cycles";
    case LoadingOption::EquivalentStress:
        return "Equiv. Stress";
    default:
        return "Rev. - Rev.";
    }
}

inline const char *GrowthMethodCaption(int16 method)
{
    switch (method) {
    case GrowthMethod::BlockRepetition:
        return "Blk Repet.";
    case GrowthMethod::CrackIncrement:
        return "da Increment";
    default:
        return "Cyc. by Cyc.";
    }
}

inline const char *LoadingKindCaption(int16 kind)
{
    switch (kind) {
    case LoadingKind::History:
        return "History";
    case LoadingKind::Spectrum:
        return "Spectrum";
    default:
        return "Constant";
    }
}

// The tags of the loading option and of the growth method, as the commit
// of the options builds them.
inline void SetOptionTags(AnalysisOptions &a)
{
    a.loadingOptionTag = a.loadingOption == LoadingOption::ReversalToReversal ? "R-R"
                         : a.loadingOption == LoadingOption::EquivalentStress ? "EQ.S"
                                                                              : "RNF";
    if (a.growthMethod == GrowthMethod::CycleByCycle)
        a.growthMethodTag = a.jxModel == 1 ? "/C-C/JX" : "/C-C";
    else if (a.growthMethod == GrowthMethod::CrackIncrement)
        a.growthMethodTag = "/da";
    else
        a.growthMethodTag = "/BLK";
}

inline const char *GrowthLawCaption(int16 law)
{
    switch (law) {
    case GrowthLaw::Forman:
        return "Forman";
    case GrowthLaw::Walker:
        return "Walker";
    case GrowthLaw::TwoParam:
        return "Two-param";
    case GrowthLaw::Custom:
        return "Custom";
    default:
        return "Paris";
    }
}

// Whatever the target: the Forman, Walker and two-parameter laws take the
// stress ratio into their own formula, and the frame offers them only with
// the mean stress accounted for ("Account", tag "MSE(+)"); a job that pairs
// one with "Neglect" is opened with "Account".
// For the crack growth target, after the loading kind of the job is known
// (and JX has been brought to cycle by cycle):
// - "Constant" loading is counted reversal to reversal: "RNF Cycles" and
//   "Equiv. Stress" become "Rev. - Rev.";
// - "Spectrum" loading has no rainflow count: "RNF Cycles" becomes
//   "Rev. - Rev.";
// - with JX the loading is followed reversal by reversal: "Equiv. Stress"
//   becomes "Rev. - Rev.";
// - on a spectrum or a history, "da Increment" goes with "Equiv. Stress"
//   and "Equiv. Stress" with "da Increment": the one that the job holds
//   brings the other (as choosing either in the frame does).
// The tags follow. Returns the message naming each change, empty when the
// set is one the frame offers.
inline std::string KeepOfferedOptions(AnalysisOptions &a)
{
    std::string text;
    if (a.meanStress == EffectOption::Neglect &&
        (a.law == GrowthLaw::Forman || a.law == GrowthLaw::Walker || a.law == GrowthLaw::TwoParam)) {
        text = std::string("The job pairs the \"") + GrowthLawCaption(a.law) +
               "\" law with the mean stress \"Neglect\". The law takes the stress ratio into its own "
               "formula:\nthe job is opened with \"Account\".";
        a.meanStress = EffectOption::Account;
        a.meanStressTag = "MSE(+)";
    }
    if (a.target != AnalysisTarget::CrackGrowth)
        return text;
    bool pairingChanged = false;
    auto tell = [&](const std::string &pairing, const std::string &why, int16 loadingOption, int16 growthMethod) {
        const bool optionChanges = loadingOption != a.loadingOption;
        const std::string opened = optionChanges ? LoadingOptionCaption(loadingOption) : GrowthMethodCaption(growthMethod);
        if (!text.empty())
            text += "\n";
        text += "The job pairs " + pairing + ". " + why + ":\nthe job is opened with \"" + opened + "\".";
        a.loadingOption = loadingOption;
        a.growthMethod = growthMethod;
        pairingChanged = true;
    };
    const std::string kind = std::string("\"") + LoadingKindCaption(a.loadingKind) + "\" loading";
    const bool varying = a.loadingKind == LoadingKind::History || a.loadingKind == LoadingKind::Spectrum;

    if (a.loadingKind != LoadingKind::History && a.loadingOption == LoadingOption::RainflowCycles)
        tell("\"RNF Cycles\" with " + kind, "Rainflow cycles are counted in a history", LoadingOption::ReversalToReversal,
             a.growthMethod);
    if (a.loadingKind == LoadingKind::Constant && a.loadingOption == LoadingOption::EquivalentStress)
        tell("\"Equiv. Stress\" with " + kind, "A constant loading is its own equivalent stress",
             LoadingOption::ReversalToReversal, a.growthMethod);
    if (a.jxModel == 1 && a.loadingOption == LoadingOption::EquivalentStress)
        tell("JX with \"Equiv. Stress\"", "JX follows the loading reversal by reversal",
             LoadingOption::ReversalToReversal, a.growthMethod);
    if (varying && a.jxModel != 1) {
        if (a.growthMethod == GrowthMethod::CrackIncrement && a.loadingOption != LoadingOption::EquivalentStress)
            tell(std::string("\"da Increment\" with \"") + LoadingOptionCaption(a.loadingOption) + "\" on " + kind,
                 "Crack increments grow the crack by the equivalent stress of the loading",
                 LoadingOption::EquivalentStress, a.growthMethod);
        else if (a.loadingOption == LoadingOption::EquivalentStress && a.growthMethod != GrowthMethod::CrackIncrement)
            tell(std::string("\"Equiv. Stress\" with \"") + GrowthMethodCaption(a.growthMethod) + "\"",
                 "The equivalent stress grows the crack by crack increments", a.loadingOption,
                 GrowthMethod::CrackIncrement);
    }
    if (pairingChanged)
        SetOptionTags(a);
    return text;
}

} // namespace zemlo::model
