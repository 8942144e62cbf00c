// The developer's console: which addresses it connects to, how text from
// the console is taken (at most 1024 bytes a read, only once the window is
// up, ending at a NUL byte), and that log messages go out as their bytes.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/DebugConnection.h"
#include "diagnostics/Log.h"

namespace zubo {
namespace {

// A connection whose peer the test plays.
struct FakeConnection : platform::TcpConnection {
    // Bytes the peer has queued for the game; Receive drains them from the front.
    std::string incoming;
    std::string sent;
    bool closed = false;
    // Counts every Receive call, empty ones included, so a test can tell whether the connection
    // read at all.
    int reads = 0;

    void Send(const char* bytes, std::size_t count) override { sent.append(bytes, count); }
    long Receive(char* buffer, std::size_t capacity) override {
        ++reads;
        // With nothing queued, an open peer reports 0 bytes and a closed one -1.
        if (incoming.empty()) return closed ? -1 : 0;
        const std::size_t n = std::min(capacity, incoming.size());
        std::memcpy(buffer, incoming.data(), n);
        incoming.erase(0, n);
        return static_cast<long>(n);
    }
};

struct Console {
    // peer is declared before connection, so it takes fake.get() before the unique_ptr is moved
    // into the connection; ran is likewise built before the callback that appends to it.
    FakeConnection* peer;
    std::vector<std::string> ran;
    DebugConnection connection;

