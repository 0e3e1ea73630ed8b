#pragma once
// The base class of every window of the program. It handles twelve of the
// framework's window events (Open, Close, CancelClose, Activate, Deactivate,
// Moved, Resized, Resizing, Maximize, Restore, Paint, EnableMenuItems): each
// handler does the base's work and then raises the event of the same name to
// the concrete window through its On... hook. Resized and Resizing are raised
// first and the base's work follows. The handlers are final: a concrete window
// handles the On... hooks and never the framework's events of those twelve
// names; the framework's other events (KeyDown, MouseMove, Minimize, ...) reach
// it directly.
//
// It also keeps the Window menu in step (Open, Activate, Deactivate and Close
// rebuild it), carries out the standard Window, File and View commands, shows
// windows and brings them in front of all others, and places them on the
// screens.
#include "platform/gui/Window.h"
#include "ui/windows/WindowDimensionsTPX.h"
#include "ui/windows/WindowInterfaces.h"

#include <memory>
#include <vector>

class FolderItem;
using FolderItemPtr = std::shared_ptr<FolderItem>;
class Graphics;
class TimerWindowResizeWait;
class TimerWindowWaitNotFullScreen;
class WindowToolbarInterface;

class WindowTPX : public Window,
                  public TimerWindowWaitNotFullScreenInterface,
                  public TimerWindowResizeWaitInterface,
                  public WindowTPX_NSWindowDelegate_Interface {
public:
    // Creates the window's two timers before any framework event can reach it.
    WindowTPX();
    ~WindowTPX() override;

    // --- State
    // True from a Maximize event to the next Restore event.
    bool IsMaximizedTPX() const { return mIsMaximized; }
    // Whether the Window menu lists the window.
    bool IncludeInWindowMenu() const { return mIncludeInWindowMenu; }
    void SetIncludeInWindowMenu(bool value) { mIncludeInWindowMenu = value; }
    // True once the window has really closed; False while every close was refused.
    bool ClosedForSureTPX() const { return mClosedForSure; }
    // True from an Activate event to the next Deactivate event.
    bool IsActive() const { return mIsActive; }
    // Set by ShowWithin and ShowModalWithin when they hide the floating windows.
    bool HasHiddenFloaters() const { return mHasHiddenFloaters; }
    const std::vector<qint64>& HiddenWindowHandles() const { return mHiddenWindowHandles; }
    // Whether ShowWithin hides the application's floating windows first.
    bool HideFloatersWhenShowWithin() const { return mHideFloatersWhenShowWithin; }
    void SetHideFloatersWhenShowWithin(bool value) { mHideFloatersWhenShowWithin = value; }
    // A window animation of the other platform: reads 0 here, and writing it does nothing.
    qint64 AnimationStyle() const { return 0; }
    void SetAnimationStyle(qint64) {}

    // --- The window's own set-up
    // Creates the two timers, once per window; later calls do nothing.
    void InitializeWindow();
    TimerWindowResizeWait* ResizeWaitTimer() const { return mResizeWait.get(); }
    TimerWindowWaitNotFullScreen* NotFullScreenTimer() const { return mNotFullScreen.get(); }
    // The first control of the window that is a toolbar, or none.
    WindowToolbarInterface* GetToolbarTPX() const;
    // The framework window's Top, Left, Width and Height.
    virtual void GetWindowRect(qint64& top, qint64& left, qint64& width, qint64& height);

    // --- Controls (sizing and refresh)
    // The Windows size and font fix every control gets when its window or panel
    // opens: a combo box one pixel taller; a label in "SmallSystem" or the
    // default font at size 0 gets size 11, and every label a whole size.
    static void AdjustControlHeightForWin32TPX(Control* control);
    // The other platform's size check; does nothing here.
    static void DebugCheckControlHeightsMacTPX(Control* control);
    // Asks the window's self-drawing controls to redraw (on activation and deactivation).
    void ActivateDeactivate();
    // Clears the undo history of the window's undo-aware text controls.
    virtual void ResetUndo();

    // --- Timers and full screen (call-backs of the timers and the delegate)
    void Interface_CloseAsFullScreenExited() override;
    bool Interface_IsFullScreen() override { return mMacFullScreen; }
    void Interface_PositioningComplete() override;
    void Interface_GetWindowRect(qint64& top, qint64& left, qint64& width, qint64& height) override;
    void Interface_FullScreenExited() override { mMacFullScreen = false; }
    void Interface_FullScreenEntered() override { mMacFullScreen = true; }

    // --- Showing and the window buttons
    using Window::Show;
    // Shows the window and, unless the flag is True, brings it in front of all
    // others when the application is not the frontmost one. The text is not read.
    virtual void Show(const QString& text, bool dontBringForward);
    // Brings the window forward first when the application is not in front.
    void ShowModal() override;
    // Hide the application's floating windows first (ShowWithin only when
    // HideFloatersWhenShowWithin); they show again when this window closes.
    void ShowModalWithin(Window* parent) override;
    void ShowWithin(Window* parent, qint64 placement) override;
    virtual void MinimizeTPX();
    virtual void MaximizeTPX();
    virtual bool IsMinimizedTPX() const;
    // Puts the window in front of all others through the window-manager calls,
    // keeping its state: a minimised window is restored, a maximised one stays
    // maximised, any other is shown normally.
    virtual void Win32BringSelfForemostTPX();
    virtual bool ResizeableTPX() const;
    virtual void SetResizeableTPX(bool value);
    // The close box cannot be changed here; writing does nothing.
    virtual bool HasCloseBoxTPX() const;
    virtual void SetHasCloseBoxTPX(bool value);
    virtual bool HasMinimizeBoxTPX() const;
    virtual void SetHasMinimizeBoxTPX(bool value);
    virtual bool HasMaximizeBoxTPX() const;
    virtual void SetHasMaximizeBoxTPX(bool value);
    // The file the window stands for, or none.
    virtual FolderItemPtr GetWindowFileTPX() const { return mAssociatedFile; }
    virtual void SetWindowFileTPX(const FolderItemPtr& file) { mAssociatedFile = file; }

    // --- Placement on the screens
    // Texts for top, left, width and height ("" for not given), tested against
    // the screens and the size limits, applied with the resize wait.
    virtual void PositionWindowStrTPX(const QString& top, const QString& left, const QString& width,
                                      const QString& height);
    // Centred across the main screen, and in the upper third of its height.
    virtual void SetWindowCenterTPX();
    // Sizing border and title bar, and one menu-bar line for a window with a menu bar.
    virtual qint64 GetWindowFrameHeight();
    virtual qint64 GetWindowMenuBarHeightTPX();
    // The screen that holds the window, or the most of it; -1 when none does.
    virtual qint64 ScreenIndexTPX();
    void FixTopLeftTPX(UniversalExtension::WindowDimensionsTPX& dimensions);
    void FixWidthHeightTPX(UniversalExtension::WindowDimensionsTPX& dimensions);

    // --- The standard menu commands; each answers True.
    virtual bool _WindowMinimize_Action();
    virtual bool _WindowZoom_Action();
    virtual bool _FileClose_Action();
    virtual bool _ViewHideShowToolbar_Action();
    virtual bool _ViewCustomizeToolbar_Action();
    virtual bool _ToolbarViewIcons_Action();
    virtual bool _ToolbarViewText_Action();
    virtual bool _ToolbarViewIconsText_Action();
    virtual bool _ToolbarViewSmall_Action();
    // Binds the nine commands above to their item names. A window that binds
    // commands of its own calls this first.
    void AddMenuHandlers() override;

    // --- The framework's events handled here
    void Event_Resized() final;
    void Event_Resizing() final;
    void Event_Moved() final;
    void Event_Paint(Graphics& g, const QList<QRect>& areas) final;
    void Event_Activate() final;
    bool Event_CancelClose(bool appQuitting) final;
    void Event_Close() final;
    void Event_Deactivate() final;
    void Event_Maximize() final;
    void Event_Restore() final;
    void Event_Open() final;
    // Enables and captions the standard items for the frontmost window.
    void Event_EnableMenuItems() final;

protected:
    // --- The events raised to the concrete window.
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnMoved() {}
    virtual void OnRestore() {}
    virtual void OnEnableMenuItems() {}
    virtual void OnMaximize() {}
    virtual void OnClose() {}
    virtual void OnResized() {}
    virtual void OnResizing() {}
    virtual void OnPositioningComplete() {}
    virtual void OnPaint(Graphics& g) {}
    // Answers True to keep the window open.
    virtual bool OnCancelClose(bool appQuitting) { return false; }
    virtual void OnOpen() {}

private:
    void HideFloatingWindows();

    bool mIsMaximized = false;
    FolderItemPtr mAssociatedFile;
    bool mIncludeInWindowMenu = true;
    bool mClosedForSure = false;
    bool mIsActive = false;
    bool mHasHiddenFloaters = false;
    std::vector<qint64> mHiddenWindowHandles;
    std::unique_ptr<TimerWindowResizeWait> mResizeWait;
    bool mHasInitialized = false;
    bool mHideFloatersWhenShowWithin = true;
    std::unique_ptr<TimerWindowWaitNotFullScreen> mNotFullScreen;
    bool mMacFullScreen = false;
};

namespace CoreBasicUI {
// Brings every window of the application forward, the frontmost one last.
void ActivateApplication();
} // namespace CoreBasicUI
