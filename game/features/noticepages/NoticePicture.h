// NoticePicture: the check a downloaded notice picture passes before it becomes a texture: at
// most 4 MB, and a PNG or JPEG by its signature. Also the address check: a notice page is
// fetched only from the content server's own host (scheme, host and port of the content base
// address). Stateless; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class NoticePicture
{
public:
    static constexpr size_t kMaxBytes = 4u * 1024u * 1024u;

    // PNG (89 50 4E 47 0D 0A 1A 0A) or JPEG (FF D8 FF) of at most kMaxBytes.
    static bool IsAcceptable(const uint8_t* bytes, size_t length);
    // "scheme://host:port" of an absolute http or https address; empty for anything else (an
    // address with user information or without a host included).
    static std::string OriginOf(const std::string& url);
    // Both addresses have the same, non-empty origin.
    static bool IsSameOrigin(const std::string& url, const std::string& base);
};
