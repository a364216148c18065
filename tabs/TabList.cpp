// The tab list and its operations.
#include "tabs/TabList.h"

#include <algorithm>
#include "base/OleCheck.h"
#include "base/Settings.h"
#include "tabs/Explorer.h"
#include "tabs/TabHost.h"

namespace {

const wchar_t AboutBlank[] = L"about:blank";
// The pop-up notice strip's height at the top of the page area.
const LONG NoticeHeight = 20;

} // namespace

TTabList::TTabList() = default;

TTabList::~TTabList() {
    Shutdown();
}

void TTabList::Shutdown() {
    // Taken out of the lists first, so that nothing a tab does while it goes finds the others.
    std::vector<std::unique_ptr<TExplorer>> doomed;
    doomed.swap(tabs_);
    activeTab_ = -1;
    for (std::unique_ptr<TExplorer>& tab : closedTabs_.TakeAll())
        doomed.push_back(std::move(tab));
    for (std::unique_ptr<TExplorer>& tab : pendingDestruction_)
        doomed.push_back(std::move(tab));
    pendingDestruction_.clear();
    doomed.clear();
    host_.reset();
}

void TTabList::CreateTabHost(HWND parent) {
    host_ = std::make_unique<TTabHost>(*this, parent);
}

HWND TTabList::TabHostWindow() const {
    return host_ ? host_->Window() : nullptr;
}

void TTabList::SetTabHostBounds(const RECT& bounds) {
    HWND host = TabHostWindow();
    if (!host) return;
    SetWindowPos(host, nullptr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                 SWP_NOACTIVATE | SWP_NOZORDER);
    GetClientRect(host, &pageRect_);
    PlaceCurrentTab();
}

void TTabList::PlaceCurrentTab() {
    TExplorer* tab = CurrentTab();
    if (!tab) return;
    RECT placement = pageRect_;
    if (!chrome_->NoticeText().empty()) placement.top += NoticeHeight;
    tab->SetBounds(placement);
}

void TTabList::SetChrome(TTabChrome* chrome) {
    chrome_ = chrome ? chrome : &silentChrome_;
}

void TTabList::SetDropTarget(IDropTarget* dropTarget) {
    dropTarget_ = ComPtr<IDropTarget>(dropTarget);
}

TExplorer* TTabList::CurrentTab() const {
    return At(activeTab_);
}

ComPtr<IWebBrowser2> TTabList::CurrentBrowser() const {
    TExplorer* tab = CurrentTab();
    if (!tab || !tab->HasControl()) return {};
    return tab->GetBrowser();
}

ComPtr<IHTMLDocument2> TTabList::CurrentDocument() const {
    TExplorer* tab = CurrentTab();
    return tab ? tab->GetDocument() : ComPtr<IHTMLDocument2>();
}

bool TTabList::IsTabIndex(int position) const {
    return position >= 0 && position < static_cast<int>(tabs_.size());
}

TExplorer* TTabList::At(int position) const {
    return IsTabIndex(position) ? tabs_[position].get() : nullptr;
}

int TTabList::IndexOf(const TExplorer* tab) const {
    auto found = std::find_if(tabs_.begin(), tabs_.end(),
                              [tab](const std::unique_ptr<TExplorer>& candidate) { return candidate.get() == tab; });
    return found == tabs_.end() ? -1 : static_cast<int>(found - tabs_.begin());
}

void TTabList::UpdateTabBarVisibility() {
    if (!AlwaysShowTabBar) chrome_->ShowTabBar(tabs_.size() > 1);
}

