/*
 * Builds the inputs the update tests need, in memory and on disk. make_bundle() joins the pieces:
 * build_json() writes the description, Tar packs it with the files, and gzip() compresses the
 * result. Signer then signs those bytes and returns the signature and its public key as Base64
 * text. TempDir, read_file() and write_file() handle the files; a missing file reads as empty
 * text, so a test that cares must check for existence itself.
 */
#pragma once
// Test helpers: a minisign-compatible signer, a small tar writer, gzip, and
// temporary folders.
#include <sodium.h>
#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "lib/file_source.hpp"
#include "../lib/map_files.hpp"

namespace ota_test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytes_of(std::string_view s) { return Bytes(s.begin(), s.end()); }
inline std::string text_of(const Bytes& b) { return std::string(b.begin(), b.end()); }

inline std::string b64(const void* data, std::size_t n) {
    if (sodium_init() < 0) return {};
    // The computed length includes the closing zero byte, which the resize below cuts off: 42
    // bytes need 57 here and leave 56 characters.
    std::string out(sodium_base64_ENCODED_LEN(n, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), static_cast<const unsigned char*>(data), n,
                      sodium_base64_VARIANT_ORIGINAL);
    out.resize(std::strlen(out.c_str()));
    return out;
}
inline std::string b64(std::string_view s) { return b64(s.data(), s.size()); }

// The defaults give a signature that verifies. Each option spoils or changes one property, so that
// a test can aim at a single check.
struct SignOptions {
    // Must have at least two characters, since signature_file() reads the first two. "ED" signs a
    // hash of the data, any other value the data itself.
    std::string algorithm = "ED";
    std::string trusted_comment = "timestamp:1766700000\tfile:bundle.tar.gz";
    bool tamper_comment_after_signing = false;
    bool break_global_signature = false;
    // Not owned; the array must live until signature_file() has returned.
    std::array<std::uint8_t, 8>* key_id_override = nullptr;
};

class Signer {
public:
    Signer() {
        if (sodium_init() < 0) std::abort();
        crypto_sign_keypair(pk_.data(), sk_.data());
        randombytes_buf(key_id_.data(), key_id_.size());
    }
    const std::array<std::uint8_t, 8>& key_id() const { return key_id_; }

    std::string key_hex() const {
        static const char* hex = "0123456789ABCDEF";
        std::string s;
        // Runs from the last byte to the first, since the id is shown as a little-endian number:
        // bytes 01 02 to 08 print as 0807060504030201.
        for (int i = 7; i >= 0; --i) s += {hex[key_id_[i] >> 4], hex[key_id_[i] & 15]};
        return s;
    }

    // The public-key file and its Base64 form (152 characters).
    std::string public_key_file() const {
        // Two bytes of algorithm, eight of key id and 32 of key make 42. The key is marked "Ed"
        // whichever algorithm its signatures use.
        std::uint8_t raw[42];
        raw[0] = 'E', raw[1] = 'd';
        std::memcpy(raw + 2, key_id_.data(), 8);
        std::memcpy(raw + 10, pk_.data(), 32);
        return "untrusted comment: minisign public key " + key_hex() + "\n" + b64(raw, 42) + "\n";
    }
    std::string public_key_b64() const { return b64(public_key_file()); }

