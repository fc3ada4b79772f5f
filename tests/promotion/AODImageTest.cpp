/*
 * Checks which bytes AODImage turns into a picture and how loading a local file reports its
 * result. Valid pictures are produced by helpers and then damaged in chosen places, so that a
 * refusal can be traced to one property. Width serves as the result for decoding, with 0 standing
 * for no picture. The loading test writes real files and counts the callbacks.
 */
#include "PictureBytes.h"

#include "Promotion/AODImage.h"

#include <gtest/gtest.h>

namespace {

// A PNG whose header claims another size than its pixels.
std::vector<unsigned char> withHeaderSize(std::vector<unsigned char> bytes, unsigned side) {
    // A PNG starts with an 8-byte signature, then the header chunk's length and type at 4 bytes
    // apiece, so the width lies at offset 16 and the height at 20. Both are big-endian: 60000 is
    // written as 00 00 EA 60.
    for (int at : {16, 20}) {
        bytes[at] = static_cast<unsigned char>(side >> 24);
        bytes[at + 1] = static_cast<unsigned char>(side >> 16);
        bytes[at + 2] = static_cast<unsigned char>(side >> 8);
        bytes[at + 3] = static_cast<unsigned char>(side);
    }
    return bytes;
}

// The chunk after the header claims `length` bytes.
std::vector<unsigned char> withChunkLength(std::vector<unsigned char> bytes, unsigned length) {
    // The header chunk takes 4 + 4 + 13 + 4 = 25 bytes after the signature, so the next chunk's
    // length field starts at 33.
    for (int i = 0; i < 4; ++i) {
        bytes[33 + i] = static_cast<unsigned char>(length >> (24 - 8 * i));
    }
    return bytes;
}

TEST(AODImage, DecodesOnlyPngAndJpegWithinTheSizeLimits) {
    std::vector<unsigned char> padded = pictures::png(8, 8);
    // Zeros are appended to a good 8 by 8 picture until it is one byte over the limit, so its size
    // in bytes is what has to get it refused.
    padded.resize(AODImage::MAX_BYTES + 1);
    const std::vector<unsigned char> whole = pictures::png(20, 10);
    // A side of 1024 is accepted and 1025 refused, in width and in height. The truncated PNG keeps
    // the signature and header, 33 bytes, plus 7 bytes of the next chunk.
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
        int width;
    } cases[] = {
        {"png", whole, 20},
        {"jpeg", pictures::jpeg(30, 12), 30},
        {"largest png", pictures::png(1024, 1024), 1024},
        {"largest jpeg", pictures::jpeg(1024, 16), 1024},
        {"png too wide", pictures::png(1025, 4), 0},
        {"png too tall", pictures::png(4, 1025), 0},
        {"jpeg too wide", pictures::jpeg(1025, 4), 0},
        {"header claiming a huge size", withHeaderSize(whole, 60000), 0},
        {"more than the byte limit", padded, 0},
        {"bmp", pictures::bmp(8, 8), 0},
        {"gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'}, 0},
        {"truncated png", {whole.begin(), whole.begin() + 40}, 0},
        {"png chunk longer than the file", withChunkLength(whole, 0x3c000006), 0},
        {"png signature alone", {whole.begin(), whole.begin() + 8}, 0},
        {"jpeg start alone", {0xFF, 0xD8, 0xFF, 0xD9}, 0},
        {"empty", {}, 0},
    };
    for (const auto& c : cases) {
        // A row that expects a picture but has no bytes means the helper produced nothing, so the
        // test stops there and does not blame the decoder.
        ASSERT_FALSE(c.bytes.empty() && c.width > 0) << c.what;
        const std::unique_ptr<engine::Image> picture = AODImage::decode(c.bytes);
        EXPECT_EQ(picture == nullptr ? 0 : picture->getWidth(), c.width) << c.what;
    }
}

TEST(AODImage, ALocalFileReachesTheCallbackAtOnceEvenWhenItIsNoPicture) {
    const struct {
        std::string content;
        bool decoded;
    } cases[] = {{pictures::text(pictures::png(6, 6)), true}, {"not a picture", false}};
    for (const auto& c : cases) {
        const std::string path = ::testing::TempDir() + "aod_image_test.png";
        // Binary mode keeps the picture's bytes unchanged on platforms that translate line
        // endings.
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(c.content.data(), 1, c.content.size(), file);
        std::fclose(file);
        int calls = 0;
        bool decoded = false;
        AODImage::getInstance().loadImageFromURL(path, true,
                                                 [&](std::unique_ptr<engine::Image> picture) {
                                                     ++calls;
                                                     decoded = picture != nullptr;
                                                 });
        // Nothing is pumped or waited for before this check, so the callback must have run inside
        // the call. It must run exactly once, with a null picture when decoding fails.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(decoded, c.decoded);
        std::remove(path.c_str());
    }
}

} // namespace
