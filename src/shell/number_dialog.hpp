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
    ObjectRef chosenNumber{};
};

void selNumSet(App& app);
void numberDialogExistingHalf(App& app);          // Command1_Click
void numberDialogNewHalf(App& app);               // NewNum_Click
void numberDialogOk(App& app);                    // Cmd_OK_Click and NumList_DblClick
void numberDialogCancel(App& app);                // Cmd_Cancel_Click and NewNumCancel_Click
void numberDialogNewOk(App& app);                 // NewNumOK_Click and Enter in Text1
void numberDialogTextChanged(App& app, std::string text);  // Text1_Change
std::string numberDialogEcho(const NumberDialogState& state);  // Label3

}  // namespace zylen