    std::string signature_file(const Bytes& data, const SignOptions& o = {}) const {
        // Two bytes of algorithm, eight of key id and 64 of signature.
        std::uint8_t raw[74];
        raw[0] = static_cast<std::uint8_t>(o.algorithm[0]);
        raw[1] = static_cast<std::uint8_t>(o.algorithm[1]);
        std::memcpy(raw + 2, o.key_id_override ? o.key_id_override->data() : key_id_.data(), 8);
        if (o.algorithm == "ED") {
            std::uint8_t hash[64];
            // The signature covers this 64-byte BLAKE2b hash, so the verifier has to hash the data
            // the same way.
            crypto_generichash(hash, 64, data.data(), data.size(), nullptr, 0);
            crypto_sign_detached(raw + 10, nullptr, hash, 64, sk_.data());
        } else {
            crypto_sign_detached(raw + 10, nullptr, data.data(), data.size(), sk_.data());
        }
        // The global signature covers the 64 signature bytes followed by the comment text, without
        // the "trusted comment: " label. It ties the comment to this one signature.
        Bytes global(64 + o.trusted_comment.size());
        std::memcpy(global.data(), raw + 10, 64);
        if (!o.trusted_comment.empty())
            std::memcpy(global.data() + 64, o.trusted_comment.data(), o.trusted_comment.size());
        std::uint8_t gsig[64];
        crypto_sign_detached(gsig, nullptr, global.data(), global.size(), sk_.data());
        if (o.break_global_signature) gsig[5] ^= 1;
        std::string comment = o.trusted_comment;
        // Must come after gsig is made; changed any earlier, the comment would be signed along and
        // still verify.
        if (o.tamper_comment_after_signing) comment += "x";
        return "untrusted comment: signature from minisign secret key\n" + b64(raw, 74) + "\ntrusted comment: " +
               comment + "\n" + b64(gsig, 64) + "\n";
    }
    std::string signature_b64(const Bytes& data, const SignOptions& o = {}) const {
        return b64(signature_file(data, o));
    }

private:
    std::array<std::uint8_t, crypto_sign_PUBLICKEYBYTES> pk_{};
    std::array<std::uint8_t, crypto_sign_SECRETKEYBYTES> sk_{};
    std::array<std::uint8_t, 8> key_id_{};
};

// A tar writer that can make every entry kind a bundle may meet.
class Tar {
public:
    Tar& file(const std::string& name, std::string_view content) { return entry(name, '0', content); }
    Tar& dir(const std::string& name) { return entry(name, '5', ""); }
    Tar& symlink(const std::string& name, const std::string& target) { return entry(name, '2', "", target); }
    Tar& hardlink(const std::string& name, const std::string& target) { return entry(name, '1', "", target); }
    // A pax extended header whose path replaces the header name.
    Tar& pax_file(const std::string& path, std::string_view content) {
        // A pax record begins with its own length in decimal, digits included, so the loop repeats
        // until the number fits itself. A path of 91 characters gives a rec of 98: 98 leads to
        // 100, 100 to 101, and 101 stays.
        std::string rec = " path=" + path + "\n";
        std::size_t len = rec.size();
        for (;;) {
            std::size_t total = std::to_string(len).size() + rec.size();
            if (total == len) break;
            len = total;
        }
        // The extended header applies to the entry right after it, so the two calls must stay
        // together. A reader that ignores it would see "short-name".
        entry("PaxHeaders/x", 'x', std::to_string(len) + rec);
        return entry("short-name", '0', content);
    }
    // A GNU long-name entry in front of the file.
    Tar& gnu_long_file(const std::string& path, std::string_view content) {
        // The long name travels as content with a closing zero byte; the real header after it
        // holds only the first 99 characters.
        entry("././@LongLink", 'L', path + std::string(1, '\0'));
        return entry(path.substr(0, 99), '0', content);
    }
    Bytes finish() const {
        Bytes out = data_;
        // Two zero blocks mark the end of the archive. They go into a copy, so more entries can be
        // added and finish() called again.
        out.resize(out.size() + 1024, 0);
        return out;
    }

private:
    Tar& entry(const std::string& name, char type, std::string_view content, const std::string& link = {}) {
        std::uint8_t h[512] = {0};
        // Longer names are cut at the 100 bytes of the field, which is why the pax and GNU forms
        // exist.
        std::memcpy(h, name.data(), std::min<std::size_t>(name.size(), 100));
        // Writes width - 1 octal digits with leading zeros and leaves the last byte zero: 0644 in
        // a field of 8 becomes "0000644".
        auto octal = [&](int off, int width, std::uint64_t v) {
            std::string s(width - 1, '0');
            for (int i = width - 2; i >= 0 && v; --i, v >>= 3) s[i] = static_cast<char>('0' + (v & 7));
            std::memcpy(h + off, s.data(), s.size());
        };
        octal(100, 8, type == '5' ? 0755 : 0644);
        octal(108, 8, 0);
        octal(116, 8, 0);
        octal(124, 12, content.size());
        octal(136, 12, 1766700000);
        // The checksum is taken with its own field filled with blanks, so this must come before
        // the sum, and the result is written over it afterwards.
        std::memset(h + 148, ' ', 8);
        h[156] = static_cast<std::uint8_t>(type);
        std::memcpy(h + 157, link.data(), std::min<std::size_t>(link.size(), 100));
        // The literal is split because "\000" would be read as a single zero byte instead of a
        // zero followed by two digits.
        std::memcpy(h + 257, "ustar\0" "00", 8);
        unsigned sum = 0;
        for (auto b : h) sum += b;
        char chk[8];
        std::snprintf(chk, sizeof chk, "%06o", sum);
        // Six digits and a zero are copied; the eighth byte keeps its blank, the usual form of
        // this field.
        std::memcpy(h + 148, chk, 7);
        data_.insert(data_.end(), h, h + 512);
        data_.insert(data_.end(), content.begin(), content.end());
        // Pads to full blocks: a 5-byte file after its header ends at 517 and grows to 1024, while
        // an empty one stays at 512.
        data_.resize((data_.size() + 511) / 512 * 512, 0);
        return *this;
    }
    Bytes data_;
};

