// InputFieldTextOffset: corrects once the vertical place of a text input's companion label, after
// the input's text component has been built. Frame 1 primes the input (its text set to a
// non-empty text, then to the empty text); frame 2 looks for the child named after this object
// followed by kCompanionSuffix and raises its local y by (the text component's font size - base
// font size) x factor; done either way, it never looks again. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>

class InputFieldTextOffset final : public NuvraEngine::MonoBehaviour
{
public:
    static constexpr char kCompanionSuffix[] = "Label";

    void Update();
    bool IsDone() const { return done; }

    int32_t baseFontSize = 0;
    float factor = 0.0f;

    static void RegisterClass(Runtime::ClassBuilder<InputFieldTextOffset>& builder);

private:
    bool done = false;
    bool primed = false;
    bool offsetApplied = false;
};

// ReferenceHolder: holds one object reference that layouts set; nothing reads it.
class ReferenceHolder final : public NuvraEngine::MonoBehaviour
{
public:
    void set_Target(NuvraEngine::Object* value) { target = value; }
    NuvraEngine::Object* get_Target() const { return target; }

    static void RegisterClass(Runtime::ClassBuilder<ReferenceHolder>& builder);

private:
    NuvraEngine::Object* target = nullptr;
};

// Registers the input-offset, drag-panel and reference-holder behaviours; later calls do nothing.
void RegisterUIBehaviourClasses();
