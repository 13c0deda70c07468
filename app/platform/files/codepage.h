#pragma once
// The program's files are in the Windows-1252 code page; inside, texts are
// UTF-8. These two conversions are the only place where the two meet.
#include <string>
#include <string_view>

namespace zemlo::platform {

// Windows-1252 bytes to UTF-8. The five bytes that the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same
// value, so every byte survives a round trip.
std::string fromWindows1252(std::string_view bytes);

// UTF-8 to Windows-1252. A character the code page cannot hold, and any byte
// that is not valid UTF-8, becomes '?'.
std::string toWindows1252(std::string_view utf8);

} // namespace zemlo::platform
