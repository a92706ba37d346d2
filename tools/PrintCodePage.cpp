// Prints the system's ANSI code page, as every program of this prefix sees it: the test
// script checks that each code-page stage runs where it says it does.
#include <windows.h>

#include <cstdio>

int main()
{
    std::printf("%u\n", GetACP());
    return 0;
}
