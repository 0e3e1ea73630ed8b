#pragma once
// The about box: the program's icon, name, version, a line about the game and
// the notice text. Its texts are filled in once, when it opens; Escape, File >
// Close or its close button close it. There is at most one (see
// CoreBasicUI::ShowAboutWindow).
#include "ui/windows/WindowTPX.h"

class ApplicationIconCanvas;
class Label;

class wndAbout : public WindowTPX {
public:
    // "Version ^0", the version text looked up under this name.
    static const char* const kLocal_Version;

    void Layout() override;
    void CreateControls() override;
    void _CreateControls0();

    ApplicationIconCanvas* cvsAppIcon() const;
    Label* lblAppName() const;
    Label* lblAppVersion() const;
    Label* lblAppInfo() const;
    Label* lblCopyright() const;

    void AddMenuHandlers() override;
    bool Event_KeyDown(const QString& key) override;

protected:
    void OnOpen() override;

private:
    template <class T>
    T* ControlNamedAs(const QString& name) const;
};
