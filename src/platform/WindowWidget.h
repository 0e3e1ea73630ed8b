#pragma once
// The Qt window behind a framework Window (platform use only).
#include <QMainWindow>

class Window;

class WindowWidget final : public QMainWindow {
    Q_OBJECT
public:
    explicit WindowWidget(Window* owner);
    void Detach() { mOwner = nullptr; }
    Window* Owner() const { return mOwner; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Window* mOwner;
};
