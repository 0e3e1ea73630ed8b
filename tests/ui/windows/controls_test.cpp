// The work both base classes do over their controls: sizing when they open,
// redrawing on activation, resetting undo; and the control helpers.
#include "platform/gui/Canvas.h"
#include "platform/gui/Label.h"
#include "platform/gui/PushButton.h"
#include "platform/runtime/Exceptions.h"
#include "ui/windows/ContainerTPX.h"
#include "ui/windows/ControlExtensions.h"
#include "ui/windows/UndoHistoryInterface.h"
#include "windows_fixture.h"

#include <QLabel>
#include <QWidget>

namespace {

QStringList gRedraws;

// Stand-ins named as the library's and the framework's control classes, so the
// tests by class name find them.
class ComboBox : public Control {
public:
    // A bare QWidget serves as the native widget; with no redraw override it adds nothing to
    // gRedraws, so it takes part only in the height and class-name checks.
    explicit ComboBox(Window* owner) : Control(owner, new QWidget) {}
};

class UtilityButtonBar : public Canvas {
public:
    using Canvas::Canvas;
    // The erase flag prints as 0 or 1, so the expected entries tell whether the bar's background
    // was erased: 0 in a window, 1 in a panel.
    void Invalidate(bool erase) override { gRedraws << QStringLiteral("%1.Invalidate(%2)").arg(Name()).arg(erase); }
};

class PlainCanvas : public Canvas {
public:
    using Canvas::Canvas;
    // Same format as the bar, so in the expected lists the two canvases differ only by name and
    // flag.
    void Invalidate(bool erase) override { gRedraws << QStringLiteral("%1.Invalidate(%2)").arg(Name()).arg(erase); }
};

class Listbox : public Control {
public:
    explicit Listbox(Window* owner) : Control(owner, new QWidget) {}
    // Logs "cells" whatever the flag, so the tests check only that the list was invalidated.
    void Invalidate(bool erase) override { gRedraws << QStringLiteral("%1.cells").arg(Name()); }
};

class BevelButton : public Control {
public:
    explicit BevelButton(Window* owner) : Control(owner, new QWidget) {}
    // Overrides Refresh rather than Invalidate; the expected "bevel.Refresh(1)" shows activation
    // refreshes it with erasing.
    void Refresh(bool erase) override { gRedraws << QStringLiteral("%1.Refresh(%2)").arg(Name()).arg(erase); }
};

class RedrawnButton : public PushButton {
public:
    using PushButton::PushButton;
    // Both redraw paths log the same entry, and no ".touched" appears in the activation
    // expectations, which shows push buttons are not redrawn.
    void Invalidate(bool) override { gRedraws << Name() + ".touched"; }
    void Refresh(bool) override { gRedraws << Name() + ".touched"; }
};

// An undo-aware control that is not a combo box; ResetUndo is expected to call only ResetHistory
// on it.
class TextFieldUndo : public Control, public UndoHistoryInterface {
public:
    explicit TextFieldUndo(Window* owner) : Control(owner, new QWidget) {}
    void ResetHistory() override { gRedraws << Name() + ".ResetHistory"; }
    void ForceCheckTextChanged() override { gRedraws << Name() + ".ForceCheck"; }
};

// A combo box that is also undo-aware; ResetUndo is expected to call ResetHistory and then
// ForceCheckTextChanged on it.
class ComboBoxUndo : public ComboBox, public UndoHistoryInterface {
public:
    using ComboBox::ComboBox;
    void ResetHistory() override { gRedraws << Name() + ".ResetHistory"; }
    void ForceCheckTextChanged() override { gRedraws << Name() + ".ForceCheck"; }
};

template <class T, class Holder>
T* Add(Holder& holder, const QString& name)
{
    // The template keyword is needed because AddControl is a member template of a dependent type;
    // the name set next is what each log entry prints.
    T* control = holder.template AddControl<T>();
    control->SetName(name);
    return control;
}

// One of each kind, in this order.
template <class Holder>
void AddRedrawKinds(Holder& holder)
{
    // Activation is expected to visit these in reverse, from bevel back to bar, with the button
    // skipped.
    Add<UtilityButtonBar>(holder, "bar");
    Add<PlainCanvas>(holder, "canvas");
    Add<Listbox>(holder, "list");
    Add<BevelButton>(holder, "bevel");
    Add<RedrawnButton>(holder, "button");
}

// Each callback records isActive and the current gRedraws size, so a test can tell whether the
// controls were redrawn before or after the callback ran.
class LoggingPanel : public ContainerTPX {
public:
    using ContainerTPX::ContainerTPX;
    QStringList log;

protected:
    void OnOpen() override { log << QStringLiteral("Open active=%1").arg(isActive()); }
    void OnActivate() override
    {
        log << QStringLiteral("Activate active=%1 redraws=%2").arg(isActive()).arg(gRedraws.size());
    }
    void OnDeactivate() override
    {
        log << QStringLiteral("Deactivate active=%1 redraws=%2").arg(isActive()).arg(gRedraws.size());
    }
    void OnResizing() override { log << "Resizing"; }
    void OnResized() override { log << "Resized"; }
};

class PanelWindow : public WindowTPX {
public:
    void CreateControls() override
    {
        // The panel is added to the window first and the other controls to the panel, so opening
        // and activation reach them through the panel.
        panel = AddControl<LoggingPanel>();
        combo = Add<ComboBox>(*panel, "combo");
        // Stored before the window opens; opening is expected to raise it to 23.
        combo->SetHeight(22);
        small = Add<Label>(*panel, "small");
        // Left at size 0, which opening is expected to turn into 11.
        small->SetFontName("SmallSystem");
        AddRedrawKinds(*panel);
    }
    LoggingPanel* panel = nullptr;
    ComboBox* combo = nullptr;
    Label* small = nullptr;
};

using Controls = WindowsTest;

} // namespace

