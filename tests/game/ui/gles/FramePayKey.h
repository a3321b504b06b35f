// A signing key for the frame tests' payments, made at test time (the base64 body of its PKCS #1
// form). Kept apart from the frame sources: the crypto library's headers clash with the UI's.
#pragma once

#include <string>

std::string MakeFramePayKey();
