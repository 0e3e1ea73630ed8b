#pragma once
// Code that talks to the maker's site: the preference store of its own, the
// shared HTTPS server standing in for the site, a network that is up whatever
// this machine's says (until the test takes it down), and message boxes
// answered and recorded in one list, in order, with the plain messages.
#include "support/HttpsTestServer.h"
#include "support/MessageBoxRecorder.h"
#include "support/NetworkFakes.h"
#include "support/PreferencesFixture.h"
#include "support/RecordingHost.h"
#include "support/TestRuntime.h"

#include <QStringList>

class MakerSiteFixture : public PreferencesFixture {
protected:
    // The server needs the run-time before the fixture's SetUp runs.
    struct RuntimeFirst {
        RuntimeFirst() { EnsureTestRuntime(); }
    } runtime;
    HttpsTestServer server;
    FixedNetwork network;
    MakerHostScope host{server.HostAndPort()};
    RecordingHost desktop;
    MessageBoxRecorder boxes{&desktop.PlainMessages};
    QStringList& Messages = desktop.PlainMessages;
};
