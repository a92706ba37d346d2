// The main window: its controls in creation order, its event handlers and the start-up
// sequence that runs when it is created.
#pragma once

#include <memory>

#include "banner/BannerTicker.h"
#include "inspector/DetailsCopy.h"
#include "inspector/Overlay.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/HintWindow.h"
#include "platform/ui/HotKey.h"
#include "platform/system/Random.h"
#include "platform/ui/Timer.h"
#include "platform/http/HttpClient.h"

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
    HttpClient IdHTTP1;
    ui::Timer Timer_ad;
    // Copy what the overlay shows, and its window's details; registered while tracking
    // is on.
    ui::HotKey HotKey_copy;
    ui::HotKey HotKey_details;
    // The details key's copy, which waits for the accessibility questions off this thread.
    DetailsCopy Details_copy;

    // The inspector overlay: made the first time tracking is switched on, then kept.
    std::unique_ptr<Overlay> FowForm;
    // The tracking button's tooltip, naming the copy keys: made the first time it shows.
    std::unique_ptr<ui::HintWindow> Hint_keys;

    // The advertising banner: today's slot, the entry's pieces, the ticker's place and
    // the whole text as typed.
    int BannerSlot = 0;
    StringList BannerPieces;
    int BannerStep = 0;
    Text BannerText;
    RandomGenerator Random;

    // The start-up sequence; runs before the window is first shown.
    void FormCreate();

    void ShowIntranetAddress();
    void ShowProcessorLine();
    void ShowMemoryStatus();

    void Button1Click();
    void Button1MouseRest();
    void Button1MouseRestEnd();
    void FowTimTimer();
    void HotKey_copyPressed();
    void HotKey_detailsPressed();

    void SelectBanner(int dayOfMonth);
    void Timer_adTimer();
    void Label3Click();
    void Label3MouseEnter();
    void Label3MouseLeave();
};
