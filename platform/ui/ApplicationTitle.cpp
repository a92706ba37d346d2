/*
 * Works out the program's title from the executable's file name alone.
 */
#include "ApplicationTitle.h"

WidePath applicationTitle(const WidePath& exeFileName)
{
    // With no full stop, find returns npos and the whole name is kept.
    WidePath title = exeFileName.substr(0, exeFileName.find(L'.'));
    // Index 0 keeps its case, and only A to Z change, so other characters stay as they are.
    for (std::size_t i = 1; i < title.size(); ++i)
        if (title[i] >= L'A' && title[i] <= L'Z') title[i] = static_cast<wchar_t>(title[i] - L'A' + L'a');
    return title;
}
