// Memory over a whole game: the story played from the title to the about box
// twice in one process, through the game window on the generated data
// (offscreen), with the resident memory after each pass and at its peak. A
// second pass that keeps growing is a leak; the peak may exceed the start
// only by the decoded-picture cache and a margin.
#include "BenchTable.h"
#include "game/window/StoryRoute.h"
#include "game/window/ScenePictures.h"
#include "support/ProcessMemory.h"

#include <cstdio>

namespace {

// The process's resident memory now ("VmRSS") or at its highest ("VmHWM"), in MB.
double ResidentMB(const char* field)
{
    const qint64 kilobytes = StatusKilobytes(field);
    return kilobytes < 0 ? -1 : double(kilobytes) / 1024.0;
}

class WholeStory : public StoryRoute {
public:
    WholeStory() { SetUp(); }
    ~WholeStory() override { TearDown(); }
    void TestBody() override {}

    // One game from the title to the about box, which it closes again;
    // false when the road went elsewhere.
    bool Play()
    {
        window->ResetForNewGame();
        window->RedrawGame();
        ToTheOozeField();
        ToTheFortress();
        ToTheEnd();
        const bool ended = window->SceneID == -4010 && AboutBoxes() == 1;
        Application* app = Application::Current();
        for (int i = app->WindowCount() - 1; i >= 0; --i)
            if (auto about = std::dynamic_pointer_cast<wndAbout>(app->Window(i))) about->Close();
        return ended;
    }
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QuietOffscreenWarnings();
    WholeStory story;
    const double start = ResidentMB("VmRSS:");
    bool ended = story.Play();
    const double first = ResidentMB("VmRSS:");
    ended = story.Play() && ended;
    const double second = ResidentMB("VmRSS:");
    const double peak = ResidentMB("VmHWM:");
    if (!ended) {
        std::fprintf(stderr, "story memory: the whole story did not reach the about box\n");
        return 1;
    }
    const double cacheMB = double(ScenePictures::kDecodedCacheBytes) / (1024 * 1024);
    PrintBenchHeader();
    bool met = PrintBenchFigure({QStringLiteral("resident memory before the story"), start, QStringLiteral("MB"),
                                 std::nullopt, std::nullopt, std::nullopt});
    met = PrintBenchFigure({QStringLiteral("resident memory after one whole story"), first, QStringLiteral("MB"),
                            std::nullopt, std::nullopt, std::nullopt})
          && met;
    met = PrintBenchFigure({QStringLiteral("resident memory after a second whole story"), second, QStringLiteral("MB"),
                            std::nullopt, std::nullopt, first + 1.0})
          && met;
    met = PrintBenchFigure({QStringLiteral("peak resident memory over both stories"), peak, QStringLiteral("MB"),
                            std::nullopt, std::nullopt, start + cacheMB + 10.0})
          && met;
    return ReportBudgets(met);
}
