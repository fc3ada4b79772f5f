#include "engine/Platform.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <cstring>
#include <string>

// Shared memory like the window's pixels, partly written, the rest never touched.
TEST(PlatformTest, ProvidedPagesKeepWhatTheyHold) {
    const size_t bytes = 64 * 4096 + 100;
    void* mapped =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    auto* memory = static_cast<unsigned char*>(mapped);
    std::memset(memory, 0xA5, 3 * 4096 + 17);
    // From inside a page, as a surface's pixels may start.
    EXPECT_TRUE(engine::platform::providePages(memory + 40, bytes - 40));
    for (size_t at = 0; at < bytes; ++at) {
        ASSERT_EQ(memory[at], at < 3 * 4096 + 17 ? 0xA5 : 0) << "at " << at;
    }
    ::munmap(mapped, bytes);
}
