// The entry: the application object (COM, title, error box), the main window and its
// start-up sequence, then the message loop until the main window is closed.
#include <optional>

#include "DateWindow.h"
#include "Unit1.h"
#include "platform/ui/Application.h"
#include "platform/system/Clock.h"
#include "platform/system/DllSearch.h"

int main()
{
    // First of all: nothing after this loads a DLL from the program's own folder.
    restrictDllSearch();
    ui::Application application;
    if (FixedStartDate.year != 0) fixToday(FixedStartDate);
    // A main window that cannot be built (no window, no font, no picture) is shown in the
    // error box; there is nothing to run then.
    std::optional<TForm1> Form1;
    ui::HandlerKey building, startingUp;  // each step a handler of its own for the error box
    if (!application.guard([&] { Form1.emplace(); }, &building)) return 1;
    application.guard([&] { Form1->FormCreate(); }, &startingUp);
    return application.run(*Form1);
}
