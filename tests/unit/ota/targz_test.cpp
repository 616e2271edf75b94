/*
 * Feeds small tar archives, gzipped in memory, to read_bundle_archive and checks the map or the
 * error that comes back. Entries are chained onto a Tar, finish() gives the raw tar bytes and
 * gzip() wraps them, so damage can be placed in either layer. The tests check ok() before they
 * look into the map. bundle_key is also tested alone, because its result decides which entries
 * collide.
 */
#include <gtest/gtest.h>

#include "ota/targz.hpp"
#include "ota_support.hpp"

using namespace ota_test;
using tl::ota::read_bundle_archive;

namespace {

// A missing key comes back as text, so a comparison fails with a readable value instead of
// dereferencing end().
std::string at(const tl::ota::BundleMap& m, const std::string& k) {
    auto it = m.find(k);
    return it == m.end() ? std::string("<missing>") : text_of(*it->second);
}

TEST(BundleArchive, NamesBecomeKeysAndTheLastDuplicateWins) {
    Tar t;
    // Three spellings meet on /index.html, so the seven entries leave five keys.
    t.file("./index.html", "one").file("/index.html", "two").file("index.html", "three");
    t.file("assets\\a.png", "png").file("./././x/y.js", "js").file("././/./w.js", "w").file(".//z.txt", "z");
    auto m = read_bundle_archive(gzip(t.finish()));
    ASSERT_TRUE(m.ok()) << m.error();
    EXPECT_EQ(m->size(), 5u);
    EXPECT_EQ(at(*m, "/index.html"), "three");
    EXPECT_EQ(at(*m, "/assets/a.png"), "png");
    EXPECT_EQ(at(*m, "/x/y.js"), "js");
    EXPECT_EQ(at(*m, "/z.txt"), "z");
    EXPECT_EQ(at(*m, "/./w.js"), "w");  // "./" pairs go first, then the slashes
}

TEST(BundleArchive, KeyNormalisation) {
    // Backslashes become slashes first, then leading ./ pairs go, then leading slashes, and one
    // slash is put in front. So .\a turns into ./a and then /a, while /./a keeps its dot because
    // it does not start with ./ at that step.
    const std::pair<const char*, const char*> cases[] = {
        {"a", "/a"},           {"./a", "/a"},         {"/a", "/a"},          {"//a", "/a"},
        {"./././a", "/a"},     {"/./a", "/./a"},      {"a\\b\\c", "/a/b/c"}, {".\\a", "/a"},
        {"\\\\a", "/a"},       {"a/./b", "/a/./b"},   {"", "/"},            {"../a", "/../a"},
    };
    for (auto [in, want] : cases) EXPECT_EQ(tl::ota::bundle_key(in), want) << in;
}

TEST(BundleArchive, KeepsOnlyRegularFiles) {
    Tar t;
    t.dir("assets/").file("assets/a.txt", "a").symlink("link.txt", "assets/a.txt").hardlink("hard.txt", "assets/a.txt");
    auto m = read_bundle_archive(gzip(t.finish()));
    ASSERT_TRUE(m.ok()) << m.error();
    EXPECT_EQ(m->size(), 1u);
    EXPECT_EQ(at(*m, "/assets/a.txt"), "a");
}

TEST(BundleArchive, ReadsExtendedAndLongNames) {
    // 128 characters, more than the 100-byte name field of a tar header can hold.
    const std::string longname = std::string(120, 'd') + "/file.js";
    Tar t;
    t.pax_file("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D/caf\xC3\xA9.txt", "pax").gnu_long_file(longname, "gnu");
    auto m = read_bundle_archive(gzip(t.finish()));
    ASSERT_TRUE(m.ok()) << m.error();
    EXPECT_EQ(at(*m, "/\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D/caf\xC3\xA9.txt"), "pax");
    EXPECT_EQ(at(*m, "/" + longname), "gnu");
}

TEST(BundleArchive, ANameThatIsNotUtf8FailsTheWholeRead) {
    Tar plain, dir, pax;
    plain.file("index.html", "ok").file("bad\xFF\xFEname.txt", "x");
    // A directory entry gives no key, yet its bad name still fails the read: 0xE9 opens a
    // multi-byte sequence that the slash cannot continue.
    dir.file("index.html", "ok").dir("caf\xE9/");
    pax.file("index.html", "ok").pax_file("bad\xC3(.txt", "x");
    for (Tar* t : {&plain, &dir, &pax}) {
        auto m = read_bundle_archive(gzip(t->finish()));
        ASSERT_FALSE(m.ok());
        EXPECT_NE(m.error().find("UTF-8"), std::string::npos) << m.error();
    }
}

TEST(BundleArchive, DamagedOrTruncatedStreamsFail) {
    Tar t;
    t.file("index.html", std::string(200000, 'x') + "tail").file("b.txt", "b");
    const Bytes good = gzip(t.finish());
    Bytes flipped = good;
    flipped[flipped.size() / 2] ^= 0x55;
    Bytes bad_crc = good;
    // A gzip stream ends with four CRC bytes and four length bytes, so the sixth byte from the end
    // lies in the CRC and the compressed data stays intact.
    bad_crc[bad_crc.size() - 6] ^= 1;
    const Bytes truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    const Bytes header_only(good.begin(), good.begin() + 10);
    Tar cut;
    cut.file("index.html", std::string(5000, 'y'));
    Bytes short_tar = cut.finish();
    // One 512-byte header and 1000 of the 5000 data bytes remain. The gzip layer around them is
    // valid, so the failure has to come from reading the tar.
    short_tar.resize(512 + 1000);  // the entry's data ends early
    const struct {
        const char* what;
        Bytes gz;
    } cases[] = {
        {"flipped byte", flipped},
        {"bad checksum", bad_crc},
        {"truncated gzip", truncated},
        {"gzip header only", header_only},
        {"empty input", {}},
        {"not gzip", bytes_of("plain text, not compressed at all")},
        {"tar ends early", gzip(short_tar)},
    };
    for (const auto& c : cases) {
        auto m = read_bundle_archive(c.gz);
        EXPECT_FALSE(m.ok()) << c.what;
        if (!m.ok()) {
            EXPECT_FALSE(m.error().empty()) << c.what;
        }
    }
    EXPECT_TRUE(read_bundle_archive(good).ok());
}

TEST(BundleArchive, DataBeyondTheDecompressionCapCountsAsTheEnd) {
    Tar t;
    // With 512-byte blocks, index.html takes 1024 bytes and the header of big.bin ends at 1536. A
    // cap of 2536 therefore stops 1000 bytes into its data.
    t.file("index.html", "small").file("big.bin", std::string(300000, 'b'));
    const Bytes tar = t.finish();
    const Bytes gz = gzip(tar);
    // A cap inside the big entry cuts the archive short: the read fails.
    EXPECT_FALSE(read_bundle_archive(gz, 512 * 3 + 1000).ok());
    // A cap right after the last entry (before the closing blocks) still reads both.
    const std::size_t end_of_entries = tar.size() - 1024;
    auto m = read_bundle_archive(gz, end_of_entries);
    ASSERT_TRUE(m.ok()) << m.error();
    EXPECT_EQ(m->at("/big.bin")->size(), 300000u);
    // A cap after the first entry keeps only it.
    auto first = read_bundle_archive(gz, 1024);
    // 1024 bytes end exactly between two entries, which counts as a normal end and not as damage.
    ASSERT_TRUE(first.ok()) << first.error();
    EXPECT_EQ(first->size(), 1u);
    EXPECT_EQ(at(*first, "/index.html"), "small");
}

TEST(BundleArchive, AnEmptyArchiveGivesAnEmptyMap) {
    auto m = read_bundle_archive(gzip(Tar().finish()));
    ASSERT_TRUE(m.ok()) << m.error();
    EXPECT_TRUE(m->empty());
}

}  // namespace
