// Cuts the connections that a running program has accepted on one of its ports, as if its server had died while the
// program's other parts go on: each such socket is shut down in both directions, so that its peer reads an end and
// its own server fails at its next read or write. It needs the right to trace the program: the same user, on a system
// that does not keep tracing to a program's ancestors, or the superuser.
//
//     vumo-cut-connections <pid> <port>
//
// It prints how many it cut; none is an error.

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/storage/descriptor.hpp"

namespace {

namespace fs = std::filesystem;

/// The inodes of the established connections whose local port is `port`, from the kernel's table of TCP sockets.
std::set<std::string> connections_on(int port, const char* table) {
    constexpr std::string_view established = "01";
    std::set<std::string> inodes;
    std::ifstream lines(table);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        // "sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid timeout inode"
        char local[64]{};
        char state[8]{};
        char inode[32]{};
        if (std::sscanf(line.c_str(), "%*s %63s %*s %7s %*s %*s %*s %*s %*s %31s", local, state, inode) != 3) {
            continue;
        }
        const std::string_view address(local);
        int local_port = 0;
        const auto digits = address.substr(address.rfind(':') + 1);
        std::from_chars(digits.data(), digits.data() + digits.size(), local_port, 16);
        if (local_port == port && state == established) {
            inodes.insert(inode);
        }
    }
    return inodes;
}

bool read_number(std::string_view text, int& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc{} && end == text.data() + text.size();
}

} // namespace

int main(int argc, char** argv) {
    int pid = 0;
    int port = 0;
    if (argc != 3 || !read_number(argv[1], pid) || !read_number(argv[2], port)) {
        std::fputs("usage: vumo-cut-connections PID PORT\n", stderr);
        return 2;
    }
    auto inodes = connections_on(port, "/proc/net/tcp");
    inodes.merge(connections_on(port, "/proc/net/tcp6"));

    const vumo::platform::Descriptor process(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
    if (!process) {
        std::perror("pidfd_open");
        return 1;
    }
    int cut = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fs::path("/proc") / argv[1] / "fd", error)) {
        const auto target = fs::read_symlink(entry.path(), error).string();
        if (error || !target.starts_with("socket:[") || !inodes.contains(target.substr(8, target.size() - 9))) {
            continue;
        }
        int number = 0;
        read_number(entry.path().filename().string(), number);
        const vumo::platform::Descriptor socket(static_cast<int>(::syscall(SYS_pidfd_getfd, process.get(), number, 0)));
        if (!socket) {
            std::perror(
                "Cannot take the program's socket (tracing it may not be allowed: see kernel.yama.ptrace_scope)");
            return 1;
        }
        if (::shutdown(socket.get(), SHUT_RDWR) != 0) {
            std::perror("shutdown");
            return 1;
        }
        ++cut;
    }
    std::printf("%d\n", cut);
    return cut > 0 ? 0 : 1;
}
