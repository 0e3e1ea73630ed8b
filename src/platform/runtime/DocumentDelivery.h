#pragma once
// The files the system hands to the program (named on the command line, or
// handed over by a second start) reach the application one at a time, in the
// order given. Opening one may show a modal box; the next waits until that
// opening has returned and no modal window is up any more, so the player
// meets each file's boxes in turn instead of stacked in reverse order.
#include <QString>
#include <QStringList>

#include <functional>

// Hands a path to the application; runs on the user-interface thread, each
// call from an event of its own.
using DocumentOpener = std::function<void(const QString& path)>;

// Queues the paths behind those still waiting; they go to the opener.
void DeliverDocuments(const QStringList& paths, const DocumentOpener& open);

// The most paths that may wait to be opened for other starts of the program:
// each waits behind the player's boxes, and a start may hand over many.
constexpr qsizetype kMaxDocumentsWaiting = 256;

// Whether that many more paths handed over by another start may wait behind
// those waiting now; a refusal is written to the debug log. A list without
// paths (a start that brings the program forward) is always welcome.
bool RoomForHandedDocuments(qsizetype count);
