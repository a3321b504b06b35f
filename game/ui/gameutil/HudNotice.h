// HudNotice: the heads-up notices of the game world (window 5 shows them). Features post a notice
// by kind with its text and a 16-bit id, or with a flag; the heads-up window installs itself as
// the receiver when it opens and removes itself when it closes, so that nothing is posted while it
// is not open. Whether notices suit the current scene is answered by the check the scene feature
// installs at start (AllowsMap over the current map record); without one they do not. The rule:
// a map of kind 7 always takes them; otherwise a map with id 0, any of the three scene states
// set (SetSceneState, by the features that own those states; none is set at start) or a map of
// kind 2, 3 or 5 takes none; every other map does. Static; main thread.
#pragma once

#include <cstdint>

namespace System
{
class String;
}

class HudNotice
{
public:
    // Window 5, while it is open.
    class Receiver
    {
    public:
        virtual ~Receiver() = default;
        virtual void Post(int32_t kind, System::String* text, uint16_t id) = 0;
        virtual void PostFlagged(int32_t kind, System::String* text, bool flag) = 0;
    };
    using AllowedCheck = bool (*)();

    static void SetReceiver(Receiver* receiver) { s_Receiver = receiver; }
    static Receiver* GetReceiver() { return s_Receiver; }
    static void SetAllowedCheck(AllowedCheck check) { s_Allowed = check; }

    // Whether the current scene takes heads-up notices.
    static bool IsAllowed() { return s_Allowed != nullptr && s_Allowed(); }

    // The current map record as the rule reads it.
    struct MapFacts
    {
        uint16_t id;
        uint8_t kind;
    };
    static constexpr int32_t kSceneStateCount = 3;
    static bool AllowsMap(const MapFacts& map);
    // An index outside 0..2 changes nothing and reads as not set.
    static void SetSceneState(int32_t index, bool set);
    static bool IsSceneStateSet(int32_t index);
    // Nothing while the heads-up window is not open.
    static void Post(int32_t kind, System::String* text, uint16_t id);
    static void PostFlagged(int32_t kind, System::String* text, bool flag);

private:
    static inline Receiver* s_Receiver = nullptr;
    static inline AllowedCheck s_Allowed = nullptr;
    static inline bool s_SceneStates[kSceneStateCount] = {};
};
