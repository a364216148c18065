#include "host/FileTypeFilter.h"

#include <windows.h>
#include <urlmon.h>
#include "host/ComObject.h"
#include "host/NSHandler.h"
#include "base/ComPtr.h"
#include "base/Settings.h"

// Defined before the registration below, so they outlive it at process end.
std::string InjectUrl;
std::string InjectContent;

namespace {

// Kept until the process ends; the name spaces are never unregistered.
struct TFilterRegistration {
    ComPtr<IClassFactory> HandlerFactory;
    ComPtr<IInternetSession> InternetSession;
    bool Registered = false; // both schemes
};

TFilterRegistration registration;

} // namespace

void InjectPage(const std::string& address, const std::string& content) {
    InjectUrl = address;
    InjectContent = content;
}

bool RegisterFileTypeFilter() {
    if (registration.InternetSession) return registration.Registered;
    if (!registration.HandlerFactory) {
        // The URL moniker layer keeps the factory pointer for as long as the process runs, so the
        // factory is never destroyed (its Release only counts).
        registration.HandlerFactory = ComPtr<IClassFactory>(
            new TComObjectFactory(ComObjectClass<TQuillfenNSHandler>, CLSID_QuillfenNSHandler, 2, 1));
    }
    ComPtr<IInternetSession> session;
    if (FAILED(CoInternetGetSession(0, session.Put(), 0)) || !session) return false;
    registration.InternetSession = session;
    IClassFactory* factory = registration.HandlerFactory.Get();
    const HRESULT http = session->RegisterNameSpace(factory, CLSID_QuillfenNSHandler, L"http", 0, nullptr, 0);
    const HRESULT https = session->RegisterNameSpace(factory, CLSID_QuillfenNSHandler, L"https", 0, nullptr, 0);
    registration.Registered = SUCCEEDED(http) && SUCCEEDED(https);
    return registration.Registered;
}

bool IsBlockedFileType(const std::string& lowerCaseAddress) {
    if (BlockFileType.empty()) return false;
    const std::string address = lowerCaseAddress.substr(0, lowerCaseAddress.find('?'));
    const size_t dot = address.rfind('.');
    // An address without an extension is never blocked: an empty extension followed by ";" occurs
    // in every list, and would block every address without a full stop, or with a port after its
    // last one ("http://127.0.0.1:8080/").
    if (dot == std::string::npos || address.find_first_of("\\:", dot) != std::string::npos) return false;
    return BlockFileType.find(address.substr(dot) + ";") != std::string::npos;
}
