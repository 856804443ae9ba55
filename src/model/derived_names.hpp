#pragma once
#include "model/construction.hpp"

namespace zylen {

// Gives the first output of every step the name its code derives from the
// names of its inputs ("AB", "∠BAC", "距離(直線1, 直線2)", a CALC formula with
// its operands replaced by names). Steps whose code derives no name are left alone.
void refreshDerivedNames(Construction& doc);

// The name a CALC formula derives (operands replaced by number names, or by
// their values where a number has no name).
std::string formulaDisplayName(const Construction& doc, std::string_view formula);

}  // namespace zylen
