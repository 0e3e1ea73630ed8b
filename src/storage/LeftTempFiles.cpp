#include "storage/LeftTempFiles.h"

#include "platform/files/LocalNames.h"
#include "storage/TempFiles.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace FolderItemExtension {

namespace {

// A temporary file untouched this long (seconds) is no longer being written.
constexpr time_t kLeftTempAge = 60;

// Our name form without extension (saves) or with ".html" (the HTML view's
// pages, which a crash leaves behind; a view has read its page when it shows
// it). Checked on the bytes: a shared folder may hold a great many names.
bool IsLeftTempName(const char* name)
{
    const size_t prefix = std::strlen(kTempPrefix);
    if (std::strncmp(name, kTempPrefix, prefix) != 0) return false;
    const char* random = name + prefix;
    for (int i = 0; i < kTempRandomLength; ++i) {
        const char c = random[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    const char* rest = random + kTempRandomLength;
    return *rest == '\0' || std::strcmp(rest, ".html") == 0;
}

bool IsLeftOver(const struct stat& st, time_t now)
{
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && now - st.st_mtime >= kLeftTempAge;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_ino == b.st_ino && a.st_dev == b.st_dev; }

// The state of the tidying thread. Never destroyed: the thread may still be
// leaving it while the program's statics go.
struct Tidying {
    std::mutex Lock;
    std::condition_variable Changed;
    std::deque<HeldFolderPtr> Queued;
    FileIdentity Current; // of the folder being tidied
    bool Working = false;
    std::atomic<bool> Stopping = false;
    TidyingWatch Watch;
};

Tidying& State();

// A fork copies none of the threads: the child starts with no tidying, and
// with the lock in a state it can use.
void BeforeFork() { State().Lock.lock(); }
void AfterForkInParent() { State().Lock.unlock(); }
void AfterForkInChild()
{
    Tidying& state = State();
    state.Queued.clear();
    state.Current = {};
    state.Working = false;
    state.Lock.unlock();
}

// At exit, the thread stops at its next name and is waited for.
struct StopAtExit {
    ~StopAtExit()
    {
        Tidying& state = State();
        state.Stopping = true;
        std::unique_lock<std::mutex> lock(state.Lock);
        state.Changed.wait(lock, [&] { return !state.Working; });
    }
};

Tidying& State()
{
    static Tidying* const state = [] {
        auto* made = new Tidying;
        ::pthread_atfork(BeforeFork, AfterForkInParent, AfterForkInChild);
        return made;
    }();
    return *state;
}

// Removes the one name of folder if it is a left-over, judged on the file
// opened without following a link, and only while the name still names it.
void RemoveIfLeft(int folder, const char* name, time_t now, const QString& path, const TidyingWatch& watch)
{
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st, named;
    if (::fstat(fd, &st) == 0 && IsLeftOver(st, now) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
        && ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(named, st)) {
        if (watch) watch(path);
        ::unlinkat(folder, name, 0);
    }
    ::close(fd);
}

void Tidy(const HeldFolder& held, const TidyingWatch& watch)
{
    const int folder = held.OpenForListing();
    if (folder < 0) return;
    DIR* listing = ::fdopendir(folder);
    if (!listing) {
        ::close(folder);
        return;
    }
    const time_t now = ::time(nullptr);
    const std::atomic<bool>& stopping = State().Stopping;
    // Each name is looked at as the listing gives it: no list of them all is
    // made, and only names of our form cost a look at their file.
    while (const dirent* entry = ::readdir(listing)) {
        if (stopping) break;
        if (!IsLeftTempName(entry->d_name)) continue;
        if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN) continue;
        struct stat st;
        if (::fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !IsLeftOver(st, now)) continue;
        const QString path = held.PathOf(LocalNames::FromBytes(QByteArray(entry->d_name)));
        RemoveIfLeft(folder, entry->d_name, now, path, watch);
    }
    ::closedir(listing);
}

void Work()
{
    Tidying& state = State();
    for (;;) {
        HeldFolderPtr folder;
        TidyingWatch watch;
        {
            std::lock_guard<std::mutex> lock(state.Lock);
            state.Current = {};
            if (state.Queued.empty() || state.Stopping) {
                state.Queued.clear();
                state.Working = false;
                // Under the lock: once it is released, the thread touches nothing more.
                state.Changed.notify_all();
                return;
            }
            folder = state.Queued.front();
            state.Queued.pop_front();
            state.Current = folder->Identity();
            watch = state.Watch;
            state.Changed.notify_all();
        }
        Tidy(*folder, watch);
    }
}

} // namespace

void RemoveLeftTempFiles(const HeldFolderPtr& folder)
{
    if (folder) Tidy(*folder, nullptr);
}

void TidyLeftTempFilesLater(const HeldFolderPtr& folder)
{
    if (!folder || !folder->Identity().Known()) return;
    static StopAtExit stopAtExit;
    Tidying& state = State();
    std::lock_guard<std::mutex> lock(state.Lock);
    const FileIdentity id = folder->Identity();
    const auto same = [&](const HeldFolderPtr& queued) { return queued->Identity() == id; };
    if (state.Stopping || id == state.Current || std::any_of(state.Queued.begin(), state.Queued.end(), same)) return;
    state.Queued.push_back(folder);
    if (state.Working) return;
    try {
        std::thread(Work).detach();
        state.Working = true;
    } catch (const std::system_error&) {
        // No thread to be had: the left-overs wait for a later save.
        state.Queued.clear();
    }
}

void WaitForTidying()
{
    Tidying& state = State();
    std::unique_lock<std::mutex> lock(state.Lock);
    state.Changed.wait(lock, [&] { return !state.Working; });
}

TidyingWatch SetTidyingWatch(TidyingWatch watch)
{
    Tidying& state = State();
    std::lock_guard<std::mutex> lock(state.Lock);
    std::swap(state.Watch, watch);
    return watch;
}

} // namespace FolderItemExtension
