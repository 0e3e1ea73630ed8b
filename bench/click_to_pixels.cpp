// Click to pixels, as a player waits for it: a click sent through the X
// server (XTest) on the shore below the beach of the real program, timed to
// the server's report of drawing into the window (DAMAGE) after which the
// middle of the scene shows the new place. Floor, in the same run: a bare Qt
// window of the same size that draws one prepared picture of that size on a
// click. Both run at scale 1 and at a Qt scale factor of 2, on an Xvfb of
// their own, in alternating blocks so both meet the same load.
#include "BenchTable.h"
#include "support/BuildFolder.h"
#include "support/TitleScene.h"
#include "support/XvfbServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "support/X11Client.h" // last: Xlib's macros (None, Bool, Status) break Qt's headers

namespace {

constexpr int kBlocks = 3;
constexpr int kClicksPerBlock = 7;

QString Scenes() { return BuildFolder() + QStringLiteral("/Resources/Scenes/"); }

// The middle pixel of the key colour in a generated hot-spot map, in scene
// coordinates; (-1, -1) when there is none.
QPoint KeyPoint(qint64 map, QColor key)
{
    const QImage image =
        QImage(Scenes() + QStringLiteral("imgSceneID%1.png").arg(map)).convertToFormat(QImage::Format_RGB32);
    std::vector<QPoint> points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == key) points.emplace_back(x, y);
    return points.empty() ? QPoint(-1, -1) : points[points.size() / 2];
}

// A program under test, its window and where a scene point lies on screen.
class Session {
public:
    Session(X11Client& x, const QString& program, const QStringList& arguments, const QString& title, int scale)
        : x(x), mScale(scale)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
        mProcess.setProcessEnvironment(environment);
        // Only the figures are printed: what the program says is not.
        mProcess.setStandardOutputFile(QProcess::nullDevice());
        mProcess.setStandardErrorFile(QProcess::nullDevice());
        mProcess.start(program, arguments);
        if (!mProcess.waitForStarted(10000)) return;
        QElapsedTimer clock;
        clock.start();
        while (!(mWindow = x.FindWindowOf(title, mProcess.processId())) && clock.elapsed() < 30000) x.AwaitChange(100);
        if (mWindow && !x.WatchDrawing(mWindow)) mWindow = 0;
    }
    ~Session()
    {
        if (mWindow) x.PressCloseBox(mWindow);
        if (!mProcess.waitForFinished(5000)) {
            mProcess.kill();
            mProcess.waitForFinished(5000);
        }
    }

    bool Shown() const { return mWindow != 0; }

    // Waits until the window has not been drawn into for a while, up to 10 s.
    void Settle()
    {
        QElapsedTimer clock;
        clock.start();
        while (x.AwaitDrawing(250) && clock.elapsed() < 10000) {}
    }

    // Clicks where the pointer is and answers the milliseconds until the
    // server reported the drawing that changed the part of the window; none
    // when it did not change within 10 s.
    std::optional<double> TimeClick(QRect probe)
    {
        const QImage before = x.Grab(mWindow, probe);
        QElapsedTimer clock;
        clock.start();
        x.ClickHere();
        while (clock.elapsed() < 10000) {
            if (!x.AwaitDrawing(int(10000 - clock.elapsed()))) break;
            const double at = double(clock.nsecsElapsed()) / 1e6;
            if (x.Grab(mWindow, probe) != before) return at;
        }
        return std::nullopt;
    }

protected:
    X11Client& x;
    QProcess mProcess;
    ::Window mWindow = 0;
    int mScale = 1;
};

// The game, brought to the shore below the beach: the title, the
// introduction's black, then a turn to the left.
class GameSession : public Session {
public:
    GameSession(X11Client& x, int scale)
        : Session(x, BuildFolder() + QStringLiteral("/QuillmereII"), {}, QStringLiteral("Quillmere II"), scale)
    {
        if (!Shown()) return;
        const QImage title(Scenes() + QStringLiteral("imgSceneID2.png"));
        QElapsedTimer clock;
        clock.start();
        int menuBar = -1;
        while ((menuBar = TitleSceneOffset(LogicalGrab(), title)) < 0 && clock.elapsed() < 30000) x.AwaitDrawing(200);
        if (menuBar < 0) {
            mWindow = 0;
            return;
        }
        // The scene canvas lies at (113, 78) of the content area, below the menu bar.
        mCanvas = QPoint(113, 78 + menuBar);
        Settle();
        ClickScene(QPoint(293, 191));          // the title: anywhere
        ClickScene(KeyPoint(3, Qt::black));    // the introduction: begin
        TurnAndSettle(QStringLiteral("Left")); // the beach, 1004, to the shore, 1003
    }

