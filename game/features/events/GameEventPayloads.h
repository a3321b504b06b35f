// The payload types of the game-event hub's typed channels, one type per channel (a listener
// picks its channel by the payload type of the IGameEventListener<T> it implements). Value
// payloads are copied for every listener; reference payloads are one object shared by all of
// them. The meaning of the event codes is fixed by the code that fires and hears them; the hub
// only carries them. Types owned by other features are only declared here.
#pragma once

#include <cstdint>

class SceneTarget;
class SceneObjectEvent;
class TimedConfirmRequest;
struct BoardEvent;

// Channel 1 (reference): the scene view record the scene code fills before each firing.
struct SceneViewRecord
{
    uint8_t first = 0;
    uint8_t second = 1;
    float values[5] = {};
};

// Channel 4: a counter entry set or cleared; the low byte of the field is the state.
struct CounterEvent
{
    int32_t entry = 0;
    uint16_t field = 0;
};

// Channel 5: a script flag, set (1) or cleared (0).
struct ScriptFlagEvent
{
    uint16_t field = 0;
    uint8_t set = 0;
};

// Channel 6: a value the player data tracks changed (from a server message).
struct TrackedValueEvent
{
    uint16_t value = 0;
};

// Channel 7: the game's event codes 1 to 13.
enum class GameEventCode : uint8_t
{
};

// Channel 8: a value nothing fires yet.
struct UiSignalEvent
{
    int32_t value = 0;
};

// Channel 10: target event codes 1 to 4.
enum class TargetEventCode : uint8_t
{
};

// Channel 11: a scene value of world presentation.
struct SceneValueEvent
{
    int32_t value = 0;
};

// Channel 12 (reference): a one-byte server value that changed, old then new.
struct ByteValueChange
{
    int32_t oldValue = 0;
    int32_t newValue = 0;
};

// Channel 13: battle event codes 1 to 3 (1: the player's pending interaction target changed,
// from the event scripts).
enum class BattleEventCode : int32_t
{
    TargetChanged = 1,
};

// Channel 14: an object of the world shown (the flag is 1 when fired).
struct WorldObjectEvent
{
    uint8_t flag = 1;
    uint8_t zero = 0;
    uint16_t id = 0;
    uint8_t extra[2] = {};
};

// Channel 15: fired right after the player variables and the managers' caches were reset.
struct CacheResetEvent
{
    uint16_t value = 0;
};

// Channel 16 (reference): a record a feature manager updated.
struct FeatureRecord
{
    int32_t id = 0;
};

// Channel 17: window 65 was just shown for a colour fade of the whole screen, from one colour to
// another (r, g, b, a bytes) over the seconds, with the fade's flag.
struct Window65Event
{
    uint8_t from[4] = {};
    uint8_t to[4] = {};
    float seconds = 0;
    uint8_t flag = 0;
};
