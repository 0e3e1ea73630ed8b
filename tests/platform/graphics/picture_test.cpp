/*
 * Tests for Picture: pictures made new, opened from files or made for the screen are checked
 * through their pixels, their Graphics, their masks and their opacity. The Filled helper draws
 * each colour through a picture's own Graphics, so the drawing path is covered along with the
 * reads. File tests write real PNG or JPEG files into a temporary folder and compare what Open
 * gives back. The last test checks StartOverForScreen, which lets a frame be drawn over from the
 * start while keeping its own pixel buffer.
 */
#include "platform/graphics/Picture.h"
#include "platform/runtime/Exceptions.h"
#include "support/TestRuntime.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a new alpha picture of w by h and fills all of it with color by drawing a rectangle. It
// returns a PicturePtr because DrawPicture and the case tables take shared pointers.
PicturePtr Filled(int w, int h, Color color)
{
    auto p = std::make_shared<Picture>(w, h);
    p->Graphics().SetDrawingColor(color);
    p->Graphics().FillRectangle(0, 0, w, h);
    return p;
}

// The Color the tests expect from a new alpha picture's untouched pixels and from points outside
// any picture. It is built from a raw value rather than through RGB.
const Color Transparent(0xFF000000u);

} // namespace

TEST(Picture, NewPicturesOfBothKinds)
{
    // With two arguments the picture has an alpha channel, a resolution of 72 both ways and starts
    // transparent.
    Picture alpha(3, 2);
    EXPECT_TRUE(alpha.HasAlphaChannel());
    EXPECT_EQ(alpha.Width(), 3);
    EXPECT_EQ(alpha.Height(), 2);
    EXPECT_EQ(alpha.Pixel(2, 1), Transparent);
    EXPECT_EQ(alpha.HorizontalResolution(), 72);
    EXPECT_EQ(alpha.VerticalResolution(), 72);
    EXPECT_FALSE(alpha.HasMaskMBS());

    // A depth of 24 gives a picture without an alpha channel that starts white and has no mask, so
    // CopyMask has nothing to copy and returns null.
    Picture masked(3, 2, 24);
    EXPECT_FALSE(masked.HasAlphaChannel());
    EXPECT_EQ(masked.Depth(), 24);
    EXPECT_EQ(masked.Pixel(0, 0), RGB(255, 255, 255));
    EXPECT_FALSE(masked.HasMaskMBS());
    EXPECT_EQ(masked.CopyMask(), nullptr);
}

TEST(Picture, PixelsReadBackExactlyAsDrawn)
{
    // Opaque key colours and half-transparent colours, drawn over a
    // transparent picture and then copied into another one at its own size.
    const Color colours[] = {RGB(0, 255, 148),  RGB(255, 125, 0),      RGB(200, 100, 7, 127),
                             RGB(0, 0, 0, 128), RGB(17, 230, 99, 200), RGB(255, 170, 0, 1)};
    // A 4 by 4 source drawn at (1,1) covers 1 to 4 on each axis, so (4,4) takes the colour while
    // (0,0) and (5,5) stay transparent. Even alpha 1 must come back unchanged after being drawn
    // over a transparent picture.
    for (Color c : colours) {
        SCOPED_TRACE(c.ToUInt32());
        PicturePtr source = Filled(4, 4, c);
        EXPECT_EQ(source->Pixel(1, 2), c);
        auto work = std::make_shared<Picture>(6, 6);
        work->Graphics().DrawPicture(source, 1, 1);
        EXPECT_EQ(work->Pixel(1, 1), c);
        EXPECT_EQ(work->Pixel(4, 4), c);
        EXPECT_EQ(work->Pixel(5, 5), Transparent);
        EXPECT_EQ(work->Pixel(0, 0), Transparent);
    }
}

