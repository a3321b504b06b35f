// LinkOpener: opens what a link names. Open (link id, flag) looks the id up in the link table
// (LinkTable): a link of kind 1 or 2 goes to the opener the game installs with the flag
// (SetOpener; null removes it); without one a warning names the link the first time one could
// not be opened, and nothing opens. An id without a row and the other kinds do nothing. The event
// scripts' link action reaches it through their host (installed with the script replies).
// OpenLinkedFeature is the game's opener (installed by the scripts' registration entry): the
// link's kind, target and argument go to GameUtil::OpenLinkParts, so a kind-1 link opens window
// `target` (argument 255: no arguments) and a kind-2 link starts event script `target`.
// Static; main thread.
#pragma once

#include "game/data/records/LinkRecord.h"

#include <cstdint>

class LinkOpener
{
public:
    static constexpr int32_t kWindowKind = 1;
    static constexpr int32_t kScriptKind = 2;

    using Opener = void (*)(const LinkRecord& link, int32_t flag);
    static void SetOpener(Opener opener) { s_Opener = opener; }
    static void Open(int32_t linkId, int32_t flag);
    static void OpenLinkedFeature(const LinkRecord& link, int32_t flag);
    // The missing opener is warned about again (a new session, or a test).
    static void ResetWarning() { s_Warned = false; }

private:
    static inline Opener s_Opener = nullptr;
    static inline bool s_Warned = false;
};
