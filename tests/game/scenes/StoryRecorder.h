#pragma once
// The game window as the story sees it, for tests without widgets: a game
// state, hot-spot maps held in memory, and every service call written down in
// order ("map 1104", "redraw", "say0 ...", "sound 4", "start AlienFightback").
#include "game/scenes/SceneServices.h"

#include <QColor>
#include <QImage>
#include <QMap>
#include <QRect>
#include <QStringList>

#include <utility>
#include <vector>

namespace StoryTest {

// A map of flat areas on a transparent picture, the canvas's size unless given.
inline QImage MapOf(std::vector<std::pair<QRect, QColor>> areas, QSize size = QSize(587, 383))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (const auto& [rect, colour] : areas)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) image.setPixelColor(x, y, colour);
    return image;
}

class StoryRecorder : public Story::SceneServices {
public:
    StoryRecorder() { state.ResetForNewGame(); }

    GameState state;
    QMap<qint64, QImage> pictures;
    QStringList events;
    QStringList lines; // what the speech strip showed, in order

    GameState& State() override { return state; }
    PicturePtr GetPicture(qint64 id, qint64 scale) override
    {
        events << QStringLiteral("map %1").arg(id) + (scale != 1 ? QStringLiteral(" at %1").arg(scale) : QString());
        if (pictures.contains(id)) return Picture::FromImage(pictures.value(id));
        events << QStringLiteral("missing %1").arg(id);
        return std::make_shared<Picture>(587, 383);
    }
    void DrawSpeech(const QString& text, qint64 kind) override
    {
        events << QStringLiteral("say%1 %2").arg(kind).arg(text);
        lines << text;
    }
    void RedrawGame() override
    {
        // The window's redraw resets the ooze count and swaps the two end-game views.
        state.OozeClick = 0;
        if (state.saveKilledSecurity && state.SceneID == -1002) state.SceneID = -1202;
        if (state.saveBothKilled && state.SceneID == -2004) state.SceneID = -2304;
        events << QStringLiteral("redraw %1").arg(state.SceneID);
    }
    void RedrawToolbar() override { events << QStringLiteral("toolbar %1").arg(state.saveIQPoints); }
    void RedrawHealth() override { events << QStringLiteral("health %1").arg(state.saveHealth); }
    void PlaySound(qint64 n) override { events << QStringLiteral("sound %1").arg(n); }
    void LoadMusic(const QString& track) override { events << QStringLiteral("music ") + track; }
    void StopMusic() override { events << QStringLiteral("stop music"); }
    void StartOnce(Story::FightTimer timer) override { events << QStringLiteral("start ") + Name(timer); }
    void Stop(Story::FightTimer timer) override { events << QStringLiteral("stop ") + Name(timer); }
    void ShowAboutWindow() override { events << QStringLiteral("about"); }
    void DebugLog(const QString& text) override { events << QStringLiteral("log ") + text; }

    // The events of the given kinds only ("map", "say0", ...).
    QStringList Only(const QStringList& kinds) const
    {
        QStringList kept;
        for (const QString& event : events)
            for (const QString& kind : kinds)
                if (event.startsWith(kind + QLatin1Char(' '))) kept << event;
        return kept;
    }

private:
    static QString Name(Story::FightTimer timer)
    {
        return timer == Story::FightTimer::AlienFightback ? QStringLiteral("AlienFightback") : QStringLiteral("Death");
    }
};

} // namespace StoryTest
