#include "platform/runtime/detail/LibraryLoader.h"

#include "platform/runtime/DebugLog.h"

#include <dlfcn.h>

// Opens a list of shared libraries for one topic and looks up calls in them, with one ok flag for
// the whole set. Loading stops at the first library that fails. Symbol searches the opened handles
// in order. Each failure goes through Fail, which logs only the first.
LibraryLoader::LibraryLoader(const QString& topic, std::initializer_list<const char*> libraries) : mTopic(topic)
{
    for (const char* name : libraries) {
        void* handle = dlopen(name, RTLD_NOW | RTLD_GLOBAL);
        if (!handle) {
            Fail(QStringLiteral("%1 could not be loaded: %2")
                     .arg(QString::fromUtf8(name), QString::fromUtf8(dlerror())));
            return;
        }
        mHandles.push_back(handle);
    }
}

void* LibraryLoader::Symbol(const char* name)
{
    for (void* handle : mHandles)
        if (void* found = dlsym(handle, name)) return found;
    Fail(QStringLiteral("the call %1 is missing").arg(QString::fromUtf8(name)));
    return nullptr;
}

void LibraryLoader::Fail(const QString& why)
{
    if (mOk) System::DebugLog(mTopic + QStringLiteral(": ") + why + QStringLiteral("."));
    mOk = false;
}
