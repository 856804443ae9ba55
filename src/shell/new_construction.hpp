#pragma once
// "新規作成" and its confirmation "新規作図の確認", which also asks before
// "終了", closing the window and "例の読み込み" throw a changed figure away.
#include <string>

#include "render/platform.hpp"

namespace zylen {

struct App;

// What the confirmation's "はい" goes on to do.
enum class AfterDiscard { NewFigure, Load, Quit };

struct NewConstructionState {
    bool visible = false;
    AfterDiscard then = AfterDiscard::NewFigure;
    std::string question;      // the dialog's text
    bool quitConfirmed = false;  // the window may close now
};

void menuNew(App& app);
void menuExit(App& app);  // "終了"
// "例の読み込み" from the menu, status panel 2 or a click into an empty window.
void menuLoadAsking(App& app);
// The window's close button: true when it may close at once; otherwise the
// question is shown and "はい" or a successful "保存しておく" ends the program.
bool mayCloseWindow(App& app);

// The confirmation's buttons with their accelerators, in order.
inline constexpr QuestionButton kDiscardButtons[] = {{"はい", 'Y'}, {"保存しておく", 'S'}, {"キャンセル", 'C'}};
inline constexpr int kDiscardYes = 0, kDiscardSave = 1, kDiscardCancel = 2;

// The confirmation's text for what follows its "はい".
std::string discardQuestion(AfterDiscard then);

void newConstructionYes(App& app);
void newConstructionSave(App& app);
void newConstructionCancel(App& app);

}  // namespace zylen
