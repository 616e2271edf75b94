#include "cloud/tree.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <unordered_set>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "cloud/text.hpp"

namespace tl::cloud {

std::optional<double> unix_ms_from_stat(long long sec, long nsec) {
    if (sec < 0) return std::nullopt;
    return static_cast<double>(sec * 1000 + nsec / 1000000);
}

namespace {

bool ascii_iequal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool is_system_file(std::string_view name) {
    return ascii_iequal(name, "desktop.ini") || ascii_iequal(name, "thumbs.db") || name == "Icon\r";
}

std::string join(const std::string& prefix, const std::string& name) {
    return prefix.empty() ? name : prefix + "/" + name;
}

constexpr std::string_view kPlaceholderSuffix = ".icloud";

}  // namespace

bool walk_cloud_folder(int dirfd, const std::string& prefix, int depth, const TreeLimits& limits, FileAttrs& attrs,
                       dev_t root_dev, std::vector<CloudEntry>& out) {
    if (depth > limits.max_depth) return false;
    const bool in_side = prefix == kSideFolder || prefix.starts_with(std::string(kSideFolder) + "/");

    int fd = ::openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return false;
    }
    std::vector<std::string> names;
    for (;;) {
        errno = 0;
        dirent* e = ::readdir(d);
        if (!e) {
            if (errno) {
                ::closedir(d);
                return false;
            }
            break;
        }
        if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
        if (!utf8_valid(e->d_name)) continue;
        names.emplace_back(e->d_name);
    }
    const int self = ::dirfd(d);
    // Only a placeholder name asks which names are present; most folders have none.
    std::optional<std::unordered_set<std::string>> present;

    std::vector<std::pair<std::string, std::string>> subfolders;  // name, path
    for (const auto& name : names) {
        struct stat st {};
        if (::fstatat(self, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) continue;  // gone since it was read
            ::closedir(d);
            return false;
        }
        if (S_ISLNK(st.st_mode)) continue;
        const bool is_dir = S_ISDIR(st.st_mode);
        if (is_dir && st.st_dev != root_dev) continue;  // a mount point counts as a link
        if (is_system_file(name)) continue;

        if (name[0] == '.') {
            if (name.size() > 1 + kPlaceholderSuffix.size() && name.ends_with(kPlaceholderSuffix) && name[1] != '.') {
                const std::string n = name.substr(1, name.size() - 1 - kPlaceholderSuffix.size());
                if (is_dir || in_side || !is_valid_file_name(n)) continue;
                if (!present) present.emplace(names.begin(), names.end());
                if (present->count(n)) continue;
                out.push_back(CloudEntry{join(prefix, n), false, -1, std::nullopt, true});
                continue;
            }
            if (!(prefix.empty() && name == kSideFolder && is_dir)) continue;
        }
        if (!is_valid_file_name(name)) continue;
        const std::string path = join(prefix, name);
        auto mtime = unix_ms_from_stat(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
        if (is_dir) {
            out.push_back(CloudEntry{path, true, 0, mtime, false});
            subfolders.emplace_back(name, path);
        } else {
            const FileIdentity id{static_cast<unsigned long>(root_dev), static_cast<unsigned long long>(st.st_ino),
                                  static_cast<long long>(st.st_ctim.tv_sec), st.st_ctim.tv_nsec};
            const bool offline = attrs.cloud_only_seen(self, name, id);
            out.push_back(CloudEntry{path, false, static_cast<double>(st.st_size), mtime, offline});
        }
        if (out.size() > limits.max_entries) {
            ::closedir(d);
            return false;
        }
    }

    for (const auto& [name, path] : subfolders) {
        int sub = ::openat(self, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub < 0) {
            ::closedir(d);
            return false;
        }
        struct stat sst {};
        if (::fstat(sub, &sst) != 0 || sst.st_dev != root_dev) {
            // Swapped for something else since it was listed.
            ::close(sub);
            ::closedir(d);
            return false;
        }
        const bool ok = walk_cloud_folder(sub, path, depth + 1, limits, attrs, root_dev, out);
        ::close(sub);
        if (!ok) {
            ::closedir(d);
            return false;
        }
    }
    ::closedir(d);
    return true;
}

std::optional<std::vector<CloudEntry>> list_cloud_tree(const std::filesystem::path& root, FileAttrs& attrs,
                                                       const TreeLimits& limits) {
    // The root itself may be reached through links; it was stored resolved.
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<CloudEntry> out;
    const bool ok = walk_cloud_folder(fd, "", 0, limits, attrs, st.st_dev, out);
    ::close(fd);
    if (!ok) return std::nullopt;
    return out;
}

std::string write_entries_json(const std::vector<CloudEntry>& entries) {
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    w.StartArray();
    for (const auto& e : entries) {
        w.StartObject();
        w.Key("path");
        w.String(e.path.data(), static_cast<rapidjson::SizeType>(e.path.size()));
        w.Key("dir");
        w.Bool(e.dir);
        w.Key("size");
        w.Double(e.size);
        if (e.mtime) {
            w.Key("mtime");
            w.Double(*e.mtime);
        }
        if (e.cloud_only && !e.dir) {
            w.Key("cloudOnly");
            w.Bool(true);
        }
        w.EndObject();
    }
    w.EndArray();
    return std::string(buf.GetString(), buf.GetSize());
}

}  // namespace tl::cloud
