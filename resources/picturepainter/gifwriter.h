#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vez {

// A small GIF89a writer: enough for the animated picture the build draws and for the tests' pictures, whole,
// damaged or hostile on purpose. Qt reads GIF but cannot write it.

// One image block of a picture: its place on the logical screen, its pixels as indices into the picture's
// colour table, and its graphic control extension (delay, disposal, transparent index).
struct GifFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indices;  // width x height, row by row
    int delayCentiseconds = 10;
    // 0 unspecified, 1 keep, 2 restore to the background, 3 restore to the previous picture.
    int disposal = 1;
    int transparentIndex = -1;  // -1: no transparent colour
};

struct GifPicture {
    // The logical screen as the header states it (written as given, even when no frame fits it).
    int width = 0;
    int height = 0;
    // 0xRRGGBB entries of the global colour table: 2 to 256 of them (padded with black to a power of two).
    std::vector<std::uint32_t> palette;
    std::vector<GifFrame> frames;
    // Adds the application extension that asks viewers to repeat the animation forever.
    bool loop = true;
};

// The file's bytes: header, logical screen, global colour table, the loop extension, each frame's graphic
// control extension and LZW-compressed image, the trailer. Indices beyond the colour table are written as given.
std::string encodeGif(const GifPicture& picture);

}  // namespace vez
