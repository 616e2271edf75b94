/*
 * Tests how files are served from a downloaded bundle laid over the embedded ones, which bundle
 * number counts as current, and how a bundle is chosen at start. The first tests store maps in
 * Live by hand and read through BundleOverlay. The later ones use StartFixture, which puts a
 * signed update file on disk, runs the start-up load and then looks at both the served text and
 * state.json. That state file carries the count of unconfirmed starts from one start to the next.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ota/boot.hpp"
#include "ota/bundle.hpp"
#include "ota/live.hpp"
#include "ota/services.hpp"
#include "ota_support.hpp"

using namespace ota_test;
using namespace tl::ota;

namespace {

// The key "app.js" has no leading slash on purpose, so that collect_built_in has a path to
// normalise. An empty build leaves the description out altogether.
MapSource embedded_files(const std::string& build = R"({"version":"1.7.3","update":"179","desktop":true})") {
    MapSource m;
    m.files = {{"/index.html", "<html>built-in</html>"}, {"/logo.png", "PNG"}, {"app.js", "built-in js"}};
    if (!build.empty()) m.files["/desktop-build.json"] = build;
    return m;
}

std::shared_ptr<const BundleMap> map_of(std::initializer_list<std::pair<std::string, std::string>> kv) {
    auto m = std::make_shared<BundleMap>();
    for (const auto& [k, v] : kv) (*m)[k] = std::make_shared<const std::vector<std::uint8_t>>(v.begin(), v.end());
    return m;
}

// A missing file turns into a visible text, so one string comparison covers both found and not
// found.
std::string get(const tl::FileSource& s, std::string_view k) {
    auto b = s.get(k);
    return b ? text_of(**b) : "<none>";
}

TEST(BundleOverlay, AnswersFromTheBundleFirstThenTheEmbeddedFiles) {
    auto embedded = embedded_files();
    Live live;
    BundleOverlay overlay(live, embedded);
    // Nothing has been stored yet, so the overlay must answer exactly like the embedded source,
    // including for a key neither has.
    for (auto k : {"/index.html", "/logo.png", "app.js", "/desktop-build.json", "/missing"})
        EXPECT_EQ(get(overlay, k), get(embedded, k)) << k;

    live.store(map_of({{"/index.html", "<html>bundle</html>"}, {"/new.js", "new"}}));
    EXPECT_EQ(get(overlay, "/index.html"), "<html>bundle</html>");
    EXPECT_EQ(get(overlay, "/new.js"), "new");
    EXPECT_EQ(get(overlay, "/logo.png"), "PNG");  // not in the bundle
    EXPECT_EQ(get(overlay, "/missing"), "<none>");

    std::vector<std::string> keys;
    overlay.for_each_key([&](std::string_view k) { keys.emplace_back(k); });
    EXPECT_EQ(keys.size(), embedded.files.size());  // the embedded files only
}

TEST(BundleOverlay, AnEmptyBundleServesNothingButCountsAsLoaded) {
    auto embedded = embedded_files();
    Live live;
    live.store(std::make_shared<const BundleMap>());
    BundleOverlay overlay(live, embedded);
    EXPECT_EQ(get(overlay, "/index.html"), "<html>built-in</html>");
    EXPECT_TRUE(live.loaded());
    // The empty bundle has no description to take a number from, so the built-in 179 is used.
    EXPECT_EQ(current_bundle_number(live, collect_built_in(embedded)), 179u);
}

TEST(BuiltInFiles, PathsGetASlashAndTheNumberComesFromTheDescription) {
    auto b = collect_built_in(embedded_files());
    EXPECT_TRUE(b.has("/app.js"));
    EXPECT_TRUE(b.has("/index.html"));
    EXPECT_FALSE(b.has("app.js"));
    EXPECT_EQ(b.number, 179u);
    // UINT64_MAX stands for "no valid number". No update number can be greater, so a bundle can
    // never count as newer than such a build.
    for (std::string bad : {"", "{}", R"({"version":"1.7.3","update":"x"})", "not json"})
        EXPECT_EQ(collect_built_in(embedded_files(bad)).number, UINT64_MAX) << bad;
}

TEST(CurrentBundleNumber, LoadedBundleElseBuiltIn) {
    BuiltIn b;
    b.number = 179;
    Live live;
    EXPECT_EQ(current_bundle_number(live, b), 179u);
    live.store(map_of({{"/desktop-build.json", R"({"version":"1.7.3","update":"181"})"}}));
    EXPECT_EQ(current_bundle_number(live, b), 181u);
    // An unreadable description falls back to the built-in number, not to the 181 of the bundle
    // stored before.
    live.store(map_of({{"/desktop-build.json", "broken"}, {"/index.html", "x"}}));
    EXPECT_EQ(current_bundle_number(live, b), 179u);
}

// Each stored map holds the same text under /a and /b, so a reader that finds them different has
// seen parts of two bundles. Four readers run against 10000 swaps.
TEST(Live, ReadersDuringSwapsOnlySeeWholeBundles) {
    auto embedded = embedded_files();
    Live live;
    BundleOverlay overlay(live, embedded);
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r)
        readers.emplace_back([&] {
            while (!stop) {
                auto snap = live.snapshot();
                // Readers may run before the first store, when there is no bundle yet.
                if (!snap) continue;
                if (text_of(*snap->at("/a")) != text_of(*snap->at("/b"))) ++torn;
                (void)overlay.get("/a");
            }
        });
    for (int i = 0; i < 10000; ++i) {
        auto v = std::to_string(i);
        live.store(map_of({{"/a", v}, {"/b", v}}));
    }
    // The readers loop until they see this flag, so it must be set before the joins.
    stop = true;
    for (auto& t : readers) t.join();
    EXPECT_EQ(torn, 0);
}

// The start-up load on a temporary data folder.
struct StartFixture {
    TempDir home;
    Signer signer;
    MapSource embedded = embedded_files();
    OtaServices services;
    // The settings name the public key of this fixture's signer, so whatever install() writes
    // verifies, and the data folder lies inside the temporary one.
    StartFixture() {
        services.settings.app_version = "1.7.3";
        services.settings.identifier = "com.pellwick.tallora.desktop";
        services.settings.bundle_pubkey = signer.public_key_b64();
        services.folders.local_app_data = home.path / "share";
    }
    // Dereferences without a check, so it may only be called while local_app_data is set.
    std::filesystem::path folder() const { return *services.folder(); }
    void install(const Bytes& bundle) {
        ASSERT_TRUE(write_update_file(folder(), signer.signature_b64(bundle), bundle).ok());
    }
    // Imitates a new process: the loaded bundle is forgotten, while update.bin and state.json stay
    // on disk, so the failure count carries over from call to call.
    StartChoice start() {
        services.live = Live();
        return load_bundle_at_start(services, embedded);
    }
    std::string served(std::string_view k) {
        BundleOverlay o(services.live, embedded);
        return get(o, k);
    }
    std::string state() const { return read_file(folder() / "state.json"); }
};

TEST(StartLoad, NoFileServesTheBuiltInFiles) {
    StartFixture f;
    EXPECT_EQ(f.start(), StartChoice::no_file);
    EXPECT_FALSE(f.services.live.loaded());
    EXPECT_EQ(f.services.built_in.number, 179u);
    EXPECT_TRUE(f.services.built_in.has("/app.js"));
    // Without a base folder there is nowhere to look, which is reported differently from a folder
    // that has no update file.
    f.services.folders.local_app_data.clear();
    EXPECT_EQ(f.start(), StartChoice::no_folder);
}

// Each start with the bundle raises fails before the page has confirmed anything, and ota_ready
// sets it back to 0. Here it goes 1, 0, 1, 2; the next start finds 2, refuses the bundle, records
// 180 as bad and resets fails. The start after that is refused although fails is 0, because bad
// names this update.
TEST(StartLoad, AGoodBundleServesUntilTwoStartsGoUnconfirmed) {
    StartFixture f;
    f.install(make_bundle("1.7.3", 180, {"/index.html", "/app.js", "/logo.png"}));
    EXPECT_EQ(f.start(), StartChoice::bundle);
    EXPECT_EQ(f.served("/index.html"), "<html>bundle 180</html>");
    // The bundle lists /logo.png but its archive does not contain it, so the embedded file
    // answers.
    EXPECT_EQ(f.served("/logo.png"), "PNG");
    EXPECT_EQ(f.state(), R"({"update":180,"fails":1,"bad":0})");
    ota_ready(f.services);
    EXPECT_EQ(f.state(), R"({"update":180,"fails":0,"bad":0})");
    // Two starts that the page never confirms, then the third falls back.
    EXPECT_EQ(f.start(), StartChoice::bundle);
    EXPECT_EQ(f.start(), StartChoice::bundle);
    EXPECT_EQ(f.state(), R"({"update":180,"fails":2,"bad":0})");
    EXPECT_EQ(f.start(), StartChoice::guard_refused);
    EXPECT_EQ(f.served("/index.html"), "<html>built-in</html>");
    EXPECT_EQ(f.state(), R"({"update":180,"fails":0,"bad":180})");
    EXPECT_EQ(f.start(), StartChoice::guard_refused);
}

TEST(StartLoad, RefusedBundlesLeaveTheFilesAlone) {
    struct Case {
        const char* what;
        std::function<void(StartFixture&)> prepare;
        // Files whose outer form cannot be read expect no_file instead; refused is for those that
        // parse but fail a check.
        StartChoice want = StartChoice::refused;
    };
    const Case cases[] = {
        {"not newer than the built-in files", [](StartFixture& f) { f.install(make_bundle("1.7.3", 179)); }},
        {"other application version", [](StartFixture& f) { f.install(make_bundle("1.7.2", 180)); }},
        {"no valid built-in description",
         [](StartFixture& f) {
             // Without a description the built-in number is UINT64_MAX, so even update 180 is not
             // newer.
             f.embedded = embedded_files("");
             f.install(make_bundle("1.7.3", 180));
         }},
        {"signed by another key",
         [](StartFixture& f) {
             Signer other;
             auto b = make_bundle("1.7.3", 180);
             ASSERT_TRUE(write_update_file(f.folder(), other.signature_b64(b), b).ok());
         }},
        {"no line feed", [](StartFixture& f) { write_file(f.folder() / "update.bin", "just text"); },
         StartChoice::no_file},
        {"signature part not text",
         [](StartFixture& f) {
             auto b = make_bundle("1.7.3", 180);
             // The signature comes before the first line feed; these two bytes are not valid
             // UTF-8, while the bundle behind them is good.
             std::string s = "\xFF\xFE\n" + text_of(b);
             write_file(f.folder() / "update.bin", s);
         },
         StartChoice::no_file},
    };
    for (const auto& c : cases) {
        StartFixture f;
        // The values differ from anything a start with update 180 would write, so a stray write
        // shows up below.
        write_file(f.folder() / "state.json", R"({"update":5,"fails":1,"bad":0})");
        c.prepare(f);
        const std::string before = read_file(f.folder() / "update.bin");
        EXPECT_EQ(f.start(), c.want) << c.what;
        EXPECT_FALSE(f.services.live.loaded()) << c.what;
        EXPECT_EQ(f.state(), R"({"update":5,"fails":1,"bad":0})") << c.what;
        EXPECT_EQ(read_file(f.folder() / "update.bin"), before) << c.what;
    }
}

TEST(OtaReady, DoesNothingWithoutALoadedBundle) {
    StartFixture f;
    write_file(f.folder() / "state.json", R"({"update":180,"fails":2,"bad":0})");
    EXPECT_EQ(ota_ready_reply(f.services).payload, "null");
    EXPECT_EQ(f.state(), R"({"update":180,"fails":2,"bad":0})");
    StartFixture g;
    EXPECT_EQ(ota_ready_reply(g.services).payload, "null");
    // Confirming without a bundle must not even create the data folder.
    EXPECT_FALSE(std::filesystem::exists(g.folder()));
    // An empty bundle counts as loaded.
    f.services.live.store(std::make_shared<const BundleMap>());
    EXPECT_TRUE(ota_ready_reply(f.services).ok);
    // Only fails changes; the update number stays as it was in the file.
    EXPECT_EQ(f.state(), R"({"update":180,"fails":0,"bad":0})");
}

}  // namespace
