/*
 * Fills a pop-up with the details of one skill record at a given level. OnShow checks the
 * arguments and passes them to Fill, which looks up the record, stores what is shown and writes
 * each widget that InitWidgets found. Visibility changes also run Fill, with fixed defaults, so
 * hiding resets the content. The description text comes from a builder function installed from
 * outside.
 */
#include "game/features/lineup/views/SlotDetailWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/SkillRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// Uses the engine object's own conversion to bool instead of comparing the pointer. The widget
// helpers go through it, which is why a missing widget needs no handling in Fill.
template <class T>
bool DetailPresent(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

System::String* DetailUtf8(const char* text)
{
    return System::String::NewUtf8(text);
}

void DetailLabel(NuvraEngine::UI::Text* text, System::String* value)
{
    if (DetailPresent(text))
        text->set_text(value);
}

void DetailShow(NuvraEngine::GameObject* object, bool shown)
{
    if (DetailPresent(object))
        object->SetActive(shown);
}

// Packs one value as the argument array of a text with a single placeholder.
System::ArrayOf<System::Object*>* DetailArgs(System::Object* value)
{
    auto* args = System::ArrayOf<System::Object*>::New(1);
    args->At(0) = value;
    return args;
}
} // namespace

System::String* SlotDetailWindow::GetWindowName()
{
    return DetailUtf8(kName);
}