    Console()
        : Console(std::make_unique<FakeConnection>()) {}
    explicit Console(std::unique_ptr<FakeConnection> fake)
        : peer(fake.get()),
          connection(std::move(fake), [this](const std::string& text) { ran.push_back(text); }) {}
};

TEST(DebugAddress, DottedDecimalIPv4Only) {
    struct Case {
        const char* text;
        bool valid;
        std::uint32_t address;
    };
    // Addresses come back with the first dotted number in the top byte. Leading zeros are
    // accepted, while a fourth digit, spaces, a sign or a port are refused.
    const Case cases[] = {
        {"127.0.0.1", true, 0x7F000001u},
        {"10.1.2.3", true, 0x0A010203u},
        {"255.255.255.255", true, 0xFFFFFFFFu},
        {"0.0.0.0", true, 0},
        {"127.000.000.001", true, 0x7F000001u},
        {"", false, 0},
        {"1.2.3", false, 0},
        {"1.2.3.4.5", false, 0},
        {"256.1.1.1", false, 0},
        {"1..2.3", false, 0},
        {"a.b.c.d", false, 0},
        {" 127.0.0.1", false, 0},
        {"127.0.0.1 ", false, 0},
        {"-1.0.0.0", false, 0},
        {"1234.0.0.1", false, 0},
        {"localhost", false, 0},
        {"127.0.0.1:80", false, 0},
    };
    for (const Case& c : cases) {
        const std::optional<std::uint32_t> address = ParseIPv4(c.text);
        EXPECT_EQ(address.has_value(), c.valid) << '"' << c.text << '"';
        if (address && c.valid) {
            EXPECT_EQ(*address, c.address) << c.text;
        }
    }
}

TEST(DebugAddress, OnlyThisMachineUnlessTheFileAllowsOthers) {
    struct Case {
        DebugSettings settings;
        bool chosen;
        const char* why;
    };
    // Any 127.x.x.x address counts as this machine; other addresses need the third setting true,
    // and port 0 is refused either way.
    const Case cases[] = {
        {{"127.0.0.1", 4242, false}, true, ""},
        {{"127.1.2.3", 4242, false}, true, ""},
        {{"10.1.2.3", 4242, false}, false, "10.1.2.3 is not this machine"},
        {{"10.1.2.3", 4242, true}, true, ""},
        {{"128.0.0.1", 4242, false}, false, "128.0.0.1 is not this machine"},
        {{"127.0.0.1", 0, false}, false, "no port"},
        {{"localhost", 4242, true}, false, "\"localhost\" is no IPv4 address"},
        {{"", 4242, false}, false, "\"\" is no IPv4 address"},
    };
    for (const Case& c : cases) {
        std::string why;
        const std::optional<DebugPeer> peer = ChoosePeer(c.settings, why);
        EXPECT_EQ(peer.has_value(), c.chosen) << c.settings.ipAddress;
        if (peer) {
            EXPECT_EQ(peer->address, *ParseIPv4(c.settings.ipAddress));
            EXPECT_EQ(peer->port, c.settings.port);
        } else {
            // rfind(c.why, 0) == 0 tests that why starts with the expected text, so only a prefix
            // of the message is fixed; an empty expectation matches anything.
            EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;
        }
    }
}

TEST(DebugConnectionText, ReadInPiecesOfAtMost1024BytesInOrder) {
    Console console;
    std::string text;
    for (int i = 0; i < 2500; ++i) text += static_cast<char>('a' + i % 26);
    console.peer->incoming = text;
    console.connection.Attach();
    EXPECT_TRUE(console.connection.Poll());
    EXPECT_TRUE(console.connection.Poll());
    EXPECT_TRUE(console.connection.Poll());
    // 2500 bytes arrive as 1024, 1024 and 452; the fourth Poll finds the fake empty but open,
    // reads 0 and reports that nothing was taken.
    EXPECT_FALSE(console.connection.Poll());
    ASSERT_EQ(console.ran.size(), 3u);
    EXPECT_EQ(console.ran[0].size(), 1024u);
    EXPECT_EQ(console.ran[1].size(), 1024u);
    EXPECT_EQ(console.ran[2].size(), 452u);
    EXPECT_EQ(console.ran[0] + console.ran[1] + console.ran[2], text);
}

TEST(DebugConnectionText, NothingIsReadBeforeTheWindowIsUp) {
    Console console;
    console.peer->incoming = "World_SetFPS(60)";
    EXPECT_FALSE(console.connection.Poll());
    // Before Attach, Poll returns false without calling Receive at all, so the queued text stays
    // where it is.
    EXPECT_EQ(console.peer->reads, 0);
    EXPECT_TRUE(console.ran.empty());
    console.connection.Attach();
    EXPECT_TRUE(console.connection.Poll());
    EXPECT_EQ(console.ran, std::vector<std::string>{"World_SetFPS(60)"});
}

TEST(DebugConnectionText, TextEndsAtANulByte) {
    Console console;
    // The length 21 is needed because the literal holds a NUL, where the const char* constructor
    // would stop after 10 characters.
    console.peer->incoming = std::string("Print('a')\0Print('b')", 21);
    console.connection.Attach();
    EXPECT_TRUE(console.connection.Poll());
    EXPECT_EQ(console.ran, std::vector<std::string>{"Print('a')"});
    EXPECT_TRUE(console.peer->incoming.empty());  // the rest of the read is gone with it
}

TEST(DebugConnectionText, AClosedConsoleIsNoLongerReadNorWritten) {
    Console console;
    console.peer->closed = true;
    console.connection.Attach();
    // The fake returns -1 here, which makes Poll report nothing and leaves the connection no
    // longer connected.
    EXPECT_FALSE(console.connection.Poll());
    EXPECT_FALSE(console.connection.Connected());
    EXPECT_FALSE(console.connection.Poll());  // and the connection is not touched again
    console.connection.Receive("after the end");
    EXPECT_TRUE(console.ran.empty());
}

TEST(DebugConnectionLog, MessagesGoOutAsTheirBytesWithNothingBetween) {
    Console console;
    Log::AddListener(&console.connection);
    Log::Warning("x=%d", 5);
    Log::Message("plain");
    Log::Message("line\n");
    Log::Text("100% %s");
    Log::RemoveListener(&console.connection);
    Log::Message("not sent");
    // Each message is appended unchanged, with no separator or added newline. Warning formats and
    // adds its prefix, while Text passes its percent signs through; after RemoveListener nothing
    // more arrives.
    EXPECT_EQ(console.peer->sent, "Warning: x=5plainline\n100% %s");
}

TEST(DebugConnectionLog, ALongMessageGoesOutAsItsFirst1023Bytes) {
    Console console;
    Log::AddListener(&console.connection);
    // Of these 2000 bytes only the first 1023 are sent.
    Log::Text(std::string(2000, 'x'));
    Log::RemoveListener(&console.connection);
    EXPECT_EQ(console.peer->sent, std::string(1023, 'x'));
}

TEST(DebugConnectionLog, WithoutAConnectionMessagesAreLostQuietly) {
    // With a null connection, Attach, Poll and Receive must all pass without effect, and Poll
    // stays false.
    DebugConnection connection(nullptr, [](const std::string&) {});
    EXPECT_FALSE(connection.Connected());
    connection.Attach();
    EXPECT_FALSE(connection.Poll());
    connection.Receive("lost");  // nothing to send on, nothing breaks
}

}  // namespace
}  // namespace zubo
