// ContentSettings: the settings behind the content addresses and the list cipher. Their defaults
// are the build's own texts; a test or a developer points the game elsewhere (a loopback content
// server, say) by changing them before the first address is built. The cipher key and vector are
// secrets of the build: never logged, never written anywhere. Main thread, before use.
#pragma once

#include <cstdint>
#include <string>

struct ContentSettings
{
    // The content server's host (the configuration's ServerHost).
    static inline std::string serverHost = "content.nuvra-game.com";
    // The scheme prefix of every remote content address.
    static inline std::string schemePrefix = "http://";
    // The 8-character DES key and initialisation vector of the encrypted resource list.
    static inline std::string cipherKey = "N7vR2qLx";
    static inline std::string cipherIv = "k4Tz9WmP";
    // Off, assets load from the built-in resources even on the platforms that use asset bundles
    // (a run without bundles).
    static inline bool assetBundles = true;
    // The most bytes one web transfer may bring: the server list and the resource lists
    // (".json"), asset bundles (".assetbundle") and any other file (the tables); and the longest
    // one may take in all, in milliseconds (beside the transport's connect and idle limits).
    static inline uint64_t listMaxBytes = uint64_t(4) << 20;
    static inline uint64_t bundleMaxBytes = uint64_t(256) << 20;
    static inline uint64_t fileMaxBytes = uint64_t(16) << 20;
    static inline int64_t transferMilliseconds = 120000;
    // A content pack's download may bring its listed size and this margin more (a pack whose list
    // gives no size: the asset bundles' cap), and may take this long in all, in milliseconds.
    static inline uint64_t packMarginBytes = uint64_t(1) << 20;
    static inline int64_t packTransferMilliseconds = 600000;
};