inline Bytes gzip(const Bytes& in) {
    z_stream zs{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    deflateInit2(&zs, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound covers the worst case, so one deflate call with Z_FINISH can write everything;
    // the size is cut to the real length afterwards.
    Bytes out(deflateBound(&zs, in.size()) + 64);
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string.
        std::string t = (std::filesystem::temp_directory_path() / "tl-ota-XXXXXX").string();
        path = mkdtemp(t.data());
    }
    ~TempDir() {
        // The error_code form does not throw on file errors, which matters in a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // A copy would remove the same folder a second time, perhaps while the other object still uses
    // it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
inline void write_file(const std::filesystem::path& p, std::string_view s) {
    // Creates the parent folders first, so tests can write into a data folder that does not exist
    // yet.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(s.data(), static_cast<std::streamsize>(s.size()));
}

using MapSource = MapFiles;

inline std::string build_json(const std::string& version, const std::string& update,
                              const std::vector<std::string>& files) {
    // Values are inserted without escaping, so they must not contain quotes or backslashes. The
    // update number is written as a JSON string.
    std::string s = "{\"version\":\"" + version + "\",\"update\":\"" + update + "\",\"files\":[";
    for (std::size_t i = 0; i < files.size(); ++i) s += (i ? ",\"" : "\"") + files[i] + "\"";
    return s + "]}";
}

// A complete bundle archive for `version` and `update`.
inline Bytes make_bundle(const std::string& version, std::uint64_t update,
                         std::vector<std::string> files = {"/index.html", "/app.js"},
                         std::map<std::string, std::string> content = {}) {
    Tar t;
    // files fills only the list in the description, while content decides what is packed, so a
    // bundle can list a file it lacks. Listed paths start with a slash, the default archive names
    // do not.
    t.file("desktop-build.json", build_json(version, std::to_string(update), files));
    // The default texts contain the update number, so a test can tell which bundle answered.
    if (content.empty()) content = {{"index.html", "<html>bundle " + std::to_string(update) + "</html>"},
                                    {"app.js", "console.log(" + std::to_string(update) + ")"}};
    for (const auto& [k, v] : content) t.file(k, v);
    return gzip(t.finish());
}

}  // namespace ota_test
