/*
 * Builds the about box: an application icon and four read-only, selectable, centred labels laid
 * out from a table. Accessors find each control by name and type and throw if it is missing or of
 * another kind. Opening the box fills the labels from the running application's version strings,
 * with the current year inserted, and pressing Escape closes it.
 */
#include "dialogs/wndAbout.h"
#include "dialogs/DialogLayout.h"

#include "core/GlobalLocalization.h"
#include "platform/gui/Label.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Exceptions.h"
#include "platform/values/DateTime.h"
#include "ui/graphics/ApplicationIconCanvas.h"
#include "ui/windows/ControlPlacement.h"

#include <QColor>

// The localization template for the version line; ^0 marks where the short version goes.
const char* const wndAbout::kLocal_Version = "Version ^0";

namespace {

struct LabelSetting {
    const char* name;
    Bounds frame;
    const char* font;
    float size;
    bool bold;
    bool multiline;
};

// Every label starts at x 24 with width 236, so 24 + 236 + 24 = 284 leaves equal margins; the icon
// at 110 with width 64 is centred the same way.
const LabelSetting kLabels[] = {
    {"lblAppName", {24, 84, 236, 18}, "System", 14, true, false},
    {"lblAppVersion", {24, 110, 236, 13}, "SmallSystem", 10, false, false},
    {"lblAppInfo", {24, 131, 236, 42}, "SmallSystem", 0, false, true},
    {"lblCopyright", {24, 180, 236, 26}, "SmallSystem", 10, false, true},
};

} // namespace

void wndAbout::Layout() { ApplyDialogLayout(*this, 284, 226); }

void wndAbout::CreateControls() { _CreateControls0(); }

void wndAbout::_CreateControls0()
{
    ApplicationIconCanvas* icon = AddControl<ApplicationIconCanvas>();
    Place(*icon, "cvsAppIcon", {110, 8, 64, 64}, Anchor::TopLeft);
    // A canvas is transparent and never takes the focus.
    for (const LabelSetting& setting : kLabels) {
        Label* label = AddControl<Label>();
        Place(*label, setting.name, setting.frame, Anchor::TopLeft);
        label->SetFontName(QString::fromLatin1(setting.font));
        label->SetFontSize(setting.size);
        label->SetBold(setting.bold);
        label->SetItalic(false);
        label->SetUnderline(false);
        label->SetMultiline(setting.multiline);
        label->SetSelectable(true);
        label->SetTextAlignment(2); // centred
        label->SetTextColor(Qt::black);
    }
}

// Looks a control up by name and checks its type, so every accessor either returns the right kind
// of control or throws.
template <class T>
T* wndAbout::ControlNamedAs(const QString& name) const
{
    Control* control = ControlNamed(name);
    // A missing control throws NilObjectException, and a control of another type throws
    // IllegalCastException.
    if (!control) throw NilObjectException(QStringLiteral("The about box has no control named ") + name);
    T* typed = dynamic_cast<T*>(control);
    if (!typed)
        throw IllegalCastException(QStringLiteral("The control ") + name + QStringLiteral(" is of another kind"));
    return typed;
}

ApplicationIconCanvas* wndAbout::cvsAppIcon() const
{
    return ControlNamedAs<ApplicationIconCanvas>(QStringLiteral("cvsAppIcon"));
}
Label* wndAbout::lblAppName() const { return ControlNamedAs<Label>(QStringLiteral("lblAppName")); }
Label* wndAbout::lblAppVersion() const { return ControlNamedAs<Label>(QStringLiteral("lblAppVersion")); }
Label* wndAbout::lblAppInfo() const { return ControlNamedAs<Label>(QStringLiteral("lblAppInfo")); }
Label* wndAbout::lblCopyright() const { return ControlNamedAs<Label>(QStringLiteral("lblCopyright")); }

// The window base's Window, File and View commands are all the box answers.
void wndAbout::AddMenuHandlers() { WindowTPX::AddMenuHandlers(); }

void wndAbout::OnOpen()
{
    const DateTime now = DateTime::Now();
    SetIncludeInWindowMenu(false);
    Application* app = Application::Current();
    // With no current application, the version and the notice are both built from empty strings.
    lblAppVersion()->SetText(
        GlobalLocalization::LocalizeTPX(QString::fromLatin1(kLocal_Version), app ? app->ShortVersion() : QString()));
    lblAppName()->SetText(QStringLiteral("Quillmere II"));
    QString notice = app ? app->LongVersion() : QString();
    // The year is zero-padded to four digits wherever the long version text contains the
    // [THIS_YEAR] marker.
    notice.replace(QStringLiteral("[THIS_YEAR]"), QStringLiteral("%1").arg(now.Year(), 4, 10, QLatin1Char('0')));
    lblCopyright()->SetText(notice);
    lblAppInfo()->SetText(QStringLiteral("Save the human race from an alien invasion!"));
}

bool wndAbout::Event_KeyDown(const QString& key)
{
    // Only a key whose first character is Escape (code 27) closes the box; true tells the caller
    // the key was handled.
    if (key.isEmpty() || key.at(0).unicode() != 27) return false;
    Close();
    return true;
}
