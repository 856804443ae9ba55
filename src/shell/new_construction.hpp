#pragma once
// "新規作成" and its confirmation "新規作図の確認".
namespace zylen {

struct App;

struct NewConstructionState {
    bool visible = false;
};

void menuNew(App& app);
void newConstructionYes(App& app);
void newConstructionSave(App& app);
void newConstructionCancel(App& app);

}  // namespace zylen
