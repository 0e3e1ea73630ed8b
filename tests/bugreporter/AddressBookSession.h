#pragma once
// The desktop's address book for real, private to a test: a session bus of
// its own (in a scratch home) on which the address-book services start when
// first asked for, and this process pointed at it. Everything stops, and the
// process's bus address is restored, when the session ends.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <optional>

class AddressBookSession {
public:
    AddressBookSession();
    ~AddressBookSession();
    AddressBookSession(const AddressBookSession&) = delete;
    AddressBookSession& operator=(const AddressBookSession&) = delete;

    // Empty when the bus runs; else what went wrong.
    QString Error() const { return mError; }

    // Adds the card (vCard text) to the personal address book through the
    // service's client library; empty on success, else the library's message.
    QString AddCard(const QByteArray& vcard);

private:
    void Fail(const QString& why);
    void StopServices();

    QTemporaryDir mScratch;
    QProcess mBus;
    QString mError;
    std::optional<QByteArray> mPreviousAddress;
};
