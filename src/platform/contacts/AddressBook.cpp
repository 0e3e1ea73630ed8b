// The service's client library goes first: see EdsCalls.h.
#include "platform/contacts/detail/EdsCalls.h"
#include "platform/contacts/detail/EdsContact.h"

#include "platform/contacts/AddressBook.h"
#include "platform/runtime/DebugLog.h"

#include <QObject>
#include <QRunnable>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace AddressBook {

// What a request and its worker share. The receiver lives on the asking
// thread; answers are posted to it only while the request lives.
struct Request::State {
    std::mutex Lock;
    QObject* Receiver = nullptr;
    std::atomic<bool> Cancelled{false};
    GCancellable* Cancellable = nullptr; // while the worker talks to the service

    void Cancel()
    {
        std::lock_guard guard(Lock);
        Cancelled = true;
        if (Cancellable) Eds()->g_cancellable_cancel(Cancellable);
    }
};

namespace {

using StatePtr = std::shared_ptr<Request::State>;

// The workers, and at the program's end the wait for them: whatever is still
// under way is cancelled first, so the wait is short.
class Workers {
public:
    static Workers& Instance()
    {
        static Workers workers;
        return workers;
    }
    void Start(const StatePtr& state, std::function<void()> job)
    {
        {
            std::lock_guard guard(mLock);
            std::erase_if(mStates, [](const std::weak_ptr<Request::State>& s) { return s.expired(); });
            mStates.push_back(state);
        }
        mPool.start(std::move(job));
    }
    ~Workers()
    {
        {
            std::lock_guard guard(mLock);
            for (const auto& weak : mStates)
                if (StatePtr state = weak.lock()) state->Cancel();
        }
        mPool.waitForDone();
    }

private:
    Workers() { mPool.setExpiryTimeout(10000); }
    std::mutex mLock;
    std::vector<std::weak_ptr<Request::State>> mStates;
    QThreadPool mPool;
};

// Runs the call on the asking thread, unless the request has gone by then.
void Post(const StatePtr& state, std::function<void()> call)
{
    std::lock_guard guard(state->Lock);
    if (!state->Receiver) return;
    QMetaObject::invokeMethod(
        state->Receiver,
        [state, call = std::move(call)] {
            if (!state->Cancelled) call();
        },
        Qt::QueuedConnection);
}

void Log(const StatePtr& state, const QString& line)
{
    Post(state, [line] { System::DebugLog(QStringLiteral("Address book: ") + line); });
}

// How often, and how far apart, a registry that lists no book yet is asked again.
constexpr int kRegistryAttempts = 40;
constexpr std::chrono::milliseconds kRegistryPause{250};

// One worker's time with the service: its own GLib main context (so the
// library binds nothing to the program's main thread), and a cancellable that
// the request can trigger. Everything is released before the worker ends.
class ServiceSession {
public:
    ServiceSession(const EdsCalls& eds, StatePtr state) : mEds(eds), mState(std::move(state))
    {
        mContext = mEds.g_main_context_new();
        mEds.g_main_context_push_thread_default(mContext);
        std::lock_guard guard(mState->Lock);
        if (!mState->Cancelled) mState->Cancellable = mEds.g_cancellable_new();
    }
    ~ServiceSession()
    {
        if (mRegistry) mEds.g_object_unref(mRegistry);
        {
            std::lock_guard guard(mState->Lock);
            if (mState->Cancellable) mEds.g_object_unref(mState->Cancellable);
            mState->Cancellable = nullptr;
        }
        // Whatever the library left queued on the context runs before it goes.
        while (mEds.g_main_context_iteration(mContext, FALSE)) {}
        mEds.g_main_context_pop_thread_default(mContext);
        mEds.g_main_context_unref(mContext);
    }
    GCancellable* Cancellable() const { return mState->Cancellable; }
    bool Cancelled() const { return mState->Cancelled; }

    // The enabled address books (references to release), or none when the
    // service cannot be reached.
    GList* EnabledBooks()
    {
        // A running registry lists the personal book at least; one that lists
        // nothing is still loading its sources (a desktop just logged in to, a
        // busy machine), and is asked again for a while, while the request stands.
        for (int attempt = 1;; ++attempt) {
            if (!Cancellable()) return nullptr;
            GError* error = nullptr;
            mRegistry = mEds.e_source_registry_new_sync(Cancellable(), &error);
            if (!mRegistry) {
                static std::atomic<bool> said{false};
                Report(QStringLiteral("the address-book service cannot be reached"), error, !said.exchange(true));
                return nullptr;
            }
            if (GList* books = mEds.e_source_registry_list_enabled(mRegistry, E_SOURCE_EXTENSION_ADDRESS_BOOK))
                return books;
            if (attempt == kRegistryAttempts || Cancelled()) return nullptr;
            mEds.g_object_unref(mRegistry);
            mRegistry = nullptr;
            std::this_thread::sleep_for(kRegistryPause);
        }
    }

