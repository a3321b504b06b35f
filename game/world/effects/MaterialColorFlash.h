// MaterialColorFlash: fades the main colour of its renderer's own material toward a target over
// a time (FadeTo) and lays a short flash of a colour over it (Flash), writing the float property
// kValueProperty with each colour. Each frame (nothing while the material has no main colour): the
// fade blends from the colour it found when it started (t clamped to 0..1) until its time is
// over, then writes nothing more; the flash then writes its colour until its time is over, after
// which it is dropped and a fade present writes its target colour and value at once (a flash
// without a fade leaves its colour). A new step replaces a running one of its kind. Start times
// are game time, 0 meaning not started. Main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "game/framework/CachedBehaviour.h"

class ColorFlashStep final : public System::Object
{
public:
    ColorFlashStep() {}
    NuvraEngine::Color color{0, 0, 0, 0};
    NuvraEngine::Color startColor{0, 0, 0, 0};
    float duration = 0.0f;
    float value = 0.0f;
    float startTime = 0.0f;

    static void RegisterClass(Runtime::ClassBuilder<ColorFlashStep>& builder);
};

class MaterialColorFlash final : public CachedBehaviour
{
public:
    static constexpr const char* kColorProperty = "_Color";
    static constexpr const char* kValueProperty = "_FlashAmount";

    MaterialColorFlash() {}

    void Flash(float r, float g, float b, float a, float duration, float value);
    void FadeTo(float r, float g, float b, float a, float duration, float value);
    void Update();

    ColorFlashStep* GetFade() const { return fade; }
    ColorFlashStep* GetFlash() const { return flash; }

    static void RegisterClass(Runtime::ClassBuilder<MaterialColorFlash>& builder);

private:
    ColorFlashStep* fade = nullptr;
    ColorFlashStep* flash = nullptr;
};
