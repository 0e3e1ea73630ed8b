/*
 * Queues paths together with their openers and feeds them to the openers one per event, using
 * zero-delay timers. Pump opens the front path only when no opening is under way and no modal
 * widget is active. Otherwise it watches the modal widget and posts again when that widget hides
 * or is destroyed. gPumpPosted keeps at most one pump event pending.
 */
#include "platform/runtime/DocumentDelivery.h"

#include "platform/runtime/DebugLog.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <utility>

namespace {

struct Waiting {
    QString Path;
    DocumentOpener Open;
};

std::deque<Waiting> gWaiting;
// Set while an opener runs, so a Pump reached from a nested event loop, such as one under a modal
// box, does not start a second opening.
bool gOpening = false;
bool gPumpPosted = false;
// QPointer clears itself when the watched widget is destroyed.
QPointer<QWidget> gWatchedModal;

void PostPump();

// Brings the queue on again once the modal window it waits for is gone.
class ModalWatch final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched == gWatchedModal) PostPump();
        // Answers false so the event goes on to the widget as usual.
        return false;
    }
};

void Watch(QWidget* modal)
{
    if (gWatchedModal == modal) return;
    // A single filter object, parented to the application object and created on the first call.
    static ModalWatch* watch = new ModalWatch(QCoreApplication::instance());
    if (gWatchedModal) gWatchedModal->removeEventFilter(watch);
    gWatchedModal = modal;
    modal->installEventFilter(watch);
    // The destroyed signal also posts, so a modal that is deleted still lets the queue move on.
    QObject::connect(modal, &QObject::destroyed, watch, [] { PostPump(); });
}

void Pump()
{
    // Cleared first, so this run, or the opening it starts, can post the next pump.
    gPumpPosted = false;
    if (gOpening || gWaiting.empty()) return;
    if (QWidget* modal = QApplication::activeModalWidget()) return Watch(modal);
    Waiting next = std::move(gWaiting.front());
    gWaiting.pop_front();
    gOpening = true;
    // Done's destructor runs even when the opener throws, so gOpening is always cleared and the
    // next pump is posted.
    struct Done {
        ~Done()
        {
            gOpening = false;
            PostPump();
        }
    } done;
    next.Open(next.Path);
}

// Each opening is an event of its own, behind what the loop already holds.
void PostPump()
{
    if (gPumpPosted || gWaiting.empty()) return;
    gPumpPosted = true;
    QTimer::singleShot(0, QCoreApplication::instance(), Pump);
}

} // namespace

void DeliverDocuments(const QStringList& paths, const DocumentOpener& open)
{
    for (const QString& path : paths) gWaiting.push_back({path, open});
    PostPump();
}

bool RoomForHandedDocuments(qsizetype count)
{
    const qsizetype waiting = qsizetype(gWaiting.size());
    // With 250 paths waiting, 6 more fit (256) but 7 are refused.
    if (count == 0 || waiting + count <= kMaxDocumentsWaiting) return true;
    System::DebugLog(QStringLiteral("Refused %1 files handed over by another start: %2 are waiting to be opened, "
                                    "and at most %3 may wait.")
                         .arg(count)
                         .arg(waiting)
                         .arg(kMaxDocumentsWaiting));
    return false;
}
