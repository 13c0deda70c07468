#pragma once
// The option pairings that the Analysis Options frame offers: the mean
// stress with each law and component, the loading options and growth methods
// with each loading. A job file may hold a pairing that the frame never
// offers (written by hand or by an older build), which would run to a life
// that means nothing. The open brings such a set to the nearest pairing the
// frame offers and tells the user which.
#include "model/analysis.h"
#include "model/geometry.h"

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

// The Forman, Walker and two-parameter laws take the stress ratio into their
// own formula: they run with the mean stress accounted for ("Account", tag
// "MSE(+)") on every component, and the frame offers them with nothing else.
inline bool LawTakesTheRatio(int16 law)
{
    return law == GrowthLaw::Forman || law == GrowthLaw::Walker || law == GrowthLaw::TwoParam;
}

// A welded joint or a standard specimen neglects the mean stress of a law
// that has no ratio term of its own (Paris, Custom); a law that takes the
// ratio keeps "Account" there too.
inline bool ComponentNeglectsMeanStress(int16 componentClass, int16 law)
{
    return (componentClass == GeometryClass::WeldedJoint || componentClass == GeometryClass::StandardSpecimen) &&
           !LawTakesTheRatio(law);
}

// The mean stress (and its tag) set to `option`. True when it changed.
inline bool SetMeanStress(AnalysisOptions &a, int16 option)
{
    const bool changed = a.meanStress != option;
    a.meanStress = option;
    a.meanStressTag = option == EffectOption::Account ? "MSE(+)" : "MSE(-)";
    return changed;
}

// Every writer of the law keeps this much of the rule: "Account" (and its
// tag) for a law that takes the ratio. True when the mean stress changed.
inline bool AccountTheLawsRatio(AnalysisOptions &a)
{
    return LawTakesTheRatio(a.law) && SetMeanStress(a, EffectOption::Account);
}

// The one rule of the law and the component on the mean stress, which every
// choice of either applies (the law on the material pane or in Define
// Problem, a set taken from the material database, the component in the
// geometry frame), so that one problem runs with one option whatever was
// chosen first: "Account" for a law that takes the ratio, "Neglect" for
// Paris and Custom on a welded joint or a standard specimen; on the other
// components Paris and Custom keep the option the user chose. An open keeps
// what the job saved. True when the mean stress changed.
inline bool ApplyLawAndComponentRule(AnalysisOptions &a, int16 componentClass)
{
    if (LawTakesTheRatio(a.law))
        return SetMeanStress(a, EffectOption::Account);
    if (ComponentNeglectsMeanStress(componentClass, a.law))
        return SetMeanStress(a, EffectOption::Neglect);
    return false;
}

// Whatever the target: a job that pairs a law that takes the ratio with
// "Neglect" (written by hand or by an older build) is opened with "Account".
// Returns the message naming the change, empty when there is none.
inline std::string KeepLawMeanStress(AnalysisOptions &a)
{
    if (a.meanStress != EffectOption::Neglect || !AccountTheLawsRatio(a))
        return {};
    return std::string("The job pairs the \"") + GrowthLawCaption(a.law) +
           "\" law with the mean stress \"Neglect\". The law takes the stress ratio into its own "
           "formula:\nthe job is opened with \"Account\".";
}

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
// pairing is one the frame offers.
inline std::string KeepOfferedPairing(AnalysisOptions &a)
{
    std::string text;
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
