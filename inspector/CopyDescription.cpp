#include "CopyDescription.h"

#include "Overlay.h"
#include "WindowDetails.h"
#include "platform/ui/Clipboard.h"
#include "platform/CodePage936.h"

void copyDescription(const Overlay* overlay, const ui::Form& owner)
{
    if (!overlay) return;  // tracking never switched on
    std::vector<Text> lines = overlay->linesShown();
    if (lines.empty()) return;
    ui::copyToClipboard(owner.handle(), joinLines(lines));
}

void copyDetails(const Overlay* overlay, const ui::Form& owner)
{
    if (!overlay) return;
    std::vector<Text> lines = overlay->linesShown();
    if (lines.empty()) return;
    std::vector<std::wstring> shown;
    for (const Text& line : lines) shown.push_back(toUnicode(line));
    ui::copyToClipboard(owner.handle(), detailsBlock(shown, readWindowFacts(overlay->describedWindow())));
}
