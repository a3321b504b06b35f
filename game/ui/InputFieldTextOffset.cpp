/*
 * Runs a one-time correction spread over two Update calls, tracked by flags. The first call primes
 * the input field and returns; the second moves the companion label and marks the work done, after
 * which Update returns at once. The file also registers this behaviour together with the reference
 * holder and the drag panel.
 */
#include "game/ui/InputFieldTextOffset.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ui/DragPanel.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

namespace
{
constexpr char kPrimingText[] = " ";
} // namespace

void InputFieldTextOffset::Update()
{
    if (done)
        return;
    NuvraEngine::UI::InputField* input = get_gameObject()->GetComponent<NuvraEngine::UI::InputField>();
    if (!primed)
    {
        if (NuvraEngine::Object::op_Implicit(input))
        {
            input->set_text(System::String::NewUtf8(kPrimingText));
            input->set_text(System::String::NewUtf8(""));
        }
        // Set even when the object has no input field, so the next call always goes on to the
        // offset step.
        primed = true;
        // Leaving here puts a frame between priming and measuring; the text component is read only
        // on the next call.
        return;
    }
    if (!offsetApplied)
    {
        // An object named "Name" looks for a child named "NameLabel".
        System::String* name = System::String::Concat(get_gameObject()->get_name(), System::String::NewUtf8(kCompanionSuffix));
        NuvraEngine::Transform* companion = get_transform()->Find(name);
        NuvraEngine::UI::Text* text = NuvraEngine::Object::op_Implicit(input) ? input->get_labelText() : nullptr;
        // Both the label and the text component are needed. If either is missing nothing moves,
        // and the flags below still end the work without a retry.
        if (NuvraEngine::Object::op_Implicit(companion) && NuvraEngine::Object::op_Implicit(text))
        {
            NuvraEngine::Vector3 position = companion->get_localPosition();
            // The shift is added to the current position, so it must run only once. With base size
            // 20 and factor 0.5, a font size of 26 raises the label by 3 and one of 16 lowers it
            // by 2.
            position.y += static_cast<float>(text->get_fontSize() - baseFontSize) * factor;
            companion->set_localPosition(position);
        }
        offsetApplied = true;
        done = true;
    }
}

void InputFieldTextOffset::RegisterClass(Runtime::ClassBuilder<InputFieldTextOffset>& builder)
{
    builder.Field("baseFontSize", &InputFieldTextOffset::baseFontSize, Runtime::kFieldPublic);
    builder.Field("factor", &InputFieldTextOffset::factor, Runtime::kFieldPublic);
    builder.Field("done", &InputFieldTextOffset::done);
    builder.Field("primed", &InputFieldTextOffset::primed);
    builder.Field("offsetApplied", &InputFieldTextOffset::offsetApplied);
    builder.Method<&InputFieldTextOffset::Update>("Update");
}

void ReferenceHolder::RegisterClass(Runtime::ClassBuilder<ReferenceHolder>& builder)
{
    builder.Field("target", &ReferenceHolder::target);
}

void RegisterUIBehaviourClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Marked before registering, so a call made in between does not register the classes again.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<InputFieldTextOffset, NuvraEngine::MonoBehaviour>(game, "", "InputFieldTextOffset");
    Runtime::RegisterClass<ReferenceHolder, NuvraEngine::MonoBehaviour>(game, "", "ReferenceHolder");
    Runtime::RegisterClass<DragPanel, NuvraEngine::MonoBehaviour>(game, "", "DragPanel");
}
