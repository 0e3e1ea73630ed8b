#include "platform/system/detail/SignalStack.h"

#include <sys/mman.h>
#include <unistd.h>

SignalStack::SignalStack()
{
    // Mapped rather than allocated: a guard page below it turns an overflow
    // of the handler's own stack into a fault instead of a silent overwrite.
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    mLength = kSize + page;
    void* memory = ::mmap(nullptr, mLength, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (memory == MAP_FAILED) return;
    mMemory = memory;
    ::mprotect(mMemory, page, PROT_NONE);
    stack_t stack{};
    stack.ss_sp = static_cast<char*>(mMemory) + page;
    stack.ss_size = kSize;
    stack.ss_flags = 0;
    mInstalled = ::sigaltstack(&stack, &mPrevious) == 0;
}

SignalStack::~SignalStack()
{
    if (mInstalled) {
        // A previous stack that was switched off stays off.
        if (mPrevious.ss_flags & SS_DISABLE) {
            stack_t off{};
            off.ss_flags = SS_DISABLE;
            ::sigaltstack(&off, nullptr);
        } else {
            stack_t previous = mPrevious;
            previous.ss_flags = 0;
            ::sigaltstack(&previous, nullptr);
        }
    }
    if (mMemory) ::munmap(mMemory, mLength);
}
