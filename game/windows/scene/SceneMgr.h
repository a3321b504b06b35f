// SceneMgr: the scene manager, a plain singleton. Built so far: the 16-bit value of the scene
// being shown (0 until a scene is shown), which scene requests carry, the kind of the scene (0
// until set; 2 the field with encounters, 3 a scene without position reports), SendMove (unless
// the player data's move-pending flag is set, it sets it and sends request 2/6 with float x and
// float z, without the wait indicator or a callback; the flag is cleared when the 2/6 message
// comes back), and the scene's lines (parallel copies: their count, the current one, 1-based,
// and a flag per line, set by the scene messages) with the switch to another line: a line outside
// 1 to the count shows tip 980002, the current line tip 980001, any other sends 2/17 with the
// line as a byte; the scene's ten packed values; the return to the main screen. Showing scenes comes with the map change. Main
// thread.
// Block 1 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace NuvraEngine
{
class Transform;
}

namespace System
{
template <class T>
class ArrayOf;
}

class SceneMgr final : public Singleton<SceneMgr>
{
public:
    SceneMgr() {}

    static constexpr uint8_t kMoveGroup = 2;
    static constexpr uint8_t kMoveSubtype = 6;

    uint16_t GetSceneValue() const { return sceneValue; }
    void SetSceneValue(uint16_t value) { sceneValue = value; }
    int32_t get_SceneKind() const { return sceneKind; }
    void SetSceneKind(int32_t value) { sceneKind = value; }
    // True when the request went out.
    static bool SendMove(float x, float z);

    static constexpr uint32_t kNoSuchLineText = 980002;
    static constexpr uint32_t kSameLineText = 980001;
    int32_t GetLineCount() const;
    int32_t GetCurrentLine() const { return currentLine; }
    // The flag of the line at the 0-based index; false outside the lines.
    bool IsLineFlagged(int32_t index) const;
    // flags: one byte per line (non-zero: flagged), or null.
    void SetLines(int32_t current, System::ArrayOf<uint8_t>* flags);
    void SwitchLine(int32_t line);

    // The scene's ten packed values (1-based; the upper 16 bits are the value the scripts
    // compare); 0 outside 1-10 or until set, and a store outside 1-10 is ignored.
    static constexpr int32_t kPackedValueCount = 10;
    int32_t GetPackedValue(int32_t index) const;
    void SetPackedValue(int32_t index, int32_t value);

    // Back to the main screen: the current objective reset, window 52 hidden, the installed
    // clean-ups run (the battle's), then request 1/68, whose reply opens the main window.
    static constexpr uint8_t kReturnGroup = 1;
    static constexpr uint8_t kReturnSubtype = 68;
    static void ReturnToMainScreen();
    // A clean-up of a layer above run by ReturnToMainScreen (at most four; later ones ignored).
    static void AddReturnCleanup(void (*cleanup)());

    // The transform the world camera follows (null: none yet). PointFollowCamera stores it and
    // hands it to the camera sink the world camera installs (nothing is pointed without one).
    NuvraEngine::Transform* GetFollowTarget() const { return followTarget; }
    void PointFollowCamera(NuvraEngine::Transform* target);
    static void SetFollowCameraSink(void (*sink)(NuvraEngine::Transform* target)) { s_FollowCameraSink = sink; }

    static void RegisterClass(Runtime::ClassBuilder<SceneMgr>& builder);

private:
    static inline void (*s_FollowCameraSink)(NuvraEngine::Transform* target) = nullptr;
    static inline void (*s_ReturnCleanups[4])() = {};
    uint16_t sceneValue = 0;
    int32_t currentLine = 0;
    System::ArrayOf<uint8_t>* lineFlags = nullptr;
    int32_t sceneKind = 0;
    System::ArrayOf<int32_t>* packedValues = nullptr;
    NuvraEngine::Transform* followTarget = nullptr;
};

// Registration of the scene manager's, the scene-skip flag's and the entry cache's classes in the game's assembly, and
// of the scene manager as the source of the scene value scene requests carry; later calls do nothing.
void RegisterSceneClasses();
