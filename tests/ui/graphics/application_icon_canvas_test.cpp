/*
 * Tests the canvas that shows the program's icon. It opens at 64 by 64 and draws the picAppIcon
 * picture from the program folder's Resources, using the @2x file at a scale factor of 2 but not
 * at 1.5. When there is no picture file, it falls back to the system icon for the program file.
 * Each test gets a fresh TemporaryProgramFolder, so the icon files written there are the only
 * ones, and the named-picture caches start empty. Painted renders the canvas into a new picture of
 * its current size for pixel checks.
 */
#include "ui/graphics/ApplicationIconCanvas.h"

#include "PictureFixtures.h"
#include "ProgramFolder.h"
#include "platform/gui/Window.h"
#include "platform/runtime/Exceptions.h"
#include "storage/SupportFiles.h"
#include "support/TestRuntime.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

const Color kRed = RGB(255, 0, 0);
const Color kBlue = RGB(0, 0, 255);

class ApplicationIconCanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureTestRuntime();
        window = Window::New<Window>();
        canvas = window->AddControl<ApplicationIconCanvas>();
        canvas->SetWidth(100);
        // A size other than 64 by 64, so Event_Open visibly resets it.
        canvas->SetHeight(80);
    }

    void WriteIcon(const QString& fileName, int size, const QColor& color)
    {
        program.WritePicture(fileName, size, size, color);
    }

    // A fresh picture on each call, so nothing from an earlier paint remains.
    PicturePtr Painted()
    {
        auto picture = std::make_shared<Picture>(canvas->Width(), canvas->Height());
        canvas->Event_Paint(picture->Graphics());
        return picture;
    }

    TemporaryProgramFolder program;
    std::shared_ptr<Window> window;
    ApplicationIconCanvas* canvas = nullptr;
};

} // namespace

TEST_F(ApplicationIconCanvasTest, OpensAt64By64)
{
    canvas->Event_Open();
    EXPECT_EQ(canvas->Width(), 64);
    EXPECT_EQ(canvas->Height(), 64);
    // Open counts as implemented by the canvas itself, but Paint only once a handler is attached.
    EXPECT_TRUE(canvas->IsEventImplemented(QStringLiteral("Open")));
    EXPECT_FALSE(canvas->IsEventImplemented(QStringLiteral("Paint")));
    canvas->Paint = [](Graphics&) {};
    EXPECT_TRUE(canvas->IsEventImplemented(QStringLiteral("Paint")));
}

TEST_F(ApplicationIconCanvasTest, DrawsTheHalfOfTheScreenFromTheTopLeft)
{
    WriteIcon(QStringLiteral("picAppIcon.png"), 64, Qt::red);
    WriteIcon(QStringLiteral("picAppIcon@2x.png"), 128, Qt::blue);
    // Open sets the 64 by 64 size, and the two pixels checked are the corners of that area.
    canvas->Event_Open();
    const struct {
        double factor;
        Color drawn;
    } cases[] = {{1.0, kRed}, {1.5, kRed}, {2.0, kBlue}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor);
        SetWindowScaleFactor(window.get(), c.factor);
        PicturePtr p = Painted();
        EXPECT_EQ(p->Pixel(0, 0), c.drawn);
        EXPECT_EQ(p->Pixel(63, 63), c.drawn);
    }
}

TEST_F(ApplicationIconCanvasTest, A1xFileAloneIsDoubledOnA2xScreen)
{
    WriteIcon(QStringLiteral("picAppIcon.png"), 64, Qt::red);
    canvas->SetWidth(64);
    canvas->SetHeight(64);
    // With only the 64-pixel 1x file, a 2x screen still gets red over the whole 64 by 64 area.
    SetWindowScaleFactor(window.get(), 2.0);
    PicturePtr p = Painted();
    EXPECT_EQ(p->Pixel(0, 0), kRed);
    EXPECT_EQ(p->Pixel(63, 63), kRed);
}

TEST_F(ApplicationIconCanvasTest, WithoutAnyIconTheCanvasStaysEmptyAndStillRaisesPaint)
{
    bool raised = false;
    canvas->Paint = [&](Graphics& g) {
        raised = true;
        g.SetDrawingColor(RGB(0, 255, 0));
        // The handler marks the far corner to prove it draws into the same graphics.
        g.FillRect(99, 79, 1, 1);
    };
    PicturePtr p = Painted();
    EXPECT_TRUE(raised);
    EXPECT_EQ(p->Pixel(0, 0), kTransparent);
    EXPECT_EQ(p->Pixel(99, 79), RGB(0, 255, 0));
    // With no picture file, picAppIcon returns nothing.
    EXPECT_EQ(picAppIcon(), nullptr);
}

TEST_F(ApplicationIconCanvasTest, FallsBackToTheExecutablesIcon)
{
    // The test program itself is a file the system may have an icon for.
    FixedExecutableFile testProgram(QCoreApplication::applicationFilePath());
    canvas->SetWidth(64);
    canvas->SetHeight(64);
    // The expected drawing is the system's 64-pixel icon for ExecutableFile().
    const QImage systemIcon = FolderItemExtension::IconTPX(ExecutableFile(), 64);
    if (systemIcon.isNull()) GTEST_SKIP() << "this desktop has no icon for the program file";
    PicturePtr p = Painted();
    const PicturePtr expected = Picture::FromImage(systemIcon);
    int drawn = 0, mismatched = 0;
    // Only the overlap of the expected icon and the 64 by 64 area is compared. At least one pixel
    // must be drawn, so an empty canvas cannot pass.
    for (int y = 0; y < std::min(expected->Height(), 64); ++y)
        for (int x = 0; x < std::min(expected->Width(), 64); ++x) {
            drawn += p->Pixel(x, y) != kTransparent;
            mismatched += p->Pixel(x, y) != expected->Pixel(x, y);
        }
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(mismatched, 0);
}

TEST_F(ApplicationIconCanvasTest, PaintingWithoutAWindowFails)
{
    // Painting a canvas created without a window throws NilObjectException instead of drawing.
    ApplicationIconCanvas loose(nullptr);
    Picture p(64, 64);
    EXPECT_THROW(loose.Event_Paint(p.Graphics()), NilObjectException);
}
