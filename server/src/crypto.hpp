// Random values, hashes, signatures and password hashing (OpenSSL).
#pragma once
#include <string>

namespace ts {

std::string randomBytes(size_t n);
std::string randomToken(size_t bytes = 32);   // base64url, no padding
std::string randomId(size_t len = 20);        // letters and digits
std::string base64url(const std::string& bytes);
bool unbase64url(const std::string& text, std::string& out);
std::string sha256(const std::string& bytes);  // raw 32 bytes
std::string sha256hex(const std::string& bytes);
std::string hex(const std::string& bytes);
std::string hmacSha256(const std::string& key, const std::string& msg);
bool sameBytes(const std::string& a, const std::string& b);  // constant time
// "scrypt$N$r$p$salt$hash", salt and hash base64url.
std::string hashPassword(const std::string& password);
bool checkPassword(const std::string& password, const std::string& stored);

}  // namespace ts
