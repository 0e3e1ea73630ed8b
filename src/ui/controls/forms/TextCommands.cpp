/*
 * Works out the shared Edit and Speech rows of a text control's context menu from its selection,
 * read-only and password state, carries out a chosen row, enables menu-bar items, and times
 * presses for double-clicks. Each menu call opens the clipboard and closes it before returning.
 * Undo comes in as a callback, so each control runs its own history.
 */
#include "ui/controls/forms/TextCommands.h"

#include "app/MenuAccessors.h"
#include "platform/gui/Clipboard.h"
#include "platform/runtime/MonotonicClock.h"
#include "ui/controls/forms/TextHistory.h"

EditMenuStates TextMenuStates(const TextControl& control, bool canUndo)
{
    Clipboard clipboard;
    const bool selection = control.SelectionLength() != 0;
    const bool changeable = !control.ReadOnly();
    const bool hidden = control.IsPasswordField();
    EditMenuStates states;
    states.Undo = canUndo;
    // A password field never gives its text to the clipboard, so Cut and Copy stay off there,
    // while Delete still works on a changeable field.
    states.Cut = changeable && selection && !hidden;
    states.Copy = selection && !hidden;
    states.Paste = changeable && clipboard.TextAvailable();
    states.Delete = changeable && selection;
    states.SelectAll = CanSelectAll(control.Text(), control.SelectionLength());
    states.StartSpeaking = !control.Text().isEmpty();
    clipboard.Close();
    return states;
}

void RunTextMenuWord(TextControl& control, const QString& word, const std::function<void()>& undo)
{
    Clipboard clipboard;
    const auto is = [&word](const char* caption) { return SameText(word, QString::fromLatin1(caption)); };
    const bool changeable = !control.ReadOnly();
    const bool hidden = control.IsPasswordField();
    // The word is matched ignoring letter case; each row checks read-only and password again
    // itself, so it is refused even if it was enabled.
    if (is("Undo")) {
        undo();
    } else if (is("Cut")) {
        if (changeable && !hidden) {
            // Copied before the selection is cleared, so the cut text is not lost.
            clipboard.SetText(control.SelectedText());
            control.SetSelectedText(QString());
        }
    } else if (is("Copy")) {
        if (!hidden) clipboard.SetText(control.SelectedText());
    } else if (is("Paste")) {
        if (changeable) control.SetSelectedText(clipboard.Text());
    } else if (is("Delete")) {
        if (changeable) control.SetSelectedText(QString());
    } else if (is("Select All")) {
        control.SelectAll();
    } else if (is("Start Speaking")) {
        SpeakSelectionOrText(control.Text(), control.SelectedText(), control.SelectionLength());
    } else if (is("Stop Speaking")) {
        StopSpeaking();
    }
    clipboard.Close();
}

void EnableTextMenuItems(const TextControl& control, bool canUndo)
{
    // Undo and Start Speaking are only ever enabled here and never turned off, Select All is set
    // either way, and Stop Speaking is always enabled.
    if (MenuItemPtr undo = EditUndo(); undo && canUndo) undo->Enable();
    if (MenuItemPtr selectAll = EditSelectAll())
        selectAll->SetEnabled(CanSelectAll(control.Text(), control.SelectionLength()));
    if (MenuItemPtr start = SpeechStartSpeaking(); start && !control.Text().isEmpty()) start->Enable();
    if (MenuItemPtr stop = SpeechStopSpeaking()) stop->Enable();
}

double NotePress(double& lastTicks)
{
    // The old value is read before the new time is stored, so the caller gets the previous press's
    // time.
    const double previous = lastTicks;
    lastTicks = double(System::Ticks());
    return previous;
}

// Example: a press at 1000 and another at 1050 differ by 50, within 60, so it counts; after a
// reported double-click the stored -1 makes the next press count only if the clock is still below
// 60.
bool IsDoubleClick(double previousPress) { return double(System::Ticks()) - previousPress <= 60; }
