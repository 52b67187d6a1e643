// Ends with a dynamic TLS block 16 bytes into a page, where Mesa's lies now and then: the leak
// check at exit must pass it under the options of the sanitizer run, with no crash.
// Usage: dynamic_tls_block LIBRARY, the library of ThreadLocalBlock.cpp.

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::uintptr_t PAGE_BYTES = 4096;
constexpr std::size_t BLOCK_SIZE = 16;
// The allocator's slots for a block of 16 bytes: its header of 16 bytes, then the block.
constexpr std::uintptr_t SLOT_SIZE = 32;

// Kept to the end, so that none is a leak.
void* taken[PAGE_BYTES];

std::uintptr_t pageOffset(const void* address)
{
    return reinterpret_cast<std::uintptr_t>(address) % PAGE_BYTES;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW);
    if (library == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto useBlock = reinterpret_cast<char* (*)()>(dlsym(library, "useThreadLocalBlock"));
    if (useBlock == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    // The allocator hands out the slots of a size one after another: the block after one in the
    // last 16 bytes of a page lies 16 bytes into the next.
    for (void*& block : taken) {
        block = std::malloc(BLOCK_SIZE);
        if (pageOffset(block) + SLOT_SIZE == PAGE_BYTES + BLOCK_SIZE)
            break;
    }
    const char* threadLocal = useBlock();
    if (pageOffset(threadLocal) != BLOCK_SIZE) {
        std::fprintf(stderr,
            "the thread-local block lies %#lx into its page, not 16 bytes: this allocator "
            "does not show what the test is about\n",
            static_cast<unsigned long>(pageOffset(threadLocal)));
        return 1;
    }
    std::printf("the thread-local block lies 16 bytes into its page\n");
    return 0;
}
