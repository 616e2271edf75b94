#pragma once
// For libraries opened on first use: one symbol of an opened library, typed.
#include <dlfcn.h>

namespace tl {

template <typename F>
bool bind_symbol(void* lib, const char* name, F& to) {
    to = reinterpret_cast<F>(dlsym(lib, name));
    return to != nullptr;
}

}  // namespace tl