    // Says in the debug log what failed, unless told not to (a desktop without
    // the service would say so at every check) or the request was cancelled.
    void Report(const QString& what, GError* error, bool say = true)
    {
        const QString why = error ? QString::fromUtf8(error->message) : QString();
        if (error) mEds.g_error_free(error);
        if (say && !Cancelled()) Log(mState, what + QStringLiteral(": ") + why + QStringLiteral("."));
    }

private:
    const EdsCalls& mEds;
    StatePtr mState;
    GMainContext* mContext = nullptr;
    ESourceRegistry* mRegistry = nullptr;
};

// Any address book that contains anything: every card.
constexpr const char* kEveryCard = "(contains \"x-evolution-any-field\" \"\")";
// A book is read as it is, without waiting for it to go online: a remote book
// gives what it holds locally, and the picker never waits on the network.
constexpr guint32 kDoNotWaitForConnection = guint32(-1);

QList<CNContactMBS> ReadBook(const EdsCalls& eds, ServiceSession& session, ESource* book)
{
    QList<CNContactMBS> contacts;
    const QString bookName = QString::fromUtf8(eds.e_source_get_display_name(book));
    GError* error = nullptr;
    EClient* client = eds.e_book_client_connect_sync(book, kDoNotWaitForConnection, session.Cancellable(), &error);
    if (!client) {
        session.Report(QStringLiteral("the book \"%1\" cannot be opened").arg(bookName), error);
        return contacts;
    }
    GSList* cards = nullptr;
    if (eds.e_book_client_get_contacts_sync(reinterpret_cast<EBookClient*>(client), kEveryCard, &cards,
                                            session.Cancellable(), &error)) {
        for (GSList* item = cards; item; item = item->next)
            if (auto contact = ReadEdsContact(eds, static_cast<EContact*>(item->data))) contacts.append(*contact);
        eds.g_slist_free_full(cards, eds.g_object_unref);
    } else {
        session.Report(QStringLiteral("the book \"%1\" cannot be read").arg(bookName), error);
    }
    eds.g_object_unref(client);
    return contacts;
}

void FreeBooks(const EdsCalls& eds, GList* books) { eds.g_list_free_full(books, eds.g_object_unref); }

std::unique_ptr<Request> StartRequest(std::function<void(const EdsCalls*, const StatePtr&)> work)
{
    auto state = std::make_shared<Request::State>();
    auto request = std::make_unique<Request>(state);
    Workers::Instance().Start(state, [state, work = std::move(work)] { work(Eds(), state); });
    return request;
}

} // namespace

Request::Request(std::shared_ptr<State> state) : mState(std::move(state))
{
    std::lock_guard guard(mState->Lock);
    mState->Receiver = new QObject();
}

Request::~Request()
{
    mState->Cancel();
    std::lock_guard guard(mState->Lock);
    // Later, not now: this may run inside one of the receiver's own calls.
    mState->Receiver->deleteLater();
    mState->Receiver = nullptr;
}

std::unique_ptr<Request> CheckReachable(std::function<void(bool)> done)
{
    return StartRequest([done = std::move(done)](const EdsCalls* eds, const StatePtr& state) {
        bool reachable = false;
        if (eds) {
            ServiceSession session(*eds, state);
            GList* books = session.EnabledBooks();
            reachable = books != nullptr;
            FreeBooks(*eds, books);
        }
        Post(state, [done, reachable] { done(reachable); });
    });
}

std::unique_ptr<Request> ReadContacts(std::function<void(const QList<CNContactMBS>&)> batch,
                                      std::function<void()> finished)
{
    return StartRequest(
        [batch = std::move(batch), finished = std::move(finished)](const EdsCalls* eds, const StatePtr& state) {
            if (eds) {
                ServiceSession session(*eds, state);
                GList* books = session.EnabledBooks();
                for (GList* book = books; book && !session.Cancelled(); book = book->next) {
                    QList<CNContactMBS> contacts = ReadBook(*eds, session, static_cast<ESource*>(book->data));
                    if (!contacts.isEmpty()) Post(state, [batch, contacts] { batch(contacts); });
                }
                FreeBooks(*eds, books);
            }
            Post(state, finished);
        });
}

} // namespace AddressBook
