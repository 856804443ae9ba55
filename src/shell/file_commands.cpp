#include "shell/file_commands.hpp"

#include <filesystem>
#include <memory>
#include <optional>

#include "shell/commands.hpp"
#include "shell/drag.hpp"
#include "model/derived_names.hpp"
#include "model/record_edits.hpp"
#include "persistence/construction_file.hpp"
#include "persistence/file_io.hpp"
#include "shell/app.hpp"
#include "shell/attribute_dialogs.hpp"
#include "shell/status.hpp"
#include "shell/undo_commands.hpp"

namespace zylen {

namespace {

const char* const kLoadHeadline = "ファイルを読み込めませんでした。";
const char* const kSaveHeadline = "ファイルを保存できませんでした。";
constexpr std::size_t kLargestComparedFile = 16u << 20;  // larger than any figure's file

// What the current file holds on disk now ("" when it cannot be read).
std::string bytesOnDisk(const std::string& path) {
    FileRead read = readRegularFile(path, kLargestComparedFile);
    return read.ok ? std::move(read.bytes) : std::string();
}

// Reads `path` while mode 8 is current; replaces the figure only when the whole
// file is read and valid.
bool loadWhileLoading(App& app, const std::string& path) {
    auto fresh = std::make_unique<Construction>();
    const FileOutcome outcome = loadConstructionFile(path, *fresh);
    if (!outcome.ok) {
        app.platform.beep();
        app.platform.messageBox(std::string(kLoadHeadline) + outcome.reason);
        return false;
    }
    if (outcome.usedOlderLayout) app.platform.beep();
    app.currentFile = path;
    app.allocate();  // traces and command slots go with the old figure
    attributeDialogsCloseAll(app);  // they were opened on objects of the old figure
    replaceConstruction(app.doc, *fresh);
    refreshDerivedNames(app.doc);
    redraw(app);
    app.rememberFigureAsSaved();
    app.fileOnDisk = bytesOnDisk(path);
    restartHistory(app);
    app.platform.setPanelText(2, fileNamePart(path));
    return true;
}

// The file holds reals to 15 significant digits and a load replays the record
// from them, so dependent values computed from the unrounded free ones would
// come back different in their last digits. The reals are first brought to
// the file's precision and the figure replayed as a load would replay it: the
// file then holds what loading it shows, and a save, a load and a save give
// the same bytes.
void settleToFilePrecision(App& app) {
    auto read = std::make_unique<Construction>();
    if (!readConstructionText(constructionFileText(app.doc), *read).ok) return;
    Construction& doc = app.doc;
    for (int i = 1; i <= doc.count(kNumber); ++i) doc.number(i).value = read->number(i).value;
    for (int i = 1; i <= doc.count(kPoint); ++i) {
        PointRecord& p = doc.point(i);
        const PointRecord& r = read->point(i);
        p.x = r.x;
        p.y = r.y;
        p.parameter = r.parameter;
    }
    for (int i = 1; i <= doc.count(kLine); ++i) {
        LineRecord& l = doc.line(i);
        const LineRecord& r = read->line(i);
        l.x1 = r.x1;
        l.y1 = r.y1;
        l.x2 = r.x2;
        l.y2 = r.y2;
        l.dirX = r.dirX;
        l.dirY = r.dirY;
    }
    for (int i = 1; i <= doc.count(kCircle); ++i) {
        CircleRecord& c = doc.circle(i);
        const CircleRecord& r = read->circle(i);
        c.cx = r.cx;
        c.cy = r.cy;
        c.radius = r.radius;
    }
    redraw(app);
}

FileDialogRequest openRequest(const App& app) {
    if (!app.lastFolder.empty()) return {app.lastFolder, {}};
    if (app.currentFile == "untitled") return {app.examplesFolder, {}};
    return {directoryPart(app.currentFile), {}};
}

// The current file's folder and name; a figure without a file starts in the
// folder last used.
FileDialogRequest saveRequest(const App& app) {
    if (app.currentFile == "untitled") return {app.lastFolder, {}};
    return {directoryPart(app.currentFile), fileNamePart(app.currentFile)};
}

// A new name typed without an extension gets the construction files' one.
std::string withExtension(const std::string& path) {
    std::error_code ec;
    if (path.empty() || fileNamePart(path).find('.') != std::string::npos || std::filesystem::exists(path, ec))
        return path;
    return path + std::string(kConstructionFileExtension);
}

// The path as chosen, blanks included ("fig.zyl " is another file than
// "fig.zyl"); empty for a cancel or a path of blanks only.
std::string chosenPath(const std::optional<std::string>& chosen) {
    if (!chosen || trimBoth(*chosen).empty()) return {};
    return *chosen;
}

}  // namespace

bool menuLoad(App& app) {
    // Loading from the status bar during a drag returns to the drag mode.
    cancelCommandOverDrag(app);
    app.pushMode(mode::kLoading);
    refreshStatus(app);
    const std::string path = chosenPath(app.platform.openFileDialog(openRequest(app)));
    if (!path.empty()) app.lastFolder = directoryPart(path);
    const bool loaded = !path.empty() && loadWhileLoading(app, path);
    app.popMode();
    refreshStatus(app);
    // The point that was dragged went with the old figure: choose again.
    if (loaded && app.currentMode() == mode::kDeform) chooseDraggedPoint(app);
    return loaded;
}

bool loadPath(App& app, const std::string& path) {
    cancelPendingCommand(app);
    app.pushMode(mode::kLoading);
    refreshStatus(app);
    const bool loaded = !trimBoth(path).empty() && loadWhileLoading(app, path);
    app.popMode();
    refreshStatus(app);
    return loaded;
}

void saveNotDelivered(App& app, std::string_view reason) {
    app.platform.beep();
    app.platform.messageBox(std::string(kSaveHeadline) + std::string(reason));
    app.savedFigure.clear();  // no figure's text is empty
    refreshStatus(app);
}

namespace {

// Writes the figure to `path` while mode 9 is current.
bool saveWhileSaving(App& app, const std::string& path) {
    app.lastFolder = directoryPart(path);
    // Names that show values are made from the values the file holds, as a load makes them.
    settleToFilePrecision(app);
    refreshDerivedNames(app.doc);
    const FileOutcome outcome = saveConstructionFile(app.doc, path);
    if (outcome.ok) {
        app.currentFile = path;
        app.fileOnDisk = bytesOnDisk(path);
    } else {
        app.platform.beep();
        app.platform.messageBox(outcome.readOnly ? outcome.reason : std::string(kSaveHeadline) + outcome.reason);
    }
    app.platform.setPanelText(2, fileNamePart(app.currentFile));
    return outcome.ok;
}

// Before and after a save: a step still waiting for its inputs is not part
// of the figure; what its command left (numbers entered) is an action.
void startSaving(App& app) {
    cancelPendingCommand(app);
    recordAction(app);
    app.pushMode(mode::kSaving);
    refreshStatus(app);
}

void endSaving(App& app, bool saved) {
    app.popMode();
    redraw(app);
    if (saved) app.rememberFigureAsSaved();
    // The reals brought to the file's precision are no action of the user.
    rebaseHistory(app);
    refreshStatus(app);
}

enum class ChangedFileAnswer { Overwrite, SaveAs, Cancel };

constexpr QuestionButton kChangedFileButtons[] = {{"上書きする", 'O'}, {"名前を付けて保存", 'A'}, {"キャンセル", 'C'}};

ChangedFileAnswer askAboutChangedFile(App& app) {
    const int answer = app.platform.askQuestion(
        "上書きの確認", changedFileQuestion(app.currentFile), kChangedFileButtons, 2, 2);
    if (answer == 0) return ChangedFileAnswer::Overwrite;
    if (answer == 1) return ChangedFileAnswer::SaveAs;
    return ChangedFileAnswer::Cancel;
}

}  // namespace

std::string changedFileQuestion(const std::string& path) {
    return "「" + fileNamePart(path) + "」は,読み込んだ後か保存した後に,ほかで書き換えられています。上書きしますか。";
}

bool fileChangedOnDisk(const App& app) {
    std::error_code ec;
    // A file that is gone holds nothing anyone could lose.
    if (app.currentFile == "untitled" || !std::filesystem::exists(app.currentFile, ec)) return false;
    const FileRead now = readRegularFile(app.currentFile, kLargestComparedFile);
    return !now.ok || now.bytes != app.fileOnDisk;
}

bool menuSave(App& app) {
    startSaving(app);
    const std::string path = withExtension(chosenPath(app.platform.saveFileDialog(saveRequest(app))));
    const bool saved = !path.empty() && saveWhileSaving(app, path);
    endSaving(app, saved);
    return saved;
}

bool menuSaveOver(App& app) {
    if (app.currentFile == "untitled" || !app.platform.keepsFilesInPlace()) return menuSave(app);
    startSaving(app);
    ChangedFileAnswer answer = ChangedFileAnswer::Overwrite;
    if (fileChangedOnDisk(app)) answer = askAboutChangedFile(app);
    const bool saved = answer == ChangedFileAnswer::Overwrite && saveWhileSaving(app, app.currentFile);
    endSaving(app, saved);
    if (answer == ChangedFileAnswer::SaveAs) return menuSave(app);
    return saved;
}

}  // namespace zylen
