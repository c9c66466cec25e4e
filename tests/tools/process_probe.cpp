// A process for the tests of the process tools to find: copied under the names a test needs and
// started, it does nothing until the test ends it. It ends itself after 60 seconds, so that a
// test program that dies before its clean-up leaves nothing behind for long.
#include <windows.h>

int main() {
    Sleep(60000);
    return 0;
}
