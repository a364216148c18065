// Winsock 2 must come before windows.h, which the header includes.
#include <winsock2.h>

#include "tests/standin/tests/StandinLoopbackServer.h"

#include <algorithm>

namespace {

// The few Winsock functions the server needs, from ws2_32.dll loaded at run time.
struct Winsock {
    // decltype takes only the type of each Winsock function and makes no call to it, so no import
    // library is needed. A pointer stays null until Load() finds its export.
    decltype(&::WSAStartup) startup = nullptr;
    decltype(&::socket) socket = nullptr;
    decltype(&::bind) bind = nullptr;
    decltype(&::listen) listen = nullptr;
    decltype(&::accept) accept = nullptr;
    decltype(&::recv) recv = nullptr;
    decltype(&::send) send = nullptr;
    decltype(&::closesocket) closesocket = nullptr;
    decltype(&::getsockname) getsockname = nullptr;
    decltype(&::shutdown) shutdown = nullptr;
    decltype(&::select) select = nullptr;
    decltype(&::ioctlsocket) ioctlsocket = nullptr;
    decltype(&::WSAGetLastError) lastError = nullptr;

    static const Winsock& Get() {
        // A function-local static is initialised once even when several threads arrive together,
        // so server and connection threads share one table and one WSAStartup call.
        static Winsock winsock = Load();
        return winsock;
    }

private:
    static Winsock Load() {
        Winsock w;
        HMODULE module = LoadLibraryA("ws2_32.dll");
        // All pointers are still null here; ListenOnLoopback() tests the socket pointer and
        // reports no listener.
        if (!module) return w;
        auto load = [module](auto& slot, const char* name) {
            slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(GetProcAddress(module, name));
        };
        load(w.startup, "WSAStartup");
        load(w.socket, "socket");
        load(w.bind, "bind");
        load(w.listen, "listen");
        load(w.accept, "accept");
        load(w.recv, "recv");
        load(w.send, "send");
        load(w.closesocket, "closesocket");
        load(w.getsockname, "getsockname");
        load(w.shutdown, "shutdown");
        load(w.select, "select");
        load(w.ioctlsocket, "ioctlsocket");
        load(w.lastError, "WSAGetLastError");
        WSADATA data;
        // Winsock refuses socket calls until WSAStartup has run in the process, so this happens
        // before the table is handed out.
        if (w.startup) w.startup(MAKEWORD(2, 2), &data);
        return w;
    }
};

// A listening socket on 127.0.0.1 with a system-chosen port; INVALID_SOCKET when none.
SOCKET ListenOnLoopback(int* port) {
    const Winsock& ws = Winsock::Get();
    if (!ws.socket) return INVALID_SOCKET;
    SOCKET listener = ws.socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listener == INVALID_SOCKET) return listener;
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = 0x0100007F; // 127.0.0.1 in network order
    // Port 0 lets the system pick a free one; getsockname below overwrites the address with the
    // real choice.
    address.sin_port = 0;
    int size = sizeof address;
    if (ws.bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ws.listen(listener, 16) != 0 ||
        ws.getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ws.closesocket(listener);
        return INVALID_SOCKET;
    }
    *port = ((address.sin_port & 0xFF) << 8) | ((address.sin_port >> 8) & 0xFF);
    return listener;
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listener_ = ListenOnLoopback(&port_);
    if (listener_ == INVALID_SOCKET) {
        // Port 0 marks a server that never started; the destructor relies on it to skip a thread
        // and socket that don't exist.
        port_ = 0;
        return;
    }
    thread_ = std::thread([this] { Run(); });
}

// The order matters: the flag goes up first so that held and polling connections give up, then
// closing the listener makes accept fail and ends Run(). Only after that thread is joined can
// clients_ no longer grow, so it can be walked without a lock.
LoopbackHttpServer::~LoopbackHttpServer() {
    if (!port_) return;
    {
        std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
    }
    released_.notify_all();
    const Winsock& ws = Winsock::Get();
    ws.closesocket(listener_);
    thread_.join();
    for (std::thread& client : clients_)
        client.join();
}

// The path follows the port directly, so it must bring its own leading slash. It is widened char
// by char, which suits ASCII only.
std::wstring LoopbackHttpServer::Address(const std::string& path) const {
    return L"http://127.0.0.1:" + std::to_wstring(port_) + std::wstring(path.begin(), path.end());
}

void LoopbackHttpServer::Serve(const std::string& path, const std::string& body, const std::string& contentType) {
    std::lock_guard<std::mutex> guard(lock_);
    pages_[path] = {body, contentType};
}

// Affects requests that reach the check in Answer() from now on; one already past it is answered
// normally.
void LoopbackHttpServer::Hold(const std::string& path) {
    std::lock_guard<std::mutex> guard(lock_);
    held_.insert(path);
}

void LoopbackHttpServer::Release(const std::string& path) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        held_.erase(path);
    }
    // Waiters for all paths share one condition variable, so every one is woken and rechecks its
    // own path.
    released_.notify_all();
}

