// SceneHandlers: the scene manager's group-2 messages.
// - 2/1 (enter a scene): scene id (UInt16), x, z (Single), line (Byte), arrival (UInt32), a byte
//   and a 16-bit return id (when not 0 they, with the scene and the position, become the player's
//   return point, the place record), the reload flag (Bool) and the scene's text. The text goes to
//   the scene manager; a return point of the scene the player is on is cleared first; the
//   player data takes the scene id and the position (x, 0, z); the scene-ready and scene-change
//   flags are set; the scene change (SceneMgr::EnterScene) is started through the routine
//   manager. The map-enter listener (SetMapEnterListener; the player's travel) is told first,
//   while the player data still holds the map being left. A body shorter than its fixed fields
//   changes nothing.
// - 2/2 (arrived): the scene-ready flag cleared, then the installed arrival listener called
//   (SetArrivalListener; the achievements' first-entry queries).
// - 2/10 (count Byte, then count x (index Byte, value UInt16)): the counters cleared, then each
//   pair stored (indexes outside 1-10 ignored); the pairs read are bounded by the body.
// - 2/12 (index Byte, value UInt16): one counter.
// - 2/17 (code Byte): codes 1 to 4 show texts 980003, 980004, 21653 and 21649 (style 7).
// - 2/18 (count Byte; with 2 or more, one Bool per line): 2 or more lines are kept (the current
//   line stays) and window 116 is shown with [1]; a body shorter than its lines changes
//   nothing; 0 or 1 shows text 21664 when the map's rule 18 holds, else 21653.
// Register stores them in the network client's table. The scene change of 2/1 is started through
// the routine manager, or through the starter a harness installs (SetEntryStarter; null: the
// routine manager). Main thread.
#pragma once

struct Packet;
class SceneEnterRoutine;

class SceneHandlers
{
public:
    static constexpr unsigned char kGroup = 2;
    static constexpr int kEnterFixedSize = 2 + 4 + 4 + 1 + 4 + 1 + 2 + 1;
    static constexpr int kLineWindow = 116;
    static constexpr unsigned int kSingleLineRuleText = 21664;
    static constexpr unsigned int kSingleLineText = 21653;
    static constexpr int kMessageStyle = 7;

    static void Register();
    static void SetEntryStarter(void (*starter)(SceneEnterRoutine* routine)) { s_EntryStarter = starter; }
    static void SetArrivalListener(void (*listener)()) { s_ArrivalListener = listener; }
    // Told the position of each scene entry (2/1) once the entry routine is under way.
    static void SetEntryListener(void (*listener)(float x, float z)) { s_EntryListener = listener; }
    // Told of each scene entry (2/1) before the player data takes the new map id.
    static void SetMapEnterListener(void (*listener)()) { s_MapEnterListener = listener; }
    static void OnEnter(Packet& packet);
    static void OnArrived(Packet& packet);
    static void OnCounters(Packet& packet);
    static void OnCounter(Packet& packet);
    static void OnLineResult(Packet& packet);
    static void OnLines(Packet& packet);

private:
    static inline void (*s_EntryStarter)(SceneEnterRoutine* routine) = nullptr;
    static inline void (*s_ArrivalListener)() = nullptr;
    static inline void (*s_EntryListener)(float x, float z) = nullptr;
    static inline void (*s_MapEnterListener)() = nullptr;
};
