/*
 * Holds the version history as one constant HTML page, handed out as UTF-8 bytes for the help menu
 * to show.
 */
#include "ReleaseNotes.h"

QByteArray VersionHistoryHtml()
{
    // A raw string literal, so quotes and backslashes need no escaping; only a right parenthesis
    // followed by a double quote would end it early. QByteArrayLiteral builds the array from the
    // literal at compile time. The page declares UTF-8 yet writes dashes and the minus sign as
    // HTML entities, keeping the source plain ASCII, and its styling is inline so it needs no
    // other file. Releases are listed newest first: a new one goes directly under the main
    // heading, with an h2, a line of class "date" and a bullet list.
    return QByteArrayLiteral(R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Quillmere II &mdash; Version History</title>
<style>
  body { font-family: Arial, "Liberation Sans", sans-serif; font-size: 13px; color: #222; margin: 16px 20px; }
  h1 { font-size: 18px; margin: 0 0 12px 0; }
  h2 { font-size: 15px; margin: 18px 0 4px 0; color: #2a4d8f; }
  .date { color: #777; font-size: 12px; margin: 0 0 6px 0; }
  ul { margin: 4px 0 0 0; padding-left: 20px; }
  li { margin: 2px 0; }
</style>
</head>
<body>
<h1>Quillmere II &mdash; Version History</h1>

<h2>Version 2.0.3</h2>
<p class="date">Maintenance release</p>
<ul>
  <li>Saved games are checked value by value when they are opened; a damaged or foreign file is refused with a message and the game in progress stays as it was.</li>
  <li>The fight timers no longer fire in the middle of a click while a message is open.</li>
  <li>Narration is spoken again after the speech setting is switched back on.</li>
  <li>The text speed keys (+ and &minus;) show the new speed in the speech strip.</li>
  <li>Sharper pictures on high-resolution screens.</li>
</ul>

<h2>Version 2.0.2</h2>
<p class="date">Maintenance release</p>
<ul>
  <li>The compass follows the view in every scene of the fortress.</li>
  <li>The health bar no longer overflows when a drink would raise health above 100.</li>
  <li>The bug reporter can attach the system profile and send crash logs from an earlier run.</li>
</ul>

<h2>Version 2.0.1</h2>
<p class="date">Maintenance release</p>
<ul>
  <li>Opening a saved game by double-clicking it now works while the game is still starting.</li>
  <li>The Music menu plays every track again after the music was stopped.</li>
  <li>Corrected a few narration lines in the city.</li>
</ul>

<h2>Version 2.0.0</h2>
<p class="date">First release of Quillmere II</p>
<ul>
  <li>Lt. Marek Dunholt returns: a new first-person adventure beyond the vortex, from the beach of the wreck to the fortress of the officials.</li>
  <li>Narration can be read in the speech strip and spoken aloud.</li>
  <li>Games can be saved at any time and opened again from the File menu or the desktop.</li>
  <li>Eight music tracks, selectable from the Music menu.</li>
  <li>Automatic checks for updates and news from Brindlewick Software.</li>
</ul>
</body>
</html>
)");
}
