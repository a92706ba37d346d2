/*
 * Builds the tracking button's tooltip: the copy key's line, CR LF, then the details key's line,
 * each marked when held elsewhere.
 */
#include "CopyKeysHint.h"

namespace {

Text keyLine(const char* line, bool heldElsewhere) { return Text(line) + (heldElsewhere ? "（被其他程序占用）" : ""); }

}  // namespace

Text copyKeysHint(bool copyKeyHeldElsewhere, bool detailsKeyHeldElsewhere)
{
    return keyLine("Ctrl+Alt+Insert：复制叠加窗口显示的内容", copyKeyHeldElsewhere) + "\r\n" +
           keyLine("Ctrl+Alt+Shift+Insert：复制详细信息", detailsKeyHeldElsewhere);
}