void SlotDetailWindow::InitWidgets()
{
    NuvraEngine::GameObject* self = get_gameObject();
    NuvraEngine::GameObject* backgroundObject = FindNamedChild(self, DetailUtf8(kBackgroundName));
    // The name search yields an object, but Fill sets sizeDelta, which belongs to RectTransform,
    // so the transform is cast once here.
    background = DetailPresent(backgroundObject) ? Runtime::As<NuvraEngine::RectTransform>(backgroundObject->get_transform()) : nullptr;
    nameText = FindChildComponent<NuvraEngine::UI::Text>(self, DetailUtf8(kNameName));
    qualityGraphic = FindChildComponent<NuvraEngine::UI::Graphic>(self, DetailUtf8(kQualityName));
    icon = FindChildComponent<NuvraEngine::UI::Image>(self, DetailUtf8(kIconName));
    levelText = FindChildComponent<NuvraEngine::UI::Text>(self, DetailUtf8(kLevelName));
    categoryText = FindChildComponent<NuvraEngine::UI::Text>(self, DetailUtf8(kCategoryName));
    valueText = FindChildComponent<NuvraEngine::UI::Text>(self, DetailUtf8(kValueName));
    descriptionText = FindChildComponent<NuvraEngine::UI::Text>(self, DetailUtf8(kDescriptionName));
    frame = FindChildComponent<NuvraEngine::UI::Image>(self, DetailUtf8(kFrameName));
    mainArea = FindNamedChild(self, DetailUtf8(kMainAreaName));
    extraArea = FindNamedChild(self, DetailUtf8(kExtraAreaName));
    auto* button = FindChildComponent<NuvraEngine::UI::Button>(self, DetailUtf8(kGoToName));
    if (DetailPresent(button))
    {
        // Clearing first keeps a single listener if the widgets are initialised again; two would
        // hide this window and open the other one twice per click.
        button->get_onClick()->RemoveAllListeners();
        button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(System::Delegate::Of<&SlotDetailWindow::OnGoToWindow131>(
            Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
    }
}

void SlotDetailWindow::OnVisible(bool)
{
    // The flag is ignored: showing and hiding both load the same defaults.
    Fill(0, 1, 1);
}

void SlotDetailWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    if (args == nullptr || args->GetLength() != 3)
    {
        Hide();
        return;
    }
    // The record id is cut to 16 bits, so an argument of 65537 would ask for record 1.
    Fill(args->At(0), static_cast<uint16_t>(args->At(1)), args->At(2));
}

void SlotDetailWindow::Fill(int32_t showKind, uint16_t showSlotId, int32_t showLevel)
{
    DataMgr* data = DataMgr::get_Instance();
    // Without a loaded table the empty record is used, which sends that case down the same path as
    // an unknown id.
    const SkillRow record = data->GetSkillTable() != nullptr ? data->GetSkill(showSlotId) : SkillRow{};
    // Leaves before any field or widget is written, so a window that is already hidden keeps its
    // last content.
    if (record.id == 0)
    {
        // Hiding refills the window (OnVisible (false)); a missing record then must not hide it
        // again, or the two would call each other without end.
        if (IsShown())
            Hide();
        return;
    }
    // The enumeration has a fixed underlying type, so a kind without a name of its own, say 5, is
    // kept as it is and later counts as one with the extra area.
    kind = static_cast<SlotDetailKind>(showKind);
    slotId = showSlotId;
    level = static_cast<uint16_t>(showLevel);
    DetailLabel(nameText, TextUtil::GetText(record.nameText));
    if (DetailPresent(qualityGraphic))
        qualityGraphic->set_color(ColorTable::GetColorByIndex(record.category));
    if (DetailPresent(icon))
        icon->set_sprite(GameUtil::GetIconSprite(record.iconNumber));
    DetailLabel(levelText, DetailUtf8(std::to_string(showLevel).c_str()));
    // Two lookups: the record's own category text is fetched first and becomes the argument of the
    // line's text.
    DetailLabel(categoryText, TextUtil::GetText(kCategoryText, DetailArgs(TextUtil::GetText(record.extraText))));
    DetailLabel(valueText, record.value10 != 0
                               ? TextUtil::GetText(kValueText, DetailArgs(DetailUtf8(std::to_string(record.value10).c_str())))
                               : TextUtil::GetText(kNoValueText));
    // Reads slotId and level from the fields, so these must be set before this point. Until a
    // builder is installed the description is empty.
    DetailLabel(descriptionText, s_DescriptionBuilder != nullptr ? s_DescriptionBuilder(slotId, level) : System::String::GetEmpty());
    // The sum is an int and is cut back to a byte: 0 selects sprite 1, while 255 would wrap to 0.
    if (DetailPresent(frame))
        frame->set_sprite(GameUtil::GetNumberedSpriteLow(static_cast<uint8_t>(record.value8 + 1)));
    const bool extra = showKind != 0;
    DetailShow(extraArea, extra);
    DetailShow(mainArea, true);
    // Only the height changes: the extra area adds 61.4 (340.0 to 401.4).
    if (DetailPresent(background))
        background->set_sizeDelta(NuvraEngine::Vector2{kWidth, extra ? kExtraHeight : kPlainHeight});
}

void SlotDetailWindow::Hide()
{
    // Hiding leads to OnVisible and so to a refill, so kind, slotId and level do not keep the
    // shown record beyond this call.
    UIMgr::get_Instance()->HideWindow(kWindowId, true);
}

void SlotDetailWindow::OnGoToWindow131()
{
    // Hidden first, as this window lies over the others. Window 131 gets an empty argument array,
    // not null.
    Hide();
    UIMgr::get_Instance()->OpenWindow(kLinkedWindow, System::ArrayOf<int32_t>::New(0));
}

// Ties the names to the members, covering the widgets and the shown state. The static description
// builder is a plain function pointer and is not listed.
void SlotDetailWindow::RegisterClass(Runtime::ClassBuilder<SlotDetailWindow>& builder)
{
    builder.Field("background", &SlotDetailWindow::background);
    builder.Field("nameText", &SlotDetailWindow::nameText);
    builder.Field("qualityGraphic", &SlotDetailWindow::qualityGraphic);
    builder.Field("icon", &SlotDetailWindow::icon);
    builder.Field("levelText", &SlotDetailWindow::levelText);
    builder.Field("categoryText", &SlotDetailWindow::categoryText);
    builder.Field("valueText", &SlotDetailWindow::valueText);
    builder.Field("descriptionText", &SlotDetailWindow::descriptionText);
    builder.Field("frame", &SlotDetailWindow::frame);
    builder.Field("mainArea", &SlotDetailWindow::mainArea);
    builder.Field("extraArea", &SlotDetailWindow::extraArea);
    builder.Field("kind", &SlotDetailWindow::kind);
    builder.Field("slotId", &SlotDetailWindow::slotId);
    builder.Field("level", &SlotDetailWindow::level);
    builder.Method<&SlotDetailWindow::OnGoToWindow131>("OnGoToWindow131");
}

void RegisterSlotDetailClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    // Comes first so that the game's UI classes are in place before this window is registered on
    // top of WindowBase.
    RegisterGameUIClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<SlotDetailWindow, WindowBase>(game, "", "SlotDetailWindow");
}
