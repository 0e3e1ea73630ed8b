#pragma once
// The library's HTML view: the framework's viewer that can also show a whole
// HTML document handed to it as text, through a new temporary ".html" page
// file, written through the descriptor it was made with. The page files a
// view made live until the view goes, which deletes them, the newest first,
// each by its name only while that still names it. Its pages may use
// pictures and style sheets of the program's Resources folder and nothing
// else.
#include "platform/files/BinaryStream.h"
#include "platform/gui/HTMLViewer.h"

#include <vector>

class HTMLViewerTPX : public HTMLViewer {
public:
    explicit HTMLViewerTPX(Window* owner);
    ~HTMLViewerTPX() override;

    // Shows the document through a new page file in the system's temporary
    // folder. Every failure it reports in a message box ends the call
    // normally; an exception other than the engine's rejection of the load
    // passes on.
    void LoadTemporaryPageTPX(const QString& html);

    // The page files this view made, oldest first, each as the (closed)
    // stream it was written through.
    std::vector<BinaryStreamPtr> xLoadTempPages;

protected:
    // Writes the document into the new page file, through its stream; False
    // after a failure it has reported itself.
    virtual bool SavePageTPX(BinaryStream& page, const QString& html);
};
