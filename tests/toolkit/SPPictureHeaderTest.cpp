#include "Space/Models/SPPictureHeader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string pngHead(unsigned width, unsigned height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    for (unsigned value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((value >> shift) & 0xff);
        }
    }
    return bytes + std::string(5, '\0');
}

std::string jpegHead(const std::string& segmentsBeforeFrame, unsigned width, unsigned height) {
    std::string frame = "\xff\xc0";
    frame += std::string("\x00\x11\x08", 3);
    frame += static_cast<char>(height >> 8);
    frame += static_cast<char>(height & 0xff);
    frame += static_cast<char>(width >> 8);
    frame += static_cast<char>(width & 0xff);
    return "\xff\xd8" + segmentsBeforeFrame + frame + std::string(12, '\0');
}

// A segment of 16 bytes counting its length field.
const std::string APP0 = std::string("\xff\xe0\x00\x10", 4) + "JFIF" + std::string(10, '\0');

struct HeaderCase {
    const char* name;
    std::string bytes;
    bool readable;
    int width;
    int height;
};

class PictureHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(PictureHeaderTest, ReadsTheDeclaredSizeOfPngAndJpegOnly) {
    const HeaderCase& c = GetParam();
    const auto header = SPPictureHeader::read(
        reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
    ASSERT_EQ(header.has_value(), c.readable);
    if (header) {
        EXPECT_EQ(header->width, c.width);
        EXPECT_EQ(header->height, c.height);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Headers, PictureHeaderTest,
    ::testing::Values(
        HeaderCase{"png", pngHead(640, 480), true, 640, 480},
        HeaderCase{"pngZeroWide", pngHead(0, 480), false, 0, 0},
        HeaderCase{"pngHugeSide", pngHead(0x80000000u, 1), false, 0, 0},
        HeaderCase{"pngCut", pngHead(640, 480).substr(0, 20), false, 0, 0},
        HeaderCase{"jpeg", jpegHead(APP0, 300, 200), true, 300, 200},
        HeaderCase{"jpegFillBytes", jpegHead("\xff\xff" + APP0, 30, 20), true, 30, 20},
        HeaderCase{"jpegNoFrame", "\xff\xd8\xff\xda" + std::string(20, '\0'), false, 0, 0},
        HeaderCase{"jpegSegmentPastEnd", "\xff\xd8\xff\xe0\xff\xff", false, 0, 0},
        HeaderCase{"jpegShortLength", std::string("\xff\xd8\xff\xe0\x00\x01", 6), false, 0, 0},
        HeaderCase{"gif", "GIF89a" + std::string(20, '\0'), false, 0, 0},
        HeaderCase{"empty", "", false, 0, 0}),
    [](const auto& instance) { return std::string(instance.param.name); });

} // namespace
