/*
 * Notes the local files that a drag brings to the web view and answers two page commands about
 * them. The GTK signal replaces the noted list, dropped_files describes its entries, and
 * dropped_read returns one file's bytes by position in that list. The page names a number and not
 * a path, so it reaches only noted files. DroppedFiles is shared between the signal handler and
 * the commands, which run on different threads, so its mutex guards each access.
 */
#include "drop_gtk.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "lib/args.hpp"

namespace tl::shell {

namespace {

// 100 MiB (100 * 1024 * 1024). A file of exactly this size still passes.
constexpr std::int64_t kMaxBytes = 104'857'600;

// Three bytes make four characters, and a rest of one or two bytes is padded: "Man" gives "TWFu",
// "Ma" gives "TWE=" and "M" gives "TQ==". The casts to unsigned char keep bytes above 0x7f from
// turning negative before the shifts.
std::string base64(const std::string& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8 | (unsigned char)in[i + 2];
        out += abc[v >> 18];
        out += abc[(v >> 12) & 63];
        out += abc[(v >> 6) & 63];
        out += abc[v & 63];
    }
    if (i < in.size()) {
        unsigned v = (unsigned char)in[i] << 16 | (i + 1 < in.size() ? (unsigned char)in[i + 1] << 8 : 0);
        out += abc[v >> 18];
        out += abc[(v >> 12) & 63];
        out += i + 1 < in.size() ? abc[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string json_text(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

void on_data_received(GtkWidget*, GdkDragContext*, gint, gint, GtkSelectionData* data, guint, guint, gpointer user) {
    if (gtk_selection_data_get_data_type(data) != gdk_atom_intern_static_string("text/uri-list")) return;
    gchar** uris = gtk_selection_data_get_uris(data);
    std::vector<std::filesystem::path> paths;
    for (gchar** u = uris; u && *u; ++u) {
        gchar* name = g_filename_from_uri(*u, nullptr, nullptr);
        if (name) paths.emplace_back(name);
        g_free(name);
    }
    g_strfreev(uris);
    static_cast<DroppedFiles*>(user)->note(std::move(paths));
}

// A regular file's bytes, at most kMaxBytes; the error word otherwise.
Result<std::string> read_file(const std::filesystem::path& p) {
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail("read");
    // The check is made on the open descriptor, so it concerns the same file that is read below,
    // even if the path is replaced meanwhile.
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("read");
    }
    if (st.st_size > kMaxBytes) {
        ::close(fd);
        return fail("size");
    }
    std::string out;
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < out.size()) {
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // A file that shrank after fstat ends early and is an error, not a shorter result. Bytes added
    // later are not read.
    if (got != out.size()) return fail("read");
    return out;
}

}  // namespace

void DroppedFiles::note(std::vector<std::filesystem::path> paths) {
    std::lock_guard lock(mu_);
    paths_ = std::move(paths);
    at_ = std::chrono::steady_clock::now();
}

std::vector<std::filesystem::path> DroppedFiles::recent(std::chrono::seconds max_age) const {
    std::lock_guard lock(mu_);
    if (std::chrono::steady_clock::now() - at_ > max_age) return {};
    // Returns a copy, so the caller can go through it without the lock while a new drop replaces
    // the list.
    return paths_;
}

void attach_file_drops(WebKitWebView* view, DroppedFiles& files) {
    // The handler keeps this pointer, so files must outlive the view's signals; the handlers below
    // hold it by reference too.
    g_signal_connect(view, "drag-data-received", G_CALLBACK(on_data_received), &files);
}

TaskHandlers drop_task_handlers(DroppedFiles& files) {
    TaskHandlers h;
    h.emplace_back("dropped_files", [&files](const Request&) {
        std::string out = "[";
        std::size_t i = 0;
        for (const auto& p : files.recent()) {
            // Zeroed, so when stat fails the mode is 0 and the entry says size -1 and folder
            // false. It still takes its number, which keeps ids equal to list positions.
            struct stat st{};
            bool regular = ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
            if (i) out += ',';
            out += "{\"id\":" + std::to_string(i) + ",\"name\":" + json_text(p.filename().string()) +
                   ",\"size\":" + std::to_string(regular ? st.st_size : -1) + ",\"folder\":" +
                   (S_ISDIR(st.st_mode) ? "true" : "false") + "}";
            ++i;
        }
        return Reply::json(out + "]");
    });
    h.emplace_back("dropped_read", [&files](const Request& req) {
        auto id = args::text(req, "id");
        if (!id) return Reply::fail(id.error());
        auto list = files.recent();
        std::size_t n = 0;
        try {
            // stoul throws when the text does not start with a number or the number is too large;
            // both count as a missing file, like a position past the end of the list.
            n = std::stoul(*id);
        } catch (...) {
            return Reply::fail("missing");
        }
        if (n >= list.size()) return Reply::fail("missing");
        auto bytes = read_file(list[n]);
        if (!bytes) return Reply::fail(bytes.error());
        return Reply::text(base64(*bytes));
    });
    return h;
}

}  // namespace tl::shell
