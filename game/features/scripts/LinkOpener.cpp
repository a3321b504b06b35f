/*
 * Checks a link against the table and passes it to an installed function pointer, which keeps Open
 * independent of how windows and scripts are started.
 */
#include "game/features/scripts/LinkOpener.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/data/tables/LinkTable.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/System/String.h"

#include <string>

void LinkOpener::Open(int32_t linkId, int32_t flag)
{
    const LinkRecord link = LinkTable::get_Instance()->Find(linkId);
    // An id of 0 marks a link that was not found. Filtering here, before the opener check, keeps
    // unsupported links from using up the single warning.
    if (link.id == 0 || (link.kind != kWindowKind && link.kind != kScriptKind))
        return;
    if (s_Opener != nullptr)
    {
        s_Opener(link, flag);
        return;
    }
    if (s_Warned)
        return;
    s_Warned = true;
    const std::string text = "Links: no opener is installed; link " + std::to_string(linkId) + " of kind " +
                             std::to_string(link.kind) + " stays closed";
    NuvraEngine::Debug::LogWarning(System::String::NewUtf8(text.c_str()));
}

void LinkOpener::OpenLinkedFeature(const LinkRecord& link, int32_t)
{
    GameUtil::OpenLinkParts(link.kind, link.target, link.argument, nullptr);
}
