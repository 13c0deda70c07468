#pragma once
// Work done as another user (nobody, 65534) in a child process, for the
// tests of what the program does with another user's files or as another
// user. Only root may change user; the tests skip where they are not root.
#include <functional>
#include <grp.h>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace zemlo::test {

inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNoGroup = 65534;

// What `work` returns, run as nobody in a child process; nothing where this
// process may not change user, or the child failed or threw.
inline std::optional<std::string> asNobody(const std::function<std::string()> &work)
{
    if (::geteuid() != 0)
        return std::nullopt;
    int out[2];
    if (::pipe(out) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(out[0]);
        ::close(out[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(out[0]);
        const gid_t groups[1] = {kNoGroup};
        if (::setgroups(1, groups) != 0 || ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0)
            ::_exit(1);
        try {
            const std::string text = work();
            for (std::size_t at = 0; at < text.size();) {
                const ssize_t n = ::write(out[1], text.data() + at, text.size() - at);
                if (n <= 0)
                    ::_exit(3);
                at += static_cast<std::size_t>(n);
            }
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    ::close(out[1]);
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return text;
}

} // namespace zemlo::test
