// Word marks, banners, the tall picture and the display arrangements.
#include "pictures.h"

namespace art {

using namespace c16;

void LogosAndBanners(std::vector<Output>& out)
{
    {
        Canvas cv(110, 37, kWhite);
        Text(cv, 8, 11, "QUILLON", 2, 0, kDarkBlue, true);
        out.push_back({"bitmap_132.bmp", Bitmap8(cv, "132")});
    }
    {
        Canvas cv(200, 41, kWhite);
        Text(cv, 12, 10, "QUILLON", 3, 0, kBlue, true);
        BitmapSpec spec;
        spec.bpp = 4;
        spec.palette = MakePalette({&cv}, 16, {kWhite});
        spec.palette.resize(16);
        spec.exact = false;
        out.push_back({"bitmap_133.bmp", BitmapFile(cv, spec, "133")});
    }
    {
        Canvas cv(353, 208, {10, 20, 80});
        cv.Frame(0, 0, 353, 208, kBlack);
        out.push_back({"bitmap_166.bmp", Bitmap8(cv, "166", 256, {kBlack, kWhite})});
    }
    {
        Canvas cv(330, 110, kDarkBlue);
        for (int i = 0; i < 2; ++i) {
            cv.HLine(0, 329 - i, i, kWhite);
            cv.VLine(i, 0, 109 - i, kWhite);
        }
        cv.HLine(1, 329, 109, kBlack);
        cv.VLine(329, 1, 109, kBlack);
        out.push_back({"bitmap_172.bmp", Bitmap8(cv, "172", 144, {kWhite, kBlack})});
    }
    {
        Canvas cv(118, 258, kDarkCyan);
        out.push_back({"bitmap_201.bmp", Bitmap8(cv, "201")});
    }
}

void Arrangements(std::vector<Output>& out)
{
    const int ids[] = {158, 160, 213, 300, 301, 302, 303, 304, 305, 306, 307, 308, 320, 321, 322, 323, 340, 341, 342};
    std::vector<Canvas> pictures;
    for (int id : ids) {
        (void)id;
        pictures.emplace_back(112, 86, kMagenta);
    }
    std::vector<const Canvas*> all;
    for (auto& p : pictures)
        all.push_back(&p);
    BitmapSpec spec;
    spec.bpp = 8;
    spec.palette = MakePalette(all, 256, {kMagenta});
    spec.palette.resize(256);
    spec.exact = false;
    for (size_t i = 0; i < pictures.size(); ++i) {
        std::string id = std::to_string(ids[i]);
        out.push_back({"bitmap_" + id + ".bmp", BitmapFile(pictures[i], spec, id.c_str())});
    }
}

}  // namespace art
