// Three components of the UI toolkit that only hold references for the code that fills and reads
// them: three, two and four object slots, null when added. They have no behaviour of their own.
// Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

class UISlotHolder3 final : public NuvraEngine::MonoBehaviour
{
public:
    System::Object* slot0 = nullptr;
    System::Object* slot1 = nullptr;
    System::Object* slot2 = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<UISlotHolder3>& builder);
};

class UISlotHolder2 final : public NuvraEngine::MonoBehaviour
{
public:
    System::Object* slot0 = nullptr;
    System::Object* slot1 = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<UISlotHolder2>& builder);
};

class UISlotHolder4 final : public NuvraEngine::MonoBehaviour
{
public:
    System::Object* slot0 = nullptr;
    System::Object* slot1 = nullptr;
    System::Object* slot2 = nullptr;
    System::Object* slot3 = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<UISlotHolder4>& builder);
};
