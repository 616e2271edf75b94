/*
 * Finds, checks and stores the folder that serves as cloud root. choose_candidate works out a path
 * from provider folders, a path remembered by the page or the folder picker, and labels it with a
 * kind. take_candidate must follow: it creates the folder, resolves links, repeats the name check
 * and only then stores the path in Cloud. A candidate may therefore name a folder that does not
 * exist yet. The lookup helpers only read the disk.
 */
#include "cloud/root.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "cloud/text.hpp"
#include "lib/command.hpp"

namespace fs = std::filesystem;

namespace tl::cloud {

// The order matters: find_my_drive_folder returns the first of these names that exists as a
// folder.
const std::vector<std::string> kMyDriveNames = {
    "My Drive", "האחסון שלי", "Mi unidad", "Мой диск", "ملفاتي", "我的雲端硬碟", "マイドライブ", "我的云端硬盘",
};
const std::vector<std::string> kOneDriveVariables = {"OneDriveConsumer", "OneDrive", "OneDriveCommercial"};

EnvLookup system_env() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* v = std::getenv(name.c_str());
        if (!v) return std::nullopt;
        return std::string(v);
    };
}

namespace {

// stat follows links, so a link to a folder counts as a folder. Any stat failure counts as no
// folder.
bool is_folder(const fs::path& p) {
    struct stat st {};
    return !p.empty() && ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool path_exists(const fs::path& p) {
    struct stat st {};
    return !p.empty() && ::stat(p.c_str(), &st) == 0;
}

// The path with empty and "." components dropped.
fs::path rebuilt(const fs::path& p) {
    // Also drops the empty last component of "/a/b/", so that filename() gives "b". Components
    // named ".." stay as they are.
    fs::path out = p.root_path();
    for (const auto& part : p.relative_path()) {
        const auto& s = part.native();
        if (s.empty() || s == ".") continue;
        out /= part;
    }
    return out;
}

std::string last_name(const fs::path& p) {
    fs::path r = rebuilt(p);
    return r.has_relative_path() ? r.filename().native() : std::string();
}

bool same_path(const fs::path& a, const fs::path& b) { return rebuilt(a) == rebuilt(b); }

}  // namespace

// Judges the name alone and never looks at the disk. A folder called kContainerDocuments is
// accepted only directly inside the iCloud container, as that name is common elsewhere.
bool is_product_folder(const fs::path& p) {
    if (!p.is_absolute()) return false;
    fs::path r = rebuilt(p);
    if (!r.has_relative_path()) return false;
    const std::string name = r.filename().native();
    if (!utf8_valid(name)) return false;
    if (name == kProductFolder || name == kICloudContainer) return true;
    if (name != kContainerDocuments) return false;
    fs::path parent = r.parent_path();
    return parent.has_relative_path() && parent.filename().native() == kICloudContainer;
}

bool is_under(const fs::path& p, const fs::path& base) {
    fs::path a = rebuilt(p), b = rebuilt(base);
    // Without this an empty base would be a prefix of every path.
    if (b.empty()) return false;
    auto ai = a.begin();
    // Whole components are compared, so "/a/bc" is not under "/a/b". A path is under itself.
    for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai)
        if (ai == a.end() || *ai != *bi) return false;
    return true;
}

// The first match wins: iCloud by text, Google Drive by text and then by its known roots, OneDrive
// by environment variables. The text tests run on a lower-case copy with forward slashes, while
// is_under compares the path as written.
std::string classify_cloud_path(const fs::path& p, const std::vector<fs::path>& gdrive_roots, const EnvLookup& env) {
    std::string low = lower_full(lossy_utf8(p.native()));
    for (auto& c : low)
        if (c == '\\') c = '/';
    if (low.find("/mobile documents/") != std::string::npos || low.find("/iclouddrive") != std::string::npos)
        return "icloud";
    if (low.find("/googledrive") != std::string::npos) return "gdrive";
    for (const auto& g : gdrive_roots)
        if (is_under(p, g)) return "gdrive";
    for (const auto& var : kOneDriveVariables) {
        auto v = env(var);
        if (!v || v->empty()) continue;
        if (is_under(p, fs::path(*v))) return "onedrive";
    }
    return "picked";
}

// Answers a path even when nothing exists. The container itself is chosen only if it exists
// without its documents folder.
fs::path icloud_candidate(const fs::path& home) {
    const fs::path container = home / kICloudDrive / kICloudContainer;
    if (!is_folder(container)) return container / kContainerDocuments;
    if (is_folder(container / kContainerDocuments)) return container / kContainerDocuments;
    return container;
}

std::optional<fs::path> icloud_product_folder(const fs::path& home) {
    const fs::path candidate = icloud_candidate(home);
    if (is_folder(candidate)) return candidate;
    const fs::path drive = home / kICloudDrive;
    // With the drive present but no container, the product folder goes directly into the drive.
    if (is_folder(drive)) return drive / kProductFolder;
    return std::nullopt;
}

std::optional<fs::path> find_my_drive_folder(const fs::path& dir) {
    if (dir.empty()) return std::nullopt;
    for (const auto& name : kMyDriveNames)
        if (is_folder(dir / name)) return dir / name;
    return std::nullopt;
}

