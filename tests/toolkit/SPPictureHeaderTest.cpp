/*
 * Feeds SPPictureHeader whole, damaged and truncated pictures and checks which ones yield a size,
 * then checks which PNG chunks survive filtering. PNG samples come from the engine's own encoder
 * and are spoiled by changing a byte or cutting the end, while JPEG samples are put together byte
 * by byte. The filtering test goes on to decode the result, to show that dropping chunks leaves
 * the pixels readable.
 */
#include "Space/Models/SPPictureHeader.h"

#include "engine/Image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string png(int width, int height) {
    const std::vector<uint8_t> bytes = engine::Image::create(width, height)->encodePng(true);
    return std::string(bytes.begin(), bytes.end());
}

// The same picture with one byte changed.
std::string pngChangedAt(size_t at) {
    std::string bytes = png(40, 30);
    // XOR with a non-zero value changes the byte whatever it was. At offset 17 it hits the width
    // field, which starts at byte 16: 40 becomes 0x550028, and the chunk's checksum no longer
    // matches.
    bytes[at] = static_cast<char>(bytes[at] ^ 0x55);
    return bytes;
}

// Builds a start marker, the given segments and one frame header. There is no picture data behind
// it, so only a reader that stops at the frame can succeed.
std::string jpegHead(const std::string& segmentsBeforeFrame, unsigned width, unsigned height,
                     char frameKind = '\xc0') {
    std::string frame = std::string("\xff") + frameKind;
    // The explicit length is needed because the first byte is zero. The segment declares 17 bytes;
    // 7 are written up to the width, and the zeros at the end more than cover the other 10.
    frame += std::string("\x00\x11\x08", 3);
    // Height comes before width, each with its high byte first: a width of 300 is written as 01
    // 2c.
    frame += static_cast<char>(height >> 8);
    frame += static_cast<char>(height & 0xff);
    frame += static_cast<char>(width >> 8);
    frame += static_cast<char>(width & 0xff);
    return "\xff\xd8" + segmentsBeforeFrame + frame + std::string(12, '\0');
}

// A segment of 16 bytes counting its length field.
const std::string APP0 = std::string("\xff\xe0\x00\x10", 4) + "JFIF" + std::string(10, '\0');

// The sizes are compared only when the picture is readable; the other cases leave them at 0.
struct HeaderCase {
    const char* name;
    std::string bytes;
    bool readable;
    int width;
    int height;
};

class PictureHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(PictureHeaderTest, ReadsTheDeclaredSizeOfIntactPngAndJpegOnly) {
    const HeaderCase& c = GetParam();
    const auto header = SPPictureHeader::read(
        reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
    ASSERT_EQ(header.has_value(), c.readable);
    if (header) {
        EXPECT_EQ(header->width, c.width);
        EXPECT_EQ(header->height, c.height);
    }
}

// Frame kinds c0 and c2 are accepted, c3 and c9 refused. Extra ff bytes before a marker are legal
// padding. The broken JPEGs reach the scan marker with no frame, declare 65535 bytes at the end of
// the data, or give a length of 1, less than the two bytes of the length field itself.
INSTANTIATE_TEST_SUITE_P(
    Headers, PictureHeaderTest,
    ::testing::Values(
        HeaderCase{"png", png(640, 480), true, 640, 480},
        HeaderCase{"pngSizeChangedAfterward", pngChangedAt(17), false, 0, 0},
        HeaderCase{"pngDamagedData", pngChangedAt(45), false, 0, 0},
        HeaderCase{"pngCut", png(40, 30).substr(0, 60), false, 0, 0},
        HeaderCase{"jpeg", jpegHead(APP0, 300, 200), true, 300, 200},
        HeaderCase{"jpegProgressive", jpegHead(APP0, 30, 20, '\xc2'), true, 30, 20},
        HeaderCase{"jpegLossless", jpegHead(APP0, 30, 20, '\xc3'), false, 0, 0},
        HeaderCase{"jpegArithmetic", jpegHead(APP0, 30, 20, '\xc9'), false, 0, 0},
        HeaderCase{"jpegFillBytes", jpegHead("\xff\xff" + APP0, 30, 20), true, 30, 20},
        HeaderCase{"jpegNoFrame", "\xff\xd8\xff\xda" + std::string(20, '\0'), false, 0, 0},
        HeaderCase{"jpegSegmentPastEnd", "\xff\xd8\xff\xe0\xff\xff", false, 0, 0},
        HeaderCase{"jpegShortLength", std::string("\xff\xd8\xff\xe0\x00\x01", 6), false, 0, 0},
        HeaderCase{"gif", "GIF89a" + std::string(20, '\0'), false, 0, 0},
        HeaderCase{"empty", "", false, 0, 0}),
    [](const auto& instance) { return std::string(instance.param.name); });

} // namespace

namespace {

// Optional chunks (gamma, colour, background, time, text) go; the pixels stay.
TEST(PictureChunksTest, OnlyTheChunksThatMakeThePixelsReachTheDecoder) {
    std::ifstream file(std::string(LUMORA_SOURCE_DIR) +
                           "/fuzz/picture_header/corpus/with_extras.png",
                       std::ios::binary);
    const std::string original{std::istreambuf_iterator<char>(file),
                               std::istreambuf_iterator<char>()};
    const auto* bytes = reinterpret_cast<const unsigned char*>(original.data());
    const std::vector<unsigned char> essential =
        SPPictureHeader::withEssentialChunks(bytes, original.size());
    const std::string kept(essential.begin(), essential.end());
    for (const char* gone : {"gAMA", "cHRM", "bKGD", "tIME", "tEXt"}) {
        // Finding each chunk in the input first proves that its absence from the output is the
        // filter's doing. It also fails the test if the sample could not be opened.
        EXPECT_NE(original.find(gone), std::string::npos) << gone;
        EXPECT_EQ(kept.find(gone), std::string::npos) << gone;
    }
    // The filtered picture has to pass the same header check as an untouched one before it is
    // decoded.
    ASSERT_TRUE(SPPictureHeader::read(essential.data(), essential.size()).has_value());
    const auto image = engine::Image::fromMemory(essential.data(), essential.size());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 6);
    EXPECT_EQ(image->getPixel(5, 3), (engine::Image::Pixel{255, 0, 0, 255}));

    // Only the start and end markers of a JPEG: data that is not PNG has to come back byte for
    // byte.
    const std::string jpeg = "\xff\xd8\xff\xd9";
    const auto* jpegBytes = reinterpret_cast<const unsigned char*>(jpeg.data());
    EXPECT_EQ(SPPictureHeader::withEssentialChunks(jpegBytes, jpeg.size()),
              std::vector<unsigned char>(jpegBytes, jpegBytes + jpeg.size()));
}

} // namespace
