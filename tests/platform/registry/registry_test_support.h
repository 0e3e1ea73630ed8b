#pragma once
// Test helpers for code that uses the registry: a private registry file per
// test, and child processes that write to it (and may be killed while they do).
#include "platform/registry/RegistryDatabase.h"
#include "platform/registry/RegistryItem.h"
#include "platform/runtime/Exceptions.h"
#include "support/RegistryScratch.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <functional>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// A key the tests keep their values under.
inline const QString Kept = QStringLiteral("HKEY_CURRENT_USER\\Software\\Kept");

inline void Put(const QString& key, const QString& name, const char* text)
{
    RegistryItem(key, true).SetRawValue(name, RegistryValue::FromString(QString::fromUtf8(text)));
}

inline void CollectSettings(const RegistryItem& key, QStringList& into)
{
    const QString at = key.Path().mid(Kept.size());
    for (int i = 0; i < key.KeyCount(); ++i)
        into << at + QLatin1Char('\\') + key.Name(i) + QLatin1Char('=') + key.RawValue(i).Text;
    for (int i = 0; i < key.FolderCount(); ++i) CollectSettings(key.Item(i), into);
}

// Every value below the key, as "\Sub\Name=text", sorted.
inline QStringList KeptSettings()
{
    QStringList found;
    try {
        CollectSettings(RegistryItem(Kept, false), found);
    } catch (const RegistryAccessErrorException&) {
        found << QStringLiteral("(no key)");
    }
    found.sort();
    return found;
}

// The copies beside the file, with what SQLite keeps beside them.
inline QStringList CopiesBeside(const QString& file, const QString& pattern = QStringLiteral("registry-rebuilt-*"))
{
    return QFileInfo(file).dir().entryList({pattern}, QDir::Files);
}

// The permission bits and group of what the path names itself (a link not
// followed), or "(none)".
inline QString ModeAndGroup(const QString& path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return QStringLiteral("(none)");
    return QStringLiteral("%1 group %2").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0')).arg(st.st_gid);
}

// Runs body in a child process and answers its exit code (0 when body returned,
// 1 when it threw, 128 + signal when it was killed).
inline int RunInChild(const std::function<void()>& body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        int code = 0;
        try {
            body();
        } catch (...) {
            code = 1;
        }
        _exit(code);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs body(ack) in a child process, where body loops forever and calls ack(n)
// after each completed write n. Once `wanted` acknowledgements arrived and then
// delayUs microseconds passed, the child is killed with SIGKILL, wherever it is.
// Answers the last acknowledged n (the child may have done more), or -1 when
// the child ended on its own before.
inline long long KillChildAfter(int wanted, int delayUs,
                                const std::function<void(const std::function<void(long long)>&)>& body)
{
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int out = fds[1];
        try {
            body([out](long long n) {
                if (write(out, &n, sizeof n) != ssize_t(sizeof n)) _exit(2);
            });
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    close(fds[1]);
    long long last = -1;
    int got = 0;
    long long n = 0;
    while (got < wanted && read(fds[0], &n, sizeof n) == ssize_t(sizeof n)) {
        last = n;
        ++got;
    }
    if (delayUs > 0) usleep(delayUs);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fds[0]);
    return got == wanted ? last : -1;
}

// Another process holding a lock on a registry file until Release (or the end
// of the holder): a write lock, under which readers go on and writers are
// refused, or an exclusive one, which shuts readers out too. The exclusive
// lock can only be had while no other connection is open, so take it before
// this process opens the file (RegistryScratch::Reopen lets go of it).
class RegistryLockHolder {
public:
    enum class Kind { Write, Exclusive };

    RegistryLockHolder(const QString& file, Kind kind)
    {
        int ready[2];
        if (pipe(ready) != 0 || pipe(mRelease) != 0) return;
        mPid = fork();
        if (mPid == 0) {
            close(ready[0]);
            close(mRelease[1]);
            sqlite3* db = nullptr;
            char answer = 'f';
            if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
                == SQLITE_OK) {
                sqlite3_busy_timeout(db, 10000);
                const char* sql = kind == Kind::Write ? "BEGIN IMMEDIATE; UPDATE reg_keys SET name = name WHERE id = 1;"
                                                      : "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE "
                                                        "reg_keys SET name = name WHERE id = 1;";
                if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) answer = 'r';
            }
            if (write(ready[1], &answer, 1) != 1) _exit(2);
            char c;
            if (read(mRelease[0], &c, 1) < 0) _exit(2);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(0);
        }
        close(ready[1]);
        close(mRelease[0]);
        char answer = 0;
        mHeld = read(ready[0], &answer, 1) == 1 && answer == 'r';
        close(ready[0]);
    }
    ~RegistryLockHolder() { Release(); }
    RegistryLockHolder(const RegistryLockHolder&) = delete;
    RegistryLockHolder& operator=(const RegistryLockHolder&) = delete;

    bool Held() const { return mHeld; }

    // Ends the holder's transaction and waits until its process has ended.
    void Release()
    {
        if (mPid <= 0) return;
        close(mRelease[1]);
        int status = 0;
        waitpid(mPid, &status, 0);
        mPid = -1;
        mHeld = false;
    }

private:
    pid_t mPid = -1;
    int mRelease[2] = {-1, -1};
    bool mHeld = false;
};
