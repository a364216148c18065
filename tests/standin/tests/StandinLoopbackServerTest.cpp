// The tests' loopback HTTP server itself: it must stop when its test ends, whatever its clients do,
// or one client that stopped reading holds the whole test program.
#include <winsock2.h>

#include "tests/standin/tests/StandinLoopbackServer.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include "tests/TestSupport.h"

namespace {

// A connection to the server's port that sends one request and then reads nothing.
SOCKET RequestWithoutReading(const LoopbackHttpServer& server, const std::string& path) {
    const std::wstring address = server.Address("");
    sockaddr_in target = {};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    target.sin_port = htons(static_cast<u_short>(std::stoi(address.substr(address.rfind(L':') + 1))));
    SOCKET client = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (client == INVALID_SOCKET) return client;
    const std::string request = "GET " + path + " HTTP/1.0\r\n\r\n";
    if (connect(client, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0 ||
        send(client, request.data(), static_cast<int>(request.size()), 0) != static_cast<int>(request.size())) {
        closesocket(client);
        return INVALID_SOCKET;
    }
    return client;
}

TEST(LoopbackHttpServer, StopsWhileAClientReadsNothingOfALargeAnswer) {
    WSADATA data;
    ASSERT_EQ(0, WSAStartup(MAKEWORD(2, 2), &data));
    auto server = std::make_unique<LoopbackHttpServer>();
    ASSERT_TRUE(server->Running());
    // Far more than the sockets' buffers hold: the answer's send waits for the client.
    server->Serve("/large", std::string(64u << 20, 'x'));
    const SOCKET client = RequestWithoutReading(*server, "/large");
    ASSERT_NE(INVALID_SOCKET, client);
    ASSERT_TRUE(WaitUntil([&] { return server->WasRequested("/large"); }));
    PumpMessagesFor(200); // the answer is being sent

    HANDLE stopped = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread stopping([&] {
        server.reset();
        SetEvent(stopped);
    });
    const bool stoppedInTime = WaitForSingleObject(stopped, 10000) == WAIT_OBJECT_0;
    // Lets a server that waits for the client go on, so that the test ends either way.
    closesocket(client);
    stopping.join();
    CloseHandle(stopped);
    WSACleanup();
    EXPECT_TRUE(stoppedInTime) << "the server waited for a client that reads nothing";
}

} // namespace