    // Where the scene changes most plainly: its middle.
    QRect Probe() const { return QRect((mCanvas + QPoint(200, 140)) * mScale, QSize(40, 40) * mScale); }

    // Points at the shore's way along it (to 2003), clicks and times it;
    // then walks back to the shore: two turns right (2004, 2001), back to the
    // wreck (1004) and a turn left.
    std::optional<double> TimeShoreClick()
    {
        static const QPoint shore = KeyPoint(1103, Qt::black), wreck = KeyPoint(2101, Qt::blue);
        x.MoveTo(OnScreen(shore));
        Settle();
        const std::optional<double> ms = TimeClick(Probe());
        Settle();
        TurnAndSettle(QStringLiteral("Right"));
        TurnAndSettle(QStringLiteral("Right"));
        ClickScene(wreck);
        TurnAndSettle(QStringLiteral("Left"));
        return ms;
    }

private:
    QImage LogicalGrab()
    {
        const QImage seen = x.Grab(mWindow);
        return mScale == 1 ? seen : seen.scaled(seen.size() / mScale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QPoint OnScreen(QPoint scene) { return x.Geometry(mWindow).topLeft() + (mCanvas + scene) * mScale; }
    void ClickScene(QPoint scene)
    {
        x.Click(OnScreen(scene));
        Settle();
    }
    void TurnAndSettle(const QString& key)
    {
        x.Type(mWindow, key);
        Settle();
    }

    QPoint mCanvas;
};

// The floor: the bare window, drawing the shore's and the next place's
// backdrops in turn.
class BareSession : public Session {
public:
    BareSession(X11Client& x, int scale)
        : Session(x, BuildFolder() + QStringLiteral("/bench/bench_bare_window"),
                  {QStringLiteral("--click"), Scenes() + Backdrop(1003, scale), Scenes() + Backdrop(2003, scale)},
                  QStringLiteral("Bare Window"), scale)
    {
        if (!Shown()) return;
        Settle();
        x.MoveTo(x.Geometry(mWindow).center());
    }

    std::optional<double> TimeCentreClick()
    {
        const std::optional<double> ms = TimeClick(QRect(QPoint(380, 280) * mScale, QSize(40, 40) * mScale));
        Settle();
        return ms;
    }

private:
    static QString Backdrop(qint64 scene, int scale)
    {
        return QStringLiteral("imgSceneID%1%2.png").arg(scene).arg(scale > 1 ? QStringLiteral("@2x") : QString());
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Room for the game window at scale 2, menu bar included.
    const XvfbServer server(60000, QSize(1800, 1400));
    if (!server.Ready()) {
        std::fprintf(stderr, "click probe: no X server: %s\n", qPrintable(server.Error()));
        return 2;
    }
    qputenv("DISPLAY", server.Display().toLocal8Bit());
    X11Client x;
    if (!x.Connected() || !x.CanClick()) {
        std::fprintf(stderr, "click probe: the X server on %s refuses connections or clicks\n",
                     qPrintable(server.Display()));
        return 2;
    }

    std::vector<BenchFigure> figures;
    int failed = 0;
    for (const int scale : {1, 2}) {
        std::vector<double> game, bare;
        for (int block = 0; block < kBlocks; ++block) {
            {
                GameSession session(x, scale);
                for (int i = 0; session.Shown() && i < kClicksPerBlock; ++i)
                    game.push_back(session.TimeShoreClick().value_or(-1));
                if (!session.Shown()) game.push_back(-1);
            }
            {
                BareSession session(x, scale);
                for (int i = 0; session.Shown() && i < kClicksPerBlock; ++i)
                    bare.push_back(session.TimeCentreClick().value_or(-1));
                if (!session.Shown()) bare.push_back(-1);
            }
        }
        for (const auto& [times, name] : {std::pair{&game, "Quillmere II"}, std::pair{&bare, "the bare window"}}) {
            const auto missing = std::count(times->begin(), times->end(), -1.0);
            if (missing == 0) continue;
            std::fprintf(stderr, "click probe: %s at scale %d showed no change in %d of %d clicks\n", name, scale,
                         int(missing), int(times->size()));
            ++failed;
        }
        figures.push_back({QStringLiteral("click to pixels at scale %1 (median of %2)").arg(scale).arg(game.size()),
                           Median(game), QStringLiteral("ms"), Median(bare), 1.5, std::nullopt});
    }
    if (failed) return 1;

    PrintBenchHeader();
    bool met = true;
    for (const BenchFigure& figure : figures) met = PrintBenchFigure(figure) && met;
    return ReportBudgets(met);
}
