// Window 12's widgets: gathered by name from the loaded prefab, their events bound, and what the
// window keeps shown on them after each frame's update.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LongPressButton.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIUtil.h"
#include "game/features/slotboard/views/EntryProgressWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// Named inside: the library's sources are compiled together.
namespace progress_widgets
{
using NuvraEngine::GameObject;
using NuvraEngine::UI::Button;
using NuvraEngine::UI::Image;
using NuvraEngine::UI::Text;

// Text alignments (rows of three from the upper left).
constexpr int32_t kMiddleLeft = 3;
// One past kMiddleLeft in the same row: second row, second column gives 1 * 3 + 1 = 4, against 1 *
// 3 + 0 = 3 for the left column.
constexpr int32_t kMiddleCentre = 4;

// Asks the engine's own conversion rather than comparing the pointer with nullptr. The helpers
// below pass it pointers that may be null, such as a child that was not found, and count on false
// for those.
bool Live(NuvraEngine::Object* object) { return NuvraEngine::Object::op_Implicit(object); }

// A parent that is not live gives null instead of a search, so lookups can be chained: if a
// currency bar is missing, looking for its amount and icon simply yields null too.
GameObject* Child(GameObject* parent, const std::string& name)
{
    return Live(parent) ? UIUtil::FindChildByName(parent, System::String::NewUtf8(name.c_str())) : nullptr;
}

// A missing child gives null before GetComponent is reached. The result still has to pass Live
// before it is used, because the child may exist without the wanted component.
template <class T>
T* ChildPart(GameObject* parent, const std::string& name)
{
    GameObject* child = Child(parent, name);
    return Live(child) ? child->GetComponent<T>() : nullptr;
}

// Compares with the object's own active flag first, so calling this again and again with the same
// value reaches SetActive only when the state really changes.
void ShowObject(GameObject* object, bool shown)
{
    if (Live(object) && object->get_activeSelf() != shown)
        object->SetActive(shown);
}

// A null string is replaced by TextUtil's empty text and still written, so clearing a field of the
// window also clears what the widget showed before. Skipping the write would leave the old text
// standing.
void SetText(Text* widget, System::String* text)
{
    if (Live(widget))
        widget->set_text(text == nullptr ? TextUtil::GetEmptyText() : text);
}

// Id 0 means "no text": it skips the table lookup and goes through SetText's null case.
void SetTextId(Text* widget, uint32_t id) { SetText(widget, id == 0 ? nullptr : TextUtil::GetText(id)); }

// The cached UI sprite of the name onto the image; an unknown name leaves the image as it is.
void SetSprite(Image* image, const char* name)
{
    // A null name is a valid way to say "keep the present sprite"; it has to be caught before the
    // string is built from it.
    if (!Live(image) || name == nullptr)
        return;
    // The lookup runs on every call, so a name that finds nothing now can still take effect on a
    // later call.
    if (NuvraEngine::Sprite* sprite = UIMgr::GetCachedAsset(System::String::NewUtf8(name)); Live(sprite))
        image->set_sprite(sprite);
}

// Passes a missing button on as a null image, which SetSprite then ignores, so the two can be
// nested without a check at the call.
Image* ButtonImage(Button* button) { return Live(button) ? button->get_image() : nullptr; }

void SetInteractable(Button* button, bool enabled)
{
    if (Live(button))
        button->set_interactable(enabled);
}

// A material slot's tap: the window's click of that slot.
class MaterialSlotTap final : public System::Object
{
public:
    // The button events call their listeners without arguments, so the slot index has to travel in
    // the target object. InitWidgets makes one of these for each slot that has a button.
    MaterialSlotTap(EntryProgressWindow* window, int32_t slot) : window(window), slot(slot) {}
    void Tap() { window->OnMaterialClick(slot); }
    void Press() { window->OnMaterialPress(slot); }
    // Makes the fields and the two handlers known to the runtime by name. Both methods listed here
    // are the ones InitWidgets turns into delegates.
    static void RegisterClass(Runtime::ClassBuilder<MaterialSlotTap>& builder)
    {
        builder.Field("window", &MaterialSlotTap::window);
        builder.Field("slot", &MaterialSlotTap::slot);
        builder.Method<&MaterialSlotTap::Tap>("Tap");
        builder.Method<&MaterialSlotTap::Press>("Press");
    }

private:
    EntryProgressWindow* window;
    // Zero-based, the same index as in the window's material arrays; the number in the prefab
    // child's name is one higher.
    int32_t slot;
};

// Makes Method, called on target, the sole listener of the event. The method is a template
// argument, so it is fixed at compile time and only the target is passed at run time. Binding two
// methods to one event would keep just the second.
template <auto Method, class Target>
void Bind(NuvraEngine::Events::EngineEvent* event, Target* target)
{
    // Clears first so that binding the same widget again does not add up: without this, a second
    // InitWidgets on the same buttons would make one click run its handler twice.
    event->RemoveAllListeners();
    // The cast relies on the delegate being created as the class passed in, EngineAction; the two
    // types have to be changed together.
    event->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<Method>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), target)));
}

