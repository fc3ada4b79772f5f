#include "engine/HttpClient.h"

#include <gtest/gtest.h>

namespace {

// Game code may start the shared HTTP client just before a test ends; its worker may still be
// starting libcurl then. Like the game's host, the tests stop it before the process exits:
// the TLS library cannot start while the process runs its exit handlers.
class SharedHttpClientEnd : public ::testing::Environment {
public:
    void TearDown() override { engine::HttpClient::shutdownShared(); }
};

[[maybe_unused]] const ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new SharedHttpClientEnd);

} // namespace
