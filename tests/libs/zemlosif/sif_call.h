#pragma once
// Calls the stress intensity factor solutions through the library loaded at
// run time, the way the program binds them.
#include "platform/files/sharedlib.h"
#include "zemlosif/zemlosif.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zemlosif_test {

// K and F at both points; also the values held on entry.
struct Points {
    double kA = 0.0;
    double fA = 0.0;
    double kC = 0.0;
    double fC = 0.0;
};

struct Distribution {
    std::vector<double> positions;
    std::vector<double> stresses;
    std::int16_t relative = 1;
};

// Uniform unit stress, positions 0 and 1 relative.
inline Distribution uniform() { return {{0.0, 1.0}, {1.0, 1.0}, 1}; }

inline SifFunction solution(const std::string &name)
{
    static const zemlo::platform::SharedLibrary library("zemlosif");
    return library.function<SifFunction>(name);
}

inline Points call(const std::string &name, double a, double aspect, double dim1, double dim2,
                   const Distribution &d, Points entry = {})
{
    solution(name)(a, aspect, dim1, dim2, &entry.kA, &entry.fA, &entry.kC, &entry.fC, d.positions.data(),
                   d.stresses.data(), static_cast<std::int16_t>(d.positions.size()), d.relative);
    return entry;
}

} // namespace zemlosif_test
