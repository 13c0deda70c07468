#pragma once
// Monte Carlo results files of a version -6 layout, made from a few header
// items and a list of values, for the tests of the results page.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace zemlo::results::testing {

// The header items of a version -6 file that the cases change.
struct FileSpec {
    int component = 1, elliptical = 1, weldType = 2, crackCase = 1, loadingKind = 2, law = 0;
    std::string kth = "4", c = "6.9E-12", n = "3", third = "0.5";
    std::string loadFactor = "1";
    std::string spectrumTag = "SPEC";
    int model = 0, shape = 1, residual = 1, sif = 0;
    std::string sref = "100";
    std::string varC = "2,0.1";
    int cyclesPerBlock = 500;
    std::string minutes = "30";
    std::vector<double> values;
};

inline std::string fileText(const FileSpec &f)
{
    std::ostringstream o;
    o << "-6,\"Job title\"\n10,100,1,1,\"Load A\"\n1," << f.elliptical << ",1.5,\" (C)\"\n"
      << f.component << ",1," << f.weldType << "," << f.crackCase << ",1,\"" << f.kth << "\",0.1," << f.loadingKind
      << ",1,3\n\"Steel\",\"" << f.c << "\",\"" << f.n << "\",80,-6.63,-1.19," << f.law << ",\"" << f.third
      << "\"\n210000," << f.loadFactor << ",50,-50,101,\"" << f.spectrumTag << "\"\n" << f.model
      << ",1000,0.2,300,0.3,0.003\n1,1," << f.shape << ",\"Tab\"\n" << f.residual << "," << f.sref
      << ",\"Res\"\nR-R/da/MSE(+)/FSA/NoKth/NoKc\n0.5,1,8,1,1\n" << f.sif << ",0\n"
      << f.varC << "\n0,0.1\n0,0.1\n0,0.1\n0,0.1\n0,0.1\n0,0.1\n0,0.1\n3,0.1\n"
      << f.values.size() << "\n" << f.cyclesPerBlock << "," << f.minutes << "\n";
    for (double v : f.values)
        o << " " << v << " \n";
    o << " 1500 \n";
    return o.str();
}

// A spread sample: value i of n on a smooth curve from about 10 to 100 blocks.
inline std::vector<double> spread(int n, double lo = 10, double hi = 100)
{
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
        const double p = (i + 0.5) / n;
        v.push_back(lo * std::pow(hi / lo, p * p * (3 - 2 * p)));
    }
    return v;
}

} // namespace zemlo::results::testing
