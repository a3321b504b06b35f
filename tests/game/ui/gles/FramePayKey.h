// A signing key for the frame tests' payments, made at test time by the openssl tool (the base64
// body of a 1024-bit RSA key's PKCS #1 form, on one line; empty when the tool fails).
#pragma once

#include <string>

std::string MakeFramePayKey();
