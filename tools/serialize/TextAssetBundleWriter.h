// TextAssetBundleWriter: a bundle of text assets as the engine loads it: one serialized file
// ("CAB-<bundle name>") holding the bundle object (path ID 1, each asset under its lower-case
// name in the container with a one-object preload slice, the first asset as the main asset) and
// the text assets (path IDs 2 on, each named and holding its bytes as given), packed into a bundle
// stream ("NuvraWeb", LZMA, unless stored is asked). Needs the engine's classes registered
// (TextAsset, AssetBundle) and no persistent manager while it writes (references are written
// through a hook of its own, restored after). Main thread.
#pragma once

#include "tools/serialize/BundleStreamWriter.h"

#include <cstdint>
#include <string>
#include <vector>

// The container bytes; names must be unique (a repeated name keeps its first asset).
std::vector<uint8_t> BuildTextAssetBundle(const std::string& bundleName, const std::vector<BundleStreamFile>& assets,
                                          bool compressed = true);
