#pragma once
// What the running command waits for, shown as the tooltip of status panels 1
// and 4 (their texts stay the mode and the highlighted object) and as the
// prompt on the drawing (the frame's marks):
//   "円（３点）: 点 (2/3)"  the second of the three inputs of the step being built
//   "1点を動かす: 点"       the other picks: the command and what it waits for
//   ""                      when nothing waits
#include <string>

namespace zylen {

struct App;

std::string commandProgressText(const App& app);
void showCommandProgress(App& app);

}  // namespace zylen
