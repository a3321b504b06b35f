/*
 * Draws one line of an option menu and binds its button. Fill takes the line's option from
 * RankingMgr, keeps a copy, and lets OptionLineLook apply it to the row's parts together with a
 * press handler. The handler is a separate OptionRowClick object with its own copy of the option,
 * so a press does not read the row's fields.
 */
#include "game/features/boards/views/OptionRowA.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIClasses.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/OptionLineLook.h"
#include "game/features/boards/LeaderboardMgr.h"
#include "game/features/boards/views/LeaderboardWindow.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"

// A row's press: the callback of the option the row showed when it was bound.
class OptionRowClick final : public System::Object
{
public:
    OptionRowClick() {}
    OptionRowClick(NuvraEngine::GameObject* line, const MenuOption& shown) : row(line), option(shown) {}

    void Run()
    {
        // An option without a callback can be shown and pressed; the press then does nothing.
        if (option.Callback != nullptr)
            option.Callback(row, option.Value, option.Flag);
    }

    static void RegisterClass(Runtime::ClassBuilder<OptionRowClick>& builder)
    {
        builder.Field("row", &OptionRowClick::row);
        builder.Field("option", &OptionRowClick::option);
        builder.Method<&OptionRowClick::Run>("Run");
    }

private:
    NuvraEngine::GameObject* row = nullptr;
    MenuOption option{};
};

void OptionRowA::Fill(int32_t line)
{
    index = line;
    option = RankingMgr::get_Instance()->GetOption(line);
    // The look takes a component here while the marker is an object, so its transform stands for
    // it; a missing marker is passed on as null instead of being asked for its transform.
    NuvraEngine::Component* first =
        NuvraEngine::Object::op_Implicit(firstMarker) ? static_cast<NuvraEngine::Component*>(firstMarker->get_transform()) : nullptr;
    const OptionLineLook look{root, first, secondMarker, button, label};
    // Each fill makes a new handler from the option just stored, so index and option must be set
    // before this call. The flag goes in twice: as a bool for the look, and unchanged inside the
    // handler for the callback.
    look.Apply(option.Kind, option.Flag != 0, option.Label,
               static_cast<NuvraEngine::Events::EngineAction*>(System::Delegate::Of<&OptionRowClick::Run>(
                   Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), Runtime::New<OptionRowClick>(get_gameObject(), option))));
}

void OptionRowA::RegisterClass(Runtime::ClassBuilder<OptionRowA>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("root", &OptionRowA::root, Runtime::kFieldPublic);
    builder.Field("firstMarker", &OptionRowA::firstMarker, Runtime::kFieldPublic);
    builder.Field("secondMarker", &OptionRowA::secondMarker, Runtime::kFieldPublic);
    builder.Field("label", &OptionRowA::label, Runtime::kFieldPublic);
    builder.Field("button", &OptionRowA::button, Runtime::kFieldPublic);
    builder.Field("option", &OptionRowA::option);
    builder.Field("index", &OptionRowA::index);
}

void RegisterOptionRowAClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set ahead of the calls below, so a registration that led back here would return at once. The
    // classes this row relies on are registered before its own two.
    s_Registered = true;
    RegisterNuvraEngineUIClasses();
    RegisterLoopScrollListClasses();
    RegisterOptionMenuClasses();
    RegisterLeaderboardClasses();
    RegisterLeaderboardWindowClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<OptionRowClick, System::Object>(game, "", "OptionRowClick");
    Runtime::RegisterClass<OptionRowA, NuvraEngine::UI::UIBehaviour>(game, "", "OptionRowA");
}
