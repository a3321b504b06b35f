// The input field's display: the label text (composition, masking, the visible window of a long
// value), the placeholder, the caret and selection mesh drawn by a renderer object of its own
// beneath the text, the caret's blinking, and the life cycle that hooks the field to its text
// component.
#include "engine/ui/InputField.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Input.h"
#include "engine/scripting/api/core/Screen.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/TextGenerator.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/scripting/api/graphics/UIVertex.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <cmath>

namespace NuvraEngine::UI
{
namespace
{
// Not saved with the scene and not shown in the hierarchy.
constexpr int32_t kCaretObjectHideFlags = 52;
// Appended to the field's object name, so a field on "Login" gets a caret object named "Login
// Input Caret".
const char* const kCaretObjectSuffix = " Input Caret";

// The character and line records of a generator, read with their bounds checked: a record the
// generator did not produce reads as zero.
struct GeneratorRecords
{
    // The visible count is read once here, so make a new instance after the generator has been
    // populated again.
    explicit GeneratorRecords(TextGenerator* generator)
        : characters(generator->get_characters()), lines(generator->get_lines()),
          visible(generator->get_characterCountVisible())
    {
    }
    // Callers lean on the zero record: a caret in a label without characters lands at x 0, and a
    // missing character adds no width.
    UICharInfo Character(int32_t i) const
    {
        return i >= 0 && i < characters->GetCount() ? characters->Get(i) : UICharInfo{};
    }
    int32_t LineHeight(int32_t i) const { return i >= 0 && i < lines->GetCount() ? lines->Get(i).height : 0; }
    int32_t LineCount() const { return lines->GetCount(); }
    // The heights of lines 0 .. line - 1.
    float HeightAbove(int32_t line) const
    {
        float sum = 0.0f;
        for (int32_t i = 0; i < line && i < lines->GetCount(); ++i)
            sum += float(lines->Get(i).height);
        return sum;
    }

