// Build tool: writes or checks src/app/translations/CoreTextList.cpp, the list of the core's texts
// that lupdate reads (see src/app/CoreTexts.h).
//
// Usage: ferrovane-list-texts --write FILE   writes the list
//        ferrovane-list-texts --check FILE   exit status 1, with a line saying what to run, when
//                                            FILE is not the list the core gives now
#include "CoreTexts.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

int main(int argc, char* argv[])
{
    if (argc != 3 || (std::strcmp(argv[1], "--write") != 0 && std::strcmp(argv[1], "--check") != 0)) {
        std::fputs("usage: ferrovane-list-texts --write|--check FILE\n", stderr);
        return 2;
    }
    const std::string wanted = CoreTextsSource(CoreTexts());
    if (std::strcmp(argv[1], "--write") == 0) {
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out << wanted;
        out.flush();
        if (!out) {
            std::fprintf(stderr, "ferrovane-list-texts: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    std::ifstream in(argv[2], std::ios::binary);
    const std::string present((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (present != wanted) {
        std::fprintf(stderr,
                     "ferrovane-list-texts: %s does not list the core's texts as they are now; run\n"
                     "  cmake --build BUILD --target update_core_texts update_translations\n"
                     "and translate the new texts in src/app/translations/*.ts (Qt Linguist)\n",
                     argv[2]);
        return 1;
    }
    return 0;
}