TEST(Picture, APictureForTheScreenKeepsOpaquePixelsAndTransparencyExactly)
{
    // A picture for the screen starts transparent like an alpha picture, but its half-transparent
    // pixels are only checked to within 2 per channel.
    const PicturePtr shown = Picture::ForScreen(6, 6);
    EXPECT_TRUE(shown->IsForScreen());
    EXPECT_TRUE(shown->HasAlphaChannel());
    EXPECT_FALSE(Picture(6, 6).IsForScreen());
    EXPECT_EQ(shown->Pixel(3, 3), Transparent);
    for (Color c : {RGB(0, 255, 148), RGB(255, 125, 0), RGB(1, 2, 3)}) {
        SCOPED_TRACE(c.ToUInt32());
        shown->Graphics().DrawPicture(Filled(4, 4, c), 1, 1);
        EXPECT_EQ(shown->Pixel(1, 1), c);
        EXPECT_EQ(shown->Pixel(0, 0), Transparent);
    }
    // Half-transparent colours come back within rounding of the screen's 8 bits.
    shown->Graphics().DrawPicture(Filled(1, 1, RGB(200, 100, 7, 127)), 0, 0);
    // Alpha must still come back as exactly 127. Only the colour channels get the tolerance.
    const Color half = shown->Pixel(0, 0);
    EXPECT_EQ(half.Alpha(), 127);
    EXPECT_NEAR(half.Red(), 200, 2);
    EXPECT_NEAR(half.Green(), 100, 2);
    EXPECT_NEAR(half.Blue(), 7, 2);
}

