#pragma once
// The Qt widgets behind a framework Window (platform use only): the top-level
// window, and its content area, where the controls live.
#include <QMainWindow>

class Window;

class WindowWidget final : public QMainWindow {
    Q_OBJECT
public:
    explicit WindowWidget(Window* owner);
    void Detach() { mOwner = nullptr; }
    Window* Owner() const { return mOwner; }

    // The height of the menu bar and toolbar strip above the content that the
    // frame was last given (Window::PushGeometry keeps it).
    int ChromeAccounted = 0;
    // Whether a check that the shown window reached the screen is pending.
    bool AwaitingScreen = false;
    // The framework's title of the window; the widget's own shows the
    // program's name in place of an empty one.
    QString Title;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Window* mOwner;
};

class WindowContentWidget final : public QWidget {
    Q_OBJECT
public:
    explicit WindowContentWidget(Window* owner);
    void Detach() { mOwner = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Window* mOwner;
};
