// The game's own work, each figure beside its floor where it has one: a scene
// click on a real generated hot-spot map (floor: decoding that map and reading
// one pixel), saving and reopening a game, composing the scene and resizing
// the window. Runs offscreen, in the test fixtures' private settings.
#include "BenchTable.h"
#include "game/scenes/DispatchChain.h"
#include "game/window/SavedGameReader.h"
#include "game/window/StoryWindowKit.h"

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
    const QString name = QStringLiteral("imgSceneID") + QString::number(Story::MapIdFor(kBeach)) + QStringLiteral(".png");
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

// Keeps each benchmark's median (over the repetitions), in microseconds.
class MedianCollector final : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> Medians;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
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
BENCHMARK(ResizeWindow)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    // The offscreen platform warns at every window resize; the figures matter here.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (!message.contains(QLatin1String("propagateSizeHints"))) std::fprintf(stderr, "%s\n", qPrintable(message));
        if (type == QtFatalMsg) std::abort();
    });
    benchmark::Initialize(&argc, argv);
    MedianCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    auto ms = [&](const char* name) { return collector.Medians[name] / 1000.0; };
    std::printf("\n");
    PrintBenchHeader();
    PrintBenchFigure({QStringLiteral("scene click on a real hot-spot map (median)"), ms("SceneClick"), QStringLiteral("ms"),
                      ms("MapDecodeFloor"), 1.5, std::nullopt});
    PrintBenchFigure({QStringLiteral("saving a game (median)"), ms("SaveGame"), QStringLiteral("ms"), std::nullopt,
                      std::nullopt, 5.0});
    PrintBenchFigure({QStringLiteral("opening a saved game (median)"), ms("OpenGame"), QStringLiteral("ms"), std::nullopt,
                      std::nullopt, 5.0});
    PrintBenchFigure({QStringLiteral("composing the scene at scale 1 (median)"), ms("RedrawGame/1"), QStringLiteral("ms")});
    PrintBenchFigure({QStringLiteral("composing the scene at scale 2 (median)"), ms("RedrawGame/2"), QStringLiteral("ms")});
    PrintBenchFigure({QStringLiteral("resizing the game window (median)"), ms("ResizeWindow"), QStringLiteral("ms")});
    benchmark::Shutdown();
    return 0;
}
