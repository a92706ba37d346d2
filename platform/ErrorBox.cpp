#include "ErrorBox.h"

Text errorBoxText(const Text& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

Text applicationTitle(const Text& exeFileName)
{
    Text title = exeFileName.substr(0, exeFileName.find('.'));
    // Walk character by character so that a trail byte of a double-byte character, which
    // may look like an ASCII capital, is never lowered.
    for (std::size_t i = 0; i < title.size();) {
        auto byte = static_cast<unsigned char>(title[i]);
        if (isLeadByte(byte) && i + 1 < title.size()) {
            i += 2;
            continue;
        }
        if (i > 0 && byte >= 'A' && byte <= 'Z') title[i] = static_cast<char>(byte - 'A' + 'a');
        ++i;
    }
    return title;
}