TEST_F(Controls, OpeningSizesComboBoxesAndFixesLabelFonts)
{
    auto window = Window::New<WindowTPX>();
    auto* combo = Add<ComboBox>(*window, "combo");
    combo->SetHeight(22);
    auto* button = Add<PushButton>(*window, "button");
    button->SetHeight(20);
    // Each row gives a label's font name, the size set on it and the size expected after
    // adjustment: SmallSystem in any case, or no name, at 0 or 0.75 becomes 11, System at 0 stays
    // 0, 12 stays 12 and 12.5 comes out 12.
    const struct {
        const char* font;
        float size;
        float after;
    } labels[] = {
        {"SmallSystem", 0, 11},  {"", 0, 11},          {"smallsystem", 0, 11},     {"System", 0, 0},
        {"SmallSystem", 12, 12}, {"Arial", 12.5f, 12}, {"SmallSystem", 0.75f, 11},
    };
    std::vector<Label*> made;
    for (const auto& l : labels) {
        Label* label = Add<Label>(*window, l.font);
        label->SetFontName(l.font);
        label->SetFontSize(l.size);
        made.push_back(label);
    }
    // Applied once to each control by hand; the null call after it must return without throwing
    // for the test to go on.
    for (int i = 0; i < window->ControlCount(); ++i) WindowTPX::AdjustControlHeightForWin32TPX(window->ControlAt(i));
    WindowTPX::AdjustControlHeightForWin32TPX(nullptr);
    // The combo box grows from 22 to 23 while the push button keeps its 20.
    EXPECT_EQ(combo->Height(), 23);
    EXPECT_EQ(button->Height(), 20);
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(made[i]->FontSize(), labels[i].after) << labels[i].font << " " << labels[i].size;

    // A new window starts from the stored height again, and opening adjusts it once.
    auto opened = Window::New<PanelWindow>();
    EXPECT_EQ(opened->combo->Height(), 23);
    // The label inside the panel is adjusted too, so opening reaches controls held by a panel.
    EXPECT_EQ(opened->small->FontSize(), 11);
}

TEST_F(Controls, ActivationRedrawsTheSelfDrawingControlsFromTheLastToTheFirst)
{
    auto window = Window::New<WindowTPX>();
    AddRedrawKinds(*window);
    gRedraws.clear();
    window->ActivateDeactivate();
    // Reverse order of adding, the push button left out, and only the bar's entry shows no
    // erasing.
    EXPECT_EQ(gRedraws, (QStringList{"bevel.Refresh(1)", "list.cells", "canvas.Invalidate(1)", "bar.Invalidate(0)"}));

    // In a panel the button bar's background is erased too.
    auto panelWindow = Window::New<PanelWindow>();
    gRedraws.clear();
    // The panel's own ActivateDeactivate; the bar was added first among the redrawn kinds, so its
    // entry comes last.
    panelWindow->panel->ActivateDeactivate();
    EXPECT_EQ(gRedraws.last(), "bar.Invalidate(1)");

    gRedraws.clear();
    Window::New<WindowTPX>()->ActivateDeactivate();
    EXPECT_TRUE(gRedraws.isEmpty()) << "a window without controls";
}

