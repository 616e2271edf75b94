/*
 * Serves embedded, Brotli-compressed files by request path. A path is decoded and turned into a
 * few candidate keys, and the first key the file source knows supplies the bytes, from which the
 * MIME type is then chosen. The embedded source finds a key with two hashes, one for a bucket's
 * seed and one for the slot, and confirms it by comparing the stored name. The table builder and
 * the lookup share the hash and its seeds, so a change to the hash makes tables built earlier
 * unusable.
 */
#include "assets.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <numeric>

namespace tl {

// The seed changes the starting state, so one key gets a different hash for each seed. The
// arithmetic is unsigned and wraps at 64 bits by design.
std::uint64_t key_hash(std::uint64_t seed, std::string_view key) {
    std::uint64_t h = 0xcbf29ce484222325ULL ^ (seed * 0x9e3779b97f4a7c15ULL);
    for (unsigned char c : key) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    // Final mix so that nearby seeds give unrelated slots.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
}

// A quarter of the key count, rounded up: 9 keys give 3 buckets. The minimum of 1 keeps the modulo
// by this count valid.
std::size_t bucket_count_for(std::size_t keys) { return std::max<std::size_t>(1, (keys + 3) / 4); }

// Gives n keys n distinct slots with none left over. Keys are grouped into buckets by their hash
// with seed 0, then each bucket searches for a seed that sends all its keys to free slots.
// slot_of[i] is the slot of keys[i], the order in which the entries must be stored.
std::optional<PerfectHash> build_perfect_hash(const std::vector<std::string>& keys) {
    PerfectHash ph;
    const std::size_t n = keys.size();
    if (n == 0) return ph;
    const std::size_t nb = bucket_count_for(n);
    std::vector<std::vector<std::size_t>> buckets(nb);
    for (std::size_t i = 0; i < n; ++i) buckets[key_hash(0, keys[i]) % nb].push_back(i);
    std::vector<std::size_t> order(nb);
    std::iota(order.begin(), order.end(), 0);
    // The fullest buckets are placed first, while many slots are free, because several keys must
    // fit under one seed. The stable sort keeps ties in index order, so the same keys in the same
    // order give the same table.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return buckets[a].size() > buckets[b].size(); });
    ph.seeds.assign(nb, 0);
    ph.slot_of.assign(n, 0);
    std::vector<bool> taken(n, false);
    std::vector<std::size_t> slots;
    for (std::size_t b : order) {
        const auto& members = buckets[b];
        if (members.empty()) continue;
        bool placed = false;
        // Seeds start at 1, as 0 already chose the bucket. Equal keys share a bucket and collide
        // under every seed, so they use up the whole range.
        for (std::uint32_t seed = 1; seed < 10'000'000 && !placed; ++seed) {
            slots.clear();
            bool ok = true;
            for (std::size_t i : members) {
                std::size_t s = key_hash(seed, keys[i]) % n;
                // A slot may be held by an earlier bucket or by a key of this same bucket. Nothing
                // is marked as taken until all members fit, so a failed seed leaves no trace.
                if (taken[s] || std::find(slots.begin(), slots.end(), s) != slots.end()) {
                    ok = false;
                    break;
                }
                slots.push_back(s);
            }
            if (!ok) continue;
            for (std::size_t k = 0; k < members.size(); ++k) {
                taken[slots[k]] = true;
                ph.slot_of[members[k]] = slots[k];
            }
            ph.seeds[b] = seed;
            placed = true;
        }
        if (!placed) return std::nullopt;  // duplicate keys
    }
    return ph;
}

// Repeats the builder's two steps: seed 0 picks the bucket, the bucket's seed picks the slot. A
// key that is not in the table gets a slot as well, so the caller must compare names.
std::optional<std::size_t> lookup_slot(const EmbeddedTable& t, std::string_view key) {
    if (t.count == 0 || t.buckets == 0) return std::nullopt;
    std::uint32_t seed = t.seeds[key_hash(0, key) % t.buckets];
    return key_hash(seed, key) % t.count;
}

std::optional<std::vector<std::uint8_t>> brotli_decode(const std::uint8_t* data, std::size_t size,
                                                       std::size_t original) {
    std::vector<std::uint8_t> out(original);
    // Goes in as the room available and comes back as the bytes written. Both a longer and a
    // shorter result than the recorded size are refused.
    std::size_t out_size = original;
    // An empty file is stored as a valid empty stream; give the decoder a place to write.
    std::uint8_t dummy = 0;
    auto r = BrotliDecoderDecompress(size, data, &out_size, original ? out.data() : &dummy);
    if (r != BROTLI_DECODER_RESULT_SUCCESS || out_size != original) return std::nullopt;
    return out;
}

std::optional<SharedBytes> EmbeddedFiles::get(std::string_view key) const {
    auto slot = lookup_slot(t_, key);
    if (!slot) return std::nullopt;
    const EmbeddedEntry& e = t_.entries[*slot];
    // An unknown key lands on the entry of some other file, and this comparison turns it into a
    // miss.
    if (std::string_view(e.key, e.key_len) != key) return std::nullopt;
    auto bytes = brotli_decode(t_.blob + e.offset, e.size, e.original);
    if (!bytes) return std::nullopt;
    return std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
}

void EmbeddedFiles::for_each_key(const std::function<void(std::string_view)>& fn) const {
    for (std::size_t i = 0; i < t_.count; ++i) fn(std::string_view(t_.entries[i].key, t_.entries[i].key_len));
}

namespace {

int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Length of the valid UTF-8 sequence at s[i], or 0.
std::size_t utf8_len(const std::string& s, std::size_t i) {
    // Bytes are read as unsigned, since a signed char above 0x7F would be negative and fail the
    // range tests.
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    if (c < 0x80) return 1;
    std::size_t n;
    std::uint32_t cp;
    // The lead byte gives the length and the top bits; C0 and C1 are left out because they could
    // only start overlong forms. E2 82 AC starts with 2, then becomes 0x82 and finally 0x20AC.
    if (c >= 0xC2 && c <= 0xDF) { n = 2; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { n = 3; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { n = 4; cp = c & 0x07; }
    else return 0;
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Rejects what the lead byte alone can't rule out: E0 80 80 is an overlong 0, and ED A0 80 is
    // the surrogate D800.
    if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        return 0;
    return n;
}

// Skips leading white space, then ignores ASCII case. Only the content is lowered, so the prefix
// must be given in lower case.
bool iequals_prefix(const std::vector<std::uint8_t>& bytes, std::string_view prefix) {
    std::size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\n' || bytes[i] == '\r' || bytes[i] == '\t')) ++i;
    if (bytes.size() - i < prefix.size()) return false;
    for (std::size_t k = 0; k < prefix.size(); ++k) {
        char c = static_cast<char>(bytes[i + k]);
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[k]) return false;
    }
    return true;
}

}  // namespace

// Escapes are decoded to raw bytes first and UTF-8 is checked afterwards, because one character
// may span several escapes: "%C3%A9" is a single é. A malformed or cut-off escape such as "%2"
// stays as written.
std::string percent_decode_lossy(std::string_view s) {
    std::string raw;
    raw.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            int a = hex(s[i + 1]), b = hex(s[i + 2]);
            if (a >= 0 && b >= 0) {
                raw.push_back(static_cast<char>(a * 16 + b));
                // Steps over both digits, so decoded output is not decoded again: "%2541" gives
                // "%41".
                i += 2;
                continue;
            }
        }
        raw.push_back(s[i]);
    }
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        std::size_t n = utf8_len(raw, i);
        // One bad byte gives one U+FFFD, and reading resumes at the very next byte.
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(raw, i, n);
            i += n;
        }
    }
    return out;
}

