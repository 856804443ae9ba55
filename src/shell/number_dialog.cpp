#include "shell/number_dialog.hpp"

#include "shell/app.hpp"

// STUB: replaced by the number dialog.
namespace zylen {
void selNumSet(App&) {}
void numberDialogExistingHalf(App&) {}
void numberDialogNewHalf(App&) {}
void numberDialogOk(App&) {}
void numberDialogCancel(App&) {}
void numberDialogNewOk(App&) {}
void numberDialogTextChanged(App& app, std::string text) { app.numberDialog.text = std::move(text); }
std::string numberDialogEcho(const NumberDialogState&) { return {}; }
}  // namespace zylen
