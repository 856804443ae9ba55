/*
 * Shows the main window's surface image and passes Qt input to the core App. Mouse positions are
 * mapped to world coordinates by the surface, and buttons and modifiers are packed into the core's
 * bit flags before each call. A press that App accepts through startsPan is kept here: later moves
 * send pixel deltas to panBy, and the release ends the pan without reaching App. A resize or a
 * change of pixel ratio resizes the surface and then calls App's resize.
 */
#include "qt/canvas.hpp"

#include <QMouseEvent>
#include <QPainter>

#include "qt/main_window.hpp"

namespace zylen::qt {

namespace {
int buttonState(Qt::MouseButtons buttons) {
    int state = 0;
    if (buttons & Qt::LeftButton) state |= kButtonLeft;
    if (buttons & Qt::RightButton) state |= kButtonRight;
    if (buttons & Qt::MiddleButton) state |= kButtonMiddle;
    return state;
}
int shiftState(Qt::KeyboardModifiers m) {
    // Packs the modifiers as Shift 1, Control 2, Alt 4; Control with Alt gives 6.
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) | ((m & Qt::AltModifier) ? 4 : 0);
}
}  // namespace

Canvas::Canvas(MainWindow& window) : QWidget(&window), window_(window) {
    setObjectName(QStringLiteral("ZYcanvas"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(1, 1);
    setMouseTracking(true);  // moves without a button: what the pointer is over, why an object there is undefined
}

void Canvas::setPointerShape(PointerShape shape) {
    shape_ = shape;
    // While a pan is held the closed hand stays; the stored shape is shown on release.
    if (!panning_) showShape();
}

void Canvas::showShape() {
    switch (shape_) {
        case PointerShape::Arrow: unsetCursor(); break;
        case PointerShape::OpenHand: setCursor(Qt::OpenHandCursor); break;
        case PointerShape::ClosedHand: setCursor(Qt::ClosedHandCursor); break;
    }
}

void Canvas::paintEvent(QPaintEvent*) {
    // Moved to a screen of another pixel ratio: redraw at the new resolution
    // so that the figure stays sharp.
    if (window_.surface().image().devicePixelRatio() != devicePixelRatioF()) resizeSurface();
    QPainter p(this);
    p.drawImage(QPointF(0, 0), window_.surface().image());
}

void Canvas::resizeEvent(QResizeEvent*) {
    resizeSurface();
    update();
}

void Canvas::resizeSurface() {
    window_.surface().resize(width(), height(), devicePixelRatioF());
    window_.app().resize();
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    const QPointF w = window_.surface().toWorld(event->position());
    const int button = buttonState(event->button());
    if (button == 0) return;
    const int shift = shiftState(event->modifiers());
    if (window_.app().startsPan(button, shift, w.x(), w.y())) {
        panning_ = true;
        panFrom_ = event->position();
        setCursor(Qt::ClosedHandCursor);
        return;
    }
    // A middle press that does not start a pan goes nowhere.
    if (button == kButtonMiddle) return;
    window_.app().mouseDown(button, shift, w.x(), w.y());
    update();
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    // The release that ends a pan, whichever button it is, never reaches App.
    if (panning_) {
        panning_ = false;
        showShape();
        return;
    }
    const int button = buttonState(event->button());
    if (button == 0) return;
    const QPointF w = window_.surface().toWorld(event->position());
    window_.app().mouseUp(button, shiftState(event->modifiers()), w.x(), w.y());
    update();
}

void Canvas::leaveEvent(QEvent*) {
    window_.app().mouseLeave();
    update();
}

void Canvas::wheelEvent(QWheelEvent* event) {
    // One notch is 120 eighths of a degree and one zoom step; touchpads send less at a time.
    constexpr int kNotch = 120;
    wheelAngle_ += event->angleDelta().y();
    // Integer division keeps the partial turn: 200 gives one step and leaves 80; -130 gives -1 and
    // leaves -10.
    const int steps = wheelAngle_ / kNotch;
    if (steps == 0) return;
    wheelAngle_ -= steps * kNotch;
    const QPointF w = window_.surface().toWorld(event->position());
    window_.app().wheelZoom(steps, w.x(), w.y());
    update();
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    if (panning_) {
        // Pan deltas are in widget pixels, not world coordinates.
        const QPointF delta = event->position() - panFrom_;
        panFrom_ = event->position();
        window_.app().panBy(delta.x(), delta.y());
        update();
        return;
    }
    const QPointF w = window_.surface().toWorld(event->position());
    // Moves report every held button, unlike press and release, which report only the one that
    // changed.
    window_.app().mouseMove(buttonState(event->buttons()), shiftState(event->modifiers()), w.x(), w.y());
    update();
}

void Canvas::keyPressEvent(QKeyEvent* event) {
    const int key = coreKeyCode(event->key());
    // Keys the core has no code for go to the default QWidget handling.
    if (key == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    window_.app().keyDown(key, shiftState(event->modifiers()));
    update();
}

}  // namespace zylen::qt
