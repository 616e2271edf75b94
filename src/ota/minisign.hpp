#pragma once
// Verification of minisign signatures. Only the prehashed form is trusted:
// Ed25519 over the BLAKE2b-512 hash of the data, plus the signature over the
// trusted comment. Keys and signatures arrive as Base64 of the whole file.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "lib/base64.hpp"
#include "lib/result.hpp"

namespace tl::ota {

using tl::decode_base64_lenient;
using tl::is_utf8;
using tl::utf8_error;

struct PublicKey {
    std::array<std::uint8_t, 8> key_id{};
    std::array<std::uint8_t, 32> key{};
};

struct Signature {
    std::array<std::uint8_t, 2> algorithm{};
    std::array<std::uint8_t, 8> key_id{};
    std::array<std::uint8_t, 64> signature{};
    std::string trusted_comment;
    std::array<std::uint8_t, 64> global_signature{};
};

// From the decoded text of a public-key file / signature file.
Result<PublicKey> parse_public_key(std::string_view file_text);
Result<Signature> parse_signature(std::string_view file_text);

Result<void> verify(const PublicKey& key, const Signature& sig, std::span<const std::uint8_t> data);

// Decode both texts, parse them and verify the data.
Result<void> verify_texts(std::string_view key_b64, std::string_view sig_b64,
                          std::span<const std::uint8_t> data);

}  // namespace tl::ota
