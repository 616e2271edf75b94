// Errors that end a request; the code is what the client maps.
#pragma once
#include <string>

namespace ts {

struct ApiError {
  int status;
  std::string code;
  std::string message;
};

inline ApiError badArg(std::string m) { return {400, "invalid-argument", std::move(m)}; }
inline ApiError denied(std::string m = "Missing or insufficient permissions.") {
  return {403, "permission-denied", std::move(m)};
}
inline ApiError unauth() { return {401, "unauthenticated", "Sign-in required."}; }
inline ApiError authErr(std::string code, std::string m = "") { return {400, "auth/" + code, std::move(m)}; }

}  // namespace ts
