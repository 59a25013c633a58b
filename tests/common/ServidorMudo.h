#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include <vector>

// A local server that takes every connection and never says a word. With
// colgar it hangs up each one at once, so that a client learns without
// waiting for its time-out that nothing answered. puerto 0: any free one.
class ServidorMudo {
public:
    explicit ServidorMudo(bool ipv6, int puerto = 0, bool colgar = false) : colgar_(colgar) {
        fd_ = ::socket(ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0);
        sockaddr_storage dir{};
        socklen_t largo = 0;
        if (ipv6) {
            auto* a = reinterpret_cast<sockaddr_in6*>(&dir);
            a->sin6_family = AF_INET6;
            a->sin6_addr = in6addr_loopback;
            a->sin6_port = htons(static_cast<uint16_t>(puerto));
            largo = sizeof *a;
        } else {
            auto* a = reinterpret_cast<sockaddr_in*>(&dir);
            a->sin_family = AF_INET;
            a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a->sin_port = htons(static_cast<uint16_t>(puerto));
            largo = sizeof *a;
        }
        const int si = 1;
        if (fd_ >= 0) ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &si, sizeof si);
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&dir), largo) != 0 || ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&dir), &largo) != 0)
            return;
        puerto_ = ntohs(ipv6 ? reinterpret_cast<sockaddr_in6*>(&dir)->sin6_port
                             : reinterpret_cast<sockaddr_in*>(&dir)->sin_port);
        hilo_ = std::thread([this] { Atender(); });
    }
    ~ServidorMudo() {
        parar_ = true;
        if (hilo_.joinable()) hilo_.join();
        for (int c : clientes_) ::close(c);
        if (fd_ >= 0) ::close(fd_);
    }
    int Puerto() const { return puerto_; }  // 0: the address is not available here
    int Aceptadas() const { return aceptadas_; }

private:
    void Atender() {
        while (!parar_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            ++aceptadas_;  // counted before the close the client may be answered by
            if (colgar_) ::close(c);
            else clientes_.push_back(c);  // held open, never read nor written
        }
    }

    bool colgar_;
    int fd_ = -1;
    int puerto_ = 0;
    std::atomic<bool> parar_{false};
    std::atomic<int> aceptadas_{0};
    std::vector<int> clientes_;
    std::thread hilo_;
};
