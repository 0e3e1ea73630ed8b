#pragma once
// The switches of the start-up sequence; all on when made.
struct StartupOptionsTPX {
    bool HasOnlineHelp = true;
    bool UpdateCheckingAllowed = true;
    bool WebNoticeCheckingAllowed = true;
    bool CheckInventory = true;
    bool AllowSparkle = true;
    bool AllowAskToRate = true;
};
