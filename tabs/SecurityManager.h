// The URL security manager a tab offers its control. The control asks its client site for the
// service SID_SInternetSecurityManager; the tab answers with this manager, whose every method
// returns INET_E_DEFAULT_ACTION, so zones, URL actions and policies fall through to the system's
// own manager and the user's zone settings. It is the tab's hook for per-address policy; the
// content switches the user controls (images, scripts, Java, ActiveX, sounds) travel as the
// download-control flags instead.
//
// The two interfaces are part of the tab object: their IUnknown is the tab's (the container's
// interface lookup and count), which the class that mixes them in provides.
#pragma once

#include <windows.h>
#include <servprov.h>
#include <urlmon.h>

class TContentSecurityManager : public IInternetSecurityManager, public IServiceProvider {
public:
    // IServiceProvider: only the security manager is offered, and only under its own IID.
    STDMETHODIMP QueryService(REFGUID service, REFIID iid, void** out) override;

    // IInternetSecurityManager: INET_E_DEFAULT_ACTION throughout; outputs that a caller might read
    // (the site, the enumerator) are cleared, the others stay as the caller left them.
    STDMETHODIMP SetSecuritySite(IInternetSecurityMgrSite* site) override;
    STDMETHODIMP GetSecuritySite(IInternetSecurityMgrSite** site) override;
    STDMETHODIMP MapUrlToZone(LPCWSTR url, DWORD* zone, DWORD flags) override;
    STDMETHODIMP GetSecurityId(LPCWSTR url, BYTE* securityId, DWORD* securityIdSize, DWORD_PTR reserved) override;
    STDMETHODIMP ProcessUrlAction(LPCWSTR url, DWORD action, BYTE* policy, DWORD policySize, BYTE* context,
                                  DWORD contextSize, DWORD flags, DWORD reserved) override;
    STDMETHODIMP QueryCustomPolicy(LPCWSTR url, REFGUID key, BYTE** policy, DWORD* policySize, BYTE* context,
                                   DWORD contextSize, DWORD reserved) override;
    STDMETHODIMP SetZoneMapping(DWORD zone, LPCWSTR pattern, DWORD flags) override;
    STDMETHODIMP GetZoneMappings(DWORD zone, IEnumString** mappings, DWORD flags) override;

protected:
    TContentSecurityManager() = default;
    ~TContentSecurityManager() = default;
};
