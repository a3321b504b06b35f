// NuvraEngine.UI.InputField ("UI/Input Field"): the editable single- or multi-line text control.
// A selectable that shows its value through a separate Text, enables a placeholder graphic while
// the value is empty, and edits the value either in place (the GUI's queued key events, the
// clipboard, pointer selection, a caret it draws itself) or, where the platform offers the touch
// keyboard, through that keyboard, whose text it mirrors through its validation every late update.
//
// A content type presets the line mode, input type, keyboard type and character validation;
// changing one of those by hand makes the content type UserDefined. Every typed, pasted or
// keyboard-synced character passes the validation delegate, or else the validation rule, and the
// character limit; a rejected character is dropped silently. Caret positions stay within the
// text. The display (label window, caret and selection mesh, blinking) is in InputFieldDisplay.cpp.
//
// Stored fields after Selectable's, with their former names: "m_LabelText", "m_EmptyHint",
// "m_ContentType", "m_InputType" ("inputType"), "m_AsteriskChar" ("asteriskChar"),
// "m_KeyboardType" ("keyboardType"), "m_LineMode", "m_HideMobileInput" ("hideMobileInput"),
// "m_Validation" ("validation"), "m_CharacterLimit" ("characterLimit"), "m_OnEditEnded"
// ("m_OnSubmit", "onSubmit"), "m_OnValueChange" ("onValueChange"), "m_OnValidateInput"
// ("onValidateInput"), "m_SelectionColor" ("selectionColor"), "m_Value" ("mValue"),
// "m_BlinkRate". Main thread.
#pragma once

#include "engine/scripting/api/core/TouchScreenKeyboard.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Selectable.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>
#include <initializer_list>

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System

namespace System::Collections
{
class IEnumerator;
}

namespace NuvraEngine
{
class CanvasRenderer;
class Coroutine;
class Event;
class Mesh;
class RectTransform;
class TextGenerator;
struct UIVertex;
} // namespace NuvraEngine

