// The service's client library goes first: GLib's headers use the word
// "signals", which Qt's headers make a keyword.
#include <libebook/libebook.h>

#include "AddressBookSession.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <csignal>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <vector>

namespace {

// Generous: the first start of the services builds their stores.
constexpr int kStartMs = 60000;
// Used both as the wait for each process to end and as the timeout of every bus call in
// StopServices.
constexpr int kStopMs = 30000;

// The sources registry and the address-book service; both must be installed, or the constructor
// records a failure and starts no bus.
const char* const kServices[] = {"org.gnome.evolution.dataserver.Sources5",
                                 "org.gnome.evolution.dataserver.AddressBook10"};

// The program behind an installed service, from the desktop's own service file.
QString ServiceProgram(const char* service)
{
    // Reads the system's session service file; a service that is not installed has none, and an
    // empty string results.
    QFile file(QStringLiteral("/usr/share/dbus-1/services/%1.service").arg(QLatin1String(service)));
    if (!file.open(QIODevice::ReadOnly)) return QString();
    // MultilineOption lets ^ and $ match at each line, so the Exec line is found anywhere in the
    // file; an absent line also gives an empty capture.
    const QRegularExpression exec(QStringLiteral("^Exec=(.+)$"), QRegularExpression::MultilineOption);
    return exec.match(QString::fromUtf8(file.readAll())).captured(1).trimmed();
}

bool WriteFile(const QString& path, const QString& text)
{
    QFile file(path);
    // True only when the file opens and every UTF-8 byte of the text is written.
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// Takes ownership of the error: its message is copied and the error freed, so callers must not use
// it afterwards; a null error reads "no reason given".
QString Message(GError* error)
{
    const QString text = error ? QString::fromUtf8(error->message) : QStringLiteral("no reason given");
    if (error) g_error_free(error);
    return text;
}

// Waits for the process (not a child of ours) to end, on its pid descriptor.
bool WaitForEnd(pid_t pid, int timeoutMs)
{
    // A pid descriptor becomes readable when the process ends, which works for processes that are
    // not our children, where waitpid cannot be used; a failed open is taken to mean the process
    // is already gone.
    const int fd = int(syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) return true; // gone already
    pollfd ready{fd, POLLIN, 0};
    // poll answers 1 when the descriptor is readable, that is the process ended, and 0 when the
    // timeout passes first, which gives false.
    const bool ended = poll(&ready, 1, timeoutMs) == 1;
    close(fd);
    return ended;
}

} // namespace

AddressBookSession::AddressBookSession()
{
    // Failures are recorded rather than thrown: the constructor returns early with no bus started,
    // and Error() and AddCard report the reason.
    if (!mScratch.isValid()) {
        Fail(QStringLiteral("no scratch folder"));
        return;
    }
    const QString root = mScratch.path();
    // One folder for each location the environment points at below, plus a services folder that
    // the private bus reads.
    for (const char* sub : {"home", "config", "data", "cache", "runtime", "services"})
        QDir(root).mkpath(QLatin1String(sub));
    // The runtime folder is restricted to its owner, as the XDG base directory rules require of
    // the runtime directory.
    QFile::setPermissions(root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Each installed service gets a copy of its service file in the private services folder with
    // the same Exec line, so the private bus can start the installed program when first asked for
    // it.
    for (const char* service : kServices) {
        const QString program = ServiceProgram(service);
        if (program.isEmpty()) {
            Fail(QStringLiteral("the service %1 is not installed").arg(QLatin1String(service)));
            return;
        }
        WriteFile(root + QStringLiteral("/services/%1.service").arg(QLatin1String(service)),
                  QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2\n").arg(QLatin1String(service), program));
    }
    // The bus socket lives in the scratch folder; the same address goes into the bus config, the
    // bus's environment and this process's environment.
    const QString address = QStringLiteral("unix:path=") + root + QStringLiteral("/bus");
    // A session bus listening on that socket with EXTERNAL authentication, starting services from
    // the private services folder, under a policy that allows any message, eavesdropping and any
    // name to be owned.
    WriteFile(root + QStringLiteral("/bus.conf"),
              QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\"\n"
                             " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                             "<busconfig>\n  <type>session</type>\n  <listen>%1</listen>\n"
                             "  <auth>EXTERNAL</auth>\n  <servicedir>%2/services</servicedir>\n"
                             "  <policy context=\"default\">\n"
                             "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                             "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n"
                             "  </policy>\n</busconfig>\n")
                  .arg(address, root));

    // The bus and the services it starts live in the scratch home.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const struct {
        const char* name;
        const char* sub;
    } folders[] = {{"HOME", "home"},
                   {"XDG_CONFIG_HOME", "config"},
                   {"XDG_DATA_HOME", "data"},
                   {"XDG_CACHE_HOME", "cache"},
                   {"XDG_RUNTIME_DIR", "runtime"}};
    // Every location a service would write to is moved into the scratch folder, so the real home
    // is not touched.
    for (const auto& folder : folders)
        environment.insert(QLatin1String(folder.name), root + QLatin1Char('/') + QLatin1String(folder.sub));
    // Services the bus starts inherit this, so they connect back to the private bus.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    // The in-memory settings backend keeps the services' settings in the process and out of any
    // settings store on disk.
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    mBus.setProcessEnvironment(environment);
    // A test that dies takes its bus along.
    mBus.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // --nofork keeps dbus-daemon itself as the child, so terminate and kill reach it;
    // --print-address=1 writes the address to standard output, which the ready-read wait below
    // depends on.
    mBus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                                               QStringLiteral("--config-file=") + root + QStringLiteral("/bus.conf")});
    // The address is printed once the bus listens.
    if (!mBus.waitForStarted(kStartMs) || !mBus.waitForReadyRead(kStartMs)) {
        Fail(QStringLiteral("the bus did not start: ") + mBus.errorString());
        return;
    }

    // The old address is remembered only when it was set, so the destructor can tell an unset
    // variable from an empty one.
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) mPreviousAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // From here on, session-bus connections opened by this process go to the private bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
}

