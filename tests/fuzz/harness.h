#pragma once
// Fuzzing harnesses of every file reader. Each takes the bytes of one file,
// runs the reader the program calls on them (the scripted host answering
// every message box) and checks what the reader promises; the text it
// returns names a broken promise ("" when none). A crash, a hang or a
// sanitizer report is a finding too.
//
// The same entry points serve the libFuzzer programs of "./zemlo.sh fuzz"
// and the replay test of the normal build, which runs every file of
// tests/fuzz/corpus/<harness>/.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zemlo::fuzz {

using HarnessFn = std::string (*)(const std::uint8_t *data, std::size_t size);

struct Harness {
    const char *name;
    HarnessFn run;
};

// Every harness, by name.
const std::vector<Harness> &harnesses();
// The harness of a name, or nullptr.
const Harness *findHarness(const std::string &name);

} // namespace zemlo::fuzz
