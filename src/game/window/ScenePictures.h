#pragma once
// The numbered game pictures in the support folder "Scenes" (views, item
// overlays, hot-spot maps, the toolbar background) and the rules by which a
// view is composed from the game state.
#include "game/scenes/GameState.h"
#include "platform/graphics/Picture.h"

#include <QStringList>
#include <vector>

namespace ScenePictures {

// "imgSceneID" and the number, its "-" written "_": imgSceneID1004, imgSceneID_1202.
QString FileStem(qint64 number);

// The file names tried, in order: at a scale above 1 the "@2x" PNG and JPEG
// first, then always the 1x PNG and JPEG.
QStringList CandidateNames(qint64 number, qint64 scale);

// What a picture is wanted for: read back pixel by pixel, exactly as the file
// holds it (the hot-spot maps), or only drawn onto the screen's pictures.
enum class Use { Read, Show };

// The most the decoded files kept for Find take, in bytes (the newest file
// is kept whatever its size).
inline constexpr qsizetype kDecodedCacheBytes = 16 * 1024 * 1024;

// The picture of the first candidate that exists and decodes as its extension
// says; at scale 2 a 1x file is enlarged to twice its size. Nullptr when no
// candidate gives a picture.
PicturePtr Find(qint64 number, qint64 scale, Use use = Use::Read);

// A numbered picture at a drawing scale, for a use.
struct Wanted {
    qint64 number = 0;
    qint64 scale = 1;
    Use use = Use::Show;
};

// Starts decoding on workers, most wanted first, the files Find would try
// first for the pictures of `ahead`, so that Find later finds their pixels
// ready (or waits for the rest of the work). To make room they push out what
// the cache holds for earlier views, never the pictures of `kept` (what the
// view on screen was drawn from) nor one wanted before them; a picture that
// finds no room within the cap is left out.
void Prefetch(const std::vector<Wanted>& kept, const std::vector<Wanted>& ahead);

// "Cannot find the scene file: " and the number, then the advice.
QString MissingMessage(qint64 number);

// The advice that ends every missing-file message.
QString ReinstallAdvice();

// The two views that change once a story flag is set: -1002 becomes -1202
// after the security was killed, -2004 becomes -2304 after both were killed.
void ApplySubstitutions(GameState& state);

// The direction of a view: "North", "East", "South" or "West" for a scene
// ending in 01 to 04; otherwise the current direction stays.
QString CompassDirection(qint64 sceneID, const QString& current);

// The overlay pictures of items not yet taken at the current scene, in drawing order.
std::vector<qint64> Overlays(const GameState& state);

} // namespace ScenePictures
