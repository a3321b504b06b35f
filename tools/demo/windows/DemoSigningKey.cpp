/*
 * Makes a fresh RSA key, writes it as PEM text in memory and returns the base64 body without
 * marker lines or line breaks.
 */
#include "tools/demo/windows/DemoSigningKey.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

std::string MakeDemoSigningKey()
{
    EVP_PKEY* key = EVP_RSA_gen(2048);
    if (key == nullptr)
        return {};
    BIO* bio = BIO_new(BIO_s_mem());
    std::string body;
    if (bio != nullptr && PEM_write_bio_PrivateKey_traditional(bio, key, nullptr, nullptr, 0, nullptr, nullptr) == 1)
    {
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        const std::string pem(data, static_cast<size_t>(size));
        const size_t end = pem.rfind("-----END");
        // The body begins after the line break ending the BEGIN line and stops before the END
        // marker.
        for (size_t i = pem.find('\n') + 1; end != std::string::npos && i < end; ++i)
            if (pem[i] != '\n')
                body += pem[i];
    }
    BIO_free(bio);
    EVP_PKEY_free(key);
    return body;
}