std::vector<fs::path> google_drive_roots(const fs::path& home, const std::map<char, fs::path>& volumes) {
    std::vector<fs::path> out;
    for (char letter = 'D'; letter <= 'Z'; ++letter) {
        auto v = volumes.find(letter);
        if (v == volumes.end()) continue;
        auto hit = find_my_drive_folder(v->second);
        if (!hit) continue;
        // Drive G is accepted on the folder name alone; other letters also need the marker at the
        // top of the volume. The order of the list counts, because google_drive_product_folder
        // uses its first entry: volumes by letter, then the home folder.
        if (letter == 'G' || path_exists(v->second / kDriveMarker)) out.push_back(*hit);
    }
    if (!home.empty()) {
        if (auto hit = find_my_drive_folder(home)) out.push_back(*hit);
        if (auto hit = find_my_drive_folder(home / kGoogleDriveFolder)) out.push_back(*hit);
    }
    return out;
}

std::optional<fs::path> google_drive_product_folder(const std::vector<fs::path>& roots) {
    if (roots.empty()) return std::nullopt;
    return roots.front() / kProductFolder;
}

namespace {

std::string trim_ascii(std::string s) {
    auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    std::size_t b = 0, e = s.size();
    while (b < e && ws(s[b])) ++b;
    while (e > b && ws(s[e - 1])) --e;
    return s.substr(b, e - b);
}

}  // namespace

std::optional<CloudRoot> choose_candidate(const RootAsk& a, const KnownFolders& known, FolderPicker& picker,
                                          const EnvLookup& env) {
    const fs::path& home = known.profile;
    if (home.empty()) return std::nullopt;
    const std::string provider = a.provider.value_or("");
    const auto groots = google_drive_roots(home, known.volumes);

    // Step A: the automatic candidate.
    std::optional<fs::path> autoc;
    if (provider == "icloud") {
        autoc = icloud_product_folder(home);
    } else if (provider == "gdrive") {
        autoc = google_drive_product_folder(groots);
    } else {
        autoc = icloud_product_folder(home);
        if (!autoc) autoc = google_drive_product_folder(groots);
    }
    // The braces fix the order of evaluation from left to right, so p is classified before it is
    // moved from.
    auto classified = [&](fs::path p) { return CloudRoot{classify_cloud_path(p, groots, env), std::move(p)}; };

    if (!a.ask) {
        // A saved path that fails the checks ends in nullopt and does not fall back to the
        // automatic candidate.
        if (a.saved && !a.saved->empty()) {
            fs::path saved(*a.saved);
            if (is_product_folder(saved) && is_folder(saved)) {
                CloudRoot r = classified(saved);
                // Makes take_candidate demand that the folder belongs to the current user.
                r.from_page = true;
                return r;
            }
            return std::nullopt;
        }
        if (!autoc) return std::nullopt;
        return classified(*autoc);
    }

    // Step C: ask the user.
    std::optional<fs::path> start;
    if (provider == "icloud") {
        start = home / kICloudDrive;
    } else {
        if (provider == "gdrive" && !groots.empty()) start = groots.front();
        // Opens the picker in the folder that holds the automatic candidate, not in the candidate,
        // which may not exist yet.
        if (!start && autoc) start = rebuilt(*autoc).parent_path();
    }
    const fs::path start_text = (start && is_folder(*start)) ? *start : fs::path();

    FolderPicker::Outcome out = picker.run(start_text);
    // Without a working picker the documents folder is used. The kind becomes "local" only if no
    // provider claimed the path, so a documents folder below OneDrive stays "onedrive".
    if (out.failed_to_run) {
        if (known.documents.empty()) return std::nullopt;
        CloudRoot r = classified(known.documents / kProductFolder);
        if (r.kind == "picked") r.kind = "local";
        return r;
    }
    const std::string text = trim_ascii(lossy_utf8(out.stdout_text));
    if (text.empty()) return std::nullopt;
    // Normalized so that a trailing slash does not hide the last name from the tests below.
    const fs::path picked = rebuilt(fs::path(text));
    if (!picked.is_absolute()) return std::nullopt;

    fs::path candidate;
    // Must precede the is_product_folder test, which accepts the container too and would skip the
    // step down to its documents folder.
    if (last_name(picked) == kICloudContainer) {
        if (is_folder(picked / kContainerDocuments)) candidate = picked / kContainerDocuments;
        else if (is_folder(picked)) candidate = picked;
        else candidate = picked / kContainerDocuments;
    } else if (is_product_folder(picked)) {
        candidate = picked;
    } else if (same_path(picked, home / kICloudDrive)) {
        const fs::path ic = icloud_candidate(home);
        candidate = is_folder(ic) ? ic : picked / kProductFolder;
    } else {
        // Any other choice gets a product folder inside it: "/data/x" becomes "/data/x" plus
        // kProductFolder.
        candidate = picked / kProductFolder;
    }
    return classified(candidate);
}

std::optional<CloudRoot> take_candidate(Cloud& cloud, const std::optional<CloudRoot>& c) {
    if (!c || !is_product_folder(c->path)) return std::nullopt;
    std::error_code ec;
    fs::create_directories(c->path, ec);
    // An error is tolerated when the folder is there all the same.
    if (ec && !is_folder(c->path)) return std::nullopt;
    // Store the folder itself, never a link to it, so that the page cannot
    // widen its reach by naming a link called like the product folder.
    fs::path real = fs::canonical(c->path, ec);
    // The name is checked again on the resolved path, since a link with an accepted name may lead
    // to a folder called something else.
    if (ec || !is_product_folder(real)) return std::nullopt;
    struct stat st {};
    if (::stat(real.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    if (c->from_page && st.st_uid != ::geteuid()) return std::nullopt;
    // Stored last, so a refused candidate leaves the previous root in place.
    cloud.set_root(real);
    return CloudRoot{c->kind, real, c->from_page};
}

std::string cloud_root_json(const CloudRoot& r) {
    return "{\"kind\":" + json_quote(r.kind) + ",\"path\":" + json_quote(path_text(r.path)) + "}";
}

}  // namespace tl::cloud
