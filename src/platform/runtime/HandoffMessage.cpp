/*
 * Builds and reads the handoff message: the tag and a zero byte, each path's bytes followed by a
 * zero byte, then a closing zero byte. EncodeHandoffRequests splits a path list into batches of
 * acceptable paths, at most kHandoffMaxPaths each, and encodes each batch with
 * EncodeHandoffRequest. ParseHandoffRequest reads a buffer that may still be partial and decides
 * at each step whether it can still become a valid message. AcceptablePath is the one rule both
 * sides apply to a path's bytes.
 */
#include "platform/runtime/HandoffMessage.h"

#include "platform/files/LocalNames.h"

namespace {

// The message: this tag, each path followed by a zero byte, then one more
// zero byte (an empty path) as the end.
const QByteArray kTag = QByteArrayLiteral("qm-open1");

// A zero byte ends a path and an empty path ends the message, so neither can stand inside one; the
// leading '/' keeps paths absolute.
bool AcceptablePath(const QByteArray& path)
{
    return !path.isEmpty() && path.size() <= kHandoffMaxPathBytes && path.startsWith('/') && !path.contains('\0');
}

} // namespace

QByteArray EncodeHandoffRequest(const QStringList& absolutePaths)
{
    // The count is checked before anything is encoded, so 65 paths give an empty array even when
    // every one is acceptable.
    if (absolutePaths.size() > kHandoffMaxPaths) return {};
    QByteArray message = kTag;
    message += '\0';
    for (const QString& path : absolutePaths) {
        const QByteArray bytes = LocalNames::ToBytes(path);
        // One bad path rejects the whole message, not only that path.
        if (!AcceptablePath(bytes)) return {};
        message += bytes;
        message += '\0';
    }
    // The closing empty path. With no paths, the message is the tag, its zero byte and this one.
    message += '\0';
    return message;
}

HandoffRequests EncodeHandoffRequests(const QStringList& absolutePaths)
{
    HandoffRequests requests;
    QStringList batch;
    // Appends the message and its batch side by side, so Messages[i] carries Paths[i].
    const auto seal = [&] {
        requests.Messages << EncodeHandoffRequest(batch);
        requests.Paths << batch;
        batch.clear();
    };
    for (const QString& path : absolutePaths) {
        // A path that fails here is reported rather than batched, so each batch passes
        // EncodeHandoffRequest and none encodes to an empty array.
        if (!AcceptablePath(LocalNames::ToBytes(path))) {
            requests.Unsendable << path;
            continue;
        }
        batch << path;
        // With 130 acceptable paths, batches are sealed at 64 and 128, and the last 2 are sealed
        // after the loop.
        if (batch.size() == kHandoffMaxPaths) seal();
    }
    // An empty batch is sealed only when no message exists yet. An empty or wholly unsendable list
    // still yields one message without paths, while exactly 64 paths yield just the one full
    // message.
    if (!batch.isEmpty() || requests.Messages.isEmpty()) seal();
    return requests;
}

HandoffRequest ParseHandoffRequest(const QByteArray& received)
{
    HandoffRequest result;
    // Where the first path starts: the tag's bytes plus its zero byte.
    const qsizetype tagEnd = kTag.size() + 1;
    const QByteArray expectedStart = kTag + '\0';
    if (received.size() < tagEnd) {
        // Shorter than the tag, the buffer stays Incomplete while it matches the tag's start, so
        // an empty buffer is Incomplete.
        if (!expectedStart.startsWith(received)) result.Status = HandoffRequest::Invalid;
        return result;
    }
    if (!received.startsWith(expectedStart)) {
        result.Status = HandoffRequest::Invalid;
        return result;
    }
    qsizetype at = tagEnd;
    QStringList paths;
    for (;;) {
        const qsizetype end = received.indexOf('\0', at);
        // The current path's bytes so far, whether or not its zero byte has arrived.
        const qsizetype pending = (end < 0 ? received.size() : end) - at;
        // Too long already, ended or not.
        if (pending > kHandoffMaxPathBytes) {
            result.Status = HandoffRequest::Invalid;
            return result;
        }
        if (end < 0) {
            // A partial path must at least begin as one.
            if (pending > 0 && received[at] != '/') result.Status = HandoffRequest::Invalid;
            return result;
        }
        const QByteArray path = received.mid(at, pending);
        at = end + 1;
        // The empty path is the end marker.
        if (path.isEmpty()) break;
        // A 65th path makes the message Invalid, matching the sender's limit.
        if (!AcceptablePath(path) || paths.size() == kHandoffMaxPaths) {
            result.Status = HandoffRequest::Invalid;
            return result;
        }
        paths << LocalNames::FromBytes(path);
    }
    // Nothing may follow the end.
    if (at != received.size()) {
        result.Status = HandoffRequest::Invalid;
        return result;
    }
    result.Status = HandoffRequest::Complete;
    result.Paths = paths;
    return result;
}
