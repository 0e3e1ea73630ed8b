/*
 * Builds the context menu rows shared by the text controls and does the speaking for their Speech
 * rows. The rows are added in a fixed order, each enabled from EditMenuStates. The Speech submenu
 * is appended last.
 */
#include "ui/controls/forms/EditMenuRows.h"

#include "platform/media/Speech.h"
#include "ui/windows/ExtensionMenu.h"

namespace {

void AppendRow(const MenuItemPtr& menu, const QString& caption, bool enabled, bool tagged)
{
    ExtensionMenu::AppendTPX(menu, caption, tagged ? QVariant(caption) : QVariant(QString()), enabled, nullptr, false,
                             QString(), true, -1);
}

} // namespace

void AppendEditMenuRows(const MenuItemPtr& menu, const EditMenuStates& states, bool tagged)
{
    // Without an Undo row the separator is still added, so the menu then opens with a separator.
    if (states.HasUndoRow) AppendRow(menu, QStringLiteral("Undo"), states.Undo, tagged);
    ExtensionMenu::AddSeparatorTPX(menu);
    AppendRow(menu, QStringLiteral("Cut"), states.Cut, tagged);
    AppendRow(menu, QStringLiteral("Copy"), states.Copy, tagged);
    AppendRow(menu, QStringLiteral("Paste"), states.Paste, tagged);
    AppendRow(menu, QStringLiteral("Delete"), states.Delete, tagged);
    ExtensionMenu::AddSeparatorTPX(menu);
    AppendRow(menu, QStringLiteral("Select All"), states.SelectAll, tagged);
    ExtensionMenu::AddSeparatorTPX(menu);
    MenuItemPtr speech = MenuItem::Create();
    speech->SetText(QStringLiteral("Speech"));
    AppendRow(speech, QStringLiteral("Start Speaking"), states.StartSpeaking, tagged);
    // Stop Speaking is always enabled.
    AppendRow(speech, QStringLiteral("Stop Speaking"), true, tagged);
    menu->AddMenu(speech);
}

bool CanSelectAll(const QString& text, qint64 selectionLength)
{
    // For "abc", a selection of 3 gives false and 0 gives true; an empty text always gives false.
    return selectionLength != text.size() && !text.isEmpty();
}

void SpeakSelectionOrText(const QString& text, const QString& selected, qint64 selectionLength)
{
    System::Speak(selectionLength != 0 ? selected : text, true);
}

// Stopping is done by speaking a single space with the same interrupting flag.
void StopSpeaking() { System::Speak(QStringLiteral(" "), true); }