int LoopbackHttpServer::Waiting(const std::string& path) {
    std::lock_guard<std::mutex> guard(lock_);
    // Counts requests blocked at this moment, not past ones. A path never held gets a zero entry,
    // which is why the lock is needed even to read.
    return waiting_[path];
}

std::vector<std::string> LoopbackHttpServer::Requests() {
    std::lock_guard<std::mutex> guard(lock_);
    return requests_;
}

bool LoopbackHttpServer::WasRequested(const std::string& path) {
    // Requests() takes the lock itself and returns a copy; holding lock_ here too would deadlock.
    // The match is exact, so "/a" does not find "/a?x=1".
    for (const std::string& request : Requests())
        if (request == path) return true;
    return false;
}

int LoopbackHttpServer::UnusedPort() {
    int port = 0;
    SOCKET probe = ListenOnLoopback(&port);
    if (probe == INVALID_SOCKET) return 1;
    Winsock::Get().closesocket(probe);
    return port;
}

void LoopbackHttpServer::Run() {
    const Winsock& ws = Winsock::Get();
    for (;;) {
        SOCKET client = ws.accept(listener_, nullptr, nullptr);
        if (client == INVALID_SOCKET) return; // the listener was closed
        // Each connection has its own thread, so a held request does not stop others from being
        // accepted. Answer() returns from many places, and closing the socket here covers them
        // all.
        clients_.emplace_back([this, client] {
            Answer(client);
            const Winsock& ws = Winsock::Get();
            ws.shutdown(client, SD_BOTH);
            ws.closesocket(client);
        });
    }
}

// Waits until the socket can be read or written. False means the server is stopping or select
// failed.
bool LoopbackHttpServer::Ready(UINT_PTR client, bool forWriting) {
    const Winsock& ws = Winsock::Get();
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(lock_);
            if (stopping_) return false;
        }
        // select changes the set it is given, so it is rebuilt on each pass.
        fd_set sockets;
        FD_ZERO(&sockets);
        FD_SET(client, &sockets);
        // A fifth of a second per wait, so stopping_ is noticed soon even on a silent connection.
        timeval slice = {0, 200 * 1000};
        const int ready =
            ws.select(0, forWriting ? nullptr : &sockets, forWriting ? &sockets : nullptr, nullptr, &slice);
        if (ready != 0) return ready > 0;
    }
}

void LoopbackHttpServer::Answer(UINT_PTR client) {
    const Winsock& ws = Winsock::Get();
    // Non-blocking, so that neither a client that sends nothing nor one that stops reading holds
    // the connection's thread, and with it the server's end, for good.
    u_long nonBlocking = 1;
    if (ws.ioctlsocket(client, FIONBIO, &nonBlocking) != 0) return;
    std::string request;
    char buffer[4096];
    // A request may arrive in several pieces; the blank line ends its headers, and nothing after
    // it is used.
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (!Ready(client, false)) return;
        int got = ws.recv(client, buffer, sizeof buffer, 0);
        if (got == 0 || (got < 0 && ws.lastError() != WSAEWOULDBLOCK)) return;
        if (got > 0) request.append(buffer, got);
    }
    // The path lies between the first two spaces: in "GET /a?b=1 HTTP/1.1" start is 4 and the next
    // space is at 10, giving the six characters "/a?b=1", query included.
    size_t start = request.find(' ') + 1;
    std::string path = request.substr(start, request.find(' ', start) - start);
    std::string response;
    {
        std::unique_lock<std::mutex> guard(lock_);
        // Recorded before any hold, so a test sees a request that is still waiting.
        requests_.push_back(path);
        if (held_.count(path)) {
            ++waiting_[path];
            // The wait gives up the lock, so Serve() and Release() can run meanwhile. The page is
            // looked up afterwards, so a body set during the hold is the one sent.
            released_.wait(guard, [&] { return stopping_ || !held_.count(path); });
            --waiting_[path];
            if (stopping_) return;
        }
        auto page = pages_.find(path);
        if (page == pages_.end())
            response = "HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\nContent-Length: 9\r\n\r\nnot found";
        else
            response = "HTTP/1.0 200 OK\r\nContent-Type: " + page->second.contentType +
                       "\r\nCache-Control: no-cache\r\nContent-Length: " + std::to_string(page->second.body.size()) +
                       "\r\n\r\n" + page->second.body;
    }
    // send may accept only part of a piece, so the offset advances by what it took. A full buffer
    // is no error: the loop goes back to waiting for room.
    for (size_t sent = 0; sent < response.size();) {
        if (!Ready(client, true)) return;
        const int piece = static_cast<int>(std::min<size_t>(response.size() - sent, 1 << 16));
        const int done = ws.send(client, response.data() + sent, piece, 0);
        if (done > 0) sent += static_cast<size_t>(done);
        else if (ws.lastError() != WSAEWOULDBLOCK) return;
    }
}
