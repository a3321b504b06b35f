// Checks of web addresses before a transfer starts. Any thread.
#pragma once

#include <string_view>

namespace System::Net
{
// Whether `url` is an http or https address (scheme in any case) whose host is empty, as
// "https:///folder/file" or "http://": the transfer library would take the path's first segment
// for the host and look that name up, so such an address is refused before any transfer.
bool IsWebAddressWithoutHost(std::string_view url);
} // namespace System::Net
