// The game's own work, each figure beside its floor where it has one: a scene
// click on a real generated hot-spot map (floor: decoding that map and reading
// one pixel), composing the scene and a click that changes it, through to the
// frame (floor: drawing the scene's backdrop once into a new image of the
// screen's format), saving and reopening a game and resizing the window.
// Runs offscreen, in the test fixtures' private settings.
#include "BenchTable.h"
#include "game/scenes/DispatchChain.h"
#include "game/window/SavedGameReader.h"
#include "game/window/StoryWindowKit.h"
#include "platform/graphics/Graphics.h"

#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>

namespace {

// The story window fixture, made outside a test run.
class Rig : public StoryWindowTest {
public:
    Rig() { SetUp(); }
    ~Rig() override { TearDown(); }
    void TestBody() override {}
    using StoryWindowTest::ClickOn;
    using StoryWindowTest::window;
    std::shared_ptr<wndMain> NewWindowAt(double scale) { return NewWindow(scale); }
};

// The first scene with a map of its own: the beach, reached from the title.
constexpr qint64 kBeach = 1004;
const QColor kBlack(0, 0, 0);

void SceneClick(benchmark::State& state)
{
    Rig rig;
    const qint64 map = Story::MapIdFor(kBeach);
    const QPoint at = PointOf(map, kBlack, 102);
    for (auto _ : state) {
        rig.window->SceneID = kBeach;
        rig.window->cvsGame_MouseDown(rig.window->cvsGame(), at.x(), at.y());
    }
}

void MapDecodeFloor(benchmark::State& state)
{
    const QString name = QStringLiteral("imgSceneID") + QString::number(Story::MapIdFor(kBeach))
                         + QStringLiteral(".png");
    const QString path = BuildFolder() + QStringLiteral("/Resources/Scenes/") + name;
    for (auto _ : state) {
        const QImage map(path);
        benchmark::DoNotOptimize(map.pixel(200, 200));
    }
}

void SaveGame(benchmark::State& state)
{
    Rig rig;
    QTemporaryDir folder;
    rig.window->SceneID = kBeach;
    rig.window->thisFile = std::make_shared<FolderItem>(folder.filePath(QStringLiteral("bench.qre")));
    for (auto _ : state) rig.window->SaveDocument(false);
}

void OpenGame(benchmark::State& state)
{
    Rig rig;
    QTemporaryDir folder;
    rig.window->SceneID = kBeach;
    rig.window->thisFile = std::make_shared<FolderItem>(folder.filePath(QStringLiteral("bench.qre")));
    rig.window->SaveDocument(false);
    const FolderItemPtr file = rig.window->thisFile;
    for (auto _ : state) SavedGameReader::OpenDocument(file);
}

void RedrawGame(benchmark::State& state)
{
    Rig rig;
    auto window = rig.NewWindowAt(double(state.range(0)));
    window->ResetForNewGame();
    window->SceneID = kBeach;
    for (auto _ : state) window->RedrawGame();
}

// The floor of composing: the beach's backdrop file at the scale, as Qt
// decodes it, drawn once into an image of the screen's format. The image is
// made once, as the window keeps its frame: what is timed is the drawing.
void ComposeFloor(benchmark::State& state)
{
    const QString suffix = state.range(0) > 1 ? QStringLiteral("@2x.png") : QStringLiteral(".png");
    const QImage backdrop(BuildFolder() + QStringLiteral("/Resources/Scenes/imgSceneID") + QString::number(kBeach)
                          + suffix);
    QImage target(backdrop.size(), QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(0, 0, backdrop);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}

// The window's canvases painted as the screen shows them at a pixel ratio of
// 2: each canvas's Paint handler draws into its place in one frame. As on
// screen, only the canvases are painted again, not the whole window.
void PaintFrame(wndMain& window, QImage& frame)
{
    QPainter painter(&frame);
    painter.scale(2, 2);
    auto paint = [&](Canvas* canvas, void (wndMain::*handler)(Canvas*, Graphics&)) {
        painter.save();
        painter.translate(canvas->Left(), canvas->Top());
        Graphics g(&painter, canvas->Width(), canvas->Height());
        (window.*handler)(canvas, g);
        painter.restore();
    };
    paint(window.cvsGame(), &wndMain::cvsGame_Paint);
    paint(window.cvsSpeech(), &wndMain::cvsSpeech_Paint);
    paint(window.cvsHealth(), &wndMain::cvsHealth_Paint);
    paint(window.cvsToolbar(), &wndMain::cvsToolbar_Paint);
}

// A click that walks on from the shore below the beach at scale 2: the story
// finds the key colour, changes the scene, recomposes the view, the toolbar,
// the health bar and the speech strip, and the frame shows them.
void ClickToFrame(benchmark::State& state)
{
    constexpr qint64 kShore = 1003;
    Rig rig;
    auto window = rig.NewWindowAt(2.0);
    window->ResetForNewGame();
    const QPoint at = PointOf(Story::MapIdFor(kShore), kBlack);
    QImage frame(2 * window->Width(), 2 * window->Height(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::black);
    for (auto _ : state) {
        window->SceneID = kShore;
        window->cvsGame_MouseDown(window->cvsGame(), at.x(), at.y());
        PaintFrame(*window, frame);
    }
    if (window->SceneID == kShore) state.SkipWithError("the click did not change the scene");
}

void ResizeWindow(benchmark::State& state)
{
    Rig rig;
    rig.window->SceneID = kBeach;
    rig.window->Show(QString(), false);
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        rig.window->SetWidth(wide ? 1000 : 800);
        rig.window->SetHeight(wide ? 750 : 600);
    }
}

// Keeps each benchmark's median (over the repetitions), in microseconds, and
// prints nothing: the table below shows the figures.
class MedianCollector final : public benchmark::BenchmarkReporter {
public:
    std::map<std::string, double> Medians;
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.error_occurred)
                std::fprintf(stderr, "%s: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                Medians[run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] =
                    run.GetAdjustedRealTime();
    }
};

} // namespace

