// Stands in for the web browser in tests: appends the address it was asked to open,
// one line each, to the file named by TRELVIX_URL_LOG.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const char* log = std::getenv("TRELVIX_URL_LOG");
    if (!log || argc < 2) return 1;
    std::FILE* file = std::fopen(log, "ab");
    if (!file) return 1;
    std::fprintf(file, "%s\n", argv[1]);
    std::fclose(file);
    return 0;
}