TEST_F(Controls, APanelHearsOpenThenActivateAndKeepsItsActiveState)
{
    gRedraws.clear();
    auto window = Window::New<PanelWindow>();
    LoggingPanel& panel = *window->panel;
    // OnOpen runs while the panel is still inactive, and OnActivate sees no redraws yet, so
    // opening redraws the controls after it.
    EXPECT_EQ(panel.log, (QStringList{"Open active=0", "Activate active=1 redraws=0"})) << "redrawn after Activate";
    // Four entries: bar, canvas, list and bevel; the combo box, label and push button draw
    // nothing.
    EXPECT_EQ(gRedraws.size(), 4);

    panel.log.clear();
    gRedraws.clear();
    window->_Activated(false);
    window->_Activated(true);
    // By OnDeactivate four redraws are logged and by OnActivate eight, so each toggle through the
    // window has redrawn the four controls before the panel's handler runs.
    EXPECT_EQ(panel.log, (QStringList{"Deactivate active=0 redraws=4", "Activate active=1 redraws=8"}));

    window->_Activated(false);
    panel.log.clear();
    gRedraws.clear();
    // With the window deactivated, PerformActivation only marks the panel active: no OnActivate
    // entry and no redraw.
    panel.PerformActivation();
    EXPECT_TRUE(panel.isActive());
    EXPECT_TRUE(panel.log.isEmpty());
    EXPECT_TRUE(gRedraws.isEmpty());

    panel.SetWidth(panel.Width() + 10);
    panel.SetLockTop(true);
    panel.SetLockBottom(true);
    // After widening and locking top and bottom, a holder resize is expected to log Resized before
    // Resizing.
    panel._HolderResized(0, 5, true); // the user drags the window's edge
    EXPECT_EQ(panel.log, (QStringList{"Resized", "Resizing"}));
}

TEST_F(Controls, ResetUndoReachesTheUndoAwareControlsInOrder)
{
    auto window = Window::New<WindowTPX>();
    Add<Label>(*window, "label");
    Add<TextFieldUndo>(*window, "field");
    Add<ComboBoxUndo>(*window, "combo");
    gRedraws.clear();
    window->ResetUndo();
    // The label is skipped, the field and the combo box are reached in the order added, and only
    // the combo box gets the forced text check.
    EXPECT_EQ(gRedraws, (QStringList{"field.ResetHistory", "combo.ResetHistory", "combo.ForceCheck"}));

    auto panelWindow = Window::New<PanelWindow>();
    Add<TextFieldUndo>(*panelWindow->panel, "inner");
    gRedraws.clear();
    panelWindow->panel->ResetUndo();
    // The panel's ResetUndo reaches the control added to it.
    EXPECT_EQ(gRedraws, QStringList{"inner.ResetHistory"});
}

TEST_F(Controls, ClassTestsPathsAndTheEnabledChain)
{
    auto window = Window::New<PanelWindow>();
    Control* combo = window->combo;
    // Class names match regardless of case, and a base class name such as Control matches too.
    EXPECT_TRUE(ExtensionRectControl::ControlClassMatchesTPX(combo, "combobox"));
    EXPECT_TRUE(ExtensionRectControl::ControlClassMatchesTPX(combo, "Control"));
    EXPECT_FALSE(ExtensionRectControl::ControlClassMatchesTPX(combo, "Label"));
    EXPECT_THROW(ExtensionRectControl::ControlClassMatchesTPX(nullptr, "Control"), NilObjectException);

    window->panel->SetName("panMain");
    // The path is the window's class name, then each holder's name and the control's own, joined
    // by dots.
    EXPECT_EQ(ExtensionRectControl::PathToControlTPX(combo), "PanelWindow.panMain.combo");
    EXPECT_EQ(ExtensionRectControl::PathToControlTPX(window->panel), "PanelWindow.panMain");
    EXPECT_THROW(ExtensionRectControl::PathToControlTPX(nullptr), NilObjectException);

    // True while the control and its panel are enabled; disabling either one makes it false.
    EXPECT_TRUE(CoreBasicUI::ParentsEnabledTPX(combo));
    window->panel->SetEnabled(false);
    EXPECT_FALSE(CoreBasicUI::ParentsEnabledTPX(combo)) << "a disabled holder";
    window->panel->SetEnabled(true);
    combo->SetEnabled(false);
    EXPECT_FALSE(CoreBasicUI::ParentsEnabledTPX(combo));
    EXPECT_THROW(CoreBasicUI::ParentsEnabledTPX(nullptr), NilObjectException);
    // Buttons are expected not to accept focus.
    EXPECT_FALSE(CoreBasicUI::ButtonsAcceptFocus());
}

