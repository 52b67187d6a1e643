// A library with a thread-local block of its own: loaded with dlopen, it gets a dynamic TLS
// block of 16 bytes, which glibc takes from malloc on the thread's first use.

namespace {

thread_local char block[16];

} // namespace

extern "C" char* useThreadLocalBlock()
{
    block[0] = 1;
    return block;
}
