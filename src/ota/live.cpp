/*
 * Answers file lookups from the loaded bundle with the embedded files as fallback, and works out
 * which bundle number is in effect. Lookups take the cell's shared lock or a snapshot, so a swap
 * through Live::store shows at the next lookup without disturbing bytes already handed out.
 */
#include "ota/live.hpp"

#include "ota/bundle.hpp"

namespace tl::ota {

BuiltIn collect_built_in(const FileSource& embedded) {
    BuiltIn b;
    embedded.for_each_key([&](std::string_view k) {
        if (!k.empty() && k.front() == '/')
            b.paths.emplace(k);
        else
            b.paths.emplace("/" + std::string(k));
    });
    // This value stays when the file is absent, empty or unparsable. As the u64 maximum it is
    // never below an announced patch number, so no bundle counts as newer.
    b.number = kNoBuiltInNumber;
    if (auto f = embedded.get("/desktop-build.json"); f && *f) {
        const auto& bytes = **f;
        if (auto info = parse_bundle_info(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
            b.number = info->update;
    }
    return b;
}

std::uint64_t current_bundle_number(const Live& live, const BuiltIn& built_in) {
    auto map = live.snapshot();
    if (map && !map->empty()) {
        auto it = map->find("/desktop-build.json");
        if (it != map->end() && it->second) {
            const auto& bytes = *it->second;
            if (auto info =
                    parse_bundle_info(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
                return info->update;
        }
    }
    return built_in.number;
}

std::optional<SharedBytes> BundleOverlay::get(std::string_view key) const {
    {
        std::shared_lock lock(live_.cell()->mu);
        const auto& map = live_.cell()->map;
        if (map && !map->empty()) {
            auto it = map->find(std::string(key));
            if (it != map->end()) return it->second;  // shared ownership outlives any swap
        }
    }
    return embedded_.get(key);
}

}  // namespace tl::ota
