// Build-time generator of the skin painter's artwork. It writes one C++ source holding the seven bitmap
// resources of libGilvane.so as 24-bit pixel arrays (each row padded to a multiple of four bytes, as in a
// device-independent bitmap), so the library carries its artwork inside itself. The pictures are computed,
// not drawn: a brushed golden texture for panels and bevelled golden bars lit from the top left.
//
// Usage: makeskinart <output.cpp>. The build reruns it whenever this file changes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The skin's gold; the panel texture averages to about this colour.
constexpr double kGold[3] = {218.0, 167.0, 40.0};

struct Picture {
    int id;
    int width;
    int height;
    std::vector<std::uint8_t> rgb;  // width * height * 3, top row first
};

// A repeatable grain in [-0.5, 0.5): an integer hash of the position, so the artwork is the same on every
// build and tiles without seams.
double grain(int x, int y, std::uint32_t seed)
{
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffff) / 65536.0 - 0.5;
}

// Lights (s > 0, towards white) or darkens (s < 0, towards black) one channel value.
std::uint8_t shade(double value, double s)
{
    double v = s >= 0 ? value + (255.0 - value) * s : value * (1.0 + s);
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

void put(Picture& p, int x, int y, double s)
{
    for (int c = 0; c < 3; ++c)
        p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3 + c] = shade(kGold[c], s);
}

// The panel tile: fine diagonal brushing in two directions plus grain. Every wave has a whole number of
// periods across the tile, so neighbouring tiles join without a seam.
Picture panTexture(int id, int size)
{
    Picture p{id, size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 3)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double s = 0.07 * std::sin(2 * kPi * (2 * x + y) / size) + 0.05 * std::sin(2 * kPi * (x - 3 * y) / size)
                       + 0.10 * grain(x, y, 1);
            put(p, x, y, s);
        }
    }
    return p;
}

enum class Cap { None, Start, End };

// A bar piece: across the bar, light on the top (or left) edge fading to dark on the bottom (or right)
// edge. A start cap closes the bar with a lit end face and an engraved groove near its inner side; an end
// cap with a shaded end face and a groove near its inner side, so both ends read as distinct fittings.
Picture barPiece(int id, int along, int across, bool vertical, Cap cap)
{
    static constexpr double kAcross[] = {0.55, 0.25, 0.0, -0.25, -0.5};
    Picture p{id, vertical ? across : along, vertical ? along : across,
              std::vector<std::uint8_t>(static_cast<std::size_t>(along) * across * 3)};
    for (int a = 0; a < along; ++a) {
        for (int c = 0; c < across; ++c) {
            double s = kAcross[c * 5 / across] + 0.03 * std::sin(2 * kPi * a / 40.0) + 0.04 * grain(a, c, id);
            bool edgeRow = c == 0 || c == across - 1;
            if (cap == Cap::Start) {
                if (a == 0 && !edgeRow)
                    s = 0.6;
                if (a == along - 4 && !edgeRow)
                    s = -0.45;
                if (a == along - 3 && !edgeRow)
                    s = 0.4;
            } else if (cap == Cap::End) {
                if (a == along - 1 && !edgeRow)
                    s = -0.6;
                if (a == 3 && !edgeRow)
                    s = -0.45;
                if (a == 4 && !edgeRow)
                    s = 0.4;
            }
            put(p, vertical ? c : a, vertical ? a : c, s);
        }
    }
    return p;
}

void writeArray(std::ostream& out, const Picture& p)
{
    const int stride = (p.width * 3 + 3) & ~3;
    out << "alignas(4) const unsigned char kBitmap" << p.id << "[] = {";
    for (int y = 0; y < p.height; ++y) {
        out << "\n   ";
        for (int b = 0; b < stride; ++b) {
            int value = b < p.width * 3 ? p.rgb[(static_cast<std::size_t>(y) * p.width) * 3 + b] : 0;
            out << ' ' << value << ',';
        }
    }
    out << "\n};\n\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: makeskinart <output.cpp>\n";
        return 2;
    }
    const std::vector<Picture> pictures = {
        panTexture(1000, 80),
        barPiece(1001, 20, 5, false, Cap::Start),
        barPiece(1002, 40, 5, false, Cap::None),
        barPiece(1003, 23, 5, false, Cap::End),
        barPiece(1004, 23, 5, true, Cap::End),
        barPiece(1005, 40, 5, true, Cap::None),
        barPiece(1006, 20, 5, true, Cap::Start),
    };

    std::ofstream out(argv[1], std::ios::binary);
    out << "// Generated at build time by skin/gilvane/artwork/makeskinart.cpp; change the generator, not this"
           " file.\n\n#include \"skin/gilvane/skinbitmaps.h\"\n\nnamespace vez {\nnamespace {\n\n";
    for (const Picture& p : pictures)
        writeArray(out, p);
    out << "const SkinBitmap kBitmaps[] = {\n";
    for (const Picture& p : pictures)
        out << "    {" << p.id << ", " << p.width << ", " << p.height << ", " << ((p.width * 3 + 3) & ~3) << ", kBitmap"
            << p.id << "},\n";
    out << "};\n\n}  // namespace\n\nstd::span<const SkinBitmap> skinBitmaps()\n{\n    return kBitmaps;\n}\n\n"
           "}  // namespace vez\n";
    out.close();
    if (!out) {
        std::cerr << "makeskinart: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
