/*
 * Follows an update bundle from its description through verification to its storage on disk.
 * Opening takes the bundle, signature, public key, app version and the number to beat, and yields
 * a map of files or one exact error text. Storage puts the signature text, a line feed and the raw
 * bundle in one file, written under a temporary name first. Bundles and keys are made by the test
 * helpers, so nothing depends on stored samples.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>

#include "ota/bundle.hpp"
#include "ota_support.hpp"

using namespace ota_test;
using namespace tl::ota;

namespace {

TEST(BuildInfo, ReadsTheDescriptionByItsRules) {
    struct Case {
        std::string json;
        bool ok;
        std::uint64_t update;
        std::size_t files;
    };
    // The update number has to be a JSON string of decimal digits; one leading plus and leading
    // zeros are accepted, blanks are not. The largest 64-bit value passes and the one above it
    // fails. The files list may be left out, but if present it must be a list of texts.
    const Case cases[] = {
        {R"({"version":"1.7.3","update":"180","files":["/index.html"]})", true, 180, 1},
        {R"({"version":"1.7.3","update":"+180"})", true, 180, 0},
        {R"({"version":"1.7.3","update":"0180"})", true, 180, 0},
        {R"({"version":"1.7.3","update":"18446744073709551615"})", true, UINT64_MAX, 0},
        {R"({"version":"1.7.3","update":"179","exported":"2026-12-17-0149","desktop":true})", true, 179, 0},
        {R"({"version":"1.7.3","update":"18446744073709551616"})", false, 0, 0},
        {R"({"version":"1.7.3","update":" 180"})", false, 0, 0},
        {R"({"version":"1.7.3","update":"180 "})", false, 0, 0},
        {R"({"version":"1.7.3","update":"-1"})", false, 0, 0},
        {R"({"version":"1.7.3","update":"+"})", false, 0, 0},
        {R"({"version":"1.7.3","update":"++1"})", false, 0, 0},
        {R"({"version":"1.7.3","update":""})", false, 0, 0},
        {R"({"version":"1.7.3","update":"1e3"})", false, 0, 0},
        {R"({"version":"1.7.3","update":180})", false, 0, 0},
        {R"({"update":"180"})", false, 0, 0},
        {R"({"version":1,"update":"180"})", false, 0, 0},
        {R"({"version":"1.7.3"})", false, 0, 0},
        {R"({"version":"1.7.3","update":"180","files":"/index.html"})", false, 0, 0},
        {R"({"version":"1.7.3","update":"180","files":[1]})", false, 0, 0},
        {R"(["1.7.3","180"])", false, 0, 0},
        {R"({"version":"1.7.3","update":"180"} x)", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        auto info = parse_bundle_info(c.json);
        ASSERT_EQ(info.has_value(), c.ok) << c.json;
        // Rows that must fail carry placeholder numbers, which are not compared.
        if (!info) continue;
        EXPECT_EQ(info->update, c.update) << c.json;
        EXPECT_EQ(info->files.size(), c.files) << c.json;
        EXPECT_EQ(info->version, "1.7.3");
    }
}

using tl::Result;

// Holds one signer and a set of built-in paths, so a test states only what differs from a good
// call.
struct Opener {
    Signer signer;
    std::set<std::string> built_in = {"/index.html", "/logo.png"};
    Result<OpenedBundle> open(const Bytes& bundle, std::uint64_t beat = 179, std::string sig = {},
                              std::string key = {}) const {
        // An empty signature means: sign exactly these bytes. That lets a damaged or incomplete
        // bundle pass the signature check and reach the later one under test.
        if (sig.empty()) sig = signer.signature_b64(bundle);
        if (key.empty()) key = signer.public_key_b64();
        return open_bundle(bundle, sig, key, "1.7.3", beat,
                           [this](const std::string& k) { return built_in.count(k) != 0; });
    }
};

// Entry names are given without a leading slash, while the opened map and the files list use one.
Bytes archive(std::initializer_list<std::pair<std::string, std::string>> entries) {
    Tar t;
    for (const auto& [k, v] : entries) t.file(k, v);
    return gzip(t.finish());
}

TEST(OpenBundle, OpensAGoodBundle) {
    Opener o;
    auto r = o.open(make_bundle("1.7.3", 180));
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->number, 180u);
    EXPECT_EQ(text_of(*r->map.at("/index.html")), "<html>bundle 180</html>");
    // The description is kept in the map like any other file of the archive.
    EXPECT_EQ(r->map.count("/desktop-build.json"), 1u);
}

TEST(OpenBundle, EveryFailureHasItsText) {
    Opener o;
    const Bytes good = make_bundle("1.7.3", 180);
    Bytes tampered = good;
    // One flipped bit is enough, as this copy is paired with the signature of the untouched
    // bundle.
    tampered[20] ^= 1;
    const std::string info180 = build_json("1.7.3", "180", {"/index.html"});
    struct Case {
        const char* what;
        Bytes bundle;
        std::uint64_t beat;
        std::string want;
        std::string sig = {};
        std::string key = {};
    };
    // The last 8 bytes of a gzip stream are its checksum and length, so cutting them leaves a
    // signed stream that ends early. Nothing can be newer than the 64-bit maximum, hence 180 fails
    // there. With two listed files absent, the error names the one listed first.
    const Case cases[] = {
        {"key not base64", good, 179, "bad base64", "", "a b"},
        {"signature not base64", good, 179, "bad base64", "abc\ndef"},
        {"signature for other bytes", tampered, 179, "signature verification failed", o.signer.signature_b64(good)},
        {"damaged gzip that is signed", Bytes(good.begin(), good.end() - 8), 179, "gzip stream ends early"},
        {"no build info", archive({{"index.html", "x"}}), 179, "no build info"},
        {"empty archive", gzip(Tar().finish()), 179, "no build info"},
        {"invalid build info",
         archive({{"index.html", "x"}, {"desktop-build.json", build_json("1.7.3", "180 ", {"/index.html"})}}), 179,
         "no build info"},
        {"other version", make_bundle("1.7.4", 180), 179, "bundle for 1.7.4, app is 1.7.3"},
        {"not newer", make_bundle("1.7.3", 179), 179, "update 179 is not newer than 179"},
        {"older", make_bundle("1.7.3", 12), 179, "update 12 is not newer than 179"},
        {"built-in number is u64 max", make_bundle("1.7.3", 180), UINT64_MAX,
         "update 180 is not newer than 18446744073709551615"},
        {"empty files list", make_bundle("1.7.3", 180, {}), 179, "incomplete bundle"},
        {"no index.html", archive({{"desktop-build.json", info180}, {"app.js", "x"}}), 179, "incomplete bundle"},
        {"listed file nowhere", make_bundle("1.7.3", 180, {"/index.html", "/app.js", "/gone.css", "/also.css"}), 179,
         "missing file /gone.css"},
    };
    for (const auto& c : cases) {
        auto r = o.open(c.bundle, c.beat, c.sig, c.key);
        ASSERT_FALSE(r.ok()) << c.what;
        EXPECT_EQ(r.error(), c.want) << c.what;
    }
}

TEST(OpenBundle, ListedFilesMayComeFromTheBuiltInSet) {
    Opener o;
    auto r = o.open(make_bundle("1.7.3", 180, {"/index.html", "/app.js", "/logo.png"}));
    ASSERT_TRUE(r.ok()) << r.error();
    // The bundle is accepted though /logo.png is not in its archive. The map does not gain the
    // file, so whoever serves it must fall back to the built-in set.
    EXPECT_EQ(r->map.count("/logo.png"), 0u);
}

TEST(OpenBundle, AKeyNotBelongingToTheSignerFails) {
    Opener o;
    Signer other;
    const Bytes b = make_bundle("1.7.3", 180);
    // The signature fits the bundle; only the key is from another signer. The mismatch shows in
    // the key ids and has its own text, apart from a failed verification.
    auto r = o.open(b, 179, o.signer.signature_b64(b), other.public_key_b64());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "signature key id does not match the public key");
}

TEST(UpdateFile, WritesSignatureLineFeedAndBundleExactly) {
    TempDir d;
    const auto folder = d.path / "a" / "b" / "quick-update";
    // The zero byte and the line feed inside the bundle would expose a reader or writer that
    // treats it as text.
    const Bytes bundle = {0x1f, 0x8b, 0x00, '\n', 0xff};
    ASSERT_TRUE(write_update_file(folder, "  \tU0lHTkFUVVJF==\r\n", bundle).ok());
    // 14 characters of signature, one line feed and 5 bundle bytes make 20. The length is stated
    // because the literal contains a NUL. The blanks and line end around the signature are gone.
    EXPECT_EQ(read_file(folder / "update.bin"), std::string("U0lHTkFUVVJF==\n\x1f\x8b\x00\n\xff", 20));
    EXPECT_FALSE(std::filesystem::exists(folder / "update.tmp"));
    auto back = read_update_file(folder);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back->signature_text, "U0lHTkFUVVJF==");
    EXPECT_EQ(back->bundle, bundle);
    // A second write replaces the first.
    ASSERT_TRUE(write_update_file(folder, "B", bytes_of("xy")).ok());
    EXPECT_EQ(read_file(folder / "update.bin"), "B\nxy");
}

TEST(UpdateFile, AFailedWriteNeverLeavesAPartialFile) {
    TempDir d;
    ASSERT_TRUE(write_update_file(d.path, "OLD", bytes_of("old")).ok());
    // A folder where the temporary file goes makes the write fail.
    std::filesystem::create_directory(d.path / "update.tmp");
    // The failure comes before the rename, so the earlier update.bin is still complete.
    EXPECT_FALSE(write_update_file(d.path, "NEW", bytes_of("new")).ok());
    EXPECT_EQ(read_file(d.path / "update.bin"), "OLD\nold");
    std::filesystem::remove(d.path / "update.tmp");
    // A rename that cannot replace the target leaves "update.tmp" and no new file.
    TempDir e;
    // A folder that is not empty cannot be replaced by a rename, so this write gets past the
    // temporary file and fails at the last step.
    std::filesystem::create_directories(e.path / "update.bin" / "child");
    auto r = write_update_file(e.path, "NEW", bytes_of("new"));
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("(os error"), std::string::npos) << r.error();
    EXPECT_TRUE(std::filesystem::is_directory(e.path / "update.bin"));
}

TEST(UpdateFile, ReadingChecksSizeLineFeedAndText) {
    TempDir d;
    auto put = [&](std::string_view s) { write_file(d.path / "update.bin", s); };
    EXPECT_FALSE(read_update_file(d.path).ok());  // missing
    put("no line feed at all");
    EXPECT_EQ(read_update_file(d.path).error(), "no line feed");
    // The byte 0xFF cannot occur in UTF-8, so the part before the line feed is not valid text.
    put("sig\xFF\nbytes");
    EXPECT_EQ(read_update_file(d.path).error(), "signature is not text");
    // Only the first line feed separates; later ones belong to the bundle.
    put("sig\nline\nfeeds\n");
    auto r = read_update_file(d.path);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->signature_text, "sig");
    EXPECT_EQ(text_of(r->bundle), "line\nfeeds\n");
    // An empty signature and an empty bundle are still a well-formed file here. Reading checks the
    // layout only.
    put("\n");
    ASSERT_TRUE(read_update_file(d.path).ok());
    std::filesystem::remove(d.path / "update.bin");
    std::filesystem::create_directory(d.path / "update.bin");
    EXPECT_EQ(read_update_file(d.path).error(), "not a file");
}

TEST(UpdateFile, AFileOverTheSizeLimitIsNotRead) {
    TempDir d;
    const auto p = d.path / "update.bin";
    write_file(p, "sig\n");
    // Sparse files: no disk space is used.
    ASSERT_EQ(::truncate(p.c_str(), static_cast<off_t>(kMaxUpdateFileBytes)), 0);
    auto at_limit = read_update_file(d.path);
    ASSERT_TRUE(at_limit.ok()) << at_limit.error();
    EXPECT_EQ(at_limit->bundle.size(), kMaxUpdateFileBytes - 4);
    // One byte more is refused.
    ASSERT_EQ(::truncate(p.c_str(), static_cast<off_t>(kMaxUpdateFileBytes + 1)), 0);
    EXPECT_EQ(read_update_file(d.path).error(), "too large");
}

TEST(UpdateFile, FolderComesFromLocalAppDataAndTheIdentifier) {
    tl::KnownFolders f;
    // Without a local data folder there is no place for updates, and the caller gets an empty
    // optional instead of a relative path.
    EXPECT_FALSE(ota_folder(f, "com.pellwick.tallora.desktop").has_value());
    f.local_app_data = "/home/u/.local/share";
    EXPECT_EQ(ota_folder(f, "com.pellwick.tallora.desktop")->string(),
              "/home/u/.local/share/com.pellwick.tallora.desktop/quick-update");
}

}  // namespace
