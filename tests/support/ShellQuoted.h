// A word for the shell that `popen` and `system` run, standing for `text` whatever it holds: a
// space, a quote, a letter outside ASCII (a build folder's path may have any of them).
#pragma once

#include <string>

inline std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
