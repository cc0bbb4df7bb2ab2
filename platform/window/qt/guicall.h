#pragma once
// Carrying calls over to the user-interface thread, and the boundary where Qt
// calls into the platform: an exception that reaches it ends the innermost
// event loop and is thrown again from there. No Qt type here.

#include "platform/window/guithread.h"

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace platform::window {

template <class F> auto onGui(F&& work) -> decltype(work()) {
    using R = decltype(work());
    if (platform::isGuiThread()) {
        return work();
    } else if constexpr (std::is_void_v<R>) {
        platform::runOnGuiThread(work);
    } else {
        std::optional<std::decay_t<R>> result;
        platform::runOnGuiThread([&] { result.emplace(work()); });
        return std::move(*result);
    }
}

// Keeps the exception for the event loop that is running, and ends it.
void deliverException(std::exception_ptr error);
// Throws what deliverException kept, once.
void rethrowPendingException();

template <class F> void guarded(F&& work) noexcept {
    try {
        work();
    } catch (...) {
        deliverException(std::current_exception());
    }
}

} // namespace platform::window
