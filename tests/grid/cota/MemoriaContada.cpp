// Replaces the global operator new and delete of this test program to count
// the bytes they hold (glibc reports each block's usable size).
#include "MemoriaContada.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

std::atomic<size_t> enUso{0};
std::atomic<size_t> pico{0};

void* Tomar(size_t n) {
    void* p = std::malloc(n == 0 ? 1 : n);
    if (!p) throw std::bad_alloc();
    const size_t ahora = enUso += malloc_usable_size(p);
    size_t antes = pico.load();
    while (ahora > antes && !pico.compare_exchange_weak(antes, ahora)) {
    }
    return p;
}

void Soltar(void* p) noexcept {
    if (!p) return;
    enUso -= malloc_usable_size(p);
    std::free(p);
}

}  // namespace

namespace memoria {
size_t EnUso() { return enUso.load(); }
size_t Pico() { return pico.load(); }
void ReiniciarPico() { pico = enUso.load(); }
}  // namespace memoria

void* operator new(size_t n) { return Tomar(n); }
void* operator new[](size_t n) { return Tomar(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    try {
        return Tomar(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { Soltar(p); }
void operator delete[](void* p) noexcept { Soltar(p); }
void operator delete(void* p, size_t) noexcept { Soltar(p); }
void operator delete[](void* p, size_t) noexcept { Soltar(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Soltar(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Soltar(p); }
