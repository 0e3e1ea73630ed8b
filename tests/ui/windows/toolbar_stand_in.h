#pragma once
// A control that answers as a window's toolbar and records what it is asked.
#include "platform/gui/Label.h"
#include "ui/windows/WindowToolbarInterface.h"

#include <QStringList>

class ToolbarStandIn : public Label, public WindowToolbarInterface {
public:
    using Label::Label;
    bool ToolbarVisible() const override { return shown; }
    void SetToolbarVisible(bool value) override { shown = value; }
    qint64 ViewMode() override { return mode; }
    void SetViewMode(qint64 value) override { log << QStringLiteral("ViewMode=%1").arg(value); }
    qint64 ViewSize() override { return size; }
    void SetViewSize(qint64 value) override { log << QStringLiteral("ViewSize=%1").arg(value); }
    void ShowCustomizationSheet() override { log << "Customize"; }

    bool shown = true;
    // What the toolbar reads on this platform.
    qint64 mode = 0, size = 0;
    QStringList log;
};
