#pragma once
// The secondary windows. Each only shows the state its core logic keeps in the
// App object and forwards the user's clicks and typing to that logic; the core
// decides when a window is shown or hidden.
#include <QDialog>
#include <functional>

#include "render/platform.hpp"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace zylen {
struct App;
}

namespace zylen::qt {

class MainWindow;

class CoreWindow : public QDialog {
    Q_OBJECT
public:
    CoreWindow(MainWindow& window, WindowId id);
    WindowId id() const { return id_; }
    // Reads the core state into the controls.
    virtual void sync() = 0;

protected:
    // Closing the window (Esc, the title bar) acts as its cancel.
    virtual void closedByUser() = 0;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    // After a forwarded action: repaint the figure, re-read the state if still shown.
    void afterAction();
    // Each click of `button` forwards `action` to the core, then does what follows every action.
    void forwardClicks(QPushButton* button, void (*action)(App&));
    App& app();

    MainWindow& window_;

private:
    WindowId id_;
};

// ZYSelNum, "数値の選択".
class NumberDialogWindow : public CoreWindow {
    Q_OBJECT
public:
    explicit NumberDialogWindow(MainWindow& window);
    void sync() override;

protected:
    void closedByUser() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> newOk_;
    QPushButton* command1_;
    QListWidget* numList_;
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
    QFrame* line1_;
    QPushButton* newNum_;
    QLineEdit* text1_;
    QPushButton* newNumOk_;
    QPushButton* newNumCancel_;
    QLabel* label2_;
    QLabel* label3_;
    QLabel* label4_;  // what the number counts
};

// PtAttribute, LineAttribute, CircleAttribute.
class AttributeWindow : public CoreWindow {
    Q_OBJECT
public:
    AttributeWindow(MainWindow& window, int kind);
    void sync() override;

protected:
    void closedByUser() override;

private:
    int kind_;
    QLineEdit* textName_;
    QComboBox* comboClr_;
    QComboBox* comboLocus_;
    QComboBox* comboKind_ = nullptr;
    QLabel* labelIndependent_ = nullptr;
    QComboBox* comboIndependent_ = nullptr;
};

// SelGeoKindBounded, "種類の選択".
class BindKindWindow : public CoreWindow {
    Q_OBJECT
public:
    explicit BindKindWindow(MainWindow& window);
    void sync() override;

protected:
    void closedByUser() override;

private:
    QListWidget* comboKind_;
};

// TextViewer: read-only text of the data views.
class TextViewerWindow : public CoreWindow {
    Q_OBJECT
public:
    explicit TextViewerWindow(MainWindow& window);
    void sync() override;

protected:
    void closedByUser() override;

private:
    QPlainTextEdit* text1_;
};

// NewConstchk, "新規作図の確認".
class NewConstructionWindow : public CoreWindow {
    Q_OBJECT
public:
    explicit NewConstructionWindow(MainWindow& window);
    void sync() override;

protected:
    void closedByUser() override;

private:
    QLabel* question_;
};

// "数式": a formula over the existing numbers.
class FormulaWindow : public CoreWindow {
    Q_OBJECT
public:
    explicit FormulaWindow(MainWindow& window);
    void sync() override;

protected:
    void closedByUser() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> insertSelected_;
    QListWidget* numList_;
    QLineEdit* text1_;
    QLabel* preview_;
};

// "使い方": the usage guide, read-only.
class UsageGuideWindow : public CoreWindow {
    Q_OBJECT
public:
    explicit UsageGuideWindow(MainWindow& window);
    void sync() override;

protected:
    void closedByUser() override;

private:
    QPlainTextEdit* text_;
};

// NumAttribute, "変数の属性の設定": a number's name.
class NumberAttributeWindow : public CoreWindow {
    Q_OBJECT
public:
    explicit NumberAttributeWindow(MainWindow& window);
    void sync() override;

protected:
    void closedByUser() override;

private:
    QListWidget* numList_;
    QLineEdit* textName_;
};

// "関係を調べる": a relation, its objects (picked on the figure, numbers from
// two lists) and the answer, with the counterexample on request.
class RelationWindow : public CoreWindow {
    Q_OBJECT
public:
    explicit RelationWindow(MainWindow& window);
    void sync() override;

protected:
    void closedByUser() override;

private:
    QComboBox* comboRelation_;
    QLabel* labelNumbers_;
    QComboBox* comboNumber1_;
    QComboBox* comboNumber2_;
    QLabel* labelObjects_;
    QLabel* labelResult_;
    QPushButton* counterexample_;
};

CoreWindow* createCoreWindow(MainWindow& window, WindowId id);

}  // namespace zylen::qt
