#pragma once
// A value that an entry box of the main window refuses: the box, the
// message the box shows and the message's title. The boxes refuse a typed
// value with it; the run and the job open refuse a stored value with the
// same words.
#include <string>

namespace zemlo::model {

struct BoxRefusal {
    std::string box;     // the box's control name, e.g. "dNKct", "Crack_aT(0)"
    std::string message; // the box's own message
    std::string title;   // its title, which names the item
};

} // namespace zemlo::model
