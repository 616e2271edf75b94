// The libarchive calls the bundle reader makes, with libarchive opened the
// first time one of them runs instead of at program start (most starts read
// no bundle, and its symbol binding came before main()). Without the library
// every call fails the way libarchive reports a failure.
#include <dlfcn.h>

#include "lib/dynamic_symbol.hpp"

#include <cstdarg>
#include <cstdio>

// Hidden, so the program's own exported symbols never stand in for
// libarchive's internal calls once it is open.
#pragma GCC visibility push(hidden)
#include <archive.h>
#include <archive_entry.h>

namespace {

struct Archive {
    decltype(&::archive_read_new) read_new = nullptr;
    decltype(&::archive_read_free) read_free = nullptr;
    decltype(&::archive_read_support_format_tar) support_tar = nullptr;
    decltype(&::archive_read_open) read_open = nullptr;
    decltype(&::archive_read_next_header) next_header = nullptr;
    decltype(&::archive_read_data) read_data = nullptr;
    decltype(&::archive_error_string) error_string = nullptr;
    decltype(&::archive_set_error) set_error = nullptr;
    decltype(&::archive_entry_pathname) entry_pathname = nullptr;
    decltype(&::archive_entry_hardlink) entry_hardlink = nullptr;
    decltype(&::archive_entry_filetype) entry_filetype = nullptr;
    decltype(&::archive_entry_size) entry_size = nullptr;
    decltype(&::archive_entry_size_is_set) entry_size_is_set = nullptr;
};

using tl::bind_symbol;

Archive open_archive() {
    Archive a;
    void* lib = dlopen("libarchive.so.13", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return a;
    bool all = bind_symbol(lib, "archive_read_new", a.read_new) && bind_symbol(lib, "archive_read_free", a.read_free) &&
               bind_symbol(lib, "archive_read_support_format_tar", a.support_tar) &&
               bind_symbol(lib, "archive_read_open", a.read_open) && bind_symbol(lib, "archive_read_next_header", a.next_header) &&
               bind_symbol(lib, "archive_read_data", a.read_data) && bind_symbol(lib, "archive_error_string", a.error_string) &&
               bind_symbol(lib, "archive_set_error", a.set_error) &&
               bind_symbol(lib, "archive_entry_pathname", a.entry_pathname) &&
               bind_symbol(lib, "archive_entry_hardlink", a.entry_hardlink) &&
               bind_symbol(lib, "archive_entry_filetype", a.entry_filetype) &&
               bind_symbol(lib, "archive_entry_size", a.entry_size) &&
               bind_symbol(lib, "archive_entry_size_is_set", a.entry_size_is_set);
    // A library missing any of them is not used at all.
    return all ? a : Archive{};
}

const Archive& lib() {
    static const Archive a = open_archive();
    return a;
}

}  // namespace

extern "C" {

// Without the library there is no reader; every caller checks for one.
struct archive* archive_read_new() { return lib().read_new ? lib().read_new() : nullptr; }

int archive_read_free(struct archive* a) { return a && lib().read_free ? lib().read_free(a) : ARCHIVE_FATAL; }

int archive_read_support_format_tar(struct archive* a) {
    return lib().support_tar ? lib().support_tar(a) : ARCHIVE_FATAL;
}

int archive_read_open(struct archive* a, void* client, archive_open_callback* open, archive_read_callback* read,
                      archive_close_callback* close) {
    return lib().read_open ? lib().read_open(a, client, open, read, close) : ARCHIVE_FATAL;
}

int archive_read_next_header(struct archive* a, struct archive_entry** e) {
    return lib().next_header ? lib().next_header(a, e) : ARCHIVE_FATAL;
}

la_ssize_t archive_read_data(struct archive* a, void* buf, size_t size) {
    return lib().read_data ? lib().read_data(a, buf, size) : ARCHIVE_FATAL;
}

const char* archive_error_string(struct archive* a) {
    return lib().error_string ? lib().error_string(a) : "the archive library (libarchive.so.13) cannot be loaded";
}

// The message is formatted here and handed on whole.
void archive_set_error(struct archive* a, int err, const char* fmt, ...) {
    if (!lib().set_error) return;
    char text[1024];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    lib().set_error(a, err, "%s", text);
}

const char* archive_entry_pathname(struct archive_entry* e) {
    return lib().entry_pathname ? lib().entry_pathname(e) : nullptr;
}

const char* archive_entry_hardlink(struct archive_entry* e) {
    return lib().entry_hardlink ? lib().entry_hardlink(e) : nullptr;
}

__LA_MODE_T archive_entry_filetype(struct archive_entry* e) {
    return lib().entry_filetype ? lib().entry_filetype(e) : 0;
}

la_int64_t archive_entry_size(struct archive_entry* e) { return lib().entry_size ? lib().entry_size(e) : 0; }

int archive_entry_size_is_set(struct archive_entry* e) {
    return lib().entry_size_is_set ? lib().entry_size_is_set(e) : 0;
}

}  // extern "C"

#pragma GCC visibility pop
