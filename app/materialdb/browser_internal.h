#pragma once
// What the browser's grid shares with its batch rules and commands: the
// names of two of the frame's commands and the numbers of a batch's sets.
#include "model/state.h"
#include "platform/numbers/numeric.h"

#include <string>

namespace zemlo::materialdb::detail {

using namespace model;

constexpr const char *kCancel = "cmd_Fatigue_Db_Cancel";
constexpr const char *kDelete = "cmd_Fatigue_Db_Del";

inline int lawOf(const ProgramState &s, int b, int set) { return platform::toInt16(s.materialDatabase.law[b][set]); }
inline int setCountOf(const ProgramState &s, int b) { return platform::toInt16(s.materialDatabase.setCount[b]); }
inline std::string digits(int v) { return std::to_string(v); }

} // namespace zemlo::materialdb::detail
