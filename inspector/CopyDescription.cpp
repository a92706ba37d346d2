/*
 * Copies the overlay's shown lines, joined, to the clipboard for owner, and does nothing without
 * an overlay or lines.
 */
#include "CopyDescription.h"

#include "Overlay.h"
#include "platform/ui/Clipboard.h"

void copyDescription(const Overlay* overlay, const ui::Form& owner)
{
    if (!overlay) return;  // tracking never switched on
    std::vector<Text> lines = overlay->linesShown();
    if (lines.empty()) return;
    ui::copyToClipboard(owner.handle(), joinLines(lines));
}
