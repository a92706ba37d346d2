// The entry: the application object (COM, title, error box), the main window and its
// start-up sequence, then the message loop until the main window is closed.
#include "Unit1.h"
#include "platform/Application.h"
#include "platform/Clock.h"

int main()
{
    ui::Application application;
#ifdef TRELVIX_FIXED_DATE
    fixToday({TRELVIX_FIXED_DATE});  // a test build that always starts on one day
#endif
    TForm1 Form1;
    application.guard([&] { Form1.FormCreate(); });
    return application.run(Form1);
}
