/*
 * Turns minisign key and signature texts into fixed-size structs and checks data against them with
 * libsodium. verify_texts runs the whole chain: lenient Base64 of each file, split into lines,
 * strict Base64 of the payload lines, then verify. Parsing a signature checks only its shape; the
 * key id, the algorithm and both Ed25519 signatures are judged in verify, so a parsed Signature
 * proves nothing by itself.
 */
#include "ota/minisign.hpp"

#include <sodium.h>

#include <cstring>
#include <vector>

namespace tl::ota {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return s;
}

bool sodium_ready() {
    // sodium_init returns 1 when the library was already set up, so only a negative result is a
    // failure. The static runs it once, even when several threads arrive together.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

// Lines of a small text file; a trailing "\r" on a line is tolerated.
std::vector<std::string_view> lines_of(std::string_view text) {
    // The views point into the caller's text, which must outlive them. A final newline adds no
    // empty line: "a\r\nb\n" gives "a" and "b".
    std::vector<std::string_view> out;
    while (!text.empty()) {
        auto nl = text.find('\n');
        auto line = text.substr(0, nl);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out.push_back(line);
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
    return out;
}

// Strict standard Base64 of exactly `want` bytes, as minisign writes it.
bool decode_exact(std::string_view b64, std::uint8_t* out, std::size_t want) {
    // An empty text has no bytes, and the decoder must never be handed null buffers.
    if (!sodium_ready() || b64.empty()) return false;
    std::vector<std::uint8_t> buf(b64.size());
    std::size_t len = 0;
    const char* end = nullptr;
    if (sodium_base642bin(buf.data(), buf.size(), b64.data(), b64.size(), nullptr, &len, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return false;
    // Given an end pointer, the decoder can succeed although it stopped at a foreign character, so
    // the whole text must have been consumed. The length check then rejects a well-formed line of
    // the wrong kind, such as 74 signature bytes where a 42-byte key is wanted.
    if (end != b64.data() + b64.size() || len != want) return false;
    std::memcpy(out, buf.data(), want);
    return true;
}

constexpr std::string_view kUntrusted = "untrusted comment:";
constexpr std::string_view kTrusted = "trusted comment: ";

}  // namespace

Result<PublicKey> parse_public_key(std::string_view file_text) {
    auto lines = lines_of(file_text);
    if (lines.size() < 2) return fail("invalid public key: expected a comment line and a key line");
    if (lines[0].substr(0, kUntrusted.size()) != kUntrusted)
        return fail("invalid public key: the first line is not an untrusted comment");
    // 2 algorithm bytes, 8 key id bytes and 32 key bytes make 42.
    std::uint8_t raw[42];
    if (!decode_exact(trim(lines[1]), raw, sizeof raw)) return fail("invalid public key: bad key line");
    if (raw[0] != 'E' || raw[1] != 'd') return fail("invalid public key: unknown algorithm");
    PublicKey pk;
    std::memcpy(pk.key_id.data(), raw + 2, 8);
    std::memcpy(pk.key.data(), raw + 10, 32);
    return pk;
}

Result<Signature> parse_signature(std::string_view file_text) {
    auto lines = lines_of(file_text);
    if (lines.size() < 4) return fail("invalid signature: expected four lines");
    if (lines[0].substr(0, kUntrusted.size()) != kUntrusted)
        return fail("invalid signature: the first line is not an untrusted comment");
    // 2 algorithm bytes, 8 key id bytes and 64 signature bytes make 74.
    std::uint8_t raw[74];
    if (!decode_exact(trim(lines[1]), raw, sizeof raw)) return fail("invalid signature: bad signature line");
    if (lines[2].substr(0, kTrusted.size()) != kTrusted)
        return fail("invalid signature: the third line is not a trusted comment");
    Signature sig;
    std::memcpy(sig.algorithm.data(), raw, 2);
    std::memcpy(sig.key_id.data(), raw + 2, 8);
    std::memcpy(sig.signature.data(), raw + 10, 64);
    // Kept untrimmed, because the global signature covers these exact bytes; dropping a trailing
    // blank would make verification fail.
    sig.trusted_comment = std::string(lines[2].substr(kTrusted.size()));
    if (!decode_exact(trim(lines[3]), sig.global_signature.data(), 64))
        return fail("invalid signature: bad trusted comment signature line");
    return sig;
}

Result<void> verify(const PublicKey& key, const Signature& sig, std::span<const std::uint8_t> data) {
    if (!sodium_ready()) return fail("signature verification failed: crypto library unavailable");
    // The id only tells early that the wrong key is in use; the proof comes from the signature
    // checks below.
    if (sig.key_id != key.key_id) return fail("signature key id does not match the public key");
    // "Ed" signs the data itself and "ED" its hash, so the two differ only in the case of the
    // second letter.
    if (sig.algorithm[0] == 'E' && sig.algorithm[1] == 'd') return fail("legacy signatures are not accepted");
    if (sig.algorithm[0] != 'E' || sig.algorithm[1] != 'D') return fail("invalid signature: unknown algorithm");

    std::uint8_t hash[crypto_generichash_BYTES_MAX];
    static_assert(crypto_generichash_BYTES_MAX == 64);
    crypto_generichash_state st;
    // The output length is a BLAKE2b parameter, so a shorter setting would give a different hash,
    // not a prefix of this one. It must stay 64 bytes to match what was signed.
    crypto_generichash_init(&st, nullptr, 0, sizeof hash);
    crypto_generichash_update(&st, data.data(), data.size());
    crypto_generichash_final(&st, hash, sizeof hash);
    if (crypto_sign_verify_detached(sig.signature.data(), hash, sizeof hash, key.key.data()) != 0)
        return fail("signature verification failed");

    // The second signature covers the 64 bytes of the first followed by the comment, which ties
    // the comment to this one signature.
    std::vector<std::uint8_t> global(sig.signature.begin(), sig.signature.end());
    global.insert(global.end(), sig.trusted_comment.begin(), sig.trusted_comment.end());
    if (crypto_sign_verify_detached(sig.global_signature.data(), global.data(), global.size(), key.key.data()) != 0)
        return fail("trusted comment verification failed");
    return {};
}

Result<void> verify_texts(std::string_view key_b64, std::string_view sig_b64, std::span<const std::uint8_t> data) {
    auto key_text = decode_base64_lenient(key_b64);
    if (!key_text) return fail(key_text.error());
    auto key = parse_public_key(*key_text);
    if (!key) return fail(key.error());
    auto sig_text = decode_base64_lenient(sig_b64);
    if (!sig_text) return fail(sig_text.error());
    auto sig = parse_signature(*sig_text);
    if (!sig) return fail(sig.error());
    return verify(*key, *sig, data);
}

}  // namespace tl::ota