BENCHMARK(SceneClick)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(MapDecodeFloor)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(SaveGame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(OpenGame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(RedrawGame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ComposeFloor)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ClickToFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ResizeWindow)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    QuietOffscreenWarnings();
    benchmark::Initialize(&argc, argv);
    MedianCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    // A benchmark that failed has no median: its row reads -1 and MISSED.
    auto ms = [&](const char* name) {
        const auto found = collector.Medians.find(name);
        return found == collector.Medians.end() ? -1.0 : found->second / 1000.0;
    };
    PrintBenchHeader();
    const BenchFigure figures[] = {
        {QStringLiteral("scene click on a real hot-spot map (median)"), ms("SceneClick"), QStringLiteral("ms"),
         ms("MapDecodeFloor"), 1.5, std::nullopt},
        {QStringLiteral("composing the scene at scale 1 (median)"), ms("RedrawGame/1"), QStringLiteral("ms"),
         ms("ComposeFloor/1"), 3.0, std::nullopt},
        {QStringLiteral("composing the scene at scale 2 (median)"), ms("RedrawGame/2"), QStringLiteral("ms"),
         ms("ComposeFloor/2"), 3.0, std::nullopt},
        {QStringLiteral("click to frame at scale 2 (median)"), ms("ClickToFrame"), QStringLiteral("ms"),
         ms("ComposeFloor/2"), 3.0, std::nullopt},
        {QStringLiteral("saving a game (median)"), ms("SaveGame"), QStringLiteral("ms"), std::nullopt, std::nullopt,
         5.0},
        {QStringLiteral("opening a saved game (median)"), ms("OpenGame"), QStringLiteral("ms"), std::nullopt,
         std::nullopt, 5.0},
        {QStringLiteral("resizing the game window (median)"), ms("ResizeWindow"), QStringLiteral("ms"), std::nullopt,
         std::nullopt, std::nullopt},
    };
    bool met = true;
    for (const BenchFigure& figure : figures) met = PrintBenchFigure(figure) && met;
    benchmark::Shutdown();
    return ReportBudgets(met);
}