// Has to run before the first Runtime::New of MaterialSlotTap, which is why InitWidgets starts
// with it. The static flag makes later calls, for instance from another window instance, return at
// once.
void RegisterMaterialSlotTap()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<MaterialSlotTap, System::Object>(game, "", "MaterialSlotTap");
}
} // namespace progress_widgets
} // namespace

namespace pw = progress_widgets;

System::String* EntryProgressWindow::GetWindowName()
{
    return System::String::NewUtf8("Wi012Progress");
}

// Gives null while the array does not exist, for an index outside it, and for a slot whose button
// was not found. With a length of 4, for example, -1 and 4 both give null, so callers need only
// one check.
LongPressButton* EntryProgressWindow::GetMaterialButton(int32_t slot) const
{
    return materialButtons == nullptr || slot < 0 || slot >= materialButtons->GetLength() ? nullptr : materialButtons->At(slot);
}

// Finds the widgets once and stores them in fields, so ShowWidgets need not search by name. A
// child absent from the prefab leaves its field null, and the rest of the window carries on
// without it. Binding comes after the lookups because it reads the fields they fill.
void EntryProgressWindow::InitWidgets()
{
    pw::RegisterMaterialSlotTap();
    NuvraEngine::GameObject* self = get_gameObject();
    titleWidget = pw::ChildPart<NuvraEngine::UI::Text>(self, "Title");
    nameWidget = pw::ChildPart<NuvraEngine::UI::Text>(self, "Name");
    descriptionWidget = pw::ChildPart<NuvraEngine::UI::Text>(self, "Description");
    captionWidget = pw::ChildPart<NuvraEngine::UI::Text>(self, "Caption");
    countdownWidget = pw::ChildPart<NuvraEngine::UI::Text>(self, "Countdown");
    typeWidget = pw::ChildPart<NuvraEngine::UI::Text>(self, "Type");
    gaugeLabelWidget = pw::ChildPart<NuvraEngine::UI::Text>(self, "GaugeLabel");
    gaugeFillWidget = pw::ChildPart<NuvraEngine::UI::Image>(self, "GaugeFill");
    gaugeButton = pw::ChildPart<NuvraEngine::UI::Button>(self, "GaugeButton");
    // Searched under the button rather than the whole window, so that a "Label" belonging to
    // something else is not picked up.
    gaugeButtonText = pw::Live(gaugeButton) ? pw::ChildPart<NuvraEngine::UI::Text>(gaugeButton->get_gameObject(), "Label") : nullptr;
    detailButton = pw::ChildPart<NuvraEngine::UI::Button>(self, "DetailButton");
    closeButton = pw::ChildPart<NuvraEngine::UI::Button>(self, "Close");
    nextButton = pw::ChildPart<NuvraEngine::UI::Button>(self, "Next");
    introPanel = pw::Child(self, "Intro");
    introHidden = pw::Child(self, "IntroHidden");
    introTextAWidget = pw::ChildPart<NuvraEngine::UI::Text>(self, "IntroTextA");
    introTextBWidget = pw::ChildPart<NuvraEngine::UI::Text>(self, "IntroTextB");
    progressContent = pw::Child(self, "ProgressContent");
    materialArea = pw::Child(self, "MaterialArea");
    slotPanel = pw::Child(self, "SlotPanel");
    progressList = pw::ChildPart<LoopScrollList>(self, kListName);
    detailPanel = pw::Child(self, "Detail");
    slotList = pw::ChildPart<LoopScrollList>(self, kSlotListName);
    slotDescriptionWidget = pw::ChildPart<NuvraEngine::UI::Text>(self, "SlotDescription");
    figureAWidget = pw::ChildPart<NuvraEngine::UI::Text>(self, "FigureA");
    figureBWidget = pw::ChildPart<NuvraEngine::UI::Text>(self, "FigureB");
    figureAIcon = pw::ChildPart<NuvraEngine::UI::Image>(self, "FigureIconA");
    figureBIcon = pw::ChildPart<NuvraEngine::UI::Image>(self, "FigureIconB");
    actionAButton = pw::ChildPart<NuvraEngine::UI::Button>(self, "ActionA");
    actionBButton = pw::ChildPart<NuvraEngine::UI::Button>(self, "ActionB");
    actionBGrey = pw::Live(actionBButton) ? pw::Child(actionBButton->get_gameObject(), "Grey") : nullptr;
    slotMainButton = pw::ChildPart<NuvraEngine::UI::Button>(self, "SlotMainButton");
    currencyBarA = pw::Child(self, "CurrencyA");
    currencyBarB = pw::Child(self, "CurrencyB");
    // Both bars have children with the same names, "Amount" and "Icon", so each is searched under
    // its own bar. The two bar fields must therefore be filled before these four lines.
    currencyAWidget = pw::ChildPart<NuvraEngine::UI::Text>(currencyBarA, "Amount");
    currencyBWidget = pw::ChildPart<NuvraEngine::UI::Text>(currencyBarB, "Amount");
    currencyAIcon = pw::ChildPart<NuvraEngine::UI::Image>(currencyBarA, "Icon");
    currencyBIcon = pw::ChildPart<NuvraEngine::UI::Image>(currencyBarB, "Icon");
    progressBackdropImage = pw::ChildPart<NuvraEngine::UI::RawImage>(self, "ProgressBackdrop");
    slotBackdropImage = pw::ChildPart<NuvraEngine::UI::RawImage>(self, "SlotBackdrop");
    introPictureA = pw::ChildPart<NuvraEngine::UI::RawImage>(self, "IntroPictureA");
    introPictureB = pw::ChildPart<NuvraEngine::UI::RawImage>(self, "IntroPictureB");
    // The check is needed before get_onClick, which is called on the button itself. The same guard
    // stands before each binding below.
    if (pw::Live(detailButton))
        pw::Bind<&EntryProgressWindow::OnDetailButton>(detailButton->get_onClick(), this);
    if (pw::Live(gaugeButton))
        pw::Bind<&EntryProgressWindow::OnGaugeButton>(gaugeButton->get_onClick(), this);
    if (pw::Live(actionAButton))
        pw::Bind<&EntryProgressWindow::OnSlotActionAClick>(actionAButton->get_onClick(), this);
    if (pw::Live(actionBButton))
        pw::Bind<&EntryProgressWindow::OnSlotActionBClick>(actionBButton->get_onClick(), this);
    if (pw::Live(slotMainButton))
        pw::Bind<&EntryProgressWindow::OnSlotMainButton>(slotMainButton->get_onClick(), this);
    if (pw::Live(closeButton))
        pw::Bind<&EntryProgressWindow::OnCloseButton>(closeButton->get_onClick(), this);
    if (pw::Live(nextButton))
        pw::Bind<&EntryProgressWindow::OnNextButton>(nextButton->get_onClick(), this);

    // Four parallel arrays share the slot index: entry n of each belongs to the same material
    // slot. They are created anew on each call, so nothing from an earlier binding remains in
    // them.
    materialButtons = System::ArrayOf<LongPressButton*>::New(kMaterialSlots);
    materialIcons = System::ArrayOf<NuvraEngine::UI::Image*>::New(kMaterialSlots);
    materialCounts = System::ArrayOf<NuvraEngine::UI::Text*>::New(kMaterialSlots);
    materialNames = System::ArrayOf<NuvraEngine::UI::Text*>::New(kMaterialSlots);
    for (int32_t slot = 0; slot < kMaterialSlots; ++slot)
    {
        // Child names count from 1 while slots count from 0: slot 0 looks for kMaterialPrefix
        // followed by "1", slot 1 for the prefix followed by "2".
        NuvraEngine::GameObject* object = pw::Child(self, kMaterialPrefix + std::to_string(slot + 1));
        LongPressButton* button = pw::Live(object) ? object->GetComponent<LongPressButton>() : nullptr;
        // A slot without a button keeps its place as an empty entry in all four arrays; later
        // slots are not moved up. If slot 1 is missing, slot 2 is still found at index 2, matching
        // slots[2] in ShowWidgets.
        if (!pw::Live(button))
            continue;
        materialButtons->At(slot) = button;
        // Icon, count and name are looked up under this slot's own object, since every slot uses
        // the same three child names.
        materialIcons->At(slot) = pw::ChildPart<NuvraEngine::UI::Image>(object, "Icon");
        materialCounts->At(slot) = pw::ChildPart<NuvraEngine::UI::Text>(object, "Count");
        materialNames->At(slot) = pw::ChildPart<NuvraEngine::UI::Text>(object, "Name");
        // A short click feeds one unit; a long press holds the slot until it ends.
        auto* tap = Runtime::New<pw::MaterialSlotTap>(this, slot);
        // The short click and the long press share one tap object, as both need the slot index.
        pw::Bind<&pw::MaterialSlotTap::Tap>(button->get_onShortClick(), tap);
        pw::Bind<&pw::MaterialSlotTap::Press>(button->get_onLongPress(), tap);
        // The release handler takes no slot, so it is bound to the window directly and not through
        // the tap object.
        pw::Bind<&EntryProgressWindow::OnMaterialRelease>(button->get_onLongPressUp(), this);
    }
    // Raised last, when all widget fields are in place. ShowWidgets neither reads nor clears this
    // flag.
    widgetsDirty = true;
}

