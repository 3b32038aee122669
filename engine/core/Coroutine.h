// The coroutine library names in std. The web toolchain's libc++ 13 has them only in
// <experimental/coroutine>, which clang 14 also accepts for C++20 coroutines; elsewhere this is
// plain <coroutine>.
#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
