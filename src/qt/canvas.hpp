#pragma once
#include <QWidget>

namespace zylen::qt {

class MainWindow;

// The client area: shows the surface image and forwards mouse, key and resize events.
class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(MainWindow& window);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; }  // arrows and Tab stay here

private:
    void resizeSurface();  // SetScreen and a full redraw for the current size
    MainWindow& window_;
};

}  // namespace zylen::qt