// Copies the window's state fields onto the widgets, in that direction only. Nearly everything is
// written again on each call, so a value set straight on a widget lasts only until the next one;
// to change what is shown, change the field. Missing widgets are skipped one by one.
void EntryProgressWindow::ShowWidgets()
{
    pw::SetTextId(titleWidget, titleText);
    pw::SetText(nameWidget, nameText);
    pw::SetText(descriptionWidget, descriptionText);
    // Mode 2 takes the slot caption and mode 1 the progress caption; any other mode gives id 0,
    // which SetTextId turns into an empty caption.
    pw::SetTextId(captionWidget, mode == 2 ? kSlotCaption : (mode == 1 ? kProgressCaption : 0));
    pw::SetText(countdownWidget, countdownText);
    if (pw::Live(countdownWidget))
        countdownWidget->set_color(CountdownColor(countdownLow));
    pw::SetTextId(typeWidget, typeText);
    pw::SetText(gaugeLabelWidget, gaugeLabel);
    // The fill is handed over as it stands, without clamping here.
    if (pw::Live(gaugeFillWidget))
        gaugeFillWidget->set_fillAmount(gaugeFill);
    pw::SetTextId(gaugeButtonText, gaugeButtonLabel);
    // One flag, controlsEnabled, governs both this button and the detail button further down.
    pw::SetInteractable(gaugeButton, controlsEnabled);
    pw::SetSprite(pw::ButtonImage(gaugeButton), gaugeSprite);
    pw::SetSprite(pw::ButtonImage(actionAButton), actionASprite);
    pw::SetSprite(pw::ButtonImage(actionBButton), actionBSprite);
    pw::SetSprite(currencyAIcon, kCurrencyIcons[0]);
    pw::SetSprite(currencyBIcon, kCurrencyIcons[1]);
    // The flag decides only whether the sprites are assigned; the icon objects are neither shown
    // nor hidden here.
    if (figureIconsShown)
    {
        pw::SetSprite(figureAIcon, kFigureIcons[0]);
        pw::SetSprite(figureBIcon, kFigureIcons[1]);
    }
    pw::SetInteractable(detailButton, controlsEnabled);
    pw::ShowObject(introPanel, introShown);
    // The exact opposite of the intro panel, so with both objects present one of the two is active
    // at any time.
    pw::ShowObject(introHidden, !introShown);
    if (introShown)
    {
        pw::SetTextId(introTextAWidget, kIntroTextA);
        pw::SetTextId(introTextBWidget, kIntroTextB);
    }
    if (pw::Live(progressBackdropImage))
        pw::ShowObject(progressBackdropImage->get_gameObject(), progressBackdropShown);
    if (pw::Live(slotBackdropImage))
        pw::ShowObject(slotBackdropImage->get_gameObject(), slotBackdropShown);
    // The mode is checked together with each part's own flag, so a flag left set from another mode
    // does no harm: with mode 2 and progressContentShown still true, the progress content stays
    // hidden.
    pw::ShowObject(progressContent, mode == 1 && progressContentShown);
    pw::ShowObject(materialArea, mode == 1 && materialAreaShown);
    pw::ShowObject(slotPanel, mode == 2 && slotPanelShown);
    const bool slotView = mode == 2 && slotPanelShown;
    // Both views share the detail panel. It shows in mode 1 with the progress content or in mode 2
    // with the slot panel, and is hidden in any other mode.
    pw::ShowObject(detailPanel, (mode == 1 && progressContentShown) || slotView);
    // Hides the button altogether, whereas controlsEnabled above only stops it from taking clicks.
    if (pw::Live(detailButton))
        pw::ShowObject(detailButton->get_gameObject(), detailShown);
    // Tests for "not 2" rather than "is 1", so the list stays visible in a mode that is neither,
    // while the progress content does not.
    if (pw::Live(progressList))
        pw::ShowObject(progressList->get_gameObject(), mode != 2);
    // The slot view: its figures (the second centred over a locked action B), the slot's
    // description, its buttons and the currency bar.
    pw::SetText(slotDescriptionWidget, slotDescription);
    pw::SetText(figureAWidget, figureA);
    pw::SetText(figureBWidget, figureB);
    if (pw::Live(figureBWidget))
        figureBWidget->set_alignment(figureBCentred ? pw::kMiddleCentre : pw::kMiddleLeft);
    pw::SetInteractable(actionAButton, actionAEnabled);
    pw::SetInteractable(actionBButton, actionBEnabled);
    // The grey cover has its own flag, separate from actionBEnabled, so the look and the
    // clickability of action B are set independently.
    pw::ShowObject(actionBGrey, actionBGreyed);
    // A negative mainButtonSlot means there is no slot to act on. Slot 0 is a valid one and
    // enables the button.
    pw::SetInteractable(slotMainButton, mainButtonSlot >= 0);
    // The currency bars follow the mode alone and do not wait for slotPanelShown, unlike the slot
    // panel. Their texts are written even while they are hidden.
    pw::ShowObject(currencyBarA, mode == 2);
    pw::ShowObject(currencyBarB, mode == 2);
    pw::SetText(currencyAWidget, currencyA);
    pw::SetText(currencyBWidget, currencyB);
    // The null test in the condition lets this run before InitWidgets has made the arrays; the
    // loop then does nothing.
    for (int32_t slot = 0; materialButtons != nullptr && slot < kMaterialSlots; ++slot)
    {
        LongPressButton* button = materialButtons->At(slot);
        // Matches the skip in InitWidgets: the icon, count and name entries are filled only where
        // a button was found.
        if (!pw::Live(button))
            continue;
        const MaterialSlotView& view = slots[slot];
        pw::ShowObject(button->get_gameObject(), view.shown);
        button->set_interactable(view.enabled);
        if (NuvraEngine::UI::Image* icon = materialIcons->At(slot); pw::Live(icon))
        {
            // Only the tint changes here, not the sprite. White leaves the icon's own colours as
            // they are.
            icon->set_color(view.white ? NuvraEngine::Color{1.0f, 1.0f, 1.0f, 1.0f} : EmptySlotColor);
        }
        pw::SetText(materialCounts->At(slot), view.countText);
        pw::SetText(materialNames->At(slot), view.nameText);
    }
}

