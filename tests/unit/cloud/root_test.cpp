/*
 * Checks how the root folder is chosen and stored, from provider folders, a saved path or a
 * picker. The fixture replaces the home folder, the drive volumes, the environment and the picker
 * with controlled ones, then passes each request through choose_candidate and take_candidate. The
 * first proposes a folder; the second creates or checks it and stores it in the cloud object.
 * Steps inside a test build on each other, since folders and the stored root stay. The last two
 * tests need no disk and cover the path rules and the JSON answer.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <map>

#include "cloud/root.hpp"
#include "cloud_fixture.hpp"

namespace {

using namespace tl::cloud;
using cloudtest::FakePicker;
using cloudtest::TempDir;
namespace fs = std::filesystem;

// A folder of this name counts as a product folder in itself, so no "Tallora" is added below it.
const std::string kContainer = "iCloud~com~pellwick~tallora";

struct RootFixture : ::testing::Test {
    TempDir tmp;
    tl::KnownFolders known;
    FakePicker picker;
    std::map<std::string, std::string> env_vars;
    Cloud cloud;
    // Looks in the map alone, so the real environment has no influence. A variable set to "" gives
    // an empty text, while one that isn't set gives no value.
    EnvLookup env = [this](const std::string& k) -> std::optional<std::string> {
        auto it = env_vars.find(k);
        if (it == env_vars.end()) return std::nullopt;
        return it->second;
    };

    // The Documents folder is named but not created, so a choice that ends there has to create it.
    void SetUp() override {
        known.profile = tmp / "home";
        known.documents = tmp / "home/Documents";
        fs::create_directories(known.profile);
    }
    fs::path home() const { return known.profile; }
    // Creates a folder that plays the drive and registers it under its letter. Calling it again
    // for the same letter is harmless, which the tests use to add more folders.
    fs::path vol(char letter) {
        fs::path p = tmp / (std::string("vol-") + letter);
        fs::create_directories(p);
        known.volumes[letter] = p;
        return p;
    }
    // An empty result means nothing was accepted, and the root stored before stays as it was.
    std::optional<CloudRoot> run(RootAsk a) {
        return take_candidate(cloud, choose_candidate(a, known, picker, env));
    }
    void expect(const std::optional<CloudRoot>& got, const char* kind, const fs::path& path) {
        // ASSERT leaves just this helper, not the calling test; it keeps the lines below from
        // reading an empty optional.
        ASSERT_TRUE(got) << path;
        EXPECT_EQ(got->kind, kind);
        EXPECT_EQ(got->path, path);
        EXPECT_TRUE(fs::is_directory(path));
        EXPECT_EQ(cloud.root_copy(), std::optional<fs::path>(path));
    }
};

// Each step adds a deeper folder, and the deepest one found wins. The Tallora folder created by
// the first run still exists during the later ones but no longer matters once the container is
// there.
TEST_F(RootFixture, ICloudContainerDocumentsThenContainerThenDriveFolder) {
    fs::create_directories(home() / "iCloudDrive");
    expect(run({}), "icloud", home() / "iCloudDrive/Tallora");

    fs::create_directories(home() / "iCloudDrive" / kContainer);
    expect(run({}), "icloud", home() / "iCloudDrive" / kContainer);

    fs::create_directories(home() / "iCloudDrive" / kContainer / "Documents");
    expect(run({"icloud", std::nullopt, false}), "icloud", home() / "iCloudDrive" / kContainer / "Documents");
}

TEST_F(RootFixture, GoogleDriveVolumesNeedTheMarkerExceptOnG) {
    fs::create_directories(vol('H') / "My Drive");
    EXPECT_FALSE(run({"gdrive", std::nullopt, false}));  // H without its marker

    fs::create_directories(vol('H') / ".shortcut-targets-by-id");
    expect(run({"gdrive", std::nullopt, false}), "gdrive", known.volumes['H'] / "My Drive/Tallora");

    fs::create_directories(vol('G') / "My Drive");
    // G is accepted without the marker. H still qualifies at this point, so this also shows that G
    // goes first.
    expect(run({"gdrive", std::nullopt, false}), "gdrive", known.volumes['G'] / "My Drive/Tallora");
}

TEST_F(RootFixture, SpanishDriveAndHomeFoldersAreFound) {
    fs::create_directories(vol('E') / "Mi unidad");
    fs::create_directories(vol('E') / ".shortcut-targets-by-id");
    expect(run({"gdrive", std::nullopt, false}), "gdrive", known.volumes['E'] / "Mi unidad/Tallora");

    // Without volumes, the search has to find the Google folder below the home folder.
    known.volumes.clear();
    fs::create_directories(home() / "Google Drive/Мой диск");
    expect(run({}), "gdrive", home() / "Google Drive/Мой диск/Tallora");
    // The function returns the drive folder itself; "Tallora" is added later, when the candidate
    // is built.
    EXPECT_EQ(google_drive_roots(home(), {}), (std::vector<fs::path>{home() / "Google Drive/Мой диск"}));
}

TEST_F(RootFixture, NoProviderFolderAnswersNull) {
    EXPECT_FALSE(run({}));
    EXPECT_FALSE(cloud.root_copy());
}

TEST_F(RootFixture, SavedFolderMustBeAnExistingProductFolder) {
    fs::create_directories(tmp / "one/tallora");
    // The folder exists, but its lower-case name isn't the product name, so it is refused.
    EXPECT_FALSE(run({std::nullopt, (tmp / "one/tallora").string(), false}));
    EXPECT_FALSE(run({std::nullopt, (tmp / "one/Tallora").string(), false}));  // not there
    // The automatic candidate is not tried when saved is given.
    fs::create_directories(home() / "iCloudDrive");
    EXPECT_FALSE(run({std::nullopt, (tmp / "nope/Tallora").string(), false}));

    fs::create_directories(tmp / "OneDrive/Tallora");
    // The variable is what makes the saved folder "onedrive"; its path alone decides the kind, not
    // a provider in the request.
    env_vars["OneDrive"] = (tmp / "OneDrive").string();
    expect(run({std::nullopt, (tmp / "OneDrive/Tallora").string(), false}), "onedrive", tmp / "OneDrive/Tallora");
    // An empty saved text means no saved folder.
    expect(run({std::nullopt, std::string(), false}), "icloud", home() / "iCloudDrive/Tallora");
}

TEST_F(RootFixture, SavedLinkIsStoredAsTheFolderItPointsTo) {
    fs::create_directories(tmp / "real/Tallora");
    fs::create_directories(tmp / "links");
    fs::create_directory_symlink(tmp / "real/Tallora", tmp / "links/Tallora");
    // The stored path is the target of the link, not the link. No provider matches that target,
    // hence "picked".
    expect(run({std::nullopt, (tmp / "links/Tallora").string(), false}), "picked", tmp / "real/Tallora");

    // A link named like the product folder that leads to any other folder is refused.
    fs::create_directories(tmp / "secret");
    fs::create_directory_symlink(tmp / "secret", tmp / "links/x");
    fs::create_directories(tmp / "links2");
    fs::create_directory_symlink(tmp / "secret", tmp / "links2/Tallora");
    // The fixture's cloud already holds a root from the run above, so a new object is needed to
    // show that nothing gets stored.
    Cloud fresh;
    EXPECT_FALSE(take_candidate(fresh, choose_candidate({std::nullopt, (tmp / "links2/Tallora").string(), false},
                                                        known, picker, env)));
    EXPECT_FALSE(fresh.root_copy());
}

TEST_F(RootFixture, SavedFolderOfAnotherUserIsRefusedButAPickedOneIsKept) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs to hand a folder to another user";
    fs::create_directories(tmp / "theirs/Tallora");
    ASSERT_EQ(::chown((tmp / "theirs/Tallora").c_str(), 65534, 65534), 0);
    // A saved path is refused when the folder belongs to another user, while the same folder
    // picked in the dialog is accepted below.
    EXPECT_FALSE(run({std::nullopt, (tmp / "theirs/Tallora").string(), false}));
    EXPECT_FALSE(cloud.root_copy());
    picker.answer = {false, (tmp / "theirs/Tallora").string()};
    expect(run({std::nullopt, std::nullopt, true}), "picked", tmp / "theirs/Tallora");
}

TEST_F(RootFixture, PickerAnswersAreRebuiltAndGetTheProductFolder) {
    fs::create_directories(tmp / "Shared/Tallora");
    struct Case {
        std::string out;
        fs::path want;
        const char* kind;
    };
    // Line ends, outer blanks, a trailing slash and "//./" are all cleaned away. "Tallora" is
    // added unless the path already ends in it, so it never appears twice. "New" doesn't exist
    // beforehand, and expect() finds the folder created.
    const Case cases[] = {
        {(tmp / "Shared").string() + "\n", tmp / "Shared/Tallora", "picked"},
        {(tmp / "Shared").string() + "/\r\n", tmp / "Shared/Tallora", "picked"},
        {"  " + (tmp / "Shared/Tallora").string() + "  \n", tmp / "Shared/Tallora", "picked"},
        {(tmp / "Shared").string() + "//./Tallora", tmp / "Shared/Tallora", "picked"},
        {(tmp / "New").string(), tmp / "New/Tallora", "picked"},
    };
    for (const auto& c : cases) {
        picker.answer = {false, c.out};
        expect(run({std::nullopt, std::nullopt, true}), c.kind, c.want);
    }
}

TEST_F(RootFixture, PickingContainerOrICloudDrive) {
    const fs::path drive = home() / "iCloudDrive";
    fs::create_directories(drive / kContainer);
    picker.answer = {false, (drive / kContainer).string()};
    expect(run({std::nullopt, std::nullopt, true}), "icloud", drive / kContainer);

    fs::create_directories(drive / kContainer / "Documents");
    // The picker still answers with the container, but now that it has a Documents folder the
    // choice moves down into it.
    expect(run({std::nullopt, std::nullopt, true}), "icloud", drive / kContainer / "Documents");

    picker.answer = {false, drive.string()};
    // Picking iCloudDrive itself leads to the container's Documents, not to a new Tallora folder
    // beside the container.
    expect(run({std::nullopt, std::nullopt, true}), "icloud", drive / kContainer / "Documents");
}

TEST_F(RootFixture, CancelKeepsTheEarlierRoot) {
    fs::create_directories(home() / "iCloudDrive");
    auto first = run({});
    ASSERT_TRUE(first);
    // A lone line end is trimmed to nothing and counts as a cancel. The automatic iCloud candidate
    // exists but isn't used in its place.
    picker.answer = {false, "\n"};
    EXPECT_FALSE(run({"icloud", std::nullopt, true}));
    EXPECT_EQ(cloud.root_copy(), std::optional<fs::path>(first->path));
}

TEST_F(RootFixture, StartFolderFollowsTheProvider) {
    picker.answer = {false, ""};
    (void)run({"icloud", std::nullopt, true});  // iCloudDrive missing: empty start
    fs::create_directories(home() / "iCloudDrive");
    (void)run({"icloud", std::nullopt, true});
    fs::create_directories(home() / "My Drive");
    (void)run({"gdrive", std::nullopt, true});
    (void)run({"other", std::nullopt, true});  // parent of the automatic candidate
    // One start folder is recorded per call. The unknown provider "other" starts at the parent of
    // iCloudDrive/Tallora, which shows that iCloud comes before Google Drive in the automatic
    // choice.
    EXPECT_EQ(picker.starts, (std::vector<fs::path>{fs::path(), home() / "iCloudDrive", home() / "My Drive",
                                                    home() / "iCloudDrive"}));
}

TEST_F(RootFixture, PickerThatCannotRunFallsBackToDocuments) {
    // The flag says that the picker couldn't run, which differs from an empty answer with false,
    // the cancel.
    picker.answer = {true, ""};
    expect(run({std::nullopt, std::nullopt, true}), "local", home() / "Documents/Tallora");

    // An empty variable must be skipped, so that the next one is looked at. "OneDrive" is set to
    // the home folder, which contains Documents, and the kind changes from "local" to "onedrive".
    env_vars["OneDriveConsumer"] = "";
    env_vars["OneDrive"] = home().string();
    expect(run({std::nullopt, std::nullopt, true}), "onedrive", home() / "Documents/Tallora");

    // With no Documents folder known there is nothing left to fall back to.
    known.documents.clear();
    EXPECT_FALSE(run({std::nullopt, std::nullopt, true}));
}

TEST(CloudRootRules, ProductFolderAndClassification) {
    struct Prod {
        const char* path;
        bool product;
    };
    // The name must match in case and have a folder above it, so "Tallora" alone fails.
    // "Documents" counts only directly below the container, and a trailing slash makes no
    // difference.
    const Prod prods[] = {
        {"/x/Tallora", true},
        {"/x/tallora", false},
        {"/x/iCloud~com~pellwick~tallora", true},
        {"/x/iCloud~com~pellwick~tallora/Documents", true},
        {"/x/Documents", false},
        {"/x/Tallora/", true},
        {"Tallora", false},
        {"/", false},
    };
    for (const auto& p : prods) EXPECT_EQ(is_product_folder(p.path), p.product) << p.path;

    EnvLookup env = [](const std::string& k) -> std::optional<std::string> {
        if (k == "OneDriveCommercial") return std::string("/work/OneDrive - Firm");
        return std::nullopt;
    };
    const std::vector<fs::path> groots = {"/mnt/g/My Drive"};
    struct Kind {
        const char* path;
        const char* kind;
    };
    // iCloud folder names match in any case, but a OneDrive path must match exactly. "My Drive2"
    // starts with the text of a known root yet is another folder, so whole parts are compared.
    // "GoogleDrive" is recognised by its name, without being among the roots passed in.
    const Kind kinds[] = {
        {"/home/u/Library/Mobile Documents/x/Tallora", "icloud"},
        {"/home/u/ICLOUDDRIVE/Tallora", "icloud"},
        {"/home/u/GoogleDrive/Tallora", "gdrive"},
        {"/mnt/g/My Drive/Tallora", "gdrive"},
        {"/mnt/g/My Drive2/Tallora", "picked"},
        {"/work/OneDrive - Firm/Tallora", "onedrive"},
        {"/work/onedrive - firm/Tallora", "picked"},
        {"/srv/Tallora", "picked"},
    };
    for (const auto& k : kinds) EXPECT_EQ(classify_cloud_path(k.path, groots, env), k.kind) << k.path;
}

TEST(CloudRootRules, AnswerMembersInOrder) {
    // The whole text is compared, which fixes kind before path and the escaping of quotes inside
    // the path.
    EXPECT_EQ(cloud_root_json({"picked", "/a/\"b\"/Tallora"}), R"({"kind":"picked","path":"/a/\"b\"/Tallora"})");
}

}  // namespace
