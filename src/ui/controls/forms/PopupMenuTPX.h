#pragma once
// The library's popup menu: rows added with a tag, and a row selected by a
// value looked for among the row tags or texts, with a fallback when no row
// matches. Row icons are shown by the macOS menu only.
#include "platform/gui/PopupMenu.h"
#include "ui/graphics/PictureTPX.h"

#include <memory>

class NSImageMBS;

class PopupMenuTPX : public PopupMenu {
public:
    explicit PopupMenuTPX(Window* owner);

    // A free value for the owner.
    Variant Tag;

    // Appends a row with the tag; with escapeAmpersands every "&" is doubled so
    // that it shows as written. The icon is used on macOS only.
    virtual void AddRowWithTagTPX(const QString& text, const Variant& tag, const PictureTPXPtr& icon,
                                  bool escapeAmpersands);
    // Selects the first row whose tag (byTag) or text equals the value; when
    // none does, the fallback is a second value to look for (fallbackIsValue)
    // or a row index, -2 and -1 meaning no row.
    virtual void SetPopupSelectionTPX(const Variant& value, bool byTag, const Variant& fallback, bool fallbackIsValue);
    // The icon of a row in the macOS menu; nothing on this platform.
    virtual void SetPopMenuIconTPX(int index, const std::shared_ptr<NSImageMBS>& image);

private:
    // The first row matching the value, or -1. With eitherNumeric a tag is
    // compared as a number when one of the two is numeric, else when both are.
    int FindRow(const Variant& value, bool byTag, bool eitherNumeric) const;
};
