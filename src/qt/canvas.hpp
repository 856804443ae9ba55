#pragma once
#include <QWidget>

#include "render/platform.hpp"

namespace zylen::qt {

class MainWindow;

// The client area: shows the surface image and forwards mouse, key and resize events.
class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(MainWindow& window);
    // The cursor the core asks for (a pan shows its own while it lasts).
    void setPointerShape(PointerShape shape);
    PointerShape pointerShape() const { return shape_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }  // arrows and Tab stay here

private:
    void resizeSurface();  // SetScreen and a full redraw for the current size
    void showShape();      // the core's cursor
    MainWindow& window_;
    bool panning_ = false;  // a press that moves the view is held
    QPointF panFrom_;       // pixel position of the last pan step
    int wheelAngle_ = 0;    // wheel turn not yet used, in eighths of a degree
    PointerShape shape_ = PointerShape::Arrow;
};

}  // namespace zylen::qt
