/*
 * Writes and reads a window's stored state as one dictionary of named values in the preference
 * store. SetPrefsValue builds a fresh dictionary and replaces the stored one. When the window's
 * live frame should not be kept, it reads the earlier frame back through GetPrefsWindowValue.
 * GetPrefsWindowValue fills a WindowPrefs, using a default for each absent key. Frame values are
 * kept as decimal texts, toolbar and pane values as numbers and a flag.
 */
#include "ui/windows/WindowPrefs.h"

#include "platform/values/Dictionary.h"
#include "storage/CorePreferences.h"
#include "ui/windows/WindowTPX.h"
#include "ui/windows/WindowToolbarInterface.h"

void CoreBasicUI::SetPrefsValue(WindowTPX* window, const QString& key, qint64 lastPanel)
{
    auto stored = std::make_shared<Dictionary>();
    if (!window) return;
    // A minimised or full-screen window's own frame is not the one to keep.
    if (window->IsMinimizedTPX() || window->FullScreen()) {
        // GetPrefsWindowValue never returns none, so the four frame keys are always written here,
        // as empty texts when nothing was stored.
        if (WindowPrefsPtr before = GetPrefsWindowValue(key)) {
            stored->SetValue(QStringLiteral("Width"), before->Width);
            stored->SetValue(QStringLiteral("Height"), before->Height);
            stored->SetValue(QStringLiteral("Top"), before->Top);
            stored->SetValue(QStringLiteral("Left"), before->Left);
        }
    } else {
        stored->SetValue(QStringLiteral("Width"), QString::number(window->Width()));
        stored->SetValue(QStringLiteral("Height"), QString::number(window->Height()));
        stored->SetValue(QStringLiteral("Top"), QString::number(window->Top()));
        stored->SetValue(QStringLiteral("Left"), QString::number(window->Left()));
    }
    // The toolbar keys are written only for a window with a toolbar; without them, reading gives
    // the defaults.
    if (WindowToolbarInterface* toolbar = window->GetToolbarTPX()) {
        stored->SetValue(QStringLiteral("ToolbarViewSize"), qint64(toolbar->ViewSize()));
        stored->SetValue(QStringLiteral("ToolbarViewMode"), qint64(toolbar->ViewMode()));
        stored->SetValue(QStringLiteral("ToolbarVisible"), toolbar->ToolbarVisible());
    }
    // Pane 0 is not written, and since reading defaults LastPanel to 0, the absent key reads the
    // same.
    if (lastPanel != 0) stored->SetValue(QStringLiteral("LastPanel"), lastPanel);
    CorePreferences::SetPrefsDictionaryValue(key, stored);
}

WindowPrefsPtr CoreBasicUI::GetPrefsWindowValue(const QString& key)
{
    // Before the preferences are loaded nothing is read, and every field gets its default.
    DictionaryPtr stored = CorePreferences::PrefsLoaded ? CorePreferences::GetPrefsDictionaryValue(key) : nullptr;
    if (!stored) stored = std::make_shared<Dictionary>();
    auto prefs = std::make_shared<WindowPrefs>();
    prefs->Top = stored->Lookup(QStringLiteral("Top"), QString()).StringValue();
    prefs->Left = stored->Lookup(QStringLiteral("Left"), QString()).StringValue();
    prefs->Width = stored->Lookup(QStringLiteral("Width"), QString()).StringValue();
    prefs->Height = stored->Lookup(QStringLiteral("Height"), QString()).StringValue();
    prefs->ToolbarViewSize = stored->Lookup(QStringLiteral("ToolbarViewSize"), qint64(1)).Int64Value();
    prefs->ToolbarViewMode = stored->Lookup(QStringLiteral("ToolbarViewMode"), qint64(1)).Int64Value();
    prefs->ToolbarVisible = stored->Lookup(QStringLiteral("ToolbarVisible"), true).BooleanValue();
    prefs->LastPanel = stored->Lookup(QStringLiteral("LastPanel"), qint64(0)).Int64Value();
    return prefs;
}