// Pixel must reflect every drawing call made so far, while a QImage taken with ToImage must keep
// the pixels it had when it was taken.
TEST(Picture, ReadingBetweenDrawingCallsSeesEachCallAndCopiesKeepWhatTheySaw)
{
    Picture p(3, 1);
    Graphics& g = p.Graphics();
    g.SetDrawingColor(RGB(255, 0, 0));
    g.FillRectangle(0, 0, 3, 1);
    EXPECT_EQ(p.Pixel(0, 0), RGB(255, 0, 0));
    const QImage seen = p.ToImage();
    g.SetDrawingColor(RGB(0, 0, 255));
    g.FillRectangle(0, 0, 2, 1);
    EXPECT_EQ(p.Pixel(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(p.Pixel(2, 0), RGB(255, 0, 0));
    EXPECT_EQ(seen.pixelColor(0, 0), QColor(255, 0, 0)) << "a copy taken earlier is not drawn into";
    // The later fill covers only (0,0), so the value SetPixel wrote at (1,0), including its alpha
    // of 100, must survive it.
    p.SetPixel(1, 0, RGB(9, 9, 9, 100));
    g.FillRectangle(0, 0, 1, 1);
    EXPECT_EQ(p.Pixel(1, 0), RGB(9, 9, 9, 100));
}

TEST(Picture, PixelOutsideIsTransparentAndSetPixelIgnoresIt)
{
    PicturePtr p = Filled(2, 2, RGB(1, 2, 3));
    // Each point lies one step past an edge, either below zero or at the width or height.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) EXPECT_EQ(p->Pixel(x, y), Transparent);
    // A point outside the picture is ignored. The call neither throws nor changes anything.
    p->SetPixel(5, 5, RGB(9, 9, 9));
    p->SetPixel(1, 0, RGB(9, 8, 7, 100));
    EXPECT_EQ(p->Pixel(1, 0), RGB(9, 8, 7, 100));
}

TEST(Picture, GraphicsKeepsItsStateBetweenCalls)
{
    Picture p(4, 4);
    Graphics& g = p.Graphics();
    g.SetDrawingColor(RGB(10, 20, 30));
    g.SetFontName(QStringLiteral("Arial"));
    g.SetPenSize(3);
    // Graphics returns the same object on every call, which is why colour, font and pen size set
    // once can be read back later.
    EXPECT_EQ(&p.Graphics(), &g);
    EXPECT_EQ(p.Graphics().DrawingColor(), RGB(10, 20, 30));
    EXPECT_EQ(p.Graphics().FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(p.Graphics().PenSize(), 3);
}

// An @2x name must not halve the picture: Open keeps the file's 4 by 2 pixels and a device pixel
// ratio of 1.
TEST(Picture, FilesNamedAt2xKeepTheirPixelSize)
{
    EnsureTestRuntime();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage image(4, 2, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30, 128));
    image.setPixelColor(3, 1, QColor(255, 0, 0));
    const QString path = dir.filePath(QStringLiteral("picIcon@2x.png"));
    ASSERT_TRUE(image.save(path));

    PicturePtr p = Picture::Open(path);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->HasAlphaChannel());
    EXPECT_EQ(p->Width(), 4);
    EXPECT_EQ(p->Height(), 2);
    EXPECT_EQ(p->ToImage().devicePixelRatio(), 1.0);
    // The file was saved with alpha 128, and the picture is expected to read it back as 127.
    EXPECT_EQ(p->Pixel(0, 0), RGB(10, 20, 30, 127));

    // Drawn at its own size it covers 4 x 2 pixels, not 2 x 1.
    Picture target(8, 8);
    // The red pixel lands at (3,1) and (4,1) stays transparent, so the picture is drawn 4 pixels
    // wide, neither doubled nor halved.
    target.Graphics().DrawPicture(p, 0, 0);
    EXPECT_EQ(target.Pixel(3, 1), RGB(255, 0, 0));
    EXPECT_EQ(target.Pixel(4, 1), Transparent);
}

TEST(Picture, AnOpaqueFileReadsBackExactlyAndStillTakesTransparency)
{
    EnsureTestRuntime();
    QTemporaryDir dir;
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30));
    image.setPixelColor(2, 1, QColor(255, 254, 253));
    const QString path = dir.filePath(QStringLiteral("opaque.png"));
    ASSERT_TRUE(image.save(path));

    PicturePtr p = Picture::Open(path);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Pixel(0, 0), RGB(10, 20, 30));
    EXPECT_EQ(p->Pixel(2, 1), RGB(255, 254, 253));
    // Drawn over the whole of a picture for the screen, and then under a half-covering one.
    for (bool covered : {false, true}) {
        PicturePtr shown = Picture::ForScreen(3, 2);
        shown->Graphics().DrawPicture(p, 0, 0);
        // When covered, only column 1 takes the 1 by 2 picture drawn at x = 1. Columns 0 and 2
        // keep the file's colours.
        if (covered) shown->Graphics().DrawPicture(Filled(1, 2, RGB(7, 8, 9)), 1, 0);
        EXPECT_EQ(shown->Pixel(0, 1), RGB(10, 20, 30));
        EXPECT_EQ(shown->Pixel(2, 1), RGB(255, 254, 253));
        EXPECT_EQ(shown->Pixel(1, 1), covered ? RGB(7, 8, 9) : RGB(10, 20, 30));
    }
    // An opaque file still takes a translucent pixel through SetPixel, and its neighbours stay as
    // they were.
    p->SetPixel(1, 0, RGB(40, 50, 60, 200));
    EXPECT_EQ(p->Pixel(1, 0), RGB(40, 50, 60, 200));
    EXPECT_EQ(p->Pixel(0, 0), RGB(10, 20, 30));
}

