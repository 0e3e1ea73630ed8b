#include "platform/registry/RegistryPreload.h"

#include "platform/registry/RegistryDatabase.h"

#include <thread>

void PreopenRegistry()
{
    // The connection is kept by the database's own cache, which a reader on
    // any thread then finds; it waits on the cache's lock while this one opens.
    std::thread([] {
        try {
            RegistryDatabase::Open(RegistryDatabase::DefaultFile());
        } catch (...) {
        }
    }).detach();
}
