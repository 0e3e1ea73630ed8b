#pragma once
// The framework's control: something placed in a window, backed by a Qt
// widget. Controls take part in menu handling: the focused control sees a
// chosen command first and brings its items up to date last.
#include "platform/MenuItem.h"

#include <QHash>
#include <QString>

class Window;
class QWidget;

class Control {
public:
    // The widget is placed in the window's content area and owned by it.
    Control(Window* owner, QWidget* widget);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    QString Name() const { return mName; }
    void SetName(const QString& name) { mName = name; }

    Window* Owner() const { return mOwner; }

    void AddMenuHandler(const QString& itemName, MenuHandler handler);
    bool HasMenuHandler(const QString& itemName) const;
    bool HandleMenu(const QString& itemName);

    virtual void Event_Open() {}
    virtual void Event_EnableMenuItems() {}

    // --- Platform use.
    QWidget* NativeWidget() const { return mWidget; }
    // The control a widget (or one of its ancestors) belongs to, or none.
    static Control* FromWidget(QWidget* widget);

private:
    Window* mOwner;
    QWidget* mWidget;
    QString mName;
    QHash<QString, MenuHandler> mMenuHandlers;
};
