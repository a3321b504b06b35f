// The payment tests' signing key: a fresh 1024-bit RSA key as the base64 body of its PKCS #1 PEM
// form, on one line (the form the pay settings hold).
#pragma once

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <string>

inline std::string MakePayTestKeyBody()
{
    EVP_PKEY* key = EVP_RSA_gen(1024);
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey_traditional(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(size)), body;
    for (std::size_t i = pem.find('\n') + 1; i < pem.rfind("-----END"); ++i)
        if (pem[i] != '\n')
            body += pem[i];
    BIO_free(bio);
    EVP_PKEY_free(key);
    return body;
}
