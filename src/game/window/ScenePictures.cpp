#include "game/window/ScenePictures.h"

#include "platform/graphics/ImageAhead.h"
#include "platform/graphics/ReadyPages.h"
#include "platform/values/LineEndings.h"
#include "storage/SupportFiles.h"
#include "ui/graphics/ExtensionGraphics.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>

namespace {

// A scene file is read by its name's extension: a ".png" file only as PNG, a
// ".jpg" only as JPEG. Guessing instead would load every image plug-in Qt has
// to ask each whether it knows the file.
std::unique_ptr<QImageReader> ReaderFor(const QString& path, const QString& name)
{
    const QByteArray format = name.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) ? "png" : "jpeg";
    auto reader = std::make_unique<QImageReader>(path, format);
    reader->setAutoDetectImageFormat(false);
    return reader;
}

QImage DecodeFile(const QString& path, const QString& name)
{
    QImage image = ReadWithReadyPages(*ReaderFor(path, name));
    // Qt gives "@2x" files a pixel ratio of 2; pictures count pixels. Set
    // while the image has one owner, so nothing is copied.
    if (!image.isNull() && image.devicePixelRatio() != 1.0) image.setDevicePixelRatio(1.0);
    return image;
}

// The files lately decoded, newest first, so that redrawing the same scene or
// clicking into it again decodes nothing. A file is known by its path, size,
// time of change and use: pictures only shown are kept in the screen's
// premultiplied pixels, converted once here rather than at every drawing.
// Each caller gets a picture of its own that shares the pixels until it is
// changed, so drawing into one never reaches the cache. It holds what one
// composition at scale 2 reads (the view, two item overlays and the toolbar
// background) beside the story's hot-spot maps.
struct DecodedFile {
    QString Key;
    QImage Image;
    // Being decoded on a worker, for an entry made ahead of its first use,
    // and what its pixels will take, from the file's header.
    ImageAhead Ahead;
    qsizetype AheadBytes = 0;

    qsizetype Bytes() const { return Image.isNull() ? AheadBytes : Image.sizeInBytes(); }
};

std::deque<DecodedFile>& Recent()
{
    static std::deque<DecodedFile> recent;
    return recent;
}

PicturePtr Wrap(QImage image, ScenePictures::Use use)
{
    return use == ScenePictures::Use::Show ? Picture::ForScreen(std::move(image))
                                           : Picture::FromImage(std::move(image));
}

// The file's pixels as the cache keeps them for the use; null when it cannot be decoded.
QImage Decoded(const QString& path, const QString& name, ScenePictures::Use use)
{
    QImage image = DecodeFile(path, name);
    // Handed over whole: an opaque file is marked so in place, not copied.
    return image.isNull() ? image : Wrap(std::move(image), use)->ToImage();
}

QString KeyOf(const FolderItem& file, ScenePictures::Use use)
{
    const QFileInfo info(file.NativePath());
    return info.absoluteFilePath() + u'|' + QString::number(info.size()) + u'|'
           + QString::number(info.lastModified().toMSecsSinceEpoch()) + u'|' + QString::number(int(use));
}

void Keep(DecodedFile entry)
{
    auto& recent = Recent();
    recent.push_front(std::move(entry));
    qsizetype bytes = 0;
    for (auto it = recent.begin(); it != recent.end(); ++it) {
        bytes += it->Bytes();
        if (bytes > ScenePictures::kDecodedCacheBytes && it != recent.begin()) {
            recent.erase(it, recent.end());
            break;
        }
    }
}

qsizetype KeptBytes()
{
    qsizetype bytes = 0;
    for (const DecodedFile& kept : Recent()) bytes += kept.Bytes();
    return bytes;
}

std::deque<DecodedFile>::iterator Known(const QString& key)
{
    auto& recent = Recent();
    return std::find_if(recent.begin(), recent.end(), [&key](const DecodedFile& known) { return known.Key == key; });
}

PicturePtr Decode(const FolderItem& file, const QString& name, ScenePictures::Use use)
{
    const QString key = KeyOf(file, use);
    if (const auto it = Known(key); it != Recent().end()) {
        DecodedFile found = std::move(*it);
        Recent().erase(it);
        if (found.Ahead.Pending()) found.Image = found.Ahead.Take();
        if (found.Image.isNull()) return nullptr;
        PicturePtr picture = Wrap(found.Image, use);
        Keep(std::move(found));
        return picture;
    }
    QImage image = Decoded(file.NativePath(), name, use);
    if (image.isNull()) return nullptr;
    Keep({key, image, {}});
    return Wrap(std::move(image), use);
}

// The scene file of that name among the support files; nil when it is missing.
FolderItemPtr SceneFile(const QString& name)
{
    FolderItemPtr file = FolderItemExtension::GetLocalSupportFileTPX(false, QStringLiteral("Scenes"), name);
    return file && file->Exists() ? file : nullptr;
}

struct Candidate {
    FolderItemPtr File;
    QString Name;
};

// The first candidate file that exists: the one Find tries first.
std::optional<Candidate> FirstCandidate(qint64 number, qint64 scale)
{
    for (const QString& name : ScenePictures::CandidateNames(number, scale))
        if (FolderItemPtr file = SceneFile(name)) return Candidate{std::move(file), name};
    return std::nullopt;
}

} // namespace

QString ScenePictures::FileStem(qint64 number)
{
    return QStringLiteral("imgSceneID") + QString::number(number).replace(QLatin1Char('-'), QLatin1Char('_'));
}

