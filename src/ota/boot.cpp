/*
 * Keeps a small record on disk that limits how often a bundle is started without confirmation.
 * Each start reads the record, decides and writes the raised count back before the bundle is used;
 * a confirmation later sets that count to zero. Nothing is cached in memory, so the file is the
 * only state the two steps share.
 */
#include "lib/json_depth.hpp"
#include "ota/boot.hpp"

#include <rapidjson/document.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "ota/bundle.hpp"

namespace tl::ota {

Boot parse_boot_state(std::string_view json) {
    // RapidJSON's default parser recurses for each nested level, so the depth has to be checked
    // before parsing.
    if (json_too_deep(json)) return {};
    rapidjson::Document d;
    d.Parse<rapidjson::kParseValidateEncodingFlag>(json.data(), json.size());
    if (d.HasParseError()) return {};
    const rapidjson::Value* vals[3] = {nullptr, nullptr, nullptr};
    if (d.IsObject()) {
        static constexpr std::string_view names[3] = {"update", "fails", "bad"};
        for (const auto& m : d.GetObject()) {
            std::string_view k(m.name.GetString(), m.name.GetStringLength());
            for (int i = 0; i < 3; ++i) {
                if (k != names[i]) continue;
                if (vals[i]) return {};  // a key given twice
                vals[i] = &m.value;
            }
        }
    } else if (d.IsArray()) {
        // The array form is read by position: [7,1,0] means update 7, fails 1, bad 0.
        if (d.Size() != 3) return {};
        for (rapidjson::SizeType i = 0; i < 3; ++i) vals[i] = &d[i];
    } else {
        return {};
    }
    for (auto* v : vals)
        if (!v) return {};
    // The getters require the matching type, so this test must come first. Negative numbers,
    // fractions and a fails value above 32 bits reset the whole record.
    if (!vals[0]->IsUint64() || !vals[1]->IsUint() || !vals[2]->IsUint64()) return {};
    return Boot{vals[0]->GetUint64(), vals[1]->GetUint(), vals[2]->GetUint64()};
}

Boot read_boot_state(const std::filesystem::path& folder) {
    std::ifstream in(folder / "state.json", std::ios::binary);
    if (!in) return {};
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return {};
    return parse_boot_state(text);
}

std::string boot_state_json(const Boot& b) {
    return "{\"update\":" + std::to_string(b.update) + ",\"fails\":" + std::to_string(b.fails) +
           ",\"bad\":" + std::to_string(b.bad) + "}";
}

Result<void> write_boot_state(const std::filesystem::path& folder, const Boot& b) {
    const auto text = boot_state_json(b);
    return write_via_temp(folder, "state.tmp", "state.json",
                          std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// For a new number 7 the first start stores fails 1 and the second fails 2. Without a confirmation
// the third stores bad 7 and returns false, as do later starts of 7 while that record stands.
bool start_rule(const std::filesystem::path& folder, std::uint64_t n) {
    Boot b = read_boot_state(folder);
    if (n == b.bad) return false;
    if (n != b.update) {
        b.update = n;
        b.fails = 0;
    }
    if (b.fails < 2) {
        b.fails += 1;
        // An attempt that cannot be recorded is refused, since otherwise the count would not grow
        // and the limit would not be reached.
        return write_boot_state(folder, b).ok();
    }
    b.bad = n;
    b.fails = 0;
    (void)write_boot_state(folder, b);
    return false;
}

void confirm_start(const std::filesystem::path& folder) {
    Boot b = read_boot_state(folder);
    // With nothing to clear, the file is left untouched.
    if (b.fails == 0) return;
    b.fails = 0;
    (void)write_boot_state(folder, b);
}

}  // namespace tl::ota
