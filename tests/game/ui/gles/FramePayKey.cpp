/*
 * Reads a new PEM key through a shell pipe and joins its lines without their armour.
 */
#include "tests/game/ui/gles/FramePayKey.h"

#include <cstdio>

std::string MakeFramePayKey()
{
    FILE* pipe = popen("openssl genrsa -traditional 1024 2>/dev/null", "r");
    if (pipe == nullptr)
        return {};
    std::string body;
    char line[256];
    while (std::fgets(line, sizeof line, pipe) != nullptr)
    {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        // Only the BEGIN and END lines start with five dashes; base64 has no dash.
        if (text.rfind("-----", 0) != 0)
            body += text;
    }
    pclose(pipe);
    return body;
}