QStringList ScenePictures::CandidateNames(qint64 number, qint64 scale)
{
    const QString stem = FileStem(number);
    QStringList names;
    if (scale > 1) names << stem + QStringLiteral("@2x.png") << stem + QStringLiteral("@2x.jpg");
    names << stem + QStringLiteral(".png") << stem + QStringLiteral(".jpg");
    return names;
}

PicturePtr ScenePictures::Find(qint64 number, qint64 scale, Use use)
{
    for (const QString& name : CandidateNames(number, scale)) {
        const FolderItemPtr file = SceneFile(name);
        if (!file) continue;
        PicturePtr picture = Decode(*file, name, use);
        if (!picture) continue;
        if (scale == 1 || name.contains(QStringLiteral("@2x"))) return picture;
        return ExtensionGraphics::ScaleTPX(picture, scale * picture->Width(), scale * picture->Height(), true, false,
                                           false, true);
    }
    return nullptr;
}

void ScenePictures::Prefetch(const std::vector<Wanted>& kept, const std::vector<Wanted>& ahead)
{
    auto& recent = Recent();
    // The files that stay, most wanted first, and what their pixels take.
    std::vector<QString> staying;
    qsizetype bytes = 0;
    auto stays = [&staying](const QString& key) {
        return std::find(staying.begin(), staying.end(), key) != staying.end();
    };
    // Whether a file's pixels join the staying ones within the cap (the first always does).
    auto admit = [&](const QString& key, qsizetype size) {
        if (stays(key) || (!staying.empty() && bytes + size > kDecodedCacheBytes)) return false;
        staying.push_back(key);
        bytes += size;
        return true;
    };
    // The file Find would try first for a wanted picture, and its key.
    auto firstOf = [](const Wanted& wanted) -> std::optional<std::pair<Candidate, QString>> {
        std::optional<Candidate> first = FirstCandidate(wanted.number, wanted.scale);
        if (!first) return std::nullopt;
        QString key = KeyOf(*first->File, wanted.use);
        return std::make_pair(std::move(*first), std::move(key));
    };
    for (const Wanted& wanted : kept) {
        const auto found = firstOf(wanted);
        if (!found) continue;
        if (const auto it = Known(found->second); it != recent.end()) admit(found->second, it->Bytes());
    }
    for (const Wanted& wanted : ahead) {
        const auto found = firstOf(wanted);
        if (!found) continue;
        const auto& [first, key] = *found;
        if (const auto it = Known(key); it != recent.end()) {
            admit(key, it->Bytes());
            continue;
        }
        const QString path = first.File->NativePath();
        const QSize size = ReaderFor(path, first.Name)->size();
        const qsizetype needed = qsizetype(size.width()) * size.height() * 4;
        // One that does not fit is decoded when it is drawn.
        if (!admit(key, needed)) continue;
        const QString name = first.Name;
        const Use use = wanted.use;
        recent.push_back({key, QImage(), ImageAhead([path, name, use] { return Decoded(path, name, use); }), needed});
    }
    // The staying pictures become the newest, in their order; what the cache
    // kept for earlier views follows, and its oldest make room.
    std::deque<DecodedFile> ordered;
    for (const QString& key : staying) {
        const auto it = Known(key);
        ordered.push_back(std::move(*it));
        recent.erase(it);
    }
    for (DecodedFile& earlier : recent) ordered.push_back(std::move(earlier));
    recent = std::move(ordered);
    for (qsizetype total = KeptBytes(); total > kDecodedCacheBytes && recent.size() > staying.size();) {
        total -= recent.back().Bytes();
        recent.pop_back();
    }
}

QString ScenePictures::ReinstallAdvice()
{
    return QStringLiteral(
        "Please reinstall Quillmere II. If the problem persists, contact Brindlewick Software to report a bug.");
}

QString ScenePictures::MissingMessage(qint64 number)
{
    return QStringLiteral("Cannot find the scene file: ") + QString::number(number) + EndOfLine() + EndOfLine()
           + ReinstallAdvice();
}

void ScenePictures::ApplySubstitutions(GameState& state)
{
    if (state.saveKilledSecurity && state.SceneID == -1002) state.SceneID = -1202;
    if (state.saveBothKilled && state.SceneID == -2004) state.SceneID = -2304;
}

QString ScenePictures::CompassDirection(qint64 sceneID, const QString& current)
{
    const QString ending = QString::number(sceneID).right(2);
    if (ending == QStringLiteral("01")) return QStringLiteral("North");
    if (ending == QStringLiteral("02")) return QStringLiteral("East");
    if (ending == QStringLiteral("03")) return QStringLiteral("South");
    if (ending == QStringLiteral("04")) return QStringLiteral("West");
    return current;
}

std::vector<qint64> ScenePictures::Overlays(const GameState& state)
{
    const auto& item = state.saveItem;
    const qint64 scene = state.SceneID;
    std::vector<qint64> overlays;
    if (!HoldsItem(item[0], QStringLiteral("Hammer")) && scene == 1004) overlays.push_back(101);
    if (!HoldsItem(item[1], QStringLiteral("Alien Device")) && scene == 4004) overlays.push_back(201);
    if (!HoldsItem(item[2], QStringLiteral("Empty Mug")) && !HoldsItem(item[2], QStringLiteral("Filled Mug"))
        && scene == 9002)
        overlays.push_back(301);
    if (!HoldsItem(item[3], QStringLiteral("Gun")) && !HoldsItem(item[3], QStringLiteral("Loaded Gun"))
        && scene == 11013)
        overlays.push_back(401);
    if (!HoldsItem(item[3], QStringLiteral("Loaded Gun")) && scene == 11013) overlays.push_back(501);
    if (!HoldsItem(item[5], QStringLiteral("Key Card")) && scene == 32001) overlays.push_back(601);
    return overlays;
}
