// A small HTTP server on 127.0.0.1 for the stand-in engine's tests: it serves fixed bodies by path,
// answers 404 for the rest, and records every path asked for. Each connection is answered on a
// thread of its own, so a held answer (a slow or silent server) does not stop the others, and a
// client that sends nothing or stops reading does not stop the server's end. Winsock is loaded at
// run time, since the benchmark program that shares the server does not link it.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <map>
#include <set>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool Running() const { return port_ != 0; }
    // "http://127.0.0.1:PORT" + path.
    std::wstring Address(const std::string& path) const;
    void Serve(const std::string& path, const std::string& body, const std::string& contentType = "text/html");
    // Requests for the path wait without an answer until Release (or the server's end): a server
    // that is slow, or that never answers.
    void Hold(const std::string& path);
    void Release(const std::string& path);
    // Requests of the path that are waiting now.
    int Waiting(const std::string& path);
    // Paths requested so far, in order.
    std::vector<std::string> Requests();
    bool WasRequested(const std::string& path);

    // A loopback port nothing listens on (bound, then closed again).
    static int UnusedPort();

private:
    void Run();
    void Answer(UINT_PTR client);
    // Waits until the client's socket can be read or written; false once the server is stopping.
    bool Ready(UINT_PTR client, bool forWriting);

    struct Page {
        std::string body;
        std::string contentType;
    };
    UINT_PTR listener_;
    int port_ = 0;
    std::mutex lock_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::map<std::string, Page> pages_;
    std::set<std::string> held_;
    std::map<std::string, int> waiting_;
    std::vector<std::string> requests_;
    std::thread thread_;
    std::vector<std::thread> clients_;
};
