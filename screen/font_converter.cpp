// font_converter.cpp: build tool that turns a PSF1 console font (8 pixels
// wide, at least 8 rows a glyph) into the C++ source of an 8 x 8 font table.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FONT.psf OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<unsigned char> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04) {
        std::fprintf(stderr, "%s: not a PSF1 font\n", argv[1]);
        return 1;
    }
    const std::size_t rows = data[3];
    if (rows < 8 || data.size() < 4 + 256 * rows) {
        std::fprintf(stderr, "%s: needs 256 glyphs of at least 8 rows\n", argv[1]);
        return 1;
    }
    std::FILE* out = std::fopen(argv[2], "w");
    if (out == nullptr) {
        std::perror(argv[2]);
        return 1;
    }
    std::fprintf(out,
                 "// Generated from %s by font_converter: do not edit.\n"
                 "#include \"screen/font.h\"\n\n"
                 "const std::array<rt::detail::Glyph, 256> rt::detail::cp437_font{{\n",
                 argv[1]);
    for (std::size_t g = 0; g < 256; ++g) {
        std::fprintf(out, "    {{");
        for (std::size_t r = 0; r < 8; ++r)
            std::fprintf(out, "0x%02X%s", data[4 + g * rows + r], r < 7 ? ", " : "");
        std::fprintf(out, "}},  // %zu\n", g);
    }
    std::fprintf(out, "}};\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