namespace NuvraEngine::UI
{
class Graphic;
class Text;
class VertexHelper;

enum class ContentType : int32_t
{
    PlainText = 0,
    AutoCorrectedText = 1,
    WholeNumber = 2,
    FractionalNumber = 3,
    LettersAndDigits = 4,
    PersonName = 5,
    MailAddress = 6,
    HiddenText = 7,
    HiddenDigits = 8,
    UserDefined = 9,
};

enum class InputType : int32_t
{
    Plain = 0,
    AutoCorrecting = 1,
    Masked = 2,
};

enum class LineMode : int32_t
{
    OneLine = 0,
    MultiLineSubmitting = 1,
    MultiLineNewlines = 2,
};

enum class ValidationRule : int32_t
{
    NoRule = 0,
    IntegerRule = 1,
    DecimalRule = 2,
    LettersDigitsRule = 3,
    PersonNameRule = 4,
    MailAddressRule = 5,
};

enum class KeyResult : int32_t
{
    KeepEditing = 0,
    EndEditing = 1,
};

// Sent with the value when an edit ends.
class EditEndedEvent : public NuvraEngine::Events::EngineEvent1<System::String*>
{
public:
    static void RegisterClass(Runtime::ClassBuilder<EditEndedEvent>&) {}
};

// Sent with the text whenever it changes.
class TextChangedEvent : public NuvraEngine::Events::EngineEvent1<System::String*>
{
public:
    static void RegisterClass(Runtime::ClassBuilder<TextChangedEvent>&) {}
};

// (text, insertion index, character) -> the character to insert, 0 to reject it.
class CharFilterFunc : public System::MulticastDelegate
{
public:
    char16_t Call(System::String* text, int32_t index, char16_t character)
    {
        return Invoke<char16_t>(text, index, character);
    }
    static void RegisterClass(Runtime::ClassBuilder<CharFilterFunc>&) {}
};

class InputField : public Selectable,
                   public IUpdateSelectedHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IPointerClickHandler,
                   public ISubmitHandler,
                   public ICanvasRebuildTarget
{
public:
    InputField();

    // ---- Model and settings ----
    // The value: the last validated text (touch-keyboard text reaches it in the late update).
    System::String* get_text();
    // Stores a changed value (copied to an open keyboard), keeps the caret within it, sends the
    // value-changed event and refreshes the label. NullReferenceException for null.
    void set_text(System::String* value);
    bool get_hasFocus() const { return m_HasFocus; }
    float get_blinkRate() const { return m_BlinkRate; }
    void set_blinkRate(float value);
    Text* get_labelText() const { return m_LabelText; }
    void set_labelText(Text* value);
    Graphic* get_emptyHint() const { return m_EmptyHint; }
    void set_emptyHint(Graphic* value);
    Color get_selectionColor() const { return m_SelectionColor; }
    void set_selectionColor(Color value);
    EditEndedEvent* get_onEditEnded() const { return m_OnEditEnded; }
    void set_onEditEnded(EditEndedEvent* value);
    TextChangedEvent* get_onValueChange() const { return m_OnValueChange; }
    void set_onValueChange(TextChangedEvent* value);
    CharFilterFunc* get_onValidateInput() const { return m_OnValidateInput; }
    void set_onValidateInput(CharFilterFunc* value);
    int32_t get_characterLimit() const { return m_CharacterLimit; }
    // No truncation of the current text.
    void set_characterLimit(int32_t value);
    ContentType get_contentType() const { return m_ContentType; }
    void set_contentType(ContentType value);
    LineMode get_lineMode() const { return m_LineMode; }
    void set_lineMode(LineMode value);
    InputType get_inputType() const { return m_InputType; }
    void set_inputType(InputType value);
    TouchScreenKeyboardType get_keyboardType() const { return m_KeyboardType; }
    void set_keyboardType(TouchScreenKeyboardType value);
    ValidationRule get_validation() const { return m_Validation; }
    void set_validation(ValidationRule value);
    char16_t get_asteriskChar() const { return m_AsteriskChar; }
    void set_asteriskChar(char16_t value);
    bool get_isMultiLine() const;
    bool get_wasCancelled() const { return m_Cancelled; }
    bool get_hideMobileInput() const { return m_HideMobileInput; }
    void set_hideMobileInput(bool value);
    // The stored flag on the players that keep their own input line; true elsewhere.
    bool get_effectiveHideMobileInput();

    // ---- Selection positions (text indices; reads add the composition string's length) ----
    int32_t get_anchorIndex();
    void set_anchorIndex(int32_t value);
    int32_t get_focusIndex();
    void set_focusIndex(int32_t value);
    int32_t get_caretIndex() { return get_focusIndex(); }
    void set_caretIndex(int32_t value);
    int32_t get_selectionAnchor() { return get_anchorIndex(); }
    int32_t get_selectionFocus() { return get_focusIndex(); }
    bool get_hasSelectedRange() { return get_anchorIndex() != get_focusIndex(); }
    void ClampIndex(int32_t& position);

    void RaiseValueChange();
    void RaiseEditEnded();
    // The character to insert at `index` of `text` under the rule, or 0 to reject it.
    char16_t ApplyValidationRule(System::String* text, int32_t index, char16_t character);
    void ApplyContentType();
    void SwitchToUserDefined();
    void SwitchToUserDefinedUnless(std::initializer_list<ContentType> allowed);
    // One past the first separator at or after position + 1, else the text length.
    int32_t NextWordStart(int32_t position);
    // One past the last separator at or before position - 2, else 0.
    int32_t PreviousWordStart(int32_t position);

    // ---- Focus, keyboard and editing ----
    void RequestFocus();
    void EndEdit();
    // Handles one key event as the focused field does; the result is ignored.
    void HandleEvent(Event* processEvent);
    KeyResult HandleKey(Event* processEvent);
    bool FontHasChar(char16_t character);
    System::String* SelectedText();
    void TakeFocus();
    void CaretToStart(bool shift);
    void CaretToEnd(bool shift);
    void CaretLeft(bool shift, bool ctrl);
    void CaretRight(bool shift, bool ctrl);
    void CaretUp(bool shift, bool firstChar);
    void CaretDown(bool shift, bool lastChar);
    void DeleteSelection();
    void DeleteBackward();
    void DeleteForward();
    void InsertChar(char16_t character);
    void SelectWholeText();
    bool CanPointerSelect(BaseEventData* eventData);
    // The local point in the text component's rectangle for a screen point.
    Vector2 ScreenToTextLocal(Vector2 screenPoint);
    int32_t IndexAtLocalPoint(Vector2 localPoint);
    // Line arithmetic over a generator of the value.
    int32_t LineOfIndex(int32_t index, TextGenerator* generator);
    static int32_t LineStartIndex(TextGenerator* generator, int32_t line);
    static int32_t LineEndIndex(TextGenerator* generator, int32_t line);
    int32_t IndexOnLineAbove(int32_t index, bool firstChar);
    int32_t IndexOnLineBelow(int32_t index, bool lastChar);
    // One step of the drag-outside scrolling; false once the drag ended or came back inside.
    bool StepDragScroll(PointerEventData* eventData);
    // The seconds between two drag-outside steps.
    float DragScrollInterval() const { return get_isMultiLine() ? 0.1f : 0.05f; }
    // Pasted and typed text: every character of code 32 or above, in order.
    virtual void TypeText(System::String* text);
    // One character through the validation delegate or rule; 0 is dropped.
    virtual void TypeChar(char16_t character);
    // Where the touch keyboard is offered (the handheld players).
    static bool TouchKeyboardSupported();

    // ---- Event handlers ----
    void OnSelect(BaseEventData* eventData) override;
    void OnDeselect(BaseEventData* eventData) override;
    void OnPointerClick(PointerEventData* eventData) override;
    void OnSubmit(BaseEventData* eventData) override;
    void OnPointerDown(PointerEventData* eventData) override;
    void OnBeginDrag(PointerEventData* eventData) override;
    void OnDrag(PointerEventData* eventData) override;
    void OnEndDrag(PointerEventData* eventData) override;
    void OnUpdateSelected(BaseEventData* eventData) override;
    void ShowState(VisualState state, bool instant) override;
    void LateUpdate();

    // ---- Display, caret and selection (InputFieldDisplay.cpp) ----
    TextGenerator* get_fullTextLayout();
    Mesh* get_caretMesh();
    void RefreshLabel();
    void QueueCaretRedraw();
    void ScrollWindowToIndex(int32_t caret);
    void RestartBlinkCycle();
    void StartBlinking();
    // One frame of the blink routine; false when it ends.
    bool StepBlink();
    void SyncCaretPlacement();
    void RebuildCaretMesh();
    void FillCaretMesh(Mesh* mesh);
    void BuildCaretQuad(VertexHelper* vertexHelper, Vector2 roundingOffset);
    void BuildSelectionQuads(VertexHelper* vertexHelper, Vector2 roundingOffset);

    // ---- ICanvasRebuildTarget ----
    void Rebuild(CanvasUpdateStage stage) override;
    void OnLayoutRebuilt() override;
    void OnGraphicRebuilt() override;
    bool IsDestroyed() override;
    Transform* GetTransform() override;

    // ---- Life cycle (InputFieldDisplay.cpp) ----
    void OnEnable() override;
    void OnDisable() override;
    // Frees the full-text layout's native block now rather than when the collector finalizes it.
    void OnDestroy() override;

    static void RegisterClass(Runtime::ClassBuilder<InputField>& builder);

private:
    friend class InputFieldDragScrollRoutine;
    friend class InputFieldBlinkRoutine;

    static const char16_t s_WordSeparators[3];
    // The select-all command name, made on first use.
    static System::String* SelectAllCommand();

    TouchScreenKeyboard* m_TouchKeyboard = nullptr;
    Text* m_LabelText = nullptr;
    Graphic* m_EmptyHint = nullptr;
    ContentType m_ContentType = ContentType::PlainText;
    InputType m_InputType = InputType::Plain;
    char16_t m_AsteriskChar = u'*';
    TouchScreenKeyboardType m_KeyboardType = TouchScreenKeyboardType::Default;
    LineMode m_LineMode = LineMode::OneLine;
    bool m_HideMobileInput = false;
    ValidationRule m_Validation = ValidationRule::NoRule;
    int32_t m_CharacterLimit = 0;
    EditEndedEvent* m_OnEditEnded;
    TextChangedEvent* m_OnValueChange;
    CharFilterFunc* m_OnValidateInput = nullptr;
    Color m_SelectionColor;
    System::String* m_Value;
    float m_BlinkRate = 0.85f;
    int32_t m_AnchorIndex = 0;
    int32_t m_FocusIndex = 0;
    RectTransform* m_CaretObjectTransform = nullptr;
    System::ArrayOf<UIVertex>* m_CaretQuad = nullptr;
    TextGenerator* m_FullTextLayout = nullptr;
    CanvasRenderer* m_CaretRenderer = nullptr;
    bool m_LabelUpdateInProgress = false;
    Mesh* m_CaretMesh = nullptr;
    bool m_HasFocus = false;
    bool m_FocusRequested = false;
    bool m_DragSelecting = false;
    bool m_DragOutside = false;
    bool m_CaretShown = false;
    System::Collections::IEnumerator* m_BlinkRoutine = nullptr;
    float m_BlinkCycleStart = 0.0f;
    int32_t m_WindowStart = 0;
    int32_t m_WindowEnd = 0;
    System::Collections::IEnumerator* m_DragScrollRoutine = nullptr;
    System::String* m_ValueAtFocus;
    bool m_Cancelled = false;
    bool m_PressShownThisFocus = false;
    Event* m_EventScratch;
};

// The drag-outside scrolling of a selection: a step, then a wait of the field's interval.
class InputFieldDragScrollRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    InputFieldDragScrollRoutine(InputField* field, PointerEventData* eventData) : m_Field(field), m_EventData(eventData)
    {
    }
    bool MoveNext() override;
    System::Object* get_Current() override { return m_Current; }
    void Reset() override;

    static void RegisterClass(Runtime::ClassBuilder<InputFieldDragScrollRoutine>& builder);

private:
    InputField* m_Field;
    PointerEventData* m_EventData;
    System::Object* m_Current = nullptr;
};

// The caret's blinking while the field is focused: one step a frame (InputFieldDisplay.cpp).
class InputFieldBlinkRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    explicit InputFieldBlinkRoutine(InputField* field) : m_Field(field) {}
    bool MoveNext() override;
    System::Object* get_Current() override { return m_Current; }
    void Reset() override;

    static void RegisterClass(Runtime::ClassBuilder<InputFieldBlinkRoutine>& builder);

private:
    InputField* m_Field;
    int32_t m_State = 0;
    System::Object* m_Current = nullptr;
};
} // namespace NuvraEngine::UI
