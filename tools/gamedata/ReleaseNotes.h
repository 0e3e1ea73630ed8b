#pragma once

#include <QByteArray>

// The game's version history, shown by Help > Version History.
QByteArray VersionHistoryHtml();
