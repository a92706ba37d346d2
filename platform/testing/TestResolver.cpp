#include "TestResolver.h"

#include <fstream>
#include <sstream>
#include <string>

namespace wine_test {

bool underTestResolver()
{
    std::ifstream resolvConf("Z:\\etc\\resolv.conf");  // Wine's drive for the Unix root
    std::stringstream contents;
    contents << resolvConf.rdbuf();
    return contents.str().find("nameserver 127.0.0.") != std::string::npos;
}

}  // namespace wine_test