    System::Collections::Generic::List<UICharInfo>* characters;
    System::Collections::Generic::List<UILineInfo>* lines;
    int32_t visible;
};

float ClampedLerp(float a, float b, float t)
{
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Makes one of the two callbacks hung on the label's vertices-dirty event. The field keeps neither
// delegate: OnDisable asks for the same pair again, so removal has to match by target and method.
Events::EngineAction* FieldAction(InputField* field, bool redrawCaret)
{
    auto* delegateClass = Runtime::ClassOf<Events::EngineAction>();
    return static_cast<Events::EngineAction*>(
        redrawCaret ? System::Delegate::Of<&InputField::QueueCaretRedraw>(delegateClass, field)
                    : System::Delegate::Of<&InputField::RefreshLabel>(delegateClass, field));
}
} // namespace

// The layout of the whole shown text, made on first use. It is separate from the label's own
// generator, which only gets the visible window; scrolling needs the widths and lines outside that
// window too.
TextGenerator* InputField::get_fullTextLayout()
{
    if (m_FullTextLayout == nullptr)
        m_FullTextLayout = Runtime::New<TextGenerator>();
    return m_FullTextLayout;
}

// OnDisable destroys the mesh and clears the field, so the first redraw after the next enable
// makes a new one here.
Mesh* InputField::get_caretMesh()
{
    if (!Object::op_Implicit(m_CaretMesh))
        m_CaretMesh = Mesh::New();
    return m_CaretMesh;
}

// ---- Label ----

void InputField::RefreshLabel()
{
    if (!Object::op_Implicit(m_LabelText) || !Object::op_Implicit(m_LabelText->get_font()) || m_LabelUpdateInProgress)
        return;
    // Setting the label's text calls back here through the vertices-dirty callback.
    m_LabelUpdateInProgress = true;
    // Clears the flag on every way out, an exception included; a flag left set would block all
    // later refreshes.
    struct ClearFlag
    {
        bool& flag;
        ~ClearFlag() { flag = false; }
    } clearFlag{m_LabelUpdateInProgress};

    // A value not yet woken from stored data reads as empty.
    System::String* full = get_text();
    if (full == nullptr)
        full = System::String::GetEmpty();
    System::String* composition = Input::get_compositionString();
    if (!System::String::IsNullOrEmpty(composition))
    {
        // The composition is spliced in at the anchor for display only; m_Value stays as it is.
        // The raw field is used because get_anchorIndex already adds the composition's length.
        // With "helo", anchor 3 and composition "l", the label gets "hel" + "l" + "o".
        const int32_t length = full->GetLength();
        const int32_t split = std::clamp(m_AnchorIndex, 0, length);
        full = System::String::Concat(System::String::Concat(full->Substring(0, split), composition),
                                      full->Substring(split, length - split));
    }
    System::String* shown = full;
    if (m_InputType == InputType::Masked)
    {
        // One mask character for each character, composition included, so caret and window indices
        // mean the same in the masked and the plain text.
        shown = System::String::NewUninitialized(full->GetLength());
        std::fill_n(shown->GetCharsForInit(), full->GetLength(), m_AsteriskChar);
    }
    // Judged with the composition included, so the hint goes away as soon as composing starts,
    // before the value itself changes.
    const bool empty = full->GetLength() == 0;
    if (Object::op_Implicit(m_EmptyHint))
        m_EmptyHint->set_enabled(empty);
    // Without focus the old scroll position is dropped and the window is measured again from the
    // first character; ScrollWindowToIndex below still trims it to what fits.
    if (!m_HasFocus)
    {
        m_WindowStart = 0;
        m_WindowEnd = m_Value != nullptr ? m_Value->GetLength() : 0;
    }
    if (!empty)
    {
        // Laid out against the text component's own rectangle size, so that the lines measured
        // here correspond to those the label will show.
        TextGenerationSettings settings =
            m_LabelText->GetGenerationSettings(m_LabelText->get_rectTransform()->get_rect().size());
        // Characters beyond the rectangle must be generated as well, or there would be nothing to
        // measure when scrolling towards them.
        settings.generateOutOfBounds = true;
        // Must come before the scrolling call, which reads its character and line records from
        // this layout.
        get_fullTextLayout()->Populate(shown, settings);
        ScrollWindowToIndex(get_focusIndex());
        const int32_t length = shown->GetLength();
        // Keeps Substring in range if the window reaches past the text: for length 5 and window 3
        // to 9, start stays 3, end becomes 5 and two characters are shown.
        const int32_t start = std::clamp(m_WindowStart, 0, length);
        const int32_t end = std::clamp(m_WindowEnd, start, length);
        shown = shown->Substring(start, end - start);
        // Keeps the caret lit right after an edit or a move, instead of leaving it in the dark
        // half of its cycle.
        RestartBlinkCycle();
    }
    m_LabelText->set_text(shown);
    QueueCaretRedraw();
}

// Only queues the work. The registry later calls Rebuild, which makes the mesh in the
// LateBeforeRender stage, so several changes before then need no mesh of their own.
void InputField::QueueCaretRedraw()
{
    CanvasUpdateRegistry::RegisterForGraphicRebuild(this);
}

// ---- Visible window ----

void InputField::ScrollWindowToIndex(int32_t caret)
{
    // Expects the full layout to be populated with the current shown text. The window runs from
    // m_WindowStart up to but not including m_WindowEnd, and is moved only as far as needed to
    // bring the caret into it.
    TextGenerator* full = get_fullTextLayout();
    const Rect extents = full->get_rectExtents();
    const GeneratorRecords records(full);
    if (!get_isMultiLine())
    {
        const int32_t visible = records.visible;
        // After a deletion the old end may lie past the last generated character.
        m_WindowEnd = std::min(m_WindowEnd, visible);
        float width = 0.0f;
        // The second case covers a caret at the end of an already scrolled window: refilling from
        // there pulls hidden characters back in from the left when text is deleted at the end.
        if (caret > m_WindowEnd || (caret == m_WindowEnd && m_WindowStart > 0))
        {
            // Refill leftwards from the caret: the caret's end of the text stays in view.
            m_WindowEnd = caret;
            // With characters 10 wide, room for 35 and the caret at 8, characters 7, 6 and 5 fit
            // and 4 would make 40, so the window starts at 5.
            int32_t i = caret - 1;
            for (; i >= 0; --i)
            {
                const float w = records.Character(i).charWidth;
                if (width + w > extents.width)
                    break;
                width += w;
            }
            // The loop stops on the character that did not fit, or on -1 if all did, so the start
            // is one further; in the latter case that is 0.
            m_WindowStart = i + 1;
        }
        else
        {
            if (caret < m_WindowStart)
                m_WindowStart = caret;
            // Empties the window so that the loop below refills it from its start, with width
            // still 0.
            m_WindowEnd = m_WindowStart;
        }
        // Shared by both cases: after a leftward refill, width already holds the part in use, so
        // only leftover room is filled. From start 2, with characters 10 wide and room for 35, the
        // end becomes 5.
        while (m_WindowEnd < visible)
        {
            width += records.Character(m_WindowEnd).charWidth;
            if (width > extents.width)
                break;
            ++m_WindowEnd;
        }
        return;
    }

    int32_t room = int32_t(extents.height);
    const int32_t caretLine = LineOfIndex(caret, full);
    // The end is exclusive, so a caret equal to it is already below the window.
    if (m_WindowEnd <= caret)
    {
        // The window ends with the caret's line and holds the whole lines above it that fit.
        m_WindowEnd = LineEndIndex(full, caretLine);
        for (int32_t i = caretLine; i >= 0; --i)
        {
            room -= records.LineHeight(i);
            if (room < 0)
                break;
            m_WindowStart = LineStartIndex(full, i);
        }
        return;
    }
    // A caret above the window makes its own line the top one; otherwise the top line stays put
    // and only the end is measured again.
    if (caret < m_WindowStart)
        m_WindowStart = LineStartIndex(full, caretLine);
    int32_t first = LineOfIndex(m_WindowStart, full);
    int32_t last = first;
    m_WindowEnd = LineEndIndex(full, last);
    room -= records.LineHeight(last);
    // Grow downwards first, upwards once the text's last line is in.
    for (;;)
    {
        if (last < records.LineCount() - 1)
        {
            const int32_t height = records.LineHeight(last + 1);
            if (room < height)
                break;
            ++last;
            m_WindowEnd = LineEndIndex(full, last);
            room -= height;
        }
        else if (first > 0)
        {
            const int32_t height = records.LineHeight(first - 1);
            if (room < height)
                break;
            --first;
            m_WindowStart = LineStartIndex(full, first);
            room -= height;
        }
        else
            break;
    }
}

// ---- Blinking ----

void InputField::RestartBlinkCycle()
{
    // Resets the phase as well as the flag; a blink routine already running picks up the new start
    // time at its next step.
    if (!m_HasFocus)
        return;
    m_CaretShown = true;
    m_BlinkCycleStart = Time::get_unscaledTime();
    StartBlinking();
}

void InputField::StartBlinking()
{
    if (!m_HasFocus)
        return;
    // A rate of zero or less means a steady caret and no routine, which also keeps StepBlink from
    // dividing by zero.
    if (m_BlinkRate <= 0.0f)
    {
        m_CaretShown = true;
        return;
    }
    // At most one routine runs for a field. StepBlink and OnDisable clear the pointer when it
    // ends, which lets a later call start another.
    if (m_BlinkRoutine != nullptr)
        return;
    m_BlinkRoutine = Runtime::New<InputFieldBlinkRoutine>(this);
    StartCoroutine_Auto(m_BlinkRoutine);
}

bool InputField::StepBlink()
{
    // Checked at each step, so losing focus or setting the rate to zero ends the routine without
    // anyone stopping it.
    if (!m_HasFocus || m_BlinkRate <= 0.0f)
    {
        m_BlinkRoutine = nullptr;
        return false;
    }
    // The rate is in full cycles a second: at 2 the period is 0.5 s, with the caret shown for the
    // first 0.25 s and hidden for the rest. Unscaled time keeps it blinking while the game's time
    // scale is zero.
    const float period = 1.0f / m_BlinkRate;
    const bool shown = std::fmod(Time::get_unscaledTime() - m_BlinkCycleStart, period) < period * 0.5f;
    // The mesh is rebuilt only when the caret switches on or off, not every frame, and directly
    // rather than through the registry.
    if (shown != m_CaretShown)
    {
        m_CaretShown = shown;
        RebuildCaretMesh();
    }
    return true;
}

bool InputFieldBlinkRoutine::MoveNext()
{
    m_Current = nullptr;
    // State 0 is the first step, 1 is blinking and -1 is finished. Once finished, further calls
    // return false without touching the field.
    if (m_State == 0)
    {
        m_Field->m_CaretShown = true;
        m_State = 1;
        return true;
    }
    if (m_State != 1 || !m_Field->StepBlink())
    {
        m_State = -1;
        return false;
    }
    return true;
}

void InputFieldBlinkRoutine::Reset()
{
    // The routine cannot be rewound; StartBlinking makes a new one for each run.
    Runtime::ThrowNotSupported();
}

void InputFieldBlinkRoutine::RegisterClass(Runtime::ClassBuilder<InputFieldBlinkRoutine>& builder)
{
    builder.Field("m_Field", &InputFieldBlinkRoutine::m_Field);
    builder.Field("m_State", &InputFieldBlinkRoutine::m_State);
    builder.Field("m_Current", &InputFieldBlinkRoutine::m_Current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&InputFieldBlinkRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&InputFieldBlinkRoutine::get_Current>("get_Current",
                                                         Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&InputFieldBlinkRoutine::Reset>("Reset", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}

// ---- Caret object and mesh ----

void InputField::SyncCaretPlacement()
{
    if (!Object::op_Implicit(m_LabelText) || !Object::op_Implicit(m_CaretObjectTransform))
        return;
    RectTransform* from = m_LabelText->get_rectTransform();
    RectTransform* to = m_CaretObjectTransform;
    // Compares first so that an unchanged caret transform is not written to. A property added to
    // the copy below needs its test here, or a change in it alone would go unnoticed.
    if (to->get_localPosition() == from->get_localPosition() && !(to->get_localRotation() != from->get_localRotation()) &&
        to->get_localScale() == from->get_localScale() && to->get_anchorMin() == from->get_anchorMin() &&
        to->get_anchorMax() == from->get_anchorMax() && to->get_anchoredPosition() == from->get_anchoredPosition() &&
        to->get_sizeDelta() == from->get_sizeDelta() && to->get_pivot() == from->get_pivot())
        return;
    to->set_localPosition(from->get_localPosition());
    to->set_localRotation(from->get_localRotation());
    to->set_localScale(from->get_localScale());
    // Anchors go before anchoredPosition and sizeDelta, because those two are measured relative to
    // the anchors.
    to->set_anchorMin(from->get_anchorMin());
    to->set_anchorMax(from->get_anchorMax());
    to->set_anchoredPosition(from->get_anchoredPosition());
    to->set_sizeDelta(from->get_sizeDelta());
    to->set_pivot(from->get_pivot());
}

void InputField::RebuildCaretMesh()
{
    // Where the platform keeps its own input line, that line shows the text and the caret.
    if (!get_effectiveHideMobileInput())
        return;
    // The caret object is made on the first redraw that has a text component, and then kept:
    // OnDisable takes away its mesh but not the object.
    if (!Object::op_Implicit(m_CaretRenderer) && Object::op_Implicit(m_LabelText))
    {
        GameObject* self = get_gameObject();
        auto* caretObject = Runtime::New<GameObject>(
            System::String::Concat(self->get_name(), System::String::NewUtf8(kCaretObjectSuffix)));
        caretObject->set_hideFlags(kCaretObjectHideFlags);
        // Sharing the text's parent is what lets SyncCaretPlacement copy local values unchanged.
        caretObject->get_transform()->SetParent(m_LabelText->get_transform()->get_parent(), true);
        // First among its siblings, so that it draws beneath the text.
        caretObject->get_transform()->SetAsFirstSibling();
        caretObject->set_layer(self->get_layer());
        m_CaretObjectTransform = caretObject->AddComponent<RectTransform>();
        m_CaretRenderer = caretObject->AddComponent<CanvasRenderer>();
        // With a plain white texture the quads show just their vertex colours.
        m_CaretRenderer->SetMaterial(Graphic::get_defaultGraphicMaterial(), Texture2D::get_whiteTexture());
        // A layout group around the text leaves the caret where the text is.
        caretObject->AddComponent<LayoutElement>()->set_excludeFromLayout(true);
        // Needs m_CaretObjectTransform, set above; without it the call would return without
        // placing anything.
        SyncCaretPlacement();
    }
    if (!Object::op_Implicit(m_CaretRenderer))
        return;
    Mesh* mesh = get_caretMesh();
    FillCaretMesh(mesh);
    m_CaretRenderer->SetMesh(mesh);
}

void InputField::FillCaretMesh(Mesh* mesh)
{
    auto* helper = Runtime::New<VertexHelper>();
    // Disposes the helper on the early return, the normal end and an exception alike.
    struct DisposeHelper
    {
        VertexHelper* helper;
        ~DisposeHelper() { helper->Dispose(); }
    } dispose{helper};

    // Writing the still empty helper clears the mesh, so a caret or selection from before the
    // focus was lost disappears.
    if (!m_HasFocus || !Object::op_Implicit(m_LabelText))
    {
        helper->WriteToMesh(mesh);
        return;
    }
    const Rect r = m_LabelText->get_rectTransform()->get_rect();
    const Vector2 pivot = Text::GetTextAnchorPivot(m_LabelText->get_alignment());
    // The point of the rectangle that the alignment refers to, such as its centre for a pivot of
    // 0.5, 0.5. The shift that pixel adjustment gives this point feeds the rounding offset below.
    const Vector2 reference{ClampedLerp(r.xMin(), r.xMax(), pivot.x), ClampedLerp(r.yMin(), r.yMax(), pivot.y)};
    const Vector2 adjusted = m_LabelText->PixelAdjustPoint(reference);
    Vector2 offset{adjusted.x - reference.x + r.width * pivot.x, adjusted.y - reference.y + r.height * pivot.y};
    // Only the fraction of a unit that puts the text off the pixel grid.
    offset.x -= std::floor(offset.x + 0.5f);
    // Subtracting the nearest whole number leaves a value from -0.5 up to 0.5: 12.3 gives 0.3 and
    // 12.7 gives -0.3.
    offset.y -= std::floor(offset.y + 0.5f);
    if (get_hasSelectedRange())
        BuildSelectionQuads(helper, offset);
    else
        BuildCaretQuad(helper, offset);
    helper->WriteToMesh(mesh);
}

void InputField::BuildCaretQuad(VertexHelper* vertexHelper, Vector2 roundingOffset)
{
    // In the dark half of the blink nothing is added, so FillCaretMesh writes an empty mesh.
    if (!m_CaretShown)
        return;
    if (m_CaretQuad == nullptr)
    {
        // The text's colour at the first draw: later colour changes of the text keep the caret's.
        m_CaretQuad = System::ArrayOf<UIVertex>::New(4);
        UIVertex vertex = UIVertex::simpleVert();
        vertex.color = Color32::FromColor(m_LabelText->get_color());
        vertex.uv0 = Vector2{0.0f, 0.0f};
        for (int32_t i = 0; i < 4; ++i)
            m_CaretQuad->Data()[i] = vertex;
    }
    TextGenerator* generator = m_LabelText->get_cachedTextGenerator();
    if (generator == nullptr)
        return;
    const float ppu = m_LabelText->get_pixelsPerUnit();
    float height = float(m_LabelText->get_fontSize());
    if (m_LabelText->get_bestFit())
        height = float(generator->get_fontSizeUsedForBestFit()) / ppu;
    // The label's generator knows only the window, so the index is made relative to it: anchor 12
    // with window start 5 is character 7. Anchor and focus are equal here, as a range goes to
    // BuildSelectionQuads.
    const int32_t index = std::max(0, get_anchorIndex() - m_WindowStart);
    const GeneratorRecords records(generator);
    const Rect r = m_LabelText->get_rectTransform()->get_rect();

    float x = 0.0f;
    if (index == 0 || index <= records.visible)
        x = records.Character(index).cursorPos.x;
    // Generator positions are divided by pixels per unit to get local ones; the limit keeps the
    // caret from passing the rectangle's right edge.
    x = std::min(x / ppu, r.xMax());
    const float y = r.yMax() - records.HeightAbove(LineOfIndex(index, generator)) / ppu;

    UIVertex* quad = m_CaretQuad->Data();
    // Corners run bottom left, bottom right, top right, top left, one unit wide. All four
    // positions are set afresh at each draw, so the rounding offset added below does not build up
    // in the reused array.
    quad[0].position = Vector3{x, y - height, 0.0f};
    quad[1].position = Vector3{x + 1.0f, y - height, 0.0f};
    quad[2].position = Vector3{x + 1.0f, y, 0.0f};
    quad[3].position = Vector3{x, y, 0.0f};
    if (roundingOffset.x != 0.0f || roundingOffset.y != 0.0f)
        for (int32_t i = 0; i < 4; ++i)
        {
            quad[i].position.x += roundingOffset.x;
            quad[i].position.y += roundingOffset.y;
        }
    vertexHelper->AddQuad(m_CaretQuad);
    // Tells the input method where composing takes place, with y flipped against the screen
    // height: height 600 and y 10 give 590.
    Input::set_compositionCursorPos(Vector2{x, float(Screen::get_height()) - y});
}

void InputField::BuildSelectionQuads(VertexHelper* vertexHelper, Vector2 roundingOffset)
{
    TextGenerator* generator = m_LabelText->get_cachedTextGenerator();
    if (generator == nullptr)
        return;
    // An end left of the window counts as 0, so a selection that begins in hidden text is drawn
    // from the first visible character. The focus may lie before the anchor, hence the swap.
    int32_t start = std::max(0, get_anchorIndex() - m_WindowStart);
    int32_t end = std::max(0, get_focusIndex() - m_WindowStart);
    if (start > end)
        std::swap(start, end);

    const float ppu = m_LabelText->get_pixelsPerUnit();
    const bool bestFit = m_LabelText->get_bestFit();
    float height = float(m_LabelText->get_fontSize());
    if (bestFit)
        height = float(generator->get_fontSizeUsedForBestFit()) / ppu;
    // Later assignments win: the full layout's first line replaces the font size, and with best
    // fit the full layout's fitted size replaces both. The result is divided by pixels per unit
    // where the bottom edge is worked out.
    if (m_FullTextLayout != nullptr && m_FullTextLayout->get_lineCount() > 0)
        height = float(m_FullTextLayout->get_lines()->Get(0).height);
    if (bestFit && m_FullTextLayout != nullptr)
        height = float(m_FullTextLayout->get_fontSizeUsedForBestFit());

    const GeneratorRecords records(generator);
    const Rect r = m_LabelText->get_rectTransform()->get_rect();
    int32_t line = LineOfIndex(start, generator);
    int32_t lineEnd = LineEndIndex(generator, line);
    UIVertex vertex = UIVertex::simpleVert();
    vertex.uv0 = Vector2{0.0f, 0.0f};
    vertex.color = Color32::FromColor(m_SelectionColor);
    auto corner = [&](float x, float y) {
        vertex.position = Vector3{x + roundingOffset.x, y + roundingOffset.y, 0.0f};
        vertexHelper->AddVertex(vertex);
    };
    // One rectangle per visual line of the selection.
    for (int32_t i = start; i < end && i < records.visible; ++i)
    {
        if (i + 1 != lineEnd && i != end - 1)
            continue;
        const float top = r.yMax() - records.HeightAbove(line) / ppu;
        const float left = records.Character(start).cursorPos.x / ppu;
        const UICharInfo last = records.Character(i);
        float right = (last.cursorPos.x + last.charWidth) / ppu;
        const float bottom = top - height / ppu;
        // A right edge beyond either side of the rectangle becomes its right side: with sides at
        // -50 and 100, both 104 and -60 give 100.
        if (right > r.xMax() || right < r.xMin())
            right = r.xMax();
        // Taken before the corners are added, so the triangles index this rectangle's own
        // vertices; the second one uses 4, 5, 6 and 6, 7, 4.
        const int32_t k = vertexHelper->vertexCount();
        corner(left, bottom);
        corner(right, bottom);
        corner(right, top);
        corner(left, top);
        vertexHelper->AddTriangle(k, k + 1, k + 2);
        vertexHelper->AddTriangle(k + 2, k + 3, k);
        // The next rectangle begins with the first character of the following line.
        start = i + 1;
        ++line;
        lineEnd = LineEndIndex(generator, line);
    }
}

// ---- ICanvasRebuildTarget ----

void InputField::Rebuild(CanvasUpdateStage stage)
{
    // The other stages are ignored; the mesh waits for the late one because it reads the label's
    // generator.
    if (stage == CanvasUpdateStage::LateBeforeRender)
        RebuildCaretMesh();
}

// Required by the interface; the field does all its work in Rebuild.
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

// ---- Life cycle ----

void InputField::OnEnable()
{
    Selectable::OnEnable();
    // Stored data may leave the value null, and the length is read just below.
    if (m_Value == nullptr)
        m_Value = System::String::GetEmpty();
    m_WindowStart = 0;
    m_WindowEnd = m_Value->GetLength();
    if (!Object::op_Implicit(m_LabelText))
        return;
    // Both are needed: one redraws the caret when the label's vertices change, the other refits
    // the visible window. OnDisable removes the same pair.
    m_LabelText->RegisterDirtyVerticesCallback(FieldAction(this, true));
    m_LabelText->RegisterDirtyVerticesCallback(FieldAction(this, false));
    RefreshLabel();
}

void InputField::OnDestroy()
{
    if (m_FullTextLayout != nullptr)
        m_FullTextLayout->Dispose();
    // Cleared so that get_fullTextLayout cannot hand out the disposed generator.
    m_FullTextLayout = nullptr;
    Selectable::OnDestroy();
}

void InputField::OnDisable()
{
    // The engine stops the coroutines of a disabled behaviour.
    m_BlinkRoutine = nullptr;
    EndEdit();
    if (Object::op_Implicit(m_LabelText))
    {
        m_LabelText->UnregisterDirtyVerticesCallback(FieldAction(this, true));
        m_LabelText->UnregisterDirtyVerticesCallback(FieldAction(this, false));
    }
    // Comes after the edit has ended, so a redraw queued by then is dropped and cannot make a new
    // mesh for the disabled field.
    CanvasUpdateRegistry::UnregisterFromRebuild(this);
    // The renderer lets go of the mesh before it is destroyed below.
    if (Object::op_Implicit(m_CaretRenderer))
        m_CaretRenderer->SetMesh(nullptr);
    if (Object::op_Implicit(m_CaretMesh))
        Object::DestroyImmediate(m_CaretMesh);
    m_CaretMesh = nullptr;
    Selectable::OnDisable();
}
} // namespace NuvraEngine::UI
