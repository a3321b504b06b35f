#include "game/features/collection/views/CollectionListPage.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/features/collection/CollectionMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

namespace
{
constexpr NuvraEngine::Color kTabDim{153.0f / 255.0f, 153.0f / 255.0f, 153.0f / 255.0f, 1.0f};
constexpr NuvraEngine::Color kTabLitBackground{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
constexpr NuvraEngine::Color kTabLitLabel{1.0f, 232.0f / 255.0f, 193.0f / 255.0f, 1.0f};

bool ListLive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void Tint(NuvraEngine::UI::Graphic* graphic, const NuvraEngine::Color& colour)
{
    if (ListLive(graphic))
        graphic->set_color(colour);
}
} // namespace

void CollectionTabItem::Highlight(System::ArrayOf<CollectionTabItem*>* tabs, int32_t index)
{
    if (tabs == nullptr)
        return;
    for (int32_t i = 0; i < tabs->GetLength(); ++i)
    {
        if (CollectionTabItem* tab = tabs->At(i))
        {
            Tint(tab->background, kTabDim);
            Tint(tab->label, kTabDim);
        }
    }
    if (index < 0 || index >= tabs->GetLength() || tabs->At(index) == nullptr)
        return;
    Tint(tabs->At(index)->background, kTabLitBackground);
    Tint(tabs->At(index)->label, kTabLitLabel);
}

void CollectionTabItem::RegisterClass(Runtime::ClassBuilder<CollectionTabItem>& builder)
{
    builder.Field("background", &CollectionTabItem::background, Runtime::kFieldPublic);
    builder.Field("label", &CollectionTabItem::label, Runtime::kFieldPublic);
}

void CollectionListPage::Init()
{
    selectedKind = kAllKinds;
    if (ListLive(memberList))
        memberList->EnsureInit();
    if (ListLive(kindList))
    {
        kindList->EnsureInit();
        kindList->SetItemCount(1, kindTabs == nullptr ? 0 : kindTabs->GetLength());
    }
}

void CollectionListPage::HighlightKind(uint8_t kind)
{
    selectedKind = kind;
    CollectionTabItem::Highlight(kindTabs, static_cast<uint8_t>(kind + 1));
}

void CollectionListPage::Refresh(bool show)
{
    if (!show)
        return;
    CollectionMgr* collection = CollectionMgr::get_Instance();
    collection->BuildEntryList(selectedKind);
    HighlightKind(selectedKind);
    if (ListLive(totalLabel))
    {
        auto* args = System::ArrayOf<System::Object*>::New(1);
        args->At(0) = Runtime::Box(static_cast<int32_t>(collection->GetTotalPoints()));
        totalLabel->set_text(TextUtil::GetText(kTotalText, args));
    }
    if (ListLive(memberList))
    {
        memberList->SetItemCount(kPerLine, collection->GetEntryCount());
        memberList->ScrollToItem(kPerLine, 0);
        memberList->RefreshItems();
    }
    if (ListLive(kindList))
    {
        kindList->ScrollToItem(1, 0);
        kindList->RefreshItems();
    }
}

void CollectionListPage::SetVisible(bool visible)
{
    if (ListLive(root))
        root->SetActive(visible);
}

void CollectionListPage::RegisterClass(Runtime::ClassBuilder<CollectionListPage>& builder)
{
    builder.Field("root", &CollectionListPage::root, Runtime::kFieldPublic);
    builder.Field("memberList", &CollectionListPage::memberList, Runtime::kFieldPublic);
    builder.Field("kindList", &CollectionListPage::kindList, Runtime::kFieldPublic);
    builder.Field("kindTabs", &CollectionListPage::kindTabs, Runtime::kFieldPublic);
    builder.Field("totalLabel", &CollectionListPage::totalLabel, Runtime::kFieldPublic);
    builder.Field("selectedKind", &CollectionListPage::selectedKind);
}
