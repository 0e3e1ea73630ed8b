#pragma once
// A start of the program on a display where a game may already run: it hands
// its files to that game, in as many messages as they need, or finds that it
// is to be the game itself. A game that is still starting holds the right to
// serve the socket before it listens; a start that finds it so waits for that
// game rather than becoming a second one.
#include "platform/runtime/HandoffSocket.h"

#include <QString>
#include <QStringList>

struct HandoffOutcome {
    enum Kind {
        // A running game answered: this start has nothing left to do.
        Handed,
        // Nobody serves the socket: this start is the game and serves it with Lock.
        Serve,
        // A program holds the right to serve but never answered in time (or
        // another user's answered): this start is a game of its own, serving nothing.
        Alone,
    };
    Kind Result = Alone;
    int Lock = -1;
    // Handed only: the paths no message can carry, and those the running game
    // did not take (refused, or no answer for a later message).
    QStringList Unsendable;
    QStringList NotTaken;
    // Whether NotTaken were refused rather than left without an answer.
    bool Refused = false;
};

// Tries until the game answers or patienceMs pass without an answer (counted
// afresh after each message taken).
HandoffOutcome HandOffOrTakeOver(const HandoffPlace& place, const QStringList& absolutePaths, int patienceMs);
