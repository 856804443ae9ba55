#pragma once
// The number selection dialog "数値の選択": choose an existing number or add a new one.
#include <string>
#include <vector>

#include "model/records.hpp"

namespace zylen {

struct App;

struct NumberDialogState {
    bool visible = false;
    bool newHalf = false;              // false: existing numbers half (Command1) active
    std::vector<std::string> entries;  // NumList
    int selected = -1;                 // selected entry of NumList, -1 none
    std::string text;                  // Text1
    std::string purpose;               // Label4: what the number of a composite command counts ("" for none)
    ObjectRef chosenNumber{};
};

void selNumSet(App& app);
// The numbers as both number lists show them: "i:name = value".
std::vector<std::string> numberListEntries(const App& app);
void numberDialogExistingHalf(App& app);          // the button back to the existing numbers
void numberDialogNewHalf(App& app);               // the button to a new number
void numberDialogOk(App& app);                    // OK, or a double click in the list
void numberDialogCancel(App& app);                // either cancel button
void numberDialogNewOk(App& app);                 // OK of a new number, or Enter in its text box
void numberDialogTextChanged(App& app, std::string text);  // Text1_Change
std::string numberDialogEcho(const NumberDialogState& state);  // Label3

}  // namespace zylen
