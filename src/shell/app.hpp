#pragma once
// The application object: it owns the document and every piece of interaction
// state, and receives the window's events one at a time. Nothing here is global.
#include <string>
#include <string_view>

#include "shell/animation.hpp"
#include "shell/commands.hpp"
#include "shell/drag.hpp"
#include "render/locus_traces.hpp"
#include "shell/pick.hpp"
#include "model/construction.hpp"
#include "render/display_settings.hpp"
#include "render/figure_view.hpp"
#include "render/locus_traces.hpp"
#include "render/platform.hpp"
#include "render/viewport.hpp"
#include "shell/attribute_dialogs.hpp"
#include "shell/bind_dialog.hpp"
#include "shell/data_view.hpp"
#include "shell/formula_dialog.hpp"
#include "shell/mode_stack.hpp"
#include "shell/new_construction.hpp"
#include "shell/number_attribute.hpp"
#include "shell/number_dialog.hpp"
#include "shell/relation_dialog.hpp"
#include "shell/undo_commands.hpp"

namespace zylen {

constexpr int kButtonLeft = 1;
constexpr int kButtonRight = 2;
constexpr int kButtonMiddle = 4;
constexpr int kShiftKey = 1;  // bit of the shift state of mouse events

// The pointer as the drawing last saw it (world coordinates).
struct PointerState {
    bool over = false;  // over the drawing; false before any mouse event and after it left
    double x = 0, y = 0;
    int buttons = 0;    // held (kButton... bits)
};

struct App {
    explicit App(Platform& platform);

    Platform& platform;
    Construction doc;
    Viewport view;
    ModeStack modes;
    PickState pick;
    DisplaySettings settings;
    LocusState locus;
    CommandState command;
    DragState drag;
    AnimationState animation;
    std::string currentFile = "untitled";
    // The construction file of the figure as last loaded, saved or started:
    // what a question before discarding the figure compares with.
    std::string savedFigure;
    // Where the file dialogs start: the folder last used, or else (no file
    // yet) the examples the platform found installed.
    std::string lastFolder;
    std::string examplesFolder;
    std::string pictureFolder;  // where "画像として保存" last wrote
    // What the current file held on disk when it was last loaded or saved:
    // a save over it asks first when that is no longer so.
    std::string fileOnDisk;
    ActionHistory history;  // the user's actions, for "元に戻す" and "やり直し"
    int eventDepth = 0;     // UserEvents running (shell/undo_commands.hpp)

    NumberDialogState numberDialog;
    FormulaDialogState formulaDialog;
    NumberAttributeState numberAttribute;
    AttributeDialogs attributes;
    BindState bind;
    TextViewerState viewer;
    NewConstructionState newConstruction;
    RelationDialogState relationDialog;

    DrawingSurface& surface() { return platform.surface(); }
    // What drawing works with, as things stand now, with the marks of the
    // choice in progress.
    FigureView figure();
    FrameMarks drawnMarks;  // those of the frame on the screen
    PointerState pointer;
    PointerShape shownPointerShape = PointerShape::Arrow;  // the shape last set on the platform
    // Where the pointer rests over the figure with no button held: the status
    // line says why an undefined object there is undefined.
    struct PointerRest {
        bool resting = false;
        double x = 0, y = 0;
    } pointerRest;
    std::string benchmarkReadout;  // the benchmark's time, shown until the next redraw or drag step

    // Whether the figure differs from the one last loaded, saved or started.
    // Derived from the figure itself, so no change of any kind can be missed.
    bool figureChangedSinceSaved() const;
    void rememberFigureAsSaved();

    // Start-up, before the window is first shown: scale, empty construction,
    // mapping, status.
    void start();
    // Allocation of the construction with everything that goes with it
    // (traces emptied, command slots reset).
    void allocate();

    // Window events.
    void resize();                                             // the client area changed size
    void mouseDown(int button, int shift, double x, double y);  // world coordinates
    void mouseMove(int button, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);  // a button released
    void mouseLeave();                                         // the pointer left the drawing
    void keyDown(int key, int shift);
    void menu(std::string_view item);  // a menu item chosen, by object name
    void panelClick(int panel);
    // A tick of the platform's frame clock at `seconds` (any steady clock):
    // a frame of the animation. Ignored while another event runs.
    void frameTick(double seconds);

    // Viewport commands of the mouse and the zoom menu; each redraws the figure
    // (with its traces) in the new view.
    // The wheel: `steps` > 0 zooms in by 2^steps, < 0 out, about the world point (x, y)
    // under the cursor, with the limits of "* 2" and "/ 2".
    void wheelZoom(int steps, double x, double y);
    // A press that moves the view instead of going to the figure: the middle
    // button anywhere, or the left one with Shift where no point lies, while
    // nothing is in progress.
    bool startsPan(int button, int shift, double x, double y) const;
    void panBy(double dxPixels, double dyPixels);  // the figure follows the mouse
    void fitWindowToFigure();                        // "全体を表示"
    // setScreen and the full redraw after a view change.
    void showInNewView();

    // Mode stack with the refusal of a push beyond its top (beep).
    void pushMode(ModeCode code);
    void popMode();
    ModeCode currentMode() const { return modes.current(); }

    // Display settings menu commands.
    void toggleLabels();
    void askLineWidth();
    void askFontSize();
    void askDigits();
    void toggleAxes();
    void toggleMovablePoints();  // "動かせる点の表示"

    bool inputBlocked() const;  // a dialog that drives the pick is open

private:
    void leftPress(double x, double y);  // routed by mode
};

// Whether choosing the menu item runs a command (every item the menus can
// choose has one).
bool menuItemHasCommand(std::string_view item);

// The full redraw, then the status line; the redraw after a drag step (mode 16
// while it runs) through the drag's plan.
void redraw(App& app);
void recomputeAfterMove(App& app);
// A frame of the figure as the tables hold it, with the marks of the choice in
// progress: after anything that changes what is chosen or placed.
void showFrame(App& app);
// The background (grid, traces) and a frame, without a replay.
void repaint(App& app);

}  // namespace zylen
