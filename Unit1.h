// The main window: its controls in creation order, its event handlers and the start-up
// sequence that runs when it is created.
#pragma once

#include <memory>

#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/Overlay.h"
#include "platform/Timer.h"

class TForm1 : public ui::Form {
public:
    TForm1();

    // Controls, in creation order: later ones lie above earlier ones.
    ui::Image Image1;
    ui::Label Label1;
    ui::Label Label2;
    ui::Label Label3;
    ui::Button Button1;
    ui::Edit Edit_inip;
    ui::Memo Memo1;
    ui::Edit Edit1;
    ui::Timer FowTim;
    ui::Timer Timer_ad;

    // The inspector overlay: made the first time tracking is switched on, then kept.
    std::unique_ptr<ui::OverlayForm> FowForm;

    // The start-up sequence; runs before the window is first shown.
    void FormCreate();

    void ShowIntranetAddress();
    void ShowProcessorLine();
    void ShowMemoryStatus();

    void Button1Click();
    void FowTimTimer();
};
