/*
 * Checks a signed bundle and moves bundles and small state files to and from disk. Opening
 * verifies the signature over the raw bytes first, then unpacks them, reads the build description
 * and compares it with the app version, the number to beat and the unpacked files. Storing puts
 * the signature text, a line feed and the bundle into one file, and reading splits them again.
 * Reading does not verify anything, so its result has to go through the opening step before use.
 */
#include "lib/json_depth.hpp"
#include "ota/bundle.hpp"

#include <fcntl.h>
#include <rapidjson/document.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "ota/minisign.hpp"

namespace tl::ota {
namespace {

std::string os_text(int err) { return std::string(strerrordesc_np(err)) + " (os error " + std::to_string(err) + ")"; }

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return s;
}

std::string to_text(const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); }

}  // namespace

std::optional<std::uint64_t> parse_update_number(std::string_view t) {
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    if (t.empty()) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        const std::uint64_t d = static_cast<std::uint64_t>(c - '0');
        // Tests for overflow before multiplying. With v = 1844674407370955161 the digit 5 still
        // fits and gives the 64-bit maximum, while for the digit 6 the limit is one lower and the
        // number is refused.
        if (v > (UINT64_MAX - d) / 10) return std::nullopt;
        v = v * 10 + d;
    }
    return v;
}

std::optional<Info> parse_bundle_info(std::string_view json) {
    if (json_too_deep(json)) return std::nullopt;
    rapidjson::Document d;
    d.Parse<rapidjson::kParseValidateEncodingFlag>(json.data(), json.size());
    if (d.HasParseError() || !d.IsObject()) return std::nullopt;
    Info info;
    auto v = d.FindMember("version");
    if (v == d.MemberEnd() || !v->value.IsString()) return std::nullopt;
    info.version.assign(v->value.GetString(), v->value.GetStringLength());
    auto u = d.FindMember("update");
    // The number is expected as a JSON string, such as "12"; a bare 12 is refused.
    if (u == d.MemberEnd() || !u->value.IsString()) return std::nullopt;
    auto n = parse_update_number(std::string_view(u->value.GetString(), u->value.GetStringLength()));
    if (!n) return std::nullopt;
    info.update = *n;
    auto f = d.FindMember("files");
    // A missing list is accepted here and leaves files empty, which open_bundle then reports as an
    // incomplete bundle. A list with one entry that is not a string rejects the whole description.
    if (f != d.MemberEnd()) {
        if (!f->value.IsArray()) return std::nullopt;
        for (const auto& e : f->value.GetArray()) {
            if (!e.IsString()) return std::nullopt;
            info.files.emplace_back(e.GetString(), e.GetStringLength());
        }
    }
    return info;
}

Result<OpenedBundle> open_bundle(std::span<const std::uint8_t> bundle, std::string_view signature_text,
                                 std::string_view key_text, std::string_view app_version,
                                 std::uint64_t number_to_beat, const BuiltInKeyTest& built_in) {
    // Nothing is decompressed before the signature holds.
    if (auto ok = verify_texts(key_text, signature_text, bundle); !ok) return fail(ok.error());

    auto map = read_bundle_archive(bundle);
    if (!map) return fail(map.error());

    auto it = map->find("/desktop-build.json");
    if (it == map->end()) return fail("no build info");
    auto info = parse_bundle_info(to_text(*it->second));
    if (!info) return fail("no build info");
    // The versions must match as exact text; there is no ordering or range between them.
    if (info->version != app_version)
        return fail("bundle for " + info->version + ", app is " + std::string(app_version));
    // An equal number is refused too, so the same bundle cannot replace itself. A number_to_beat
    // of UINT64_MAX refuses every bundle.
    if (info->update <= number_to_beat)
        return fail("update " + std::to_string(info->update) + " is not newer than " + std::to_string(number_to_beat));
    if (!map->count("/index.html") || info->files.empty()) return fail("incomplete bundle");
    // A listed file may be absent from the archive if the built-in test accepts its name; an empty
    // test function accepts none. Names are looked up as written, so they need the same leading
    // slash as "/index.html".
    for (const auto& f : info->files)
        if (!map->count(f) && !(built_in && built_in(f))) return fail("missing file " + f);
    return OpenedBundle{info->update, std::move(*map)};
}

std::optional<std::filesystem::path> ota_folder(const KnownFolders& folders, std::string_view identifier) {
    if (folders.local_app_data.empty()) return std::nullopt;
    return folders.local_app_data / std::string(identifier) / "quick-update";
}

// The final name changes only by the rename, which is atomic within a folder, so a reader finds
// either the old content or the complete new one. A failure before that leaves the old file as it
// was; a leftover temporary file is truncated by the next call.
Result<void> write_via_temp(const std::filesystem::path& folder, const char* tmp, const char* final_name,
                            std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail(os_text(ec.value()));
    const auto tmp_path = folder / tmp;
    // O_NOFOLLOW makes the open fail if the temporary name is a symbolic link, instead of writing
    // to the link's target.
    int fd = ::open(tmp_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return fail(os_text(errno));
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // close may change errno, so the reason is saved first.
            int e = errno;
            ::close(fd);
            return fail(os_text(e));
        }
        // write may accept only part of the data; the next round goes on from there.
        done += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a power loss could leave the final name
    // on a file with missing content.
    if (::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        return fail(os_text(e));
    }
    if (::close(fd) != 0) return fail(os_text(errno));
    if (::rename(tmp_path.c_str(), (folder / final_name).c_str()) != 0) return fail(os_text(errno));
    return {};
}

Result<void> write_update_file(const std::filesystem::path& folder, std::string_view signature_text,
                               std::span<const std::uint8_t> bundle) {
    // The reader splits at the first line feed. One left at the front would give it an empty
    // signature, and one at the end would add a byte to the start of the bundle, so both ends are
    // trimmed.
    const auto sig = trim(signature_text);
    std::vector<std::uint8_t> content;
    content.reserve(sig.size() + 1 + bundle.size());
    content.insert(content.end(), sig.begin(), sig.end());
    content.push_back('\n');
    content.insert(content.end(), bundle.begin(), bundle.end());
    return write_via_temp(folder, "update.tmp", "update.bin", content);
}

Result<UpdateFile> read_update_file(const std::filesystem::path& folder) {
    const auto path = folder / "update.bin";
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(os_text(errno));
    // Type and size are taken from the open descriptor, so they describe the very file that is
    // read below, even if the path is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int e = errno;
        ::close(fd);
        return fail(os_text(e));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("not a file");
    }
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxUpdateFileBytes) {
        ::close(fd);
        return fail("too large");
    }
    std::vector<std::uint8_t> all(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < all.size()) {
        ssize_t n = ::read(fd, all.data() + done, all.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            return fail(os_text(e));
        }
        // The file became shorter after its size was taken; the buffer is then cut down to the
        // bytes really read.
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    all.resize(done);
    // Only the first line feed separates the parts; later ones belong to the binary bundle. If it
    // is the last byte, the bundle is empty and no error is given here.
    auto lf = std::find(all.begin(), all.end(), std::uint8_t{'\n'});
    if (lf == all.end()) return fail("no line feed");
    UpdateFile uf;
    uf.signature_text.assign(all.begin(), lf);
    if (!is_utf8(uf.signature_text)) return fail("signature is not text");
    uf.bundle.assign(lf + 1, all.end());
    return uf;
}

}  // namespace tl::ota
