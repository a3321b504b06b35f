/*
 * Registers the UI assembly's types with the runtime, so that they can be found by image,
 * namespace and name. RegisterNuvraEngineUIClasses is the entry point: it makes the image, stops
 * if an earlier run has filled it, then adds interfaces, base classes and graphics and hands the
 * image to the group functions, of which RegisterControlClasses is defined below. The order of the
 * calls matters: bases go in before the classes derived from them, and a control's enums, records
 * and events before the control. A new type has to be placed by the same rule.
 */
#include "engine/ui/UIClasses.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/ClipperRegistry.h"
#include "engine/ui/FontData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutRebuildRequest.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectangularVertexClipper.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void RegisterNuvraEngineUIClasses()
{
    // Runtime::Image is the runtime's record of an assembly; it is unrelated to the Image graphic
    // of NuvraEngine::UI, which RegisterControlClasses later registers into it.
    Runtime::Image* ui = Runtime::MetadataRegistry::CreateImage("NuvraEngine.UI.dll");
    // Button stands for the whole assembly in this test. RegisterControlClasses registers it well
    // into the sequence, so a second call finds it and adds nothing twice. If Button were renamed
    // or dropped there, the test would no longer succeed and a repeated call would run through the
    // whole list again.
    if (Runtime::MetadataRegistry::FindClass(ui, "NuvraEngine.UI", "Button") != nullptr)
        return;
    // The engine's graphics and text records the UI builds on (a host may register the UI
    // without them): a record struct left unregistered would size its managed arrays as
    // references, and the text generator's record copies would then run past them.
    RegisterNuvraEngineGraphicsClasses();
    using namespace NuvraEngine::UI;
    // Interfaces precede the classes that declare them: Toggle's RegisterClass, for one, calls
    // Implements<ICanvasRebuildTarget>.
    Runtime::RegisterInterface<ICanvasRebuildTarget>(ui, "NuvraEngine.UI", "ICanvasRebuildTarget");
    Runtime::RegisterInterface<IClipper>(ui, "NuvraEngine.UI", "IClipper");
    Runtime::RegisterInterface<IMaterialModifier>(ui, "NuvraEngine.UI", "IMaterialModifier");
    // The namespace string is NuvraEngine, without .UI, although the interface goes into the UI
    // image. Lookups go by this string, so it must not be evened out with its neighbours.
    Runtime::RegisterInterface<ICanvasRaycastFilter>(ui, "NuvraEngine", "ICanvasRaycastFilter");
    Runtime::RegisterInterface<IMeshModifier>(ui, "NuvraEngine.UI", "IMeshModifier");
    Runtime::RegisterInterface<IRectClipTarget>(ui, "NuvraEngine.UI", "IRectClipTarget");
    Runtime::RegisterInterface<IStencilMaskable>(ui, "NuvraEngine.UI", "IStencilMaskable");
    Runtime::RegisterClass<VertexHelper>(ui, "NuvraEngine.UI", "VertexHelper");
    // The registered namespace is NuvraEngine.EventSystems, while the C++ class lives in
    // NuvraEngine::UI; a lookup has to use the string. UIBehaviour declares no pure virtual
    // method, so it is the flag here that marks it as abstract.
    Runtime::RegisterClass<UIBehaviour, NuvraEngine::MonoBehaviour>(ui, "NuvraEngine.EventSystems", "UIBehaviour",
                                                                   Runtime::kClassPublic | Runtime::kClassAbstract);
    Runtime::RegisterClass<Graphic, UIBehaviour>(ui, "NuvraEngine.UI", "Graphic", Runtime::kClassPublic | Runtime::kClassAbstract);
    // Stored with the graphic: its persistent listeners come through a prefab.
    Runtime::RegisterClass<CulledChangedEvent, NuvraEngine::Events::EngineEvent1<bool>>(
        ui, "NuvraEngine.UI", "CulledChangedEvent", Runtime::kClassPublic | Runtime::kClassSerializable);
    // Last abstract step of the chain UIBehaviour, Graphic, MaskableGraphic. RawImage, Text and
    // Image derive from it and keep the default flags.
    Runtime::RegisterClass<MaskableGraphic, Graphic>(ui, "NuvraEngine.UI", "MaskableGraphic",
                                                     Runtime::kClassPublic | Runtime::kClassAbstract);
    Runtime::RegisterClass<RawImage, MaskableGraphic>(ui, "NuvraEngine.UI", "RawImage");
    // Mask and RectMask2D sit directly on UIBehaviour, so neither is a Graphic as far as the
    // runtime's type tests go.
    Runtime::RegisterClass<Mask, UIBehaviour>(ui, "NuvraEngine.UI", "Mask");
    Runtime::RegisterClass<RectMask2D, UIBehaviour>(ui, "NuvraEngine.UI", "RectMask2D");
    // The layout interfaces come before RegisterLayoutClasses and before Text, which is an
    // ILayoutInput as well as a MaskableGraphic.
    Runtime::RegisterInterface<ILayoutInput>(ui, "NuvraEngine.UI", "ILayoutInput");
    Runtime::RegisterInterface<ILayoutDriver>(ui, "NuvraEngine.UI", "ILayoutDriver");
    Runtime::RegisterInterface<ISelfLayoutDriver>(ui, "NuvraEngine.UI", "ISelfLayoutDriver");
    Runtime::RegisterInterface<IChildLayoutDriver>(ui, "NuvraEngine.UI", "IChildLayoutDriver");
    Runtime::RegisterInterface<ILayoutExclusion>(ui, "NuvraEngine.UI", "ILayoutExclusion");
    Runtime::RegisterClass<LayoutRebuildRequest, System::Object>(ui, "NuvraEngine.UI", "LayoutRebuildRequest");
    RegisterLayoutClasses(ui);
    Runtime::RegisterClass<RectangularVertexClipper, System::Object>(ui, "NuvraEngine.UI", "RectangularVertexClipper");
    // Text keeps its font settings in the stored field m_FontData, so the record's class carries
    // the serializable flag and is registered before Text.
    Runtime::RegisterClass<FontData, System::Object>(ui, "NuvraEngine.UI", "FontData",
                                                     Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<Text, MaskableGraphic>(ui, "NuvraEngine.UI", "Text");
    // The group calls keep an order too. The controls come after the event system: Toggle's
    // RegisterClass names IPointerClickHandler and ISubmitHandler, which are not in the interface
    // list above.
    RegisterEventSystemClasses(ui);
    RegisterTweenClasses(ui);
    RegisterControlClasses(ui);
    RegisterEventTriggerClasses(ui);
    RegisterDropdownClasses(ui);
    RegisterDefaultControlClasses(ui);
    RegisterScalerAndEffectClasses(ui);
    // Nested in GraphicRaycaster in C++, but registered under the plain name BlockingObjects, so a
    // lookup must not put the raycaster's name in front.
    Runtime::RegisterEnum<GraphicRaycaster::BlockingObjects>(ui, "NuvraEngine.UI", "BlockingObjects",
                                                            {{"None", GraphicRaycaster::BlockingObjects::None},
                                                             {"TwoD", GraphicRaycaster::BlockingObjects::TwoD},
                                                             {"ThreeD", GraphicRaycaster::BlockingObjects::ThreeD},
                                                             {"All", GraphicRaycaster::BlockingObjects::All}});
    // The base is BaseRaycaster, which the calls above must have registered by now, so this line
    // belongs after them.
    Runtime::RegisterClass<GraphicRaycaster, BaseRaycaster>(ui, "NuvraEngine.UI", "GraphicRaycaster");
}

// Adds the controls to the image made by RegisterNuvraEngineUIClasses, which calls this once
// UIBehaviour and MaskableGraphic are in place: Selectable, ToggleGroup and ScrollRect derive from
// the first, Image from the second. There is no guard here, so a direct second call would register
// the same types again. Because the function is defined by its qualified name, the body sees the
// NuvraEngine::UI types without the using directive that the function above needs.
void NuvraEngine::UI::RegisterControlClasses(Runtime::Image* ui)
{
    using NuvraEngine::Events::EngineEvent1;
    constexpr const char* ns = "NuvraEngine.UI";
    // A control's events are stored with it (their persistent listeners come through a prefab).
    constexpr uint32_t kStoredEvent = Runtime::kClassPublic | Runtime::kClassSerializable;
    // In this and the following enum tables a name is paired with its C++ enumerator, so the
    // number comes from the enum and not from the place in the list. An enumerator added in C++
    // has to be added here as well, or it has no registered name.
    Runtime::RegisterEnum<NavigationMode>(ui, ns, "NavigationMode",
                                          {{"None", NavigationMode::None},
                                           {"Horizontal", NavigationMode::Horizontal},
                                           {"Vertical", NavigationMode::Vertical},
                                           {"Automatic", NavigationMode::Automatic},
                                           {"Explicit", NavigationMode::Explicit}});
    // A value type, like SpriteState below: a managed array of it holds the records themselves,
    // not references, so it must not be registered with RegisterClass.
    Runtime::RegisterValueType<NavigationRecord>(ui, ns, "NavigationRecord");
    Runtime::RegisterEnum<TransitionKind>(ui, ns, "TransitionKind",
                                          {{"None", TransitionKind::None},
                                           {"ColorTint", TransitionKind::ColorTint},
                                           {"SpriteSwap", TransitionKind::SpriteSwap},
                                           {"Animation", TransitionKind::Animation}});
    Runtime::RegisterEnum<VisualState>(ui, ns, "VisualState",
                                       {{"Normal", VisualState::Normal},
                                        {"Highlighted", VisualState::Highlighted},
                                        {"Pressed", VisualState::Pressed},
                                        {"Disabled", VisualState::Disabled}});
    Runtime::RegisterEnum<ImageType>(ui, ns, "ImageType",
                                     {{"Simple", ImageType::Simple},
                                      {"Sliced", ImageType::Sliced},
                                      {"Tiled", ImageType::Tiled},
                                      {"Filled", ImageType::Filled}});
    Runtime::RegisterEnum<FillMethod>(ui, ns, "FillMethod",
                                      {{"Horizontal", FillMethod::Horizontal},
                                       {"Vertical", FillMethod::Vertical},
                                       {"Radial90", FillMethod::Radial90},
                                       {"Radial180", FillMethod::Radial180},
                                       {"Radial360", FillMethod::Radial360}});
    // The origin types run parallel to the five fill methods, because the places to start from
    // differ: left or right for Horizontal, bottom or top for Vertical, a corner for Radial90 and
    // an edge for Radial180 and Radial360.
    Runtime::RegisterEnum<OriginHorizontal>(ui, ns, "OriginHorizontal",
                                            {{"Left", OriginHorizontal::Left}, {"Right", OriginHorizontal::Right}});
    Runtime::RegisterEnum<OriginVertical>(ui, ns, "OriginVertical",
                                          {{"Bottom", OriginVertical::Bottom}, {"Top", OriginVertical::Top}});
    Runtime::RegisterEnum<Origin90>(ui, ns, "Origin90",
                                    {{"BottomLeft", Origin90::BottomLeft},
                                     {"TopLeft", Origin90::TopLeft},
                                     {"TopRight", Origin90::TopRight},
                                     {"BottomRight", Origin90::BottomRight}});
    // Has the same four names as Origin360 but lists them in another order: Bottom, Left, Top,
    // Right here, Bottom, Right, Top, Left there. An origin number is therefore to be read through
    // its own type, not through the other one.
    Runtime::RegisterEnum<Origin180>(ui, ns, "Origin180",
                                     {{"Bottom", Origin180::Bottom},
                                      {"Left", Origin180::Left},
                                      {"Top", Origin180::Top},
                                      {"Right", Origin180::Right}});
    Runtime::RegisterEnum<Origin360>(ui, ns, "Origin360",
                                     {{"Bottom", Origin360::Bottom},
                                      {"Right", Origin360::Right},
                                      {"Top", Origin360::Top},
                                      {"Left", Origin360::Left}});
    // Image is registered here and not beside RawImage and Text, so the group calls that run
    // before this function, such as RegisterTweenClasses, cannot look it up yet.
    Runtime::RegisterClass<Image, MaskableGraphic>(ui, ns, "Image");
    Runtime::RegisterValueType<SpriteState>(ui, ns, "SpriteState");
    // Common base of Button, Toggle, Slider, Scrollbar and InputField, so it has to stay ahead of
    // them. ToggleGroup and ScrollRect derive from UIBehaviour directly and are not selectable.
    Runtime::RegisterClass<Selectable, UIBehaviour>(ui, ns, "Selectable");
    // A click carries no value, so the base is EngineEvent itself. The other events in this
    // function derive from EngineEvent1 with the type they send: bool, float, Vector2 or String.
    Runtime::RegisterClass<ButtonClickEvent, NuvraEngine::Events::EngineEvent>(ui, ns, "ButtonClickEvent", kStoredEvent);
    Runtime::RegisterClass<Button, Selectable>(ui, ns, "Button");
    // Registered without a component base or the stored-event flags, as are the scrollbar's and
    // the input field's routines below.
    Runtime::RegisterClass<ButtonSubmitRoutine>(ui, ns, "ButtonSubmitRoutine");
    // Toggle only tests this setting against None, so a further value added here would fade the
    // check mark just as Fade does.
    Runtime::RegisterEnum<ToggleFade>(ui, ns, "ToggleFade",
                                      {{"None", ToggleFade::None}, {"Fade", ToggleFade::Fade}});
    Runtime::RegisterClass<ToggleValueEvent, EngineEvent1<bool>>(ui, ns, "ToggleValueEvent", kStoredEvent);
    Runtime::RegisterClass<Toggle, Selectable>(ui, ns, "Toggle");
    // Toggle and ToggleGroup refer to each other, through m_Group and m_Members, so neither order
    // would have both references point to a class already registered.
    Runtime::RegisterClass<ToggleGroup, UIBehaviour>(ui, ns, "ToggleGroup");
    Runtime::RegisterEnum<SliderDirection>(ui, ns, "SliderDirection",
                                           {{"LeftToRight", SliderDirection::LeftToRight},
                                            {"RightToLeft", SliderDirection::RightToLeft},
                                            {"BottomToTop", SliderDirection::BottomToTop},
                                            {"TopToBottom", SliderDirection::TopToBottom}});
    // Sends a float just as ScrollbarValueEvent does, but the two are separate classes with their
    // own registered names, so one cannot be assigned where the other is expected.
    Runtime::RegisterClass<SliderValueEvent, EngineEvent1<float>>(ui, ns, "SliderValueEvent", kStoredEvent);
    Runtime::RegisterClass<Slider, Selectable>(ui, ns, "Slider");
    // Names its four directions differently from SliderDirection: LeftToRight there, Rightward
    // here. A name taken from one type is not found in the other.
    Runtime::RegisterEnum<ScrollbarOrientation>(ui, ns, "ScrollbarOrientation",
                                                {{"Rightward", ScrollbarOrientation::Rightward},
                                                 {"Leftward", ScrollbarOrientation::Leftward},
                                                 {"Upward", ScrollbarOrientation::Upward},
                                                 {"Downward", ScrollbarOrientation::Downward}});
    Runtime::RegisterClass<ScrollbarValueEvent, EngineEvent1<float>>(ui, ns, "ScrollbarValueEvent", kStoredEvent);
    Runtime::RegisterClass<Scrollbar, Selectable>(ui, ns, "Scrollbar");
    Runtime::RegisterClass<ScrollbarRepeatRoutine>(ui, ns, "ScrollbarRepeatRoutine");
    Runtime::RegisterEnum<ContentMovement>(ui, ns, "ContentMovement",
                                           {{"Unrestricted", ContentMovement::Unrestricted},
                                            {"Elastic", ContentMovement::Elastic},
                                            {"Clamped", ContentMovement::Clamped}});
    Runtime::RegisterEnum<ScrollbarMode>(ui, ns, "ScrollbarMode",
                                         {{"Permanent", ScrollbarMode::Permanent},
                                          {"AutoHide", ScrollbarMode::AutoHide},
                                          {"AutoHideAndResizeView", ScrollbarMode::AutoHideAndResizeView}});
    // Sends both axes in one Vector2, where a Scrollbar sends a single float, so a listener
    // written for one does not fit the other.
    Runtime::RegisterClass<ScrollPositionEvent, EngineEvent1<Vector2>>(ui, ns, "ScrollPositionEvent", kStoredEvent);
    Runtime::RegisterClass<ScrollRect, UIBehaviour>(ui, ns, "ScrollRect");
    // The input field's enums have similar names that are not interchangeable: PlainText here is
    // Plain in InputType, and MailAddress here is MailAddressRule in ValidationRule. Look a name
    // up in its own type.
    Runtime::RegisterEnum<ContentType>(ui, ns, "ContentType",
                                       {{"PlainText", ContentType::PlainText},
                                        {"AutoCorrectedText", ContentType::AutoCorrectedText},
                                        {"WholeNumber", ContentType::WholeNumber},
                                        {"FractionalNumber", ContentType::FractionalNumber},
                                        {"LettersAndDigits", ContentType::LettersAndDigits},
                                        {"PersonName", ContentType::PersonName},
                                        {"MailAddress", ContentType::MailAddress},
                                        {"HiddenText", ContentType::HiddenText},
                                        {"HiddenDigits", ContentType::HiddenDigits},
                                        {"UserDefined", ContentType::UserDefined}});
    Runtime::RegisterEnum<InputType>(ui, ns, "InputType",
                                     {{"Plain", InputType::Plain},
                                      {"AutoCorrecting", InputType::AutoCorrecting},
                                      {"Masked", InputType::Masked}});
    Runtime::RegisterEnum<LineMode>(ui, ns, "LineMode",
                                    {{"OneLine", LineMode::OneLine},
                                     {"MultiLineSubmitting", LineMode::MultiLineSubmitting},
                                     {"MultiLineNewlines", LineMode::MultiLineNewlines}});
    Runtime::RegisterEnum<ValidationRule>(ui, ns, "ValidationRule",
                                          {{"NoRule", ValidationRule::NoRule},
                                           {"IntegerRule", ValidationRule::IntegerRule},
                                           {"DecimalRule", ValidationRule::DecimalRule},
                                           {"LettersDigitsRule", ValidationRule::LettersDigitsRule},
                                           {"PersonNameRule", ValidationRule::PersonNameRule},
                                           {"MailAddressRule", ValidationRule::MailAddressRule}});
    Runtime::RegisterEnum<KeyResult>(ui, ns, "KeyResult",
                                     {{"KeepEditing", KeyResult::KeepEditing}, {"EndEditing", KeyResult::EndEditing}});
    Runtime::RegisterClass<EditEndedEvent, EngineEvent1<System::String*>>(ui, ns, "EditEndedEvent", kStoredEvent);
    Runtime::RegisterClass<TextChangedEvent, EngineEvent1<System::String*>>(ui, ns, "TextChangedEvent", kStoredEvent);
    // A delegate type, hence the MulticastDelegate base. Unlike the two events above it has no
    // serializable flag.
    Runtime::RegisterClass<CharFilterFunc, System::MulticastDelegate>(ui, ns, "CharFilterFunc");
    Runtime::RegisterClass<InputField, Selectable>(ui, ns, "InputField");
    Runtime::RegisterClass<InputFieldDragScrollRoutine>(ui, ns, "InputFieldDragScrollRoutine");
    Runtime::RegisterClass<InputFieldBlinkRoutine>(ui, ns, "InputFieldBlinkRoutine");
}