TEST_F(Controls, ALabelsBestHeightIsItsWrappedTextAndOneLineWhenEmpty)
{
    auto window = Window::New<WindowTPX>();
    Label* label = window->AddControl<Label>();
    // The same width as the message box's description label, which fixes where the long caption
    // wraps.
    label->SetWidth(347);
    label->SetFontSize(12);
    label->SetCaption("");
    // An empty caption still measures as one line, which is why empty and one are expected to be
    // equal.
    const qint64 empty = ExtensionRectControl::GetBestHeightTPX(label);
    label->SetCaption("One line");
    const qint64 one = ExtensionRectControl::GetBestHeightTPX(label);
    label->SetCaption("One line\n");
    // A trailing newline adds an empty line, so it must measure taller than one line.
    const qint64 trailing = ExtensionRectControl::GetBestHeightTPX(label);
    // Eighty short words, 400 characters, must wrap onto more than two lines at width 347.
    label->SetCaption(QString("word ").repeated(80));
    const qint64 wrapped = ExtensionRectControl::GetBestHeightTPX(label);
    EXPECT_GT(empty, 0);
    EXPECT_EQ(empty, one);
    EXPECT_GT(trailing, one);
    EXPECT_GT(wrapped, 2 * one);
    EXPECT_THROW(ExtensionRectControl::GetBestHeightTPX(nullptr), NilObjectException);
}

// The measured height is what the label needs to draw its text whole: a line
// of the header's bold face or the description's small face is never cut at
// the bottom, and no wrapped line is lost.
TEST_F(Controls, ALabelsBestHeightHoldsItsTextAsTheLabelLaysItOut)
{
    auto window = Window::New<WindowTPX>();
    Label* label = window->AddControl<Label>();
    label->SetWidth(347);
    // Multiline makes the native QLabel wrap, so heightForWidth gives the height its laid-out text
    // needs.
    label->SetMultiline(true);
    // Bold System, plain System, SmallSystem at its default size and at 10, and no font name at
    // all.
    const struct {
        const char* name;
        float size;
        bool bold;
    } fonts[] = {{"System", 0, true},
                 {"System", 0, false},
                 {"SmallSystem", 0, false},
                 {"SmallSystem", 10, false},
                 {"", 0, false}};
    // A line with a quoted file name, a short sentence, a paragraph that wraps, and three explicit
    // lines ending in letters with descenders.
    const QString texts[] = {
        "No game data existed in the file \"big.qre\".",
        "It has not been loaded.",
        "Will go above and beyond the call of duty when trying to locate files. Will mount disks, connect to servers, "
        "etc. to try and find them. Used when checking for web notices, software updates and reporting bugs.",
        "one\ntwo\nthree quite gyp",
    };
    for (const auto& font : fonts) {
        label->SetFontName(font.name);
        label->SetFontSize(font.size);
        label->SetBold(font.bold);
        for (const QString& text : texts) {
            SCOPED_TRACE(
                QStringLiteral("%1 %2 %3: %4").arg(font.name).arg(font.size).arg(font.bold).arg(text).toStdString());
            label->SetCaption(text);
            // Qt's own layout height for the caption at the label's width, the reference the
            // measured height is held to.
            const int needs = label->NativeLabel()->heightForWidth(label->Width());
            const qint64 best = ExtensionRectControl::GetBestHeightTPX(label);
            EXPECT_GE(best, needs);
            // The measured height may exceed the native need by at most 3 pixels.
            EXPECT_LE(best, needs + 3) << "a line's height, not more";
        }
    }
}
