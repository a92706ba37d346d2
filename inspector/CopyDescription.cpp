#include "CopyDescription.h"

#include "platform/Clipboard.h"
#include "platform/Overlay.h"

void copyDescription(const ui::OverlayForm* overlay, const ui::Form& owner)
{
    if (!overlay) return;  // tracking never switched on
    std::vector<Text> lines = overlay->linesShown();
    if (lines.empty()) return;
    ui::copyToClipboard(owner.handle(), joinLines(lines));
}
