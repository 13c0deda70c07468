#pragma once
// The line model of the printed and filed reports over a PrintWriter: most
// lines start with an empty item and a zone step (column 15); and the
// heading that every report opens with.
#include "platform/files/textfile.h"

#include <string>

namespace zemlo::reports {

class Lines {
public:
    explicit Lines(platform::PrintWriter &w) : w_(w) {}
    // An empty item and a zone step: the text starts at column 15.
    Lines &start()
    {
        w_.print("");
        w_.nextZone();
        return *this;
    }
    Lines &operator<<(const std::string &text)
    {
        w_.print(text);
        return *this;
    }
    Lines &tab(int column)
    {
        w_.tab(column);
        return *this;
    }
    Lines &spc(int n)
    {
        w_.spc(n < 0 ? 0 : n);
        return *this;
    }
    Lines &count(std::int32_t n)
    {
        w_.print(n);
        return *this;
    }
    void end() { w_.endLine(); }
    void empty() { w_.endLine(); }
    platform::PrintWriter &writer() { return w_; }

private:
    platform::PrintWriter &w_;
};

// Maker label and date (column 45), the program banner between two lines of
// 40 hyphens, the subject; each block followed by an empty line.
void ReportHeading(Lines &l, const std::string &makerLabel, const std::string &date, const std::string &subject);

} // namespace zemlo::reports
