#pragma once
// The Edit commands of a window's HTML view: copy and select all act on the
// page, clear does nothing and says so. The page cannot be changed, so cut
// and paste are not offered.
class HTMLViewer;

void AddPageEditCommands(HTMLViewer& view);
