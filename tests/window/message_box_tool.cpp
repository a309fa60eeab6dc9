// message_box_tool.cpp: shows one of the runtime's message boxes and prints
// the answer, for a test to answer it from outside.
// Usage: message_box_tool ask|notify TITLE TEXT   prints yes, no or ok
#include <cstdio>
#include <cstring>
#include <string>

#include "screen/window/message_box.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ask|notify TITLE TEXT\n", argv[0]);
        return 2;
    }
    if (std::strcmp(argv[1], "ask") == 0) {
        std::puts(rt::window::x_ask_yes_no(argv[2], argv[3]) ? "yes" : "no");
    } else {
        rt::window::x_notify(argv[2], argv[3]);
        std::puts("ok");
    }
    return 0;
}
