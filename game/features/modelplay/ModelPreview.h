// ModelPreview: the character model window 110 shows, a plain object that loads one of the five
// model-play models (GameConst::FiveValueTableB, by index) under a parent through the world's
// model stage (the installed load hook; without one nothing loads), keeps the model's first
// animator and its controller's clips, and plays four timed actions and two reactions on it:
// - PlayAction1: sound 1052; only while idle: the clip of Action1 plays, marker A shows for the
//   clip's length, then hides; idle again 0.7 s later.
// - PlayAction2: sound 1053; not again while it plays: marker A hides, then as action 1 with
//   Action2 and marker B, idle 0.5 s after the clip.
// - PlayAction3: sound 1054, always; markers hidden: half the clip of Action3, the pose frozen
//   (animator off) 0.2 s, the second half, then Action3End and 0.3 s more; a total below 3 s
//   ends with the pose frozen for the rest, so the action lasts at least 3 s.
// - PlayAction4: sound 1055, always; markers hidden: the second animator parameter at 2 for
//   3 s, then 0.
// - PlayHappy / PlaySad: the states Happy and Sad.
// A state plays by its name's hash, layer -1, keeping the state's time. A clip is the first of
// the controller's clips of the state's name; a missing one is a fault of the content: its length
// counts as 0 (one warning each time it is looked up), so the pose stays and the action goes on.
// Each action's routine sets the state back to 0 when it ends (routines of actions 3 and 4 may
// overlap an earlier one). Loaded, the model turns to (0, -180, 0), scales to 200 and stays
// hidden until the window shows it. Main thread.
// Block 10 of the game's windows.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/IDisposable.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System
namespace NuvraEngine
{
class AnimationClip;
class Animator;
class GameObject;
class Transform;
} // namespace NuvraEngine

// The animator states (and clip names) of the model's actions; their names are the
// controller's data (ModelActionName).
enum class ModelAction : int32_t
{
    Action1 = 1,
    Action2 = 2,
    Action3 = 3,
    Happy = 5,
    Sad = 6,
};

// The state name of a value ("" for a value without a member).
const char* ModelActionName(ModelAction action);

class ModelPreview;

// What the world's start-up installs: the routine that loads the model of the id into the
// model stage's slot 0 under the parent, left hidden, and then calls OnModelLoaded.
struct ModelPreviewHooks
{
    System::Collections::IEnumerator* (*load)(NuvraEngine::Transform* parent, uint16_t modelId,
                                              ModelPreview* preview) = nullptr;
    // Empties the slot the previews load into.
    void (*release)() = nullptr;
};

class ModelPreview final : public System::Object
{
public:
    static constexpr const char* kAction3EndState = "Action3End";
    static constexpr int32_t kAction1Sound = 1052;
    static constexpr int32_t kAction2Sound = 1053;
    static constexpr int32_t kAction3Sound = 1054;
    static constexpr int32_t kAction4Sound = 1055;
    static constexpr int32_t kSlot = 0;
    static constexpr float kAction1Rest = 0.7f;
    static constexpr float kAction2Rest = 0.5f;
    static constexpr float kAction3Freeze = 0.2f;
    static constexpr float kAction3EndRest = 0.3f;
    static constexpr float kAction3Least = 3.0f;
    static constexpr float kAction4Seconds = 3.0f;
    static constexpr float kAction4Value = 2.0f;
    static constexpr float kModelScale = 200.0f;

    ModelPreview() {}
    // Starts the load of the model at the index of the table.
    ModelPreview(NuvraEngine::Transform* parent, int32_t index);

    static void SetHooks(const ModelPreviewHooks& hooks);
    static const ModelPreviewHooks& GetHooks();

    void SetModelActive(bool active);
    void PlayAction1();
    void PlayAction2();
    void PlayAction3();
    void PlayAction4();
    void PlayHappy();
    void PlaySad();
    // The loader's callback (slot, model).
    void OnModelLoaded(int32_t slot, NuvraEngine::GameObject* model);

    // Plays the animator state of the name.
    void PlayState(const char* name);
    // The length of the first clip of the name; 0 with one warning when there is none.
    float ClipLength(const char* name);
    void SetAnimatorEnabled(bool enabled);
    void SetAnimatorValue(float value);
    // Window 110's action marker (1 A, 2 B) shown or hidden; nothing without the window.
    static void SetMarker(int32_t kind, bool active);

    NuvraEngine::GameObject* GetModel() const { return model; }
    NuvraEngine::Animator* GetAnimator() const { return animator; }
    int32_t GetState() const { return state; }
    void SetState(int32_t value) { state = value; }
    int32_t GetModelId() const { return modelId; }
    void SetModelId(int32_t value) { modelId = value; }

    static void RegisterClass(Runtime::ClassBuilder<ModelPreview>& builder);

private:
    NuvraEngine::GameObject* model = nullptr;
    NuvraEngine::Animator* animator = nullptr;
    System::ArrayOf<NuvraEngine::AnimationClip*>* clips = nullptr;
    int32_t state = 0;
    int32_t modelId = 0;
};

// The load (kind 0) and the four actions' routines (kinds 1 to 4), explicit state machines over
// the engine's waits. Reset is not supported; Dispose ends a routine.
class ModelPreviewRoutine final : public System::Object,
                                  public System::Collections::IEnumerator,
                                  public System::IDisposable
{
public:
    ModelPreviewRoutine() {}
    ModelPreviewRoutine(ModelPreview* owner, int32_t routineKind) : preview(owner), kind(routineKind) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }
    void Dispose() override { step = -1; }

    int32_t GetStep() const { return step; }
    float GetTotal() const { return total; }

    // The load's parent and model index.
    NuvraEngine::Transform* parent = nullptr;
    int32_t index = 0;

    static void RegisterClass(Runtime::ClassBuilder<ModelPreviewRoutine>& builder);

private:
    bool Wait(float seconds, int32_t next);
    bool End();
    bool StepLoad();
    bool StepMarked(ModelAction action, int32_t marker, float rest);
    bool StepAction3();
    bool StepAction4();

    ModelPreview* preview = nullptr;
    int32_t kind = 0;
    int32_t step = 0;
    float length = 0.0f;
    float total = 0.0f;
    System::Object* current = nullptr;
};
