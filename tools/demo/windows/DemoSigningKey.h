// A payment signing key made for the run (the base64 body of its PKCS #1 form, 2048 bits; empty
// when the crypto library fails): the demo data ships no key. Apart from the demo's UI sources:
// the crypto library's headers clash with the UI's.
#pragma once

#include <string>

std::string MakeDemoSigningKey();