// Opaque means no pixel can let what lies beneath show through: told by the
// pixels' room for transparency, so a picture that merely looks opaque is not.
TEST(Picture, OnlyPicturesWithoutRoomForTransparencyAreOpaque)
{
    // The file is saved twice: once fully opaque, then again with one pixel at alpha 128, so the
    // two files differ in a single pixel.
    EnsureTestRuntime();
    QTemporaryDir dir;
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30));
    ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("opaque.png"))));
    image.setPixelColor(1, 1, QColor(10, 20, 30, 128));
    ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("half.png"))));
    PicturePtr opaqueFile = Picture::Open(dir.filePath(QStringLiteral("opaque.png")));
    ASSERT_NE(opaqueFile, nullptr);
    PicturePtr shown = Picture::ForScreen(3, 2);
    shown->Graphics().DrawPicture(opaqueFile, 0, 0);
    shown->Graphics().DrawPicture(Filled(1, 1, RGB(7, 8, 9, 100)), 1, 0);
    auto masked = std::make_shared<Picture>(3, 2, 32);
    auto maskedWithMask = std::make_shared<Picture>(3, 2, 32);
    maskedWithMask->ApplyMask(std::make_shared<Picture>(3, 2, 32));
    PicturePtr madeTransparent = Picture::Open(dir.filePath(QStringLiteral("opaque.png")));
    madeTransparent->SetPixel(0, 0, RGB(1, 2, 3, 200));

    const struct {
        const char* what;
        PicturePtr picture;
        bool opaque;
    } cases[] = {
        {"an opaque file", opaqueFile, true},
        {"a file with a half-transparent pixel", Picture::Open(dir.filePath(QStringLiteral("half.png"))), false},
        {"an opaque file given a transparent pixel", madeTransparent, false},
        {"a new alpha picture filled opaque", Filled(3, 2, RGB(1, 2, 3)), false},
        {"a new picture for the screen", Picture::ForScreen(3, 2), false},
        {"a picture for the screen covered by an opaque file, then drawn over", shown, true},
        {"a masked picture without a mask", masked, true},
        {"a masked picture with a mask", maskedWithMask, false},
    };
    // The cases show that opacity follows the pixels' room for transparency. A new alpha picture
    // filled opaque is not opaque, but a screen picture covered by an opaque file stays opaque
    // even after alpha 100 is drawn over it. A single SetPixel with alpha 200 makes an opaque file
    // non-opaque, and applying a mask does the same to a masked picture.
    for (const auto& c : cases) {
        ASSERT_NE(c.picture, nullptr) << c.what;
        EXPECT_EQ(c.picture->IsOpaque(), c.opaque) << c.what;
    }
}

TEST(Picture, AFileOpensByItsContentWhateverItsNameSays)
{
    EnsureTestRuntime();
    QTemporaryDir dir;
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    const struct {
        const char* name;
        const char* format;
    } files[] = {{"a.png", "PNG"},          {"b.jpg", "JPEG"},         {"c.JPEG", "JPEG"},
                 {"png-named.png", "JPEG"}, {"jpeg-named.jpg", "PNG"}, {"unnamed", "PNG"}};
    for (const auto& file : files) {
        const QString path = dir.filePath(QString::fromLatin1(file.name));
        ASSERT_TRUE(image.save(path, file.format)) << file.name;
        const PicturePtr p = Picture::Open(path);
        ASSERT_NE(p, nullptr) << file.name;
        EXPECT_EQ(p->Width(), 4) << file.name;
        // The fill was pure blue (0,0,255), so blue at 250 or above and red below 8 allow for
        // JPEG's loss while still showing the right picture was decoded.
        EXPECT_GE(p->Pixel(2, 1).Blue(), 250) << file.name; // JPEG keeps a pure blue within rounding
        EXPECT_LT(p->Pixel(2, 1).Red(), 8) << file.name;
    }
}