AddressBookSession::~AddressBookSession()
{
    // A constructor that failed early leaves no bus running, and then nothing needs stopping.
    if (mBus.state() != QProcess::NotRunning) {
        // The services must be stopped while the bus still runs, since they are found by asking
        // the bus.
        StopServices();
        mBus.terminate();
        // A polite stop first; only a bus still running after kStopMs is killed.
        if (!mBus.waitForFinished(kStopMs)) {
            mBus.kill();
            mBus.waitForFinished(kStopMs);
        }
    }
    // Puts back the address this process had, or removes the variable if it had none.
    if (mPreviousAddress)
        qputenv("DBUS_SESSION_BUS_ADDRESS", *mPreviousAddress);
    else
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

void AddressBookSession::Fail(const QString& why)
{
    // Only the first reason is kept; later calls leave it unchanged.
    if (mError.isEmpty()) mError = why;
}

// Ends every other program on the bus (the services and their helpers), and
// frees this process's own connection to it, which would otherwise end this
// process when the bus goes.
void AddressBookSession::StopServices()
{
    GError* error = nullptr;
    // GLib's shared session connection ends the process by default when it closes, so that
    // behaviour is turned off before the bus goes away.
    if (GDBusConnection* shared = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error)) {
        g_dbus_connection_set_exit_on_close(shared, FALSE);
        g_object_unref(shared);
    } else {
        // Without a shared connection there is nothing to change; the error is freed.
        g_error_free(error);
    }

    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // A separate, unshared connection used only to list the bus's clients, so closing it
    // afterwards does not touch the shared one.
    GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
        address.constData(),
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
                             | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    // Without a connection no service is stopped; the destructor still stops the bus.
    if (!bus) return;
    std::vector<pid_t> programs;
    if (GVariant* names = g_dbus_connection_call_sync(
            bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListNames", nullptr,
            G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, kStopMs, nullptr, nullptr)) {
        GVariantIter* iter = nullptr;
        const gchar* name = nullptr;
        g_variant_get(names, "(as)", &iter);
        while (g_variant_iter_next(iter, "&s", &name)) {
            // Only unique names, which begin with ':', each name one connection; well-known names
            // are further names of those same connections and are skipped.
            if (name[0] != ':') continue;
            GVariant* pid = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                        "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                                                        g_variant_new("(s)", name), G_VARIANT_TYPE("(u)"),
                                                        G_DBUS_CALL_FLAGS_NONE, kStopMs, nullptr, nullptr);
            if (!pid) continue;
            guint32 value = 0;
            g_variant_get(pid, "(u)", &value);
            g_variant_unref(pid);
            // This process's own connections are left out, or the test would signal itself; one
            // process with several connections is pushed once for each of them.
            if (pid_t(value) != getpid()) programs.push_back(pid_t(value));
        }
        g_variant_iter_free(iter);
        g_variant_unref(names);
    }
    // Our listing connection is closed before any signal is sent.
    g_dbus_connection_close_sync(bus, nullptr, nullptr);
    g_object_unref(bus);

    // All programs are signalled first and then waited for, so they end side by side rather than
    // one after another.
    for (pid_t program : programs) kill(program, SIGTERM);
    for (pid_t program : programs)
        if (!WaitForEnd(program, kStopMs)) kill(program, SIGKILL);
}

QString AddressBookSession::AddCard(const QByteArray& vcard)
{
    // A failed construction is returned as the card's failure, so a test sees the original cause.
    if (!mError.isEmpty()) return mError;
    GError* error = nullptr;
    // A new source registry is opened on each call; it reaches the private bus through the address
    // the constructor set.
    ESourceRegistry* registry = e_source_registry_new_sync(nullptr, &error);
    if (!registry) return QStringLiteral("no source registry: ") + Message(error);
    // The personal address book's source; the reference is released after use.
    ESource* personal = e_source_registry_ref_builtin_address_book(registry);
    // guint32(-1) is the largest value the wait for the backend to connect can take.
    EClient* client = e_book_client_connect_sync(personal, guint32(-1), nullptr, &error);
    QString result;
    if (!client) {
        result = QStringLiteral("the personal book did not open: ") + Message(error);
    } else {
        // The card is parsed from the vCard text and released whether or not the add succeeds.
        EContact* card = e_contact_new_from_vcard(vcard.constData());
        if (!e_book_client_add_contact_sync(E_BOOK_CLIENT(client), card, E_BOOK_OPERATION_FLAG_NONE, nullptr, nullptr,
                                            &error))
            result = QStringLiteral("the card was not added: ") + Message(error);
        g_object_unref(card);
        g_object_unref(client);
    }
    g_object_unref(personal);
    g_object_unref(registry);
    return result;
}
