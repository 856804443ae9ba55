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
    return state;
}
int shiftState(Qt::KeyboardModifiers m) {
    return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) | ((m & Qt::AltModifier) ? 4 : 0);
}
}  // namespace

Canvas::Canvas(MainWindow& window) : QWidget(&window), window_(window) {
    setObjectName(QStringLiteral("ZYcanvas"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(1, 1);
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
    int button = 0;
    if (event->button() == Qt::LeftButton) button = kButtonLeft;
    if (event->button() == Qt::RightButton) button = kButtonRight;
    if (button == 0) return;
    window_.app().mouseDown(button, shiftState(event->modifiers()), w.x(), w.y());
    update();
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    const QPointF w = window_.surface().toWorld(event->position());
    window_.app().mouseMove(buttonState(event->buttons()), shiftState(event->modifiers()), w.x(), w.y());
    update();
}

void Canvas::keyPressEvent(QKeyEvent* event) {
    const int key = coreKeyCode(event->key());
    if (key == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    window_.app().keyDown(key, shiftState(event->modifiers()));
    update();
}

}  // namespace zylen::qt
