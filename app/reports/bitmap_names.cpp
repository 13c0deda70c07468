/*
 * Derives one file name from another by plain string work and touches no file.
 */
#include "reports/bitmap_names.h"

#include <algorithm>
#include <cctype>

namespace zemlo::reports {

std::string MainScreenBitmapName(const std::string &chosen)
{
    std::string stem = chosen;
    if (stem.size() >= 4) {
        std::string ext = stem.substr(stem.size() - 4);
        // Taking unsigned char keeps tolower defined for bytes above 127.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".bmp")
            stem.resize(stem.size() - 4);
    }
    return stem + "_m.bmp";
}

} // namespace zemlo::reports