TExplorer* TTabList::OpenTab(bool select, int position, const std::wstring& address) {
    const int count = static_cast<int>(tabs_.size());
    position = std::clamp(position, 0, count);
    TExplorer* tab = tabs_.insert(tabs_.begin() + position, std::make_unique<TExplorer>(this))->get();
    // The active tab moves with the tabs after the new one: a background tab opened before it must
    // not change which tab is active, and selecting the new tab must find the old one to hide it.
    if (activeTab_ >= 0 && activeTab_ < count && position <= activeTab_) ++activeTab_;

    chrome_->ComputeTabWidths();
    UpdateTabBarVisibility();
    tab->Title = (address.empty() || address == AboutBlank) ? BlankPageTitle : address;
    tab->PendingUrl = address;
    tab->SetDownloadControl(DownloadControlFlags);
    // The control asks for the page's drop target as it activates in its window.
    tab->DropTarget = dropTarget_;
    tab->SetParentWindow(TabHostWindow());
    if (select) {
        SelectTab(position);
    } else {
        tab->SetVisible(false);
        chrome_->RepaintTabBar();
    }
    if (!address.empty()) tab->Navigate(address);
    return tab;
}

void TTabList::SelectTab(int position) {
    const int count = static_cast<int>(tabs_.size());
    if (position >= count) {
        position = 0;
    } else if (position < 0) {
        position = count - 1;
    }
    if (count == 0) return;

    TExplorer* old = CurrentTab();
    activeTab_ = position;
    TExplorer* tab = tabs_[position].get();

    RECT placement = pageRect_;
    chrome_->ShowNoticeText(tab->PopupNotice);
    if (!tab->PopupNotice.empty()) placement.top += NoticeHeight;
    // The old tab may be this one; it is shown again right below.
    if (old) old->SetVisible(false);
    tab->SetBounds(placement);
    tab->SetVisible(true);
    if (HWND host = TabHostWindow()) {
        RedrawWindow(host, &placement, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_ALLCHILDREN);
    }
    chrome_->RepaintTabBar();

    ShowActiveAddress(*tab);

    if (tab->CanGoBack != chrome_->ButtonEnabled(0) || tab->CanGoForward != chrome_->ButtonEnabled(1)) {
        chrome_->SetButtonEnabled(0, tab->CanGoBack);
        chrome_->SetButtonEnabled(1, tab->CanGoForward);
        chrome_->RepaintButtonBar();
    } else {
        chrome_->DrawAddressBox();
    }
}

void TTabList::ShowActiveAddress(TExplorer& tab) {
    // A control that cannot tell its address or take the focus leaves the tab selected all the same.
    try {
        const std::wstring address = tab.GetLocationUrl();
        HWND edit = chrome_->AddressEdit();
        if (edit) SetWindowTextW(edit, address.c_str());
        if (address == AboutBlank) {
            if (edit) {
                SetFocus(edit);
                SendMessageW(edit, EM_SETSEL, 0, -1);
            }
            chrome_->SetCaption(MainCaption({}));
        } else {
            chrome_->SetCaption(MainCaption(address.empty() ? std::wstring() : tab.Title));
            tab.FocusPage();
        }
    } catch (const TOleError&) {
    }
}

void TTabList::CloseTab(int position) {
    if (!IsTabIndex(position)) return;
    std::unique_ptr<TExplorer> tab;
    if (tabs_.size() > 1) {
        if (!AlwaysShowTabBar) chrome_->ShowTabBar(tabs_.size() > 2);
        if (position == activeTab_) SelectTab(position > 0 ? position - 1 : position + 1);
        tab = std::move(tabs_[position]);
        tabs_.erase(tabs_.begin() + position);
        if (position < activeTab_) --activeTab_;
        chrome_->ComputeTabWidths();
        chrome_->RepaintTabBar();
    } else {
        // There is always a tab: the last one is replaced by a new blank one.
        tab = std::move(tabs_.front());
        tab->SetVisible(false);
        tabs_.clear();
        try {
            NewBlankTab();
        } catch (const TOleError&) {
            PushClosedTab(std::move(tab));
            throw;
        }
        if (!AlwaysShowTabBar) chrome_->ShowTabBar(false);
    }
    PushClosedTab(std::move(tab));
}

void TTabList::OpenInTab(bool select, bool newTab, const std::wstring& address) {
    TExplorer* tab = CurrentTab();
    if (!tab || (newTab && tab->Title != BlankPageTitle)) {
        OpenTab(select, tab ? activeTab_ + 1 : 0, address);
    } else if (!address.empty()) {
        tab->SetTitle(address);
        // Until the page arrives (or when it never does) the tab is where it was asked to go.
        tab->PendingUrl = address;
        tab->Navigate(address);
    } else {
        tab->SetTitle(LoadingTitle);
    }
}

