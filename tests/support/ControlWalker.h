#pragma once
// Every control of a window, however deep in panels, in creation order, each
// with the path of names that finds it ("wndPreferences.ccDebugSettings1.lblSmallInfo").
#include "platform/gui/ContainerControl.h"
#include "platform/gui/Window.h"

#include <QString>
#include <functional>

inline void ForEachControl(const Window& window, const std::function<void(Control&, const QString& path)>& visit)
{
    std::function<void(Control&, const QString&)> walk = [&](Control& control, const QString& holder) {
        const QString path = holder + u'.' + control.Name();
        visit(control, path);
        if (auto* container = dynamic_cast<ContainerControl*>(&control))
            for (int i = 0; i < container->ControlCount(); ++i) walk(*container->ControlAt(i), path);
    };
    for (int i = 0; i < window.ControlCount(); ++i) walk(*window.ControlAt(i), window.ClassName());
}