std::string mime_for(std::string_view key, const std::vector<std::uint8_t>& bytes) {
    static const std::pair<std::string_view, std::string_view> kTypes[] = {
        {".html", "text/html"}, {".htm", "text/html"}, {".js", "text/javascript"},
        {".mjs", "text/javascript"}, {".css", "text/css"}, {".json", "application/json"},
        {".map", "application/json"}, {".png", "image/png"}, {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"}, {".gif", "image/gif"}, {".webp", "image/webp"},
        {".svg", "image/svg+xml"}, {".ico", "image/x-icon"}, {".wav", "audio/wav"},
        {".mp3", "audio/mpeg"}, {".ogg", "audio/ogg"}, {".ttf", "font/ttf"}, {".otf", "font/otf"},
        {".woff", "font/woff"}, {".woff2", "font/woff2"}, {".wasm", "application/wasm"},
        {".gz", "application/gzip"}, {".pdf", "application/pdf"}, {".txt", "text/plain"},
        {".xml", "application/xml"}, {".webmanifest", "application/manifest+json"},
    };
    auto slash = key.rfind('/');
    // The dot is looked for in the last path segment only, so "/v1.2/readme" has no extension.
    std::string_view name = slash == std::string_view::npos ? key : key.substr(slash + 1);
    auto dot = name.rfind('.');
    if (dot != std::string_view::npos) {
        std::string ext(name.substr(dot));
        for (auto& c : ext)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        for (auto [e, t] : kTypes)
            if (ext == e) return std::string(t);
    }
    // No known extension: look at the content.
    if (iequals_prefix(bytes, "<!doctype html") || iequals_prefix(bytes, "<html")) return "text/html";
    std::string s(bytes.begin(), bytes.end());
    // Content without a NUL that is valid UTF-8 throughout counts as text, and so does an empty
    // file.
    bool text = s.find('\0') == std::string::npos;
    for (std::size_t i = 0; text && i < s.size();) {
        std::size_t n = utf8_len(s, i);
        if (n == 0) text = false;
        i += n ? n : 1;
    }
    return text ? "text/plain" : "application/octet-stream";
}

// Drops one trailing slash and one leading slash, then tries the candidates in order. "/about/"
// tries "/about", "/about.html", "/about/index.html" and last "/index.html", so an unknown path is
// answered with the start page. The result is empty only when that page can't be read either.
std::optional<Served> answer_request(std::string_view path, const FileSource& files) {
    std::string_view p = path;
    if (!p.empty() && p.back() == '/') p.remove_suffix(1);
    std::string decoded = percent_decode_lossy(p);
    if (decoded.empty()) decoded = "index.html";
    else if (decoded.front() == '/') decoded.erase(0, 1);
    const std::string candidates[] = {decoded, decoded + ".html", decoded + "/index.html", "index.html"};
    for (const auto& c : candidates) {
        std::string key = "/" + c;
        // Runs after decoding, so a backslash written as "%5C" also becomes a slash.
        std::replace(key.begin(), key.end(), '\\', '/');
        if (auto bytes = files.get(key)) {
            Served s;
            s.key = key;
            s.bytes = *bytes;
            s.mime = mime_for(key, **bytes);
            s.html = s.mime == "text/html";
            return s;
        }
    }
    return std::nullopt;
}

}  // namespace tl
