// A chrome for the tab tests that keeps what the tabs asked of it, and a real edit control as the
// address edit.
#pragma once

#include <windows.h>
#include <string>
#include <vector>
#include "tabs/TabChrome.h"

class TRecordingChrome : public TTabChrome {
public:
    int TabWidthComputations = 0;
    std::vector<bool> TabBarShown; // every ShowTabBar, in order
    int TabBarRepaints = 0;
    bool Buttons[2] = {true, true};
    int ButtonBarRepaints = 0;
    int AddressBoxDraws = 0;
    HWND Edit = nullptr;
    std::vector<std::wstring> Captions;
    std::vector<std::wstring> StatusTexts;
    std::vector<std::string> Notices; // every SetNotice, in order
    std::string Notice;               // the notice text shown
    std::vector<HDC> NoticePaints;    // the context of every PaintNotice
    std::vector<WPARAM> NoticeTimers;
    std::vector<UINT> NoticeMouseMessages;

    void ComputeTabWidths() override { ++TabWidthComputations; }
    void ShowTabBar(bool shown) override { TabBarShown.push_back(shown); }
    void RepaintTabBar() override { ++TabBarRepaints; }
    bool ButtonEnabled(int index) const override { return Buttons[index]; }
    void SetButtonEnabled(int index, bool enabled) override { Buttons[index] = enabled; }
    void RepaintButtonBar() override { ++ButtonBarRepaints; }
    void DrawAddressBox() override { ++AddressBoxDraws; }
    HWND AddressEdit() const override { return Edit; }
    void SetCaption(const std::wstring& caption) override { Captions.push_back(caption); }
    void SetStatusText(const std::wstring& text) override { StatusTexts.push_back(text); }
    void SetNotice(const std::string& text) override {
        Notices.push_back(text);
        Notice = text;
    }
    void ShowNoticeText(const std::string& text) override { Notice = text; }
    std::string NoticeText() const override { return Notice; }
    void PaintNotice(HDC dc) override { NoticePaints.push_back(dc); }
    void NoticeTimer(HWND tabHost, WPARAM timerId) override { NoticeTimers.push_back(timerId); }
    void NoticeMouse(HWND tabHost, UINT message, WPARAM wParam, LPARAM lParam) override {
        NoticeMouseMessages.push_back(message);
    }
};
