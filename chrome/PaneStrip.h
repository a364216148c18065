// The pane switcher: a narrow vertical strip on the left edge of the main window with one button
// for each sidebar pane (0 favorites, 1 history, 2 folders). The selected pane's button looks
// pressed; clicking a button opens its pane, and resting on the selected one reveals a sidebar that
// hides itself.
#pragma once

#include "chrome/ToolBar.h"

class TChromeHost;

class TPaneBar : public TToolBar {
public:
    explicit TPaneBar(TChromeHost& host) : host_(host) {}

    void Paint(HDC dc, const RECT& client) override;
    int HitTest(int x, int y) override;
    std::wstring TooltipText(int item) override;
    void LeftButtonUp(int x, int y) override;

private:
    TChromeHost& host_;
};
