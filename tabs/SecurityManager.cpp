// The tab's URL security manager: every decision goes back to the system's default manager.
#include "tabs/SecurityManager.h"

STDMETHODIMP TContentSecurityManager::QueryService(REFGUID service, REFIID iid, void** out) {
    // Both GUIDs must name the security manager: asking this service for another interface, even
    // IUnknown, fails below.
    if (IsEqualGUID(service, SID_SInternetSecurityManager) && IsEqualIID(iid, service)) {
        // The lookup goes through the tab's own interface table, so the reference counts on the tab.
        return static_cast<IInternetSecurityManager*>(this)->QueryInterface(IID_IInternetSecurityManager, out);
    }
    // Cleared so that a caller ignoring the result does not use or release a stale pointer.
    if (out) *out = nullptr;
    return E_NOINTERFACE;
}

// INET_E_DEFAULT_ACTION makes URLMON carry on with its default manager. The site is not kept, so
// there is no reference to release later.
STDMETHODIMP TContentSecurityManager::SetSecuritySite(IInternetSecurityMgrSite* site) {
    return INET_E_DEFAULT_ACTION;
}

STDMETHODIMP TContentSecurityManager::GetSecuritySite(IInternetSecurityMgrSite** site) {
    if (site) *site = nullptr;
    return INET_E_DEFAULT_ACTION;
}

// The zone is left unwritten, so only the return code tells the caller anything.
STDMETHODIMP TContentSecurityManager::MapUrlToZone(LPCWSTR url, DWORD* zone, DWORD flags) {
    return INET_E_DEFAULT_ACTION;
}

STDMETHODIMP TContentSecurityManager::GetSecurityId(LPCWSTR url, BYTE* securityId, DWORD* securityIdSize,
                                                    DWORD_PTR reserved) {
    return INET_E_DEFAULT_ACTION;
}

// The policy buffer stays untouched. Returning S_OK without filling it would make URLMON take
// whatever it holds as the decision.
STDMETHODIMP TContentSecurityManager::ProcessUrlAction(LPCWSTR url, DWORD action, BYTE* policy, DWORD policySize,
                                                       BYTE* context, DWORD contextSize, DWORD flags, DWORD reserved) {
    return INET_E_DEFAULT_ACTION;
}

STDMETHODIMP TContentSecurityManager::QueryCustomPolicy(LPCWSTR url, REFGUID key, BYTE** policy, DWORD* policySize,
                                                        BYTE* context, DWORD contextSize, DWORD reserved) {
    return INET_E_DEFAULT_ACTION;
}

STDMETHODIMP TContentSecurityManager::SetZoneMapping(DWORD zone, LPCWSTR pattern, DWORD flags) {
    return INET_E_DEFAULT_ACTION;
}

STDMETHODIMP TContentSecurityManager::GetZoneMappings(DWORD zone, IEnumString** mappings, DWORD flags) {
    // No enumerator is created, so the caller gets a null pointer and has nothing to release.
    if (mappings) *mappings = nullptr;
    return INET_E_DEFAULT_ACTION;
}
