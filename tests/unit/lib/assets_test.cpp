/*
 * Tests the files embedded in the program, from the packed table up to the answer for a request
 * path. BuiltTable compresses a map of files and places them by perfect hash; EmbeddedFiles looks
 * a key up and unpacks its bytes; answer_request turns a request path into one of those keys and
 * adds the content type. Most tests share the small site in kSite, and the rest build tables for
 * one condition each, such as many similar names, no files or damaged data.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>

#include "lib/assets.hpp"

namespace {

// A table built the way the build tool builds it, from a map of files.
struct BuiltTable {
    // The entries point at the characters of these strings and table points into the vectors
    // below, so this object must outlive whatever reads the table, and none of them may be resized
    // after construction.
    std::vector<std::string> keys;
    std::vector<tl::EmbeddedEntry> entries;
    std::vector<std::uint32_t> seeds;
    std::vector<std::uint8_t> blob;
    tl::EmbeddedTable table;

    explicit BuiltTable(const std::map<std::string, std::string>& files) {
        for (const auto& [k, v] : files) keys.push_back(k);
        auto ph = tl::build_perfect_hash(keys);
        EXPECT_TRUE(ph);
        entries.resize(keys.size());
        std::size_t i = 0;
        for (const auto& [k, v] : files) {
            auto packed = tl::brotli_encode(reinterpret_cast<const std::uint8_t*>(v.data()), v.size(), 5);
            // Both loops walk the same sorted map, so i is the position of this key in keys, and
            // slot_of turns it into the slot that a lookup will reach. The offset is the blob's
            // size before this file's bytes are appended.
            entries[ph->slot_of[i]] = {keys[i].c_str(), static_cast<std::uint32_t>(keys[i].size()), blob.size(),
                                       packed.size(), v.size()};
            blob.insert(blob.end(), packed.begin(), packed.end());
            ++i;
        }
        seeds = ph->seeds;
        // Comes last because growing the blob may move its memory, which would leave an earlier
        // pointer dangling.
        table = {entries.data(), entries.size(), seeds.data(), seeds.size(), blob.data()};
    }
};

std::string text_of(const tl::SharedBytes& b) { return std::string(b->begin(), b->end()); }

const std::map<std::string, std::string> kSite = {
    {"/index.html", "<!doctype html><title>root</title>"},
    {"/tasks.html", "<html>tasks page</html>"},
    {"/docs/index.html", "<!doctype html>docs"},
    {"/assets/app-0123.js", "console.log(1)"},
    {"/assets/Logo.png", "\x89PNG"},
    {"/a b/ü.txt", "unicode"},
    {"/empty.json", ""},
};

TEST(EmbeddedFiles, FindsEveryKeyAndNothingElse) {
    BuiltTable t(kSite);
    tl::EmbeddedFiles files(t.table);
    for (const auto& [k, v] : kSite) {
        auto got = files.get(k);
        // Being found is separate from having content: "/empty.json" must be found and give zero
        // bytes.
        ASSERT_TRUE(got) << k;
        EXPECT_EQ(text_of(*got), v) << k;
    }
    // Keys match byte for byte, with case and leading slash; "/" becomes a page only in
    // answer_request. A perfect hash separates just the keys it was built from, so a lookup must
    // also compare the key, or a miss could return another file.
    for (const char* miss : {"/index.htm", "/Index.html", "index.html", "/assets/logo.png", "", "/"})
        EXPECT_FALSE(files.get(miss)) << miss;
    std::set<std::string> keys;
    files.for_each_key([&](std::string_view k) { keys.emplace(k); });
    EXPECT_EQ(keys.size(), kSite.size());
}

// The fixed seed gives the same names on every run. The running number i keeps the keys distinct,
// while i % 15 makes many of them share a long beginning. Equal counts of slots and files prove
// that no two keys share a slot.
TEST(EmbeddedFiles, PerfectHashPlacesAThousandLookalikeKeys) {
    // The shape of a real interface build: hashed names in a few folders.
    std::mt19937 rng(7);
    std::map<std::string, std::string> files;
    const char* hex = "0123456789abcdef";
    for (int i = 0; i < 1000; ++i) {
        std::string h;
        for (int k = 0; k < 32; ++k) h.push_back(hex[rng() % 16]);
        files["/assets/assets/tips168/en/desktop/tip" + std::to_string(i % 15) + "-" + std::to_string(i) + "." + h +
              ".webp"] = std::to_string(i);
    }
    BuiltTable t(files);
    tl::EmbeddedFiles f(t.table);
    std::set<std::size_t> slots;
    for (const auto& [k, v] : files) {
        slots.insert(*tl::lookup_slot(t.table, k));
        ASSERT_EQ(text_of(*f.get(k)), v);
    }
    EXPECT_EQ(slots.size(), files.size());
    // Equal keys hash alike under every seed, so no choice of seed can part them.
    EXPECT_FALSE(tl::build_perfect_hash({"/a", "/a"})) << "duplicate keys cannot be placed";
}

// With no entries there is no "/index.html" to fall back on either, so even "/" gets no answer.
TEST(EmbeddedFiles, EmptyTableAnswersNothing) {
    tl::EmbeddedTable empty{};
    tl::EmbeddedFiles f(empty);
    EXPECT_FALSE(f.get("/index.html"));
    EXPECT_FALSE(tl::answer_request("/", f));
}

TEST(EmbeddedFiles, DamagedStreamIsNotServed) {
    BuiltTable t(std::map<std::string, std::string>{{"/x.js", "some text that compresses"}});
    // The table already points at this memory, so the change reaches the lookup. With a single
    // file, the first and last bytes of the blob are those of its compressed stream.
    t.blob[0] ^= 0xff;
    t.blob.back() ^= 0xff;
    tl::EmbeddedFiles f(t.table);
    EXPECT_FALSE(f.get("/x.js"));
}

// The path is decoded first, then tried as it is, with ".html", with "/index.html", and at last
// replaced by "/index.html". For "/docs" the first two tries find nothing and the third gives
// "/docs/index.html". Only one trailing slash is dropped: "/tasks//" becomes "/tasks/", which
// matches no key in any form, and falls back.
TEST(RequestResolution, PicksTheFileByTheFourRules) {
    BuiltTable t(kSite);
    tl::EmbeddedFiles files(t.table);
    struct Case {
        const char* path;
        const char* key;
    };
    const Case cases[] = {
        {"/", "/index.html"},
        {"", "/index.html"},
        {"/index.html", "/index.html"},
        {"/tasks", "/tasks.html"},              // + ".html"
        {"/tasks/", "/tasks.html"},             // one trailing "/" removed
        {"/docs", "/docs/index.html"},          // + "/index.html"
        {"/docs/", "/docs/index.html"},
        {"/assets/app-0123.js", "/assets/app-0123.js"},
        {"/assets/missing.png", "/index.html"},  // fallback, not "not found"
        {"/assets/logo.png", "/index.html"},     // case matters
        {"/a%20b/%C3%BC.txt", "/a b/ü.txt"},     // percent-decoded
        {"/assets%2Fapp-0123.js", "/assets/app-0123.js"},
        {"/assets\\app-0123.js", "/assets/app-0123.js"},  // "\" is a separator
        {"/%ZZ", "/index.html"},
        {"/a%20b/%FC.txt", "/index.html"},       // invalid UTF-8 becomes U+FFFD
        {"/../index.html", "/index.html"},
        {"/tasks//", "/index.html"},
    };
    for (const auto& c : cases) {
        auto s = tl::answer_request(c.path, files);
        ASSERT_TRUE(s) << c.path;
        EXPECT_EQ(s->key, c.key) << c.path;
    }
    auto html = tl::answer_request("/tasks", files);
    // The type follows the file that was found, not the path asked for: "/tasks" has no extension,
    // but its key "/tasks.html" does.
    EXPECT_TRUE(html->html);
    EXPECT_EQ(html->mime, "text/html");
    auto js = tl::answer_request("/assets/app-0123.js", files);
    EXPECT_FALSE(js->html);
    EXPECT_EQ(js->mime, "text/javascript");
}

// The fallback is itself a lookup, so a table without "/index.html" leaves an unknown path
// unanswered.
TEST(RequestResolution, NotFoundWithoutAnIndex) {
    BuiltTable t(std::map<std::string, std::string>{{"/a.js", "x"}});
    tl::EmbeddedFiles files(t.table);
    EXPECT_FALSE(tl::answer_request("/b.js", files));
    EXPECT_TRUE(tl::answer_request("/a.js", files));
}

TEST(PercentDecode, LossyUtf8) {
    EXPECT_EQ(tl::percent_decode_lossy("%E2%82%AC"), "€");
    EXPECT_EQ(tl::percent_decode_lossy("a%2fb"), "a/b");
    EXPECT_EQ(tl::percent_decode_lossy("%4"), "%4");
    // C3 opens a two-byte character, but 28 cannot continue it: C3 alone becomes U+FFFD and the
    // "(" is kept.
    EXPECT_EQ(tl::percent_decode_lossy("%C3%28"), "\xEF\xBF\xBD(");
    // These bytes would spell the surrogate U+D800, which UTF-8 does not allow. ED cannot be
    // followed by A0, so each of the three bytes is replaced on its own.
    EXPECT_EQ(tl::percent_decode_lossy("%ED%A0%80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(tl::percent_decode_lossy("+"), "+");
}

// A known extension decides alone, in either case, even with empty content; in
// "/eng.traineddata.0123.gz" only the last one counts. The "/noext" rows show the content
// deciding: a doctype gives HTML, and plain words give text.
TEST(Mime, ByExtensionThenContent) {
    auto bytes = [](std::string s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    struct Case {
        const char* key;
        std::string content;
        const char* mime;
    };
    const Case cases[] = {
        {"/index.html", "", "text/html"},
        {"/assets/a.JS", "", "text/javascript"},
        {"/a.css", "", "text/css"},
        {"/a.json", "", "application/json"},
        {"/a.webp", "", "image/webp"},
        {"/a.png", "", "image/png"},
        {"/a.wav", "", "audio/wav"},
        {"/a.ttf", "", "font/ttf"},
        {"/a.wasm", "", "application/wasm"},
        {"/eng.traineddata.0123.gz", "", "application/gzip"},
        {"/favicon.ico", "", "image/x-icon"},
        {"/noext", "<!DOCTYPE html><p>", "text/html"},
        {"/noext", "plain words", "text/plain"},
        {"/a.bin", std::string("\x00\x01\xff", 3), "application/octet-stream"},
    };
    for (const auto& c : cases) EXPECT_EQ(tl::mime_for(c.key, bytes(c.content)), c.mime) << c.key;
}

}  // namespace
