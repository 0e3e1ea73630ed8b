/*
 * Shows the program's icon. On open it forces a 64 x 64 size. On paint it builds a picture pair
 * from the interface icon pictures, or else from the executable's system icon at 64 and 128
 * pixels, draws it at the window's scale, and then raises its own Paint.
 */
#include "ui/graphics/ApplicationIconCanvas.h"

#include "platform/files/FolderItem.h"
#include "platform/runtime/Exceptions.h"
#include "storage/SupportFiles.h"
#include "ui/graphics/ExtensionGraphics.h"
#include "ui/graphics/NamedPictures.h"

namespace {

// The executable's system icon at size x size pixels, or nil when it has none.
PicturePtr ExecutableIcon(qint64 size)
{
    const QImage icon = FolderItemExtension::IconTPX(ExecutableFile(), size);
    return icon.isNull() ? nullptr : Picture::FromImage(icon);
}

} // namespace

ApplicationIconCanvas::ApplicationIconCanvas(Window* owner) : CanvasTPX(owner)
{
    // These take over the base class's Open and Paint slots, so owners attach their paint handler
    // to this class's Paint instead.
    CanvasTPX::Open = [this] { HandleOpen(); };
    CanvasTPX::Paint = [this](Graphics& g) { HandlePaint(g); };
}

bool ApplicationIconCanvas::IsEventImplemented(const QString& name) const
{
    // This reports this class's Paint, because the base slot always holds HandlePaint.
    if (name.compare(QLatin1String("Paint"), Qt::CaseInsensitive) == 0) return bool(Paint);
    return CanvasTPX::IsEventImplemented(name);
}

void ApplicationIconCanvas::HandleOpen()
{
    // Whatever size the window's control list gave it.
    SetWidth(64);
    SetHeight(64);
}

void ApplicationIconCanvas::HandlePaint(Graphics& g)
{
    const Window* window = Owner();
    // Unlike the base backdrop, which falls back to 1x, an unplaced canvas throws here.
    if (!window) throw NilObjectException(QStringLiteral("The application icon canvas has no window"));
    const qint64 scale = qint64(WindowScaleFactor(window));

    PictureTPXPtr icon;
    if (PicturePtr pic = picAppIcon()) {
        icon = std::make_shared<PictureTPX>(pic, picAppIcon2x());
    } else if (PicturePtr small = ExecutableIcon(64)) {
        // The 128-pixel icon serves as the 2x half; if it is null, nothing is drawn above scale 1.
        icon = std::make_shared<PictureTPX>(small, ExecutableIcon(128));
    }
    if (icon) ExtensionGraphics::DrawPictureTPX(g, icon, 0, 0, scale);
    if (Paint) Paint(g);
}