void TTabList::ExchangeTabs(int position) {
    if (!IsTabIndex(position) || !CurrentTab()) return;
    std::swap(tabs_[activeTab_], tabs_[position]);
    activeTab_ = position;
}

void TTabList::NewBlankTab() {
    OpenTab(true, 0, AboutBlank);
}

void TTabList::CloseAllTabs() {
    std::vector<std::unique_ptr<TExplorer>> closing;
    closing.swap(tabs_);
    activeTab_ = -1;
    for (std::unique_ptr<TExplorer>& tab : closing) {
        tab->SetVisible(false);
        DestroyTabLater(std::move(tab));
    }
    NewBlankTab();
}

void TTabList::PushClosedTab(std::unique_ptr<TExplorer> tab) {
    if (std::unique_ptr<TExplorer> homeless = closedTabs_.Push(std::move(tab))) DestroyTabLater(std::move(homeless));
}

void TTabList::ReopenClosedTab(int position) {
    std::unique_ptr<TExplorer> reopenedTab = closedTabs_.Take(position);
    if (!reopenedTab) return;
    TExplorer* reopened = reopenedTab.get();
    TExplorer* active = CurrentTab();
    if (active && active->Title == BlankPageTitle) {
        // The blank tab gives its place: the tabs before it move one to the right over it.
        std::unique_ptr<TExplorer> blank = std::move(tabs_[activeTab_]);
        std::move_backward(tabs_.begin(), tabs_.begin() + activeTab_, tabs_.begin() + activeTab_ + 1);
        blank->SetVisible(false);
        DestroyTabLater(std::move(blank));
        activeTab_ = 0;
    } else {
        tabs_.insert(tabs_.begin(), nullptr);
        // The active tab moved one to the right; selecting the reopened tab then hides it.
        if (active) ++activeTab_;
        chrome_->ComputeTabWidths();
    }
    tabs_[0] = std::move(reopenedTab);
    SelectTab(0);
    UpdateTabBarVisibility();
    // The tab was sent to the blank page when it closed; one step back is the page it showed.
    if (reopened->CanGoBack) OleCheck(reopened->GetBrowser()->GoBack());
}

std::vector<std::wstring> TTabList::Addresses() const {
    std::vector<std::wstring> addresses;
    for (const std::unique_ptr<TExplorer>& tab : tabs_) {
        try {
            addresses.push_back(tab->GetLocationUrl());
        } catch (const TOleError&) {
            addresses.push_back(tab->PendingUrl);
        }
    }
    return addresses;
}

void TTabList::DestroyTabLater(std::unique_ptr<TExplorer> tab) {
    if (!tab) return;
    pendingDestruction_.push_back(std::move(tab));
    if (HWND host = TabHostWindow()) PostMessageW(host, TTabHost::MessageDestroyTabs, 0, 0);
}

void TTabList::DestroyPendingTabs() {
    // Swapped out first: a tab that goes may post further destructions.
    std::vector<std::unique_ptr<TExplorer>> doomed;
    doomed.swap(pendingDestruction_);
}

std::wstring TTabList::TabTitle(int position) {
    TExplorer* tab = At(position);
    return tab ? tab->Title : std::wstring();
}

HICON TTabList::TabIcon(int position) {
    TExplorer* tab = At(position);
    return tab ? tab->Favicon.Get() : nullptr;
}

void TTabList::SelectTabAt(int position) {
    if (IsTabIndex(position)) SelectTab(position);
}

void TTabList::CloseTabAt(int position) {
    CloseTab(position);
}

void TTabList::OpenTabAt(int position, const std::wstring& address) {
    if (position < 0 || position > static_cast<int>(tabs_.size())) return;
    OpenTab(true, position, address);
}

TTabList& TabList() {
    static TTabList* const tabs = new TTabList();
    return *tabs;
}
