// The input field's display: the label window, the caret and selection mesh and the caret's
// blinking. Until the display lands these are the least the field needs: the life cycle, the
// rebuild target's answers and empty display steps.
#include "engine/ui/InputField.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

namespace NuvraEngine::UI
{
TextGenerator* InputField::get_fullTextLayout()
{
    return m_FullTextLayout;
}

Mesh* InputField::get_caretMesh()
{
    return m_CaretMesh;
}

void InputField::RefreshLabel() {}
void InputField::QueueCaretRedraw() {}
void InputField::ScrollWindowToIndex(int32_t) {}
void InputField::RestartBlinkCycle() {}
void InputField::StartBlinking() {}
bool InputField::StepBlink()
{
    return false;
}
void InputField::SyncCaretPlacement() {}
void InputField::RebuildCaretMesh() {}
void InputField::FillCaretMesh(Mesh*) {}
void InputField::BuildCaretQuad(VertexHelper*, Vector2) {}
void InputField::BuildSelectionQuads(VertexHelper*, Vector2) {}

void InputField::Rebuild(CanvasUpdateStage) {}
void InputField::OnLayoutRebuilt() {}
void InputField::OnGraphicRebuilt() {}

bool InputField::IsDestroyed()
{
    return UIBehaviour::IsDestroyed();
}

Transform* InputField::GetTransform()
{
    return get_transform();
}

void InputField::OnEnable()
{
    Selectable::OnEnable();
    if (m_Value == nullptr)
        m_Value = System::String::GetEmpty();
    m_WindowStart = 0;
    m_WindowEnd = m_Value->GetLength();
}

void InputField::OnDisable()
{
    m_BlinkRoutine = nullptr;
    EndEdit();
    Selectable::OnDisable();
}

bool InputFieldBlinkRoutine::MoveNext()
{
    return m_Field->StepBlink();
}

void InputFieldBlinkRoutine::Reset()
{
    Runtime::ThrowNotSupported();
}

void InputFieldBlinkRoutine::RegisterClass(Runtime::ClassBuilder<InputFieldBlinkRoutine>& builder)
{
    builder.Field("m_Field", &InputFieldBlinkRoutine::m_Field);
    builder.Field("m_State", &InputFieldBlinkRoutine::m_State);
    builder.Field("m_Current", &InputFieldBlinkRoutine::m_Current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&InputFieldBlinkRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&InputFieldBlinkRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&InputFieldBlinkRoutine::Reset>("Reset", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
} // namespace NuvraEngine::UI
