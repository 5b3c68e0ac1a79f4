/*
 * Builds a P-256 key and a certificate signed with that same key, then writes the certificate to a
 * PEM file. A test server takes the two pointers and a client the path, so the object must outlive
 * both.
 */
#pragma once

#include <string>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "engine/core/save_folder.h"

namespace kelvara::services::testing {

/// A key and a self-signed certificate for 127.0.0.1, also kept as a PEM file for a client to
/// trust.
class self_signed {
 public:
  self_signed() {
    key = EVP_EC_gen("P-256");
    certificate = X509_new();
    // Versions count from zero, so 2 means X.509 v3, which extensions need.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Valid from an hour ago, so a small clock difference does no harm.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -hour_s);
    X509_gmtime_adj(X509_getm_notAfter(certificate), hour_s);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject being equal is what makes it self-signed.
    X509_set_issuer_name(certificate, name);
    add_extension(NID_subject_alt_name, "IP:127.0.0.1");
    add_extension(NID_basic_constraints, "critical,CA:TRUE");
    // Must come last: the signature covers all the fields set above.
    X509_sign(certificate, key, EVP_sha256());

    pem_path = folder.path_of("server.pem");
    FILE* file = std::fopen(pem_path.c_str(), "w");
    PEM_write_X509(file, certificate);
    std::fclose(file);
  }
  ~self_signed() {
    X509_free(certificate);
    EVP_PKEY_free(key);
  }
  self_signed(const self_signed&) = delete;
  self_signed& operator=(const self_signed&) = delete;

  EVP_PKEY* key = nullptr;
  X509* certificate = nullptr;
  std::string pem_path;

 private:
  static constexpr long hour_s = 3600;

  void add_extension(int id, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
    // Adds a copy, so the extension is still ours to free.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
  }

  engine::save_folder folder;
};

}  // namespace kelvara::services::testing
