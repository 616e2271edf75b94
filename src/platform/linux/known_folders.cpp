#include <glib.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "lib/instance.hpp"
#include "linux_platform.hpp"

namespace tl {

namespace fs = std::filesystem;

namespace {

// A private base: the user's runtime folder or an owner-checked 0700 folder
// in the system temp folder; failing both (say, another user took that
// name), a fresh folder with a random name.
fs::path private_temp_base() {
    if (auto dir = instance_dir(); dir.ok()) return *dir;
    std::string tmpl = "/tmp/tallora-" + std::to_string(::geteuid()) + "-XXXXXX";
    if (char* made = ::mkdtemp(tmpl.data())) return fs::path(made);
    return {};
}

}  // namespace

KnownFolders linux_known_folders() {
    KnownFolders k;
    k.profile = g_get_home_dir();
    const char* docs = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
    k.documents = docs ? fs::path(docs) : k.profile / "Documents";
    k.local_app_data = g_get_user_data_dir();
    k.config = g_get_user_config_dir();
    k.temp = private_temp_base();
    return k;
}

}  // namespace tl
