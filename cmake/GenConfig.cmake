# Writes the built-in configuration as C++ (run with cmake -P).
# Inputs: APP SETTINGS PERMISSIONS ICON OUT
file(READ "${APP}" app_json)
file(READ "${SETTINGS}" settings_json)
file(READ "${PERMISSIONS}" permissions_json)
file(READ "${ICON}" icon_hex HEX)
foreach(name app_json settings_json permissions_json)
  string(FIND "${${name}}" ")tlcfg\"" bad)
  if(NOT bad EQUAL -1)
    message(FATAL_ERROR "${name} holds the raw-string delimiter")
  endif()
endforeach()
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," icon_bytes "${icon_hex}")
set(text "// Generated from config/ at build time; do not edit.
#include \"lib/config.hpp\"

namespace tl {
namespace {
const char kApp[] = R\"tlcfg(${app_json})tlcfg\";
const char kSettings[] = R\"tlcfg(${settings_json})tlcfg\";
const char kPermissions[] = R\"tlcfg(${permissions_json})tlcfg\";
const std::uint8_t kIcon[] = {${icon_bytes}};
}  // namespace
std::string_view builtin_app_json() { return {kApp, sizeof kApp - 1}; }
std::string_view builtin_settings_json() { return {kSettings, sizeof kSettings - 1}; }
std::string_view builtin_permissions_json() { return {kPermissions, sizeof kPermissions - 1}; }
std::span<const std::uint8_t> builtin_window_icon_png() { return {kIcon, sizeof kIcon}; }
}  // namespace tl
")
file(WRITE "${OUT}.tmp" "${text}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
