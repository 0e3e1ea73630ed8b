#pragma once
// The parsers of outside input, each as a function that takes any bytes.
// The libFuzzer driver (FuzzMain.cpp) feeds them generated inputs; the
// ordinary suite replays their seed corpora and every input that ever broke
// one (tools/fuzz/corpus/<name>, tools/fuzz/crashes/<name>).
#include <QByteArray>

#include <vector>

namespace Fuzz {

struct Target {
    const char* name; // also the name of its corpus and crash folders
    void (*parse)(const QByteArray& bytes);
};

// Every target, in a fixed order.
const std::vector<Target>& Targets();
// The target of that name; nullptr when there is none.
const Target* FindTarget(const QByteArray& name);

} // namespace Fuzz
