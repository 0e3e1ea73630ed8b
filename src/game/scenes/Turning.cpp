/*
 * Turns the view within a place. Turn first checks TurnRefusals. An unlisted scene steps its last
 * decimal digit with SteppedView and redraws. A listed one runs RefusedTurn, which returns the
 * actions of the first Override holding the id, or a plain redraw when none does (as for 19411,
 * 10301, 3 and 0). Every override id also appears in TurnRefusals; that matters, since Turn never
 * looks at an override for an unlisted scene.
 */
#include "game/scenes/Turning.h"

#include "game/scenes/SceneInterpreter.h"

#include <algorithm>

namespace Story {

namespace {

// Member order is right then left, so each brace list gives the right turn first: from -1202 a
// right turn goes to -1003 and a left turn to -1001.
struct Override {
    std::vector<qint64> ids;
    Actions right, left;
};

const std::vector<Override>& Overrides()
{
    static const std::vector<Override> overrides = [] {
        const Actions nothingInCave = {Say("There is nothing else in this cave.")};
        const Actions leaveEmpty = {Sound(1), GoTo(5001), Redraw(), Say("Staying any longer won't bring anything.")};
        const Actions leaveBoxes = {Sound(1), GoTo(5001), Redraw(),
                                    Say("Behind me there is only the door, so I leave.")};
        const Actions noLeaving = {Say("Leaving now is not an option.")};
        // Several ids may share one entry, as the six views 8201 to 8701 do, all turning back to
        // 8001; 10201 also clears the vortex code before leaving.
        std::vector<Override> list = {
            {{4004}, nothingInCave, nothingInCave},
            {{6002}, leaveEmpty, leaveEmpty},
            {{7004}, leaveBoxes, leaveBoxes},
            {{8201, 8301, 8401, 8501, 8601, 8701}, {GoTo(8001), Redraw()}, {GoTo(8001), Redraw()}},
            {{10201}, {ClearVortexCode(), GoTo(10001), Redraw()}, {ClearVortexCode(), GoTo(10001), Redraw()}},
            {{-21001}, {GoTo(20001), Redraw()}, {GoTo(20001), Redraw()}},
            {{21202}, {GoTo(21002), Redraw()}, {GoTo(21002), Redraw()}},
            {{22003}, {GoTo(19411), Redraw()}, {GoTo(19411), Redraw()}},
            {{27204}, {GoTo(27004), Redraw()}, {GoTo(27004), Redraw()}},
            {{30201}, {GoTo(30004), Redraw()}, {GoTo(30004), Redraw()}},
            {{31202}, {GoTo(31002), Redraw()}, {GoTo(31002), Redraw()}},
            {{31402}, {GoTo(31202), Redraw()}, {GoTo(31202), Redraw()}},
            {{-1202}, {GoTo(-1003), Redraw()}, {GoTo(-1001), Redraw()}},
            {{-2304}, {GoTo(-2001), Redraw()}, {GoTo(-2003), Redraw()}},
            {{-2204}, noLeaving, noLeaving},
            {{-2504}, {GoTo(-2304), Redraw()}, {GoTo(-2304), Redraw()}},
        };
        return list;
    }();
    return overrides;
}

} // namespace

const std::vector<qint64>& TurnRefusals()
{
    static const std::vector<qint64> ids = {
        19411, -3210, -4010,  -2204,  -2304,  -2504,  -2604,  22003,  -1202,  31402,  31202,  30201,  27204,
        21411, 21202, -21001, -22001, -23001, -24001, -25001, -26001, -27001, -28001, -29001, -20001, 15001,
        16001, 17001, 18001,  19001,  19201,  19301,  19401,  13011,  13211,  13411,  4004,   6002,   7004,
        8201,  8301,  8401,   8501,   8601,   8701,   10201,  10301,  3,      0};
    return ids;
}

qint64 SteppedView(qint64 sceneId, TurnSide side)
{
    // The sign and the view digit, read from the decimal text as the game does.
    const QString text = QString::number(sceneId);
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QChar view = text.back();
    const qint64 sign = negative ? -1 : 1;
    const bool right = side == TurnSide::Right;
    // From 1004, right gives 1004-3 = 1001 and left 1003; from 1001, left gives 1004. For negative
    // ids the sign flips the offset: -2304 to the right gives -2304+3 = -2301, still view 1. Any
    // other last digit steps by one either way.
    if (view == QLatin1Char('4')) return sceneId + sign * (right ? -3 : -1);
    if (view == QLatin1Char('1')) return sceneId + sign * (right ? 1 : 3);
    return sceneId + sign * (right ? 1 : -1);
}

const Actions& RefusedTurn(qint64 sceneId, TurnSide side)
{
    static const Actions redrawOnly = {Redraw()};
    // A linear search in table order; both returns refer to statics, so the reference outlives the
    // call.
    for (const Override& o : Overrides())
        if (std::find(o.ids.begin(), o.ids.end(), sceneId) != o.ids.end())
            return side == TurnSide::Right ? o.right : o.left;
    return redrawOnly;
}

void Turn(SceneServices& services, TurnSide side)
{
    GameState& state = services.State();
    const std::vector<qint64>& refused = TurnRefusals();
    if (std::find(refused.begin(), refused.end(), state.SceneID) == refused.end()) {
        // SceneID changes before RedrawGame so the redraw shows the new view.
        state.SceneID = SteppedView(state.SceneID, side);
        services.RedrawGame();
        return;
    }
    Run(services, RefusedTurn(state.SceneID, side));
}

} // namespace Story
