#pragma once
// Which folder is the cloud folder: found in a provider's folder, remembered
// by the page, or picked by the user.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cloud/paths.hpp"
#include "lib/platform.hpp"

namespace tl::cloud {

using EnvLookup = std::function<std::optional<std::string>(const std::string&)>;
EnvLookup system_env();

inline constexpr const char* kProductFolder = "Tallora";
inline constexpr const char* kICloudDrive = "iCloudDrive";
inline constexpr const char* kICloudContainer = "iCloud~com~pellwick~tallora";
inline constexpr const char* kContainerDocuments = "Documents";
inline constexpr const char* kDriveMarker = ".shortcut-targets-by-id";
inline constexpr const char* kGoogleDriveFolder = "Google Drive";
extern const std::vector<std::string> kMyDriveNames;
extern const std::vector<std::string> kOneDriveVariables;

struct CloudRoot {
    std::string kind;  // icloud, gdrive, onedrive, picked, local
    std::filesystem::path path;
    // Named by the page rather than found or picked here; such a folder must
    // also belong to the current user.
    bool from_page = false;
};

bool is_product_folder(const std::filesystem::path& p);
// Component-wise, case as written.
bool is_under(const std::filesystem::path& p, const std::filesystem::path& base);
std::string classify_cloud_path(const std::filesystem::path& p, const std::vector<std::filesystem::path>& gdrive_roots,
                                const EnvLookup& env);

// The iCloud candidate: the container's Documents, or the container itself.
std::filesystem::path icloud_candidate(const std::filesystem::path& home);
std::optional<std::filesystem::path> icloud_product_folder(const std::filesystem::path& home);
std::optional<std::filesystem::path> find_my_drive_folder(const std::filesystem::path& dir);
std::vector<std::filesystem::path> google_drive_roots(const std::filesystem::path& home,
                                                      const std::map<char, std::filesystem::path>& volumes);
std::optional<std::filesystem::path> google_drive_product_folder(const std::vector<std::filesystem::path>& roots);

struct RootAsk {
    std::optional<std::string> provider;
    std::optional<std::string> saved;
    bool ask = false;
};

// Finds the candidate folder (automatic, remembered or picked); nullopt for null.
std::optional<CloudRoot> choose_candidate(const RootAsk& a, const KnownFolders& known, FolderPicker& picker,
                                          const EnvLookup& env);
// Checks, creates and stores the candidate; answers what was stored.
std::optional<CloudRoot> take_candidate(Cloud& cloud, const std::optional<CloudRoot>& c);

std::string cloud_root_json(const CloudRoot& r);

}  // namespace tl::cloud
