/*
 * Registers the link, colour, inline-image and typewriter text types in the runtime's class
 * registry, under the image "NuvraGameScript.dll". The engine's UI classes, the window manager's
 * classes and the Group19Mgr class are registered first, then the types here follow with bases
 * ahead of derived classes. RegisterGameUIClasses calls this function in turn, so a flag set at
 * entry stops the loop whichever of the two runs first.
 */
#include "game/ui/UIMarkupClasses.h"

#include "engine/ui/UIClasses.h"
#include "game/ui/ColorTextTag.h"
#include "game/ui/InlineImageInfo.h"
#include "game/ui/InlineImageText.h"
#include "game/ui/LinkInfo.h"
#include "game/ui/LinkText.h"
#include "game/ui/RichLinkText.h"
#include "game/ui/TextColorBox.h"
#include "game/ui/TypewriterText.h"
#include "game/ui/UIMgr.h"
#include "game/ui/Group19Mgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void RegisterGameUIMarkupClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the calls below because RegisterGameUIClasses comes back here. The inner call
    // then returns, and the outer one adds the markup types once the manager's types exist.
    s_Registered = true;
    RegisterNuvraEngineUIClasses();
    RegisterGameUIClasses();
    RegisterGroup19MgrClass();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterEnum<LinkKind>(game, "", "LinkKind",
                                    {{"None", LinkKind::None},
                                     {"Kind1", LinkKind::Kind1},
                                     {"Kind2", LinkKind::Kind2},
                                     {"Kind3", LinkKind::Kind3},
                                     {"Kind4", LinkKind::Kind4},
                                     {"Kind5", LinkKind::Kind5},
                                     {"Kind6", LinkKind::Kind6},
                                     {"Kind7", LinkKind::Kind7},
                                     {"Kind8", LinkKind::Kind8},
                                     {"Kind9", LinkKind::Kind9}});
    Runtime::RegisterValueType<LinkInfo>(game, "", "LinkInfo");
    Runtime::RegisterValueType<LinkBox>(game, "", "LinkBox");
    Runtime::RegisterClass<LinkText, System::Object>(game, "", "LinkText");
    // Keep this ahead of the next two lines: PlayerNameTag and ColorTextTag2 both name
    // ColorTextTag as their base.
    Runtime::RegisterClass<ColorTextTag, System::Object>(game, "", "ColorTextTag");
    Runtime::RegisterClass<PlayerNameTag, ColorTextTag>(game, "", "PlayerNameTag");
    Runtime::RegisterClass<ColorTextTag2, ColorTextTag>(game, "", "ColorTextTag2");
    Runtime::RegisterClass<InlineImageInfo, System::Object>(game, "", "InlineImageInfo");
    Runtime::RegisterClass<InlineImageText, NuvraEngine::UI::Text>(game, "", "InlineImageText");
    Runtime::RegisterClass<RichLinkText, NuvraEngine::UI::Text>(game, "", "RichLinkText");
    Runtime::RegisterClass<TextColorBox, CachedBehaviour>(game, "", "TextColorBox");
    Runtime::RegisterClass<TypewriterText, CachedBehaviour>(game, "", "TypewriterText");
}
