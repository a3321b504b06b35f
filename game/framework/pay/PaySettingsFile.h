// PaySettingsFile: the deployment's payment settings, read from the pay settings file
// ("pay-settings.txt" in the persistent data folder) at the first payment of the process. Its
// lines are "key value" ("#" starts a comment, blank lines are skipped, at most 256 lines of at
// most 1,024 bytes):
// - "channel 3" or "channel 4": the channel the shop's paid goods are bought through (WeChat Pay
//   or Alipay; 4 when the file does not say);
// - "config <id 1-13> <field> <value>": a field of that channel configuration, the fields being
//   name, app-id, merchant-id, partner-id, seller-id, notify-url, value-a, value-b, sign-key,
//   order-url and query-url (an empty order-url: the WeChat channel's orders are signed on the
//   device and handed to the native bridge at once);
// - "wechat <field> <value>": the native bridge's WeChat Pay settings (app-id, merchant-id,
//   merchant-key, notify-url, host, loopback-host 0 or 1, ca-file, sign-type MD5 or
//   HMAC-SHA256);
// - "alipay sign-type RSA" or "RSA2": the sign type the native bridge signs Alipay orders with.
// A file that is read whole replaces the configurations and hands the WeChat settings and the
// Alipay sign type to the native bridge; a file with an error changes nothing and is logged with
// its line number and the key, never a value (keys are secrets). A missing file leaves the
// settings as they are (the channels then find no configuration and say payment is not
// available). Main thread.
#pragma once

#include <string>

namespace PaySettingsFile
{
constexpr const char* kFileName = "pay-settings.txt";

// Reads the text into the pay settings and the native bridge; false with the error ("line N:
// ...") and nothing changed when it is not a pay settings file.
bool Apply(const std::string& text, std::string& error);
// Reads the file of the persistent data folder once per process (later calls do nothing); true
// when a file was applied.
bool EnsureLoaded();
// The next EnsureLoaded reads the file again.
void Forget();
} // namespace PaySettingsFile