TEST(Picture, UnreadableFilesGiveNoPicture)
{
    QTemporaryDir dir;
    const QString garbage = dir.filePath(QStringLiteral("broken.png"));
    QFile f(garbage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    // Unreadable content and a missing path both give nullptr rather than an empty picture.
    EXPECT_EQ(Picture::Open(garbage), nullptr);
    EXPECT_EQ(Picture::Open(dir.filePath(QStringLiteral("missing.png"))), nullptr);
}

TEST(Picture, AFileIsDecodedAtItsFirstUseAndADamagedBodyReadsTransparent)
{
    EnsureTestRuntime();
    QTemporaryDir dir;
    QImage image(6, 3, QImage::Format_ARGB32);
    image.fill(QColor(200, 100, 50));
    const QString whole = dir.filePath(QStringLiteral("whole.png")), cut = dir.filePath(QStringLiteral("cut.png"));
    ASSERT_TRUE(image.save(whole));
    QFile source(whole);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    QFile damaged(cut);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    QByteArray body = bytes;
    // If "IDAT" is not found, indexOf gives -1 and pixels becomes 5, which the next line rejects.
    const qsizetype pixels = body.indexOf("IDAT") + 6; // past the chunk's name and the stream's own header
    ASSERT_GT(pixels, 6);
    // Every byte of the compressed body is overwritten, while the header chunks before it and the
    // final 12 bytes (a PNG's closing IEND chunk) stay whole.
    for (qsizetype i = pixels; i < body.size() - 12; ++i) body[i] = char(0xFF);
    damaged.write(body);
    damaged.close();

    // Opened, then the file changes: the picture shows what the file holds at its first use.
    PicturePtr opened = Picture::Open(whole);
    ASSERT_NE(opened, nullptr);
    QImage changed(6, 3, QImage::Format_ARGB32);
    changed.fill(QColor(1, 2, 3));
    // The file is rewritten after Open has already returned. The next line then sees the new
    // colour, so Open reads only the header and decoding waits for the first pixel read.
    ASSERT_TRUE(changed.save(whole));
    EXPECT_EQ(opened->Pixel(5, 2), RGB(1, 2, 3));

    // The damaged file still opens with its header's size, but its pixels read as transparent and
    // drawing it does not throw.
    PicturePtr broken = Picture::Open(cut);
    ASSERT_NE(broken, nullptr) << "the header is whole";
    EXPECT_EQ(broken->Width(), 6);
    EXPECT_EQ(broken->Height(), 3);
    EXPECT_EQ(broken->Pixel(1, 1), Transparent);
    Picture target(6, 3);
    EXPECT_NO_THROW(target.Graphics().DrawPicture(broken, 0, 0));
}

TEST(Picture, MasksOfBothKinds)
{
    // An alpha picture's mask is its transparency as greys.
    PicturePtr alpha = Filled(2, 1, RGB(50, 60, 70));
    alpha->SetPixel(1, 0, RGB(50, 60, 70, 200));
    PicturePtr mask = alpha->CopyMask();
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(mask->HasAlphaChannel());
    EXPECT_EQ(mask->Pixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(mask->Pixel(1, 0), RGB(200, 200, 200));

    // Applying a mask to an alpha picture sets its transparency and keeps its colours.
    auto greys = std::make_shared<Picture>(2, 1, 32);
    greys->SetPixel(0, 0, RGB(255, 255, 255));
    greys->SetPixel(1, 0, RGB(64, 64, 64));
    PicturePtr opaque = Filled(2, 1, RGB(50, 60, 70));
    // Each mask grey becomes the alpha of the matching pixel: grey 255 gives alpha 255 and grey 64
    // gives alpha 64, with the colours 50, 60, 70 kept.
    opaque->ApplyMask(greys);
    EXPECT_EQ(opaque->Pixel(0, 0).Alpha(), 255);
    EXPECT_EQ(opaque->Pixel(1, 0), RGB(50, 60, 70, 64));

    // A masked picture carries the mask separately and draws through it.
    auto masked = std::make_shared<Picture>(2, 1, 32);
    // The masked picture keeps its colour and its mask apart. Pixel reports the mask grey as
    // alpha, as with (9,8,7,64) at x = 1.
    masked->Graphics().SetDrawingColor(RGB(9, 8, 7));
    masked->Graphics().FillRectangle(0, 0, 2, 1);
    masked->ApplyMask(greys);
    EXPECT_TRUE(masked->HasMaskMBS());
    EXPECT_EQ(masked->Pixel(1, 0), RGB(9, 8, 7, 64));
    EXPECT_EQ(masked->CopyMask()->Pixel(1, 0), RGB(64, 64, 64));
    // CopyMask returns a fresh picture on each call, so two calls never give the same pointer.
    EXPECT_NE(masked->CopyMask(), masked->CopyMask()) << "a copy at every call";
    EXPECT_EQ(masked->CopyPictureWithoutMaskMBS()->Pixel(1, 0), RGB(9, 8, 7));
    EXPECT_FALSE(masked->CopyPictureWithoutMaskMBS()->HasMaskMBS());
    Picture target(2, 1);
    target.Graphics().DrawPicture(masked, 0, 0);
    EXPECT_EQ(target.Pixel(0, 0), Transparent);
    EXPECT_EQ(target.Pixel(1, 0), RGB(9, 8, 7, 64));

    // A null mask is refused with NilObjectException rather than being ignored.
    EXPECT_THROW(masked->ApplyMask(nullptr), NilObjectException);
}

TEST(Picture, CopyWithoutMaskOfAnAlphaPictureIsOpaque)
{
    PicturePtr p = Filled(1, 1, RGB(200, 100, 7, 128));
    // The copy drops the alpha channel entirely and keeps only the colour: alpha 128 becomes an
    // opaque (200,100,7).
    PicturePtr colours = p->CopyPictureWithoutMaskMBS();
    EXPECT_FALSE(colours->HasAlphaChannel());
    EXPECT_EQ(colours->Pixel(0, 0), RGB(200, 100, 7));
}

TEST(Picture, MirrorAndInvert)
{
    PicturePtr alpha = Filled(3, 1, RGB(10, 20, 30));
    alpha->SetPixel(0, 0, RGB(200, 0, 0, 100));
    PicturePtr mirrored = alpha->HMirrorMBS();
    EXPECT_TRUE(mirrored->HasAlphaChannel());
    EXPECT_EQ(mirrored->Pixel(2, 0), RGB(200, 0, 0, 100));
    EXPECT_EQ(mirrored->Pixel(0, 0), RGB(10, 20, 30));
    // Invert subtracts each colour channel from 255 and keeps alpha: (200,0,0,100) becomes
    // (55,255,255,100) and (10,20,30) becomes (245,235,225). Both results are new pictures.
    PicturePtr inverted = alpha->InvertMBS();
    EXPECT_EQ(inverted->Pixel(0, 0), RGB(55, 255, 255, 100));
    EXPECT_EQ(inverted->Pixel(1, 0), RGB(245, 235, 225));
    EXPECT_EQ(alpha->Pixel(0, 0), RGB(200, 0, 0, 100)) << "the source is unchanged";

    // greys is a new 32-bit picture, so apart from the black pixel set at x = 0 it starts white,
    // and masked's own pixel at x = 1 stays white too.
    auto masked = std::make_shared<Picture>(2, 1, 32);
    masked->SetPixel(0, 0, RGB(1, 2, 3));
    auto greys = std::make_shared<Picture>(2, 1, 32);
    greys->SetPixel(0, 0, RGB(0, 0, 0));
    masked->ApplyMask(greys);
    // Mirroring a masked picture gives a result without an alpha channel. Every pixel reads alpha
    // 255, even where the mask was black.
    PicturePtr m = masked->HMirrorMBS();
    EXPECT_FALSE(m->HasAlphaChannel());
    EXPECT_EQ(m->Pixel(1, 0), RGB(1, 2, 3));
    EXPECT_EQ(m->Pixel(0, 0), RGB(255, 255, 255, 255));
    PicturePtr i = masked->InvertMBS();
    EXPECT_EQ(i->Pixel(0, 0), RGB(254, 253, 252));
    EXPECT_EQ(i->Pixel(1, 0), RGB(0, 0, 0, 255));
}

TEST(Picture, AnImageMadeForTheScreenDrawsAsTheExactPictureOfItDoes)
{
    // Straight pixels from opaque to nearly invisible, as a decoded file brings them.
    QImage straight(5, 1, QImage::Format_ARGB32);
    const QColor colours[] = {QColor(200, 100, 7), QColor(200, 100, 7, 200), QColor(13, 250, 90, 128),
                              QColor(255, 255, 255, 1), QColor(0, 0, 0, 0)};
    for (int x = 0; x < 5; ++x) straight.setPixelColor(x, 0, colours[x]);
    // An image with straight, unpremultiplied pixels is turned into a screen picture. It must draw
    // exactly as the FromImage picture of the same image does, down to alpha 1 and 0.
    const PicturePtr shown = Picture::ForScreen(straight);
    EXPECT_TRUE(shown->IsForScreen());
    // Made again from its own pixels (as a cache hands them out) it stays the same.
    const PicturePtr again = Picture::ForScreen(shown->ToImage());
    EXPECT_EQ(shown->Pixel(0, 0), RGB(200, 100, 7));

    for (const PicturePtr& source : {shown, again}) {
        // Both targets get the same opaque (40,60,80) background first, so blending differences
        // would show in every pixel compared.
        const PicturePtr exact = Picture::ForScreen(5, 1), screen = Picture::ForScreen(5, 1);
        for (const PicturePtr& target : {exact, screen})
            target->Graphics().DrawPicture(Filled(5, 1, RGB(40, 60, 80)), 0, 0);
        // The FromImage picture of the same straight image is the reference that the screen
        // picture must match pixel for pixel.
        exact->Graphics().DrawPicture(Picture::FromImage(straight), 0, 0);
        screen->Graphics().DrawPicture(source, 0, 0);
        for (int x = 0; x < 5; ++x) EXPECT_EQ(screen->Pixel(x, 0), exact->Pixel(x, 0)) << x;
    }

    // An image without transparency is shared as it is, and reads back exactly.
    QImage opaque(2, 2, QImage::Format_RGB32);
    // An RGB32 image has no alpha, so its pixels must read back exactly, without screen rounding.
    opaque.fill(QColor(1, 2, 3));
    EXPECT_EQ(Picture::ForScreen(opaque)->Pixel(1, 1), RGB(1, 2, 3));
}

// The game window draws each frame over its last one: drawn over from the
// start, a frame must look as a new one would, whatever it held and
// whichever picture it shared, and keep the pixels it has.
TEST(Picture, AFrameDrawnOverFromTheStartLooksNewInThePixelsItHas)
{
    EnsureTestRuntime();
    auto opaque = [](QColor colour) {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(colour);
        return Picture::ForScreen(image);
    };
    // red and blue are opaque screen pictures that the frame is drawn over with, and they must
    // come through unchanged.
    const PicturePtr red = opaque(Qt::red), blue = opaque(Qt::blue);
    const PicturePtr frame = Picture::ForScreen(4, 3);
    frame->Graphics().DrawPicture(red, 0, 0);
    // Covered entirely by an opaque picture, the frame counts as opaque before it is started over.
    ASSERT_TRUE(frame->IsOpaque());

    // Only a corner drawn: the rest is transparent again, and the picture it
    // shared its pixels with is untouched.
    frame->StartOverForScreen();
    // After StartOverForScreen, only the 1 by 1 corner is drawn. The rest must read transparent
    // even though the frame was red before, and red itself must keep its pixels.
    frame->Graphics().DrawPicture(Filled(1, 1, RGB(0, 255, 0)), 0, 0);
    EXPECT_EQ(frame->Pixel(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(frame->Pixel(3, 2), Color(0xFF000000u));
    EXPECT_FALSE(frame->IsOpaque());
    EXPECT_EQ(red->Pixel(0, 0), RGB(255, 0, 0));

    // Covered by an opaque picture, then drawn into: copied into the frame's
    // own pixels, with the covering picture left as it was.
    const uchar* pixels = frame->ToImage().constBits();
    frame->StartOverForScreen();
    frame->Graphics().DrawPicture(blue, 0, 0);
    // After starting over and being covered by blue, the frame must still own the pixel buffer it
    // had before, rather than adopt blue's.
    EXPECT_EQ(frame->ToImage().constBits(), pixels);
    EXPECT_NE(frame->ToImage().constBits(), blue->ToImage().constBits());
    // Drawing into the frame after blue covered it changes only the frame. blue keeps (0,0,255) at
    // the same point.
    frame->Graphics().DrawPicture(Filled(1, 1, RGB(0, 255, 0)), 2, 1);
    EXPECT_TRUE(frame->IsOpaque());
    EXPECT_EQ(frame->Pixel(2, 1), RGB(0, 255, 0));
    EXPECT_EQ(frame->Pixel(3, 2), RGB(0, 0, 255));
    EXPECT_EQ(blue->Pixel(2, 1), RGB(0, 0, 255));
}
