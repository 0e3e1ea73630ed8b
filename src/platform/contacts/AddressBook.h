#pragma once
// The desktop's address books, read on worker threads so that a window never
// waits on the address-book service. Every answer comes back on the thread
// that asked (which runs an event loop).
#include "platform/contacts/CNContact.h"

#include <QList>

#include <functional>
#include <memory>

namespace AddressBook {

// A request under way. Destroying it cancels what it still waits for; from
// then on none of its callbacks is called.
class Request {
public:
    struct State;
    explicit Request(std::shared_ptr<State> state);
    ~Request();
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

private:
    std::shared_ptr<State> mState;
};

// Answers whether the address-book service is there with at least one enabled
// address book. False where the service's client library is missing or no
// session bus or service answers.
std::unique_ptr<Request> CheckReachable(std::function<void(bool reachable)> done);

// Reads every enabled address book: each book's contacts (those with a name
// or an e-mail address; contact lists left out) as one batch, as soon as that
// book has answered, then finished. A book that cannot be read is passed over.
std::unique_ptr<Request> ReadContacts(std::function<void(const QList<CNContactMBS>& batch)> batch,
                                      std::function<void()> finished);

} // namespace AddressBook
