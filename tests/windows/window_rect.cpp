// Prints the rectangle Windows gives the top-level window captioned CAPTION, frame included, as
// WIDTHxHEIGHT+LEFT+TOP, and that of its client area as WIDTHxHEIGHT.
//   window_rect CAPTION
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: window_rect CAPTION\n", stderr);
        return 2;
    }
    const HWND window = FindWindowA(nullptr, argv[1]);
    RECT outer{};
    RECT client{};
    if (!window || !GetWindowRect(window, &outer) || !GetClientRect(window, &client)) {
        std::fprintf(stderr, "no window captioned '%s'\n", argv[1]);
        return 1;
    }
    std::printf("%ldx%ld+%ld+%ld %ldx%ld\n", outer.right - outer.left, outer.bottom - outer.top,
                outer.left, outer.top, client.right, client.bottom);
    return 0;
}
