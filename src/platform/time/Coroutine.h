#pragma once
// The coroutine library types the routines use, from wherever the standard library keeps them:
// <coroutine> (GCC's libstdc++, libc++ 14 and later), or <experimental/coroutine> in the libc++ 13
// that the browser toolchain (Debian's emscripten) ships, where they live in std::experimental
// (its clang 14 then warns at every coroutine; the browser build turns that one warning off).
#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace eng::coro
#else
#include <experimental/coroutine>
namespace eng::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace eng::coro
#endif
