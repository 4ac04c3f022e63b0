// Artwork program: draws every bitmap, icon and cursor of the library and
// writes the files the resource script includes.
//   artwork OUTPUT_DIR     writes the files and OUTPUT_DIR/artwork.stamp
// The output depends on nothing but this program.
#include "pictures.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: artwork OUTPUT_DIR\n");
        return 2;
    }
    std::vector<art::Output> out;
    art::LogosAndBanners(out);
    art::PatternPictures(out);
    art::Arrangements(out);
    art::MarksGlyphsAndStrips(out);
    art::IconsAndCursor(out);
    std::string dir = argv[1];
    std::string stamp;
    for (auto& o : out) {
        std::ofstream f(dir + "/" + o.file, std::ios::binary);
        f.write(reinterpret_cast<const char*>(o.data.data()), static_cast<std::streamsize>(o.data.size()));
        if (!f) {
            std::fprintf(stderr, "artwork: cannot write %s/%s\n", dir.c_str(), o.file.c_str());
            return 1;
        }
        stamp += o.file + " " + std::to_string(o.data.size()) + "\n";
    }
    std::ofstream(dir + "/artwork.stamp") << stamp;
    return 0;
}
