#include "tools/windows/CollectionPrefabs.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/collection/views/CollectionWindow.h"
#include "game/features/collection/views/SetDetailPage.h"
#include "platform/runtime/New.h"
#include "tools/ui/UIPrefab.h"
#include "tools/windows/PrefabParts.h"

#include <vector>

namespace
{
// A text in white at the window's font size, middle centred.
UIComponentSpec CollectionLabel()
{
    return UIComponent<NuvraEngine::UI::Text>([](NuvraEngine::UI::Text& text, const UIPrefabParts&) {
        text.set_fontSize(CollectionPrefabLayout::kFontSize);
        text.set_alignment(4); // middle centre
    });
}
} // namespace

UIPrefabSpec CollectionWindowPrefab()
{
    UIPrefabSpec prefab;
    prefab.name = CollectionPrefabLayout::kWindowName;
    prefabparts::NodeTable table{prefab};
    const int root = table.AddRect(prefab.name, -1, UIStretch());
    const int page = table.AddRect("SetDetail", root, UIStretch());
    // The page's own dark panel, which the members' grade-coloured names read on.
    constexpr uint8_t kPanel[3] = {22, 26, 40};
    table.At("Panel", page, 0.0f, 0.0f, 940.0f, 520.0f, {prefabparts::Plate(kPanel)});
    const int title = table.At("Title", page, 0.0f, CollectionPrefabLayout::kTitleY, 600.0f, 60.0f, {CollectionLabel()});
    struct MemberNodes
    {
        int root, frame, icon, name;
    };
    std::vector<MemberNodes> members;
    for (int32_t i = 0; i < CollectionPrefabLayout::kMembers; ++i)
    {
        MemberNodes member{};
        member.root = table.At("Member", page, CollectionPrefabLayout::MemberX(i), 0.0f, 220.0f, 400.0f);
        member.frame = table.At("Frame", member.root, 0.0f, CollectionPrefabLayout::kMemberY, CollectionPrefabLayout::kFrameSide, CollectionPrefabLayout::kFrameSide,
                                {UIComponent<NuvraEngine::UI::Image>()});
        member.icon = table.At("Icon", member.root, 0.0f, CollectionPrefabLayout::kMemberY, CollectionPrefabLayout::kIconSide, CollectionPrefabLayout::kIconSide,
                               {UIComponent<NuvraEngine::UI::Image>()});
        member.name = table.At("Name", member.root, 0.0f, CollectionPrefabLayout::kNameY, 210.0f, 50.0f, {CollectionLabel()});
        members.push_back(member);
    }
    prefab.nodes[static_cast<size_t>(root)].components.push_back(
        UIComponent<CollectionWindow>([=](CollectionWindow& window, const UIPrefabParts& parts) {
            SetDetailPage* detail = window.GetDetailPage();
            detail->root = parts.Node(static_cast<size_t>(page));
            detail->title = parts.Get<NuvraEngine::UI::Text>(static_cast<size_t>(title));
            detail->members = System::ArrayOf<SetMemberWidgets*>::New(CollectionPrefabLayout::kMembers);
            for (int32_t i = 0; i < CollectionPrefabLayout::kMembers; ++i)
            {
                auto* widgets = Runtime::New<SetMemberWidgets>();
                widgets->root = parts.Node(static_cast<size_t>(members[i].root));
                widgets->frame = parts.Get<NuvraEngine::UI::Image>(static_cast<size_t>(members[i].frame));
                widgets->icon = parts.Get<NuvraEngine::UI::Image>(static_cast<size_t>(members[i].icon));
                widgets->name = parts.Get<NuvraEngine::UI::Text>(static_cast<size_t>(members[i].name));
                detail->members->At(i) = widgets;
            }
        }));
    return prefab;
}
