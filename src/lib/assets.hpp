#pragma once
// The interface files compiled into the executable: brotli streams found
// through a perfect hash, and how a web-view request picks its file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file_source.hpp"

namespace tl {

struct EmbeddedEntry {
    const char* key;         // "/" + path
    std::uint32_t key_len;
    std::uint64_t offset;    // into the blob
    std::uint64_t size;      // compressed bytes
    std::uint64_t original;  // bytes once decompressed
};

struct EmbeddedTable {
    const EmbeddedEntry* entries = nullptr;  // in slot order
    std::size_t count = 0;
    const std::uint32_t* seeds = nullptr;  // one per bucket
    std::size_t buckets = 0;
    const std::uint8_t* blob = nullptr;
};

// The table generated from the interface build (only the executable has one).
const EmbeddedTable& embedded_table();

// FNV-1a over the key, started from a seed-dependent basis.
std::uint64_t key_hash(std::uint64_t seed, std::string_view key);

// Builds the lookup: for each bucket a seed so that every key lands in its own
// slot. `slot_of[i]` is the slot of keys[i]. Keys must be unique.
struct PerfectHash {
    std::vector<std::uint32_t> seeds;
    std::vector<std::size_t> slot_of;
};
std::optional<PerfectHash> build_perfect_hash(const std::vector<std::string>& keys);
std::size_t bucket_count_for(std::size_t keys);

// The slot a key would occupy, or nullopt for an empty table.
std::optional<std::size_t> lookup_slot(const EmbeddedTable& t, std::string_view key);

class EmbeddedFiles final : public FileSource {
public:
    explicit EmbeddedFiles(const EmbeddedTable& table) : t_(table) {}
    std::optional<SharedBytes> get(std::string_view key) const override;
    void for_each_key(const std::function<void(std::string_view)>& fn) const override;

private:
    const EmbeddedTable& t_;
};

// Decodes one brotli stream whose decoded size is known.
std::optional<std::vector<std::uint8_t>> brotli_decode(const std::uint8_t* data, std::size_t size,
                                                       std::size_t original);
// In the tallora_pack library (src/pack), for the build tool and the tests.
std::vector<std::uint8_t> brotli_encode(const std::uint8_t* data, std::size_t size, int quality);

// %XX decoding; the bytes are then read as UTF-8 with every invalid sequence
// replaced by U+FFFD.
std::string percent_decode_lossy(std::string_view s);

struct Served {
    std::string key;  // the file that answered
    SharedBytes bytes;
    std::string mime;
    bool html = false;  // HTML answers carry the content security policy
};

// A request path of our own origin: exact file, then ".html", then
// "/index.html", then "/index.html" of the root; nullopt means "not found".
std::optional<Served> answer_request(std::string_view path, const FileSource& files);

std::string mime_for(std::string_view key, const std::vector<std::uint8_t>& bytes);

}  // namespace tl
