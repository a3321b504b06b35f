// LinkOpener: opens what a link names. Open (link id, flag) looks the id up in the link table
// (LinkTable): a link of kind 1 or 2 goes to the opener the game installs with the flag
// (SetOpener, the feature that opens linked features; null removes it); without one a warning
// names the link the first time one could not be opened, and nothing opens. An id without a row
// and the other kinds do nothing. The event scripts' link action reaches it through their host
// (installed with the script replies). Static; main thread.
#pragma once

#include "game/data/records/LinkRecord.h"

#include <cstdint>

class LinkOpener
{
public:
    static constexpr int32_t kFeatureKind = 1;
    static constexpr int32_t kWindowKind = 2;

    using Opener = void (*)(const LinkRecord& link, int32_t flag);
    static void SetOpener(Opener opener) { s_Opener = opener; }
    static void Open(int32_t linkId, int32_t flag);
    // The missing opener is warned about again (a new session, or a test).
    static void ResetWarning() { s_Warned = false; }

private:
    static inline Opener s_Opener = nullptr;
    static inline bool s_Warned = false;
};
