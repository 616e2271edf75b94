/*
 * Makes random values, text encodings, hashes and password checks, leaving the cryptography itself
 * to OpenSSL. Strings serve as byte buffers and may hold zero bytes. hashPassword writes its
 * settings and salt into the text it returns, and checkPassword takes that text apart to repeat
 * the same computation.
 */
#include "crypto.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace ts {

std::string randomBytes(size_t n) {
  std::string out(n, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), int(n)) != 1) throw std::runtime_error("no randomness");
  return out;
}

std::string randomToken(size_t bytes) { return base64url(randomBytes(bytes)); }

std::string randomId(size_t len) {
  static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string out;
  // Bytes from 248 up are dropped, which can leave a round short, so new bytes are drawn until len
  // characters are there.
  while (out.size() < len) {
    for (unsigned char c : randomBytes(len)) {
      if (c < 248 && out.size() < len) out.push_back(abc[c % 62]);  // 248 = 4*62, no bias
    }
  }
  return out;
}

// Writes no padding: 1 leftover byte becomes 2 characters and 2 become 3. "M" (77) gives 77 >> 2 =
// 19, T, and (77 & 3) << 4 = 16, Q, so "TQ".
std::string base64url(const std::string& in) {
  static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  size_t i = 0;
  auto u = [&](size_t k) { return (unsigned char)in[k]; };
  for (; i + 2 < in.size(); i += 3) {
    unsigned v = (u(i) << 16) | (u(i + 1) << 8) | u(i + 2);
    out += t[v >> 18]; out += t[(v >> 12) & 63]; out += t[(v >> 6) & 63]; out += t[v & 63];
  }
  if (i + 1 == in.size()) {
    unsigned v = u(i) << 16;
    out += t[v >> 18]; out += t[(v >> 12) & 63];
  } else if (i + 2 == in.size()) {
    unsigned v = (u(i) << 16) | (u(i + 1) << 8);
    out += t[v >> 18]; out += t[(v >> 12) & 63]; out += t[(v >> 6) & 63];
  }
  return out;
}

// Refuses any character outside the alphabet, "=" included; out may then hold a partial result.
// Bits that do not fill a byte are dropped: "TQ" brings 12 bits, giving "M" and 4 bits left over.
// Old bits shifted out of acc have already been written.
bool unbase64url(const std::string& in, std::string& out) {
  out.clear();
  unsigned acc = 0;
  int bits = 0;
  for (char c : in) {
    int v;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '-') v = 62;
    else if (c == '_') v = 63;
    else return false;
    acc = (acc << 6) | unsigned(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(char((acc >> bits) & 0xff));
    }
  }
  return true;
}

std::string sha256(const std::string& bytes) {
  unsigned char md[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), md);
  return std::string(reinterpret_cast<char*>(md), sizeof md);
}

std::string hex(const std::string& bytes) {
  static const char* h = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) { out += h[c >> 4]; out += h[c & 15]; }
  return out;
}

std::string sha256hex(const std::string& bytes) { return hex(sha256(bytes)); }

std::string hmacSha256(const std::string& key, const std::string& msg) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned len = 0;
  HMAC(EVP_sha256(), key.data(), int(key.size()), reinterpret_cast<const unsigned char*>(msg.data()), msg.size(), md, &len);
  return std::string(reinterpret_cast<char*>(md), len);
}

// CRYPTO_memcmp takes the same time wherever the bytes differ; only a difference in length answers
// early.
bool sameBytes(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// Throws when the settings need more than 64 MiB. Those in hashPassword need about 128 * 16384 * 8
// bytes, or 16 MiB.
static std::string scrypt(const std::string& pw, const std::string& salt, uint64_t N, uint64_t r, uint64_t p) {
  std::string out(32, '\0');
  if (EVP_PBE_scrypt(pw.data(), pw.size(), reinterpret_cast<const unsigned char*>(salt.data()), salt.size(), N, r, p,
                     64ull * 1024 * 1024, reinterpret_cast<unsigned char*>(out.data()), out.size()) != 1)
    throw std::runtime_error("scrypt failed");
  return out;
}

std::string hashPassword(const std::string& password) {
  std::string salt = randomBytes(16);
  const uint64_t N = 16384, r = 8, p = 1;
  return "scrypt$" + std::to_string(N) + "$" + std::to_string(r) + "$" + std::to_string(p) + "$" + base64url(salt) +
         "$" + base64url(scrypt(password, salt, N, r, p));
}

// N, r and p come from the stored text, so hashes made with other settings still check. A
// malformed text, a number that does not parse or a failing scrypt all count as a wrong password.
// Splitting at $ is unambiguous because base64url never produces it.
bool checkPassword(const std::string& password, const std::string& stored) {
  std::vector<std::string> parts;
  std::stringstream ss(stored);
  std::string part;
  while (std::getline(ss, part, '$')) parts.push_back(part);
  if (parts.size() != 6 || parts[0] != "scrypt") return false;
  std::string salt, want;
  if (!unbase64url(parts[4], salt) || !unbase64url(parts[5], want)) return false;
  try {
    return sameBytes(scrypt(password, salt, std::stoull(parts[1]), std::stoull(parts[2]), std::stoull(parts[3])), want);
  } catch (...) {
    return false;
  }
}

}  // namespace ts