// Makes the widget fields and the click handlers known to the runtime under their member names. A
// widget field or a bound handler added to the window belongs in this list as well.
void EntryProgressWindow::RegisterWidgetFields(Runtime::ClassBuilder<EntryProgressWindow>& builder)
{
    builder.Field("titleWidget", &EntryProgressWindow::titleWidget);
    builder.Field("nameWidget", &EntryProgressWindow::nameWidget);
    builder.Field("descriptionWidget", &EntryProgressWindow::descriptionWidget);
    builder.Field("captionWidget", &EntryProgressWindow::captionWidget);
    builder.Field("countdownWidget", &EntryProgressWindow::countdownWidget);
    builder.Field("typeWidget", &EntryProgressWindow::typeWidget);
    builder.Field("gaugeLabelWidget", &EntryProgressWindow::gaugeLabelWidget);
    builder.Field("gaugeFillWidget", &EntryProgressWindow::gaugeFillWidget);
    builder.Field("gaugeButton", &EntryProgressWindow::gaugeButton);
    builder.Field("gaugeButtonText", &EntryProgressWindow::gaugeButtonText);
    builder.Field("detailButton", &EntryProgressWindow::detailButton);
    builder.Field("closeButton", &EntryProgressWindow::closeButton);
    builder.Field("nextButton", &EntryProgressWindow::nextButton);
    builder.Field("introPanel", &EntryProgressWindow::introPanel);
    builder.Field("introHidden", &EntryProgressWindow::introHidden);
    builder.Field("introTextAWidget", &EntryProgressWindow::introTextAWidget);
    builder.Field("introTextBWidget", &EntryProgressWindow::introTextBWidget);
    builder.Field("progressContent", &EntryProgressWindow::progressContent);
    builder.Field("materialArea", &EntryProgressWindow::materialArea);
    builder.Field("slotPanel", &EntryProgressWindow::slotPanel);
    // The four slot arrays are registered as whole fields; their entries need no lines of their
    // own.
    builder.Field("materialButtons", &EntryProgressWindow::materialButtons);
    builder.Field("materialIcons", &EntryProgressWindow::materialIcons);
    builder.Field("materialCounts", &EntryProgressWindow::materialCounts);
    builder.Field("materialNames", &EntryProgressWindow::materialNames);
    builder.Field("progressList", &EntryProgressWindow::progressList);
    builder.Field("detailPanel", &EntryProgressWindow::detailPanel);
    builder.Field("slotList", &EntryProgressWindow::slotList);
    builder.Field("slotDescriptionWidget", &EntryProgressWindow::slotDescriptionWidget);
    builder.Field("figureAWidget", &EntryProgressWindow::figureAWidget);
    builder.Field("figureBWidget", &EntryProgressWindow::figureBWidget);
    builder.Field("figureAIcon", &EntryProgressWindow::figureAIcon);
    builder.Field("figureBIcon", &EntryProgressWindow::figureBIcon);
    builder.Field("actionAButton", &EntryProgressWindow::actionAButton);
    builder.Field("actionBButton", &EntryProgressWindow::actionBButton);
    builder.Field("actionBGrey", &EntryProgressWindow::actionBGrey);
    builder.Field("slotMainButton", &EntryProgressWindow::slotMainButton);
    builder.Field("currencyBarA", &EntryProgressWindow::currencyBarA);
    builder.Field("currencyBarB", &EntryProgressWindow::currencyBarB);
    builder.Field("currencyAWidget", &EntryProgressWindow::currencyAWidget);
    builder.Field("currencyBWidget", &EntryProgressWindow::currencyBWidget);
    builder.Field("currencyAIcon", &EntryProgressWindow::currencyAIcon);
    builder.Field("currencyBIcon", &EntryProgressWindow::currencyBIcon);
    builder.Field("progressBackdropImage", &EntryProgressWindow::progressBackdropImage);
    builder.Field("slotBackdropImage", &EntryProgressWindow::slotBackdropImage);
    builder.Field("introPictureA", &EntryProgressWindow::introPictureA);
    builder.Field("introPictureB", &EntryProgressWindow::introPictureB);
    // These are the window methods that InitWidgets binds directly. OnMaterialClick and
    // OnMaterialPress are not among them because they are reached through MaterialSlotTap, which
    // registers its own two handlers.
    builder.Method<&EntryProgressWindow::OnCloseButton>("OnCloseButton");
    builder.Method<&EntryProgressWindow::OnNextButton>("OnNextButton");
    builder.Method<&EntryProgressWindow::OnMaterialRelease>("OnMaterialRelease");
    builder.Method<&EntryProgressWindow::OnDetailButton>("OnDetailButton");
    builder.Method<&EntryProgressWindow::OnGaugeButton>("OnGaugeButton");
    builder.Method<&EntryProgressWindow::OnSlotActionAClick>("OnSlotActionAClick");
    builder.Method<&EntryProgressWindow::OnSlotActionBClick>("OnSlotActionBClick");
    builder.Method<&EntryProgressWindow::OnSlotMainButton>("OnSlotMainButton");
}
