// The libFuzzer driver: one program for every target, the target chosen by
// the environment variable QM_FUZZ_TARGET. With QM_FUZZ_TARGET=list it
// prints the targets' names and exits.
#include "FuzzTargets.h"

#include "platform/runtime/DebugLog.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
const Fuzz::Target* gTarget = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const QByteArray name = qgetenv("QM_FUZZ_TARGET");
    if (name == "list") {
        for (const Fuzz::Target& target : Fuzz::Targets()) std::printf("%s\n", target.name);
        std::exit(0);
    }
    gTarget = Fuzz::FindTarget(name);
    if (!gTarget) {
        std::fprintf(stderr, "Set QM_FUZZ_TARGET to one of the targets (QM_FUZZ_TARGET=list names them).\n");
        std::exit(2);
    }
    // The parsers log what they refuse; millions of lines would only slow the run.
    System::SetDebugLogSink([](const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    gTarget->parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
