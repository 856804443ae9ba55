#pragma once
// "関係を調べる": choose a relation and its objects (points, lines and
// circles by the usual pick on the figure, numbers from the dialog's lists),
// and the dialog tells whether it holds on the figure and on many random
// figures; a counterexample found can be shown on the figure.
#include <string>
#include <vector>

#include "model/records.hpp"
#include "shell/relation_check.hpp"

namespace zylen {

struct App;

struct RelationDialogState {
    bool visible = false;
    int relation = 0;                        // ComboRelation: position in relationKinds()
    std::vector<std::string> numberEntries;  // ComboNumber1 and ComboNumber2 list the numbers
    int number1 = -1, number2 = -1;          // their positions, -1 none
    std::vector<ObjectRef> objects;          // chosen so far
    std::string objectsText;                 // LabelObjects
    std::vector<std::string> result;         // LabelResult, a line each
    bool counterexampleAvailable = false;    // CmdCounterexample enabled
    RelationVerdict verdict;
    std::string checkedRecord;  // what the record was when checked: a counterexample is for it alone
    std::uint64_t seed = kRelationSeed;
};

// Whether the relation at `position` takes numbers (chosen in the dialog)
// rather than objects picked on the figure.
bool relationTakesNumbers(int position);

void relationDialogOpen(App& app);                       // the menu item
void relationDialogChoose(App& app, int position);       // ComboRelation
void relationDialogNumber(App& app, int which, int position);  // ComboNumber1 (1), ComboNumber2 (2)
// "調べる": the pick of the objects one after another, then the check; for
// numbers the check at once.
void relationDialogCheck(App& app);
// "反例を表示する": the figure's points moved where the counterexample has
// them, one action.
void relationDialogCounterexample(App& app);
void relationDialogClose(App& app);                      // "閉じる", or the window closed

// From the pick (mode 63 over 62): an object chosen, or the pick cancelled.
void relationObjectChosen(App& app, ObjectRef ref);
void relationPickCancelled(App& app);
// Whether the pick must not offer `ref` (chosen already for the same group).
bool relationExcludes(const App& app, ObjectRef ref);
// "関係を調べる: 点 (2/3)" while its objects are picked.
std::string relationPickProgress(const App& app);

}  // namespace zylen
