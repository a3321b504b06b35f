#include "game/features/dialogs/views/ItemPromptWindow.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/LoopScrollList.h"
#include "game/features/rewards/ItemDialogMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

using NuvraEngine::Object;
using NuvraEngine::UI::Text;

namespace
{
void SetText(Text* text, System::String* value)
{
    if (Object::op_Implicit(text))
        text->set_text(value);
}
} // namespace

System::String* ItemPromptWindow::GetWindowName() { return get_gameObject()->get_name(); }

void ItemPromptWindow::InitWidgets()
{
    NuvraEngine::GameObject* self = get_gameObject();
    auto named = [](const char* name) { return System::String::NewUtf8(name); };
    // The prefab's references to the grid's list and its scrolling stand (the list sits on the
    // grid's scrolled content); without them, the list on the grid's object and the scroll object.
    if (!Object::op_Implicit(itemGrid))
        itemGrid = FindChildComponent<LoopScrollList>(self, named(kGridName));
    if (!Object::op_Implicit(scrollSwitch))
        scrollSwitch = FindChildComponent<NuvraEngine::Behaviour>(self, named(kScrollName));
    messageTexts = System::ArrayOf<Text*>::New(2);
    for (int32_t i = 0; i < 2; ++i)
        messageTexts->At(i) = FindChildComponent<Text>(self, named(kMessageNames[i]));
    optionButton = FindNamedChild(self, named(kOptionButtonName));
    panel = FindChildComponent<NuvraEngine::RectTransform>(self, named(kPanelName));
    titleText = FindChildComponent<Text>(self, named(kTitleName));
    messageArea = FindNamedChild(self, named(kMessageAreaName));
}

void ItemPromptWindow::OnInit()
{
    if (Object::op_Implicit(itemGrid))
        itemGrid->EnsureInit();
}

void ItemPromptWindow::OnVisible(bool visible)
{
    if (visible)
        Fill();
}

void ItemPromptWindow::Fill()
{
    const ItemDialogMgr* dialog = ItemDialogMgr::get_Instance();
    System::String* first = dialog->GetMessage();
    System::String* second = dialog->GetNote();
    const bool hasFirst = !System::String::IsNullOrEmpty(first);
    const bool hasSecond = !System::String::IsNullOrEmpty(second);
    const bool hasOption = dialog->HasConfirm();

    SetText(titleText, dialog->GetTitle());
    SetText(messageTexts->At(0), first);
    if (Object::op_Implicit(messageArea))
        messageArea->SetActive(hasFirst || hasSecond);
    // The last rule that applies wins: an option over a second message over a first one.
    if (!hasFirst && !hasSecond)
        PlacePanel(270.0f, 125.0f);
    if (hasFirst)
        PlacePanel(300.0f, 140.0f);
    SetText(messageTexts->At(1), second);
    if (hasSecond)
        PlacePanel(345.0f, 155.0f);
    if (hasOption)
        PlacePanel(405.0f, 200.0f);
    if (Object::op_Implicit(optionButton))
        optionButton->SetActive(hasOption);

    const System::ArrayOf<ItemEntry>* entries = dialog->GetDisplayEntries();
    const int32_t count = entries != nullptr ? entries->GetLength() : 0;
    if (Object::op_Implicit(itemGrid))
    {
        itemGrid->ScrollToLine(0);
        itemGrid->SetItemCount(kItemsPerLine, count);
        itemGrid->RefreshItems();
        if (auto* gridRect = itemGrid->GetComponent<NuvraEngine::RectTransform>(); Object::op_Implicit(gridRect))
            gridRect->set_anchoredPosition(NuvraEngine::Vector2{1.0f, 1.0f});
    }
    if (Object::op_Implicit(scrollSwitch))
        scrollSwitch->set_enabled(count > kUnscrolledItems);
}

void ItemPromptWindow::PlacePanel(float height, float y)
{
    if (!Object::op_Implicit(panel))
        return;
    panel->set_sizeDelta(NuvraEngine::Vector2{kPanelWidth, height});
    panel->set_anchoredPosition(NuvraEngine::Vector2{0.0f, y});
}

void ItemPromptWindow::OnConfirmButton() { ItemDialogMgr::get_Instance()->Close(); }

void ItemPromptWindow::OnOptionButton() { ItemDialogMgr::get_Instance()->Confirm(); }

void ItemPromptWindow::RegisterClass(Runtime::ClassBuilder<ItemPromptWindow>& builder)
{
    // The grid's list and its scrolling are stored with the prefab.
    builder.Field("itemGrid", &ItemPromptWindow::itemGrid, Runtime::kFieldPublic);
    builder.Field("scrollSwitch", &ItemPromptWindow::scrollSwitch, Runtime::kFieldPublic);
    builder.Field("messageTexts", &ItemPromptWindow::messageTexts);
    builder.Field("optionButton", &ItemPromptWindow::optionButton);
    builder.Field("panel", &ItemPromptWindow::panel);
    builder.Field("titleText", &ItemPromptWindow::titleText);
    builder.Field("messageArea", &ItemPromptWindow::messageArea);
    builder.Method<&ItemPromptWindow::OnConfirmButton>("OnConfirmButton");
    builder.Method<&ItemPromptWindow::OnOptionButton>("OnOptionButton");
}

void RegisterItemPromptClasses()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ItemPromptWindow, WindowBase>(game, "", "ItemPromptWindow");
}
