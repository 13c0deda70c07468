#pragma once
// Small a-N results files for tests, laid out as the writer of each format
// version lays them out.
#include <sstream>
#include <string>
#include <vector>

namespace zemlo::results::testing {

// A results file kept with the tests.
inline std::string fixture(const std::string &name) { return std::string(ZEMLO_TEST_DATA_DIR) + "/results/" + name; }

// The header fields of a current (-10) file that the cases change.
struct AnSpec {
    std::string version = "-10";
    int writeFrequency = 1000;
    double thickness = 10, width = 100;
    int cylinderCase = 1, twoDimensional = 1;
    std::string kt = "1", scf = "(C)";
    int component = 1, side = 1, weldType = 2, plateCase = 1;
    std::string kth = "4", cList = "6.9E-12", nList = "3", third = ".5";
    int law = 0;
    std::string sMax = "50", sMin = "-50";
    std::vector<std::string> records = {".5 0 1 0 0", "1 5 1.25 0 0", "2 12.345 2 0 0"};
};

// The file as the writer of its version lays it out (older versions lack
// the fields added after them).
inline std::string anText(const AnSpec &s)
{
    const double v = std::stod(s.version);
    // Below -7 the da/dN lists are texts, each ended by a bare carriage return.
    auto list = [v](const std::string &t) { return v < -7 ? t + "\r " : t; };
    std::ostringstream o;
    o << "\"Test title\"\n" << s.version;
    if (v < -2)
        o << " " << s.writeFrequency;
    if (v < -3)
        o << " 1";
    if (v < -4)
        o << " " << s.thickness << " " << s.width;
    if (v < -5)
        o << " 1 Spectrum A";
    o << "\n"
      << s.cylinderCase << " " << s.twoDimensional << " " << s.kt << " " << s.scf << "\n"
      << s.component << " " << s.side << " " << s.weldType << " " << s.plateCase << " 1 " << list(s.kth)
      << " .1 1 1 1\n"
      << "\"Steel\"\r " << list(s.cList) << " " << list(s.nList) << " 60";
    if (v < -6)
        o << " " << s.law << " " << list(s.third);
    o << "\n"
      << s.sMax << " " << s.sMin << " 2 17\n"
      << "1 1 1 Linear\n1 1 ???\nR-R/C-C/MSE(+)\n";
    if (v < -8)
        o << "0";
    if (v < -9)
        o << " 0";
    o << "\n";
    for (const std::string &r : s.records)
        o << r << "\n";
    o << "0 0 1 0 0\n";
    return o.str();
}

} // namespace zemlo::results::testing
