// Generates the game's data folder: scene pictures, item overlays and their
// hot-spot maps, the toolbar background, the interface pictures, the music
// tracks, the numbered sounds, the version history and the resource inventory.
//
//   qm_gamedata --output <folder> --lame <path to lame>
//
// Everything is drawn or synthesised here, deterministically. The folder is
// built beside the target under a temporary name and then swapped in, so a
// failed run never leaves a half-written data folder behind.

#include "HotspotMaps.h"
#include "InterfacePictures.h"
#include "ItemOverlays.h"
#include "Mp3Encoder.h"
#include "MusicTracks.h"
#include "ReleaseNotes.h"
#include "ResourceWriter.h"
#include "SceneCatalog.h"
#include "ScenePainter.h"
#include "SoundEffects.h"
#include "ToolbarPicture.h"
#include "WavFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <atomic>
#include <cstdio>
#include <exception>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Job = std::function<void()>;

// Runs the jobs on all cores; the first failure is rethrown once all have stopped.
void RunAll(const std::vector<Job>& jobs)
{
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i]();
            } catch (...) {
                std::lock_guard<std::mutex> lock(failureLock);
                if (!failure) failure = std::current_exception();
                next = jobs.size();
            }
        }
    };
    const unsigned count = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < count; ++i) threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();
    if (failure) std::rethrow_exception(failure);
}

std::vector<Job> Jobs(ResourceWriter& out, const QString& lame)
{
    std::vector<Job> jobs;
    for (const SceneEntry& scene : Scenes()) {
        for (int scale : {1, 2}) {
            jobs.push_back([&out, &scene, scale] {
                const QString suffix = scale == 1 ? ".png" : "@2x.png";
                QImage picture = PaintScene(scene, scale);
                if (const HotspotMap* map = MapShownOn(scene.id)) LabelRegions(picture, *map, scale);
                out.WriteImage("Scenes/" + SceneFileStem(scene.id) + suffix, picture);
            });
        }
    }
    for (const ItemOverlay& item : ItemOverlays()) {
        for (int scale : {1, 2}) {
            jobs.push_back([&out, &item, scale] {
                const QString suffix = scale == 1 ? ".png" : "@2x.png";
                QImage picture = PaintItemOverlay(item, scale);
                if (const HotspotMap* map = MapOfItem(item)) LabelRegions(picture, *map, scale);
                out.WriteImage("Scenes/" + SceneFileStem(item.pictureId) + suffix, picture);
            });
        }
    }
    for (const HotspotMap& map : HotspotMaps()) {
        jobs.push_back(
            [&out, &map] { out.WriteImage("Scenes/" + SceneFileStem(map.id) + ".png", PaintHotspotMap(map)); });
    }
    for (int scale : {1, 2}) {
        jobs.push_back([&out, scale] {
            out.WriteImage("Scenes/" + SceneFileStem(5) + (scale == 1 ? ".png" : "@2x.png"), PaintToolbar(scale));
        });
    }
    for (const InterfacePicture& picture : InterfacePictures()) {
        jobs.push_back([&out, &picture] { out.WriteImage(picture.name + ".png", picture.paint(1)); });
        if (picture.hasTwin)
            jobs.push_back([&out, &picture] { out.WriteImage(picture.name + "@2x.png", picture.paint(2)); });
    }
    for (const SoundEffect& effect : SoundEffects()) {
        jobs.push_back([&out, &effect] {
            out.WriteBytes(QStringLiteral("Sounds/%1.wav").arg(effect.number),
                           EncodeWav(effect.render(kSoundRate), kSoundRate));
        });
    }
    for (const MusicTrack& track : MusicTracks()) {
        jobs.push_back([&out, &track, lame] {
            const QString relative = "Music/" + track.file;
            QDir().mkpath(QFileInfo(out.AbsolutePath(relative)).absolutePath());
            EncodeMp3(lame, EncodeWav(track.render(kMusicRate), kMusicRate), out.AbsolutePath(relative));
            out.RecordExisting(relative);
        });
    }
    jobs.push_back([&out] { out.WriteBytes("versionhistory.html", VersionHistoryHtml()); });
    return jobs;
}

// A target that is not one of our data folders (no inventory in it) is never
// deleted: a mistyped --output must not wipe someone's files.
void CheckReplaceable(const QString& target)
{
    const QDir old(target);
    if (old.exists() && !old.exists("ResourceInventory.txt") && !old.isEmpty())
        throw std::runtime_error(target.toStdString() + " exists but is not a generated data folder; not replacing it");
}

// Marks a folder this program is building, so a leftover of a failed run can
// be told apart from anything else of the same name.
const char* const kStagingMark = ".qm_gamedata_staging";

void ClearStaging(const QString& staging)
{
    QDir dir(staging);
    if (!dir.exists()) return;
    if (!dir.exists(kStagingMark))
        throw std::runtime_error(staging.toStdString() + " exists and was not made by this program; not removing it");
    if (!dir.removeRecursively()) throw std::runtime_error("cannot remove " + staging.toStdString());
}

// Replaces `target` with the freshly built `staging` folder.
void SwapIn(const QString& staging, const QString& target)
{
    CheckReplaceable(target);
    QDir old(target);
    if (old.exists() && !old.removeRecursively())
        throw std::runtime_error("cannot remove the old " + target.toStdString());
    if (!QDir().rename(staging, target))
        throw std::runtime_error("cannot move the new data folder to " + target.toStdString());
}

} // namespace

int main(int argc, char** argv)
{
    // Painting text needs a GUI application, but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's glyph cache makes text look slightly different depending on what
    // was drawn before it (and on which thread); without it every picture
    // comes out the same, whatever the order of the jobs.
    qputenv("QT_NO_FT_CACHE", "1");
    QGuiApplication app(argc, argv);

    QString output, lame = QStringLiteral("lame");
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--output" && i + 1 < args.size()) {
            output = args[++i];
        } else if (args[i] == "--lame" && i + 1 < args.size()) {
            lame = args[++i];
        } else {
            std::fprintf(stderr, "usage: qm_gamedata --output <folder> [--lame <encoder>]\n");
            return 2;
        }
    }
    if (output.isEmpty()) {
        std::fprintf(stderr, "usage: qm_gamedata --output <folder> [--lame <encoder>]\n");
        return 2;
    }

    QElapsedTimer clock;
    clock.start();
    const QString target = QFileInfo(output).absoluteFilePath();
    const QString staging = target + ".staging";
    bool stagingIsOurs = false;
    try {
        CheckReplaceable(target);
        ClearStaging(staging);
        if (!QDir().mkpath(staging) || !QFile(staging + "/" + kStagingMark).open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot create " + staging.toStdString());
        stagingIsOurs = true;
        ResourceWriter out(staging);
        RunAll(Jobs(out, lame));
        out.WriteInventory("ResourceInventory.txt");
        if (!QFile::remove(staging + "/" + kStagingMark))
            throw std::runtime_error("cannot finish " + staging.toStdString());
        SwapIn(staging, target);
        std::printf("Generated %lld files in %s (%.1f s)\n", static_cast<long long>(out.Written().size()),
                    qPrintable(QDir::toNativeSeparators(target)), clock.elapsed() / 1000.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qm_gamedata: %s\n", e.what());
        if (stagingIsOurs) QDir(staging).removeRecursively();
        return 1;
    }
    return 0;
}
